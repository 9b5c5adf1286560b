#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/input/Input.h"

namespace engine {

// A prompt on the Text of its object that follows the device in use: `pattern`'s {tap}, {Tap}
// and {TAP} read "tap", "click" or "press" (Input::Worded), again whenever the player takes up
// another device.
class TapWording : public Component {
public:
    std::string pattern;

    void Start() override { Apply(); }
    void Update() override {
        if (Input::lastDevice() != shown_) Apply();
    }

private:
    void Apply();
    InputDevice shown_ = InputDevice::Touch;
};

}  // namespace engine
