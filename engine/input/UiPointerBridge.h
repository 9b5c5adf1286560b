#pragma once

#include "engine/input/PointerHandler.h"

namespace engine {

// Hands pointers to the UI (UiSystem) ahead of the touch controls: a tap on a button is the
// button's, and the joystick or swipe area never sees it. Input uses one by default.
class UiPointerBridge : public PointerHandler {
public:
    bool PointerDown(int id, Vec2 position) override;
    void PointerMove(int id, Vec2 position) override;
    void PointerUp(int id, Vec2 position) override;
    void PointerCancel(int id) override;

    static UiPointerBridge& Instance();
};

}  // namespace engine
