#pragma once

#include <string>

#include "engine/core/Component.h"

namespace engine {

// Presses the button it sits beside when the named input button ("Hide") goes down, as a tap
// on it would: only while the button is shown, on top and interactable, so a panel over it
// (the pause) takes the key from it too.
class ButtonShortcut : public Component {
public:
    std::string button;

    void Update() override;
};

}  // namespace engine
