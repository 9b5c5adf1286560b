#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
}

// Escape (the phone's back key) presses the back or close button of the panel on top: the
// first of `buttons` that could take a tap now, so list the topmost panel's first. Nothing
// happens when none could.
class BackOnEscape : public engine::Component {
public:
    std::vector<engine::Ref<engine::Button>> buttons;

    void Update() override;
};
