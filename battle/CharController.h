#pragma once

#include "engine/core/Component.h"

// Common base of the fighters' controllers, so other components can point at any fighter.
class CharController : public engine::Component {
public:
    bool isAttacking = false;
    int TeamNum = 0;

    virtual void Die() = 0;
};
