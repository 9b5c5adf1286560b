#pragma once

#include "battle/CharController.h"

// A fighter's controller as the boundary trigger and the Redirector see it; dying is handled
// by Enemy and PlayerController, so this does nothing of its own.
class FighterController : public CharController {
public:
    void Die() override {}
};
