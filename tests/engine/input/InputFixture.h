/*
 * Gives input tests a Runtime with an InputSystem on a manual clock, plus short helpers that step
 * a frame, create a component on its own object and feed touch phases straight into Input, without
 * SDL events.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"

namespace engine::testing {

// A runtime with input on a 1280x720 window (UI scale 2/3), stepped in exact frames.
class InputFixture : public ::testing::Test {
protected:
    InputFixture() {
        rt.AddSystem(std::make_unique<InputSystem>());
        Input::SetScreenSize(1280, 720);
    }
    // The handler is set through a static call, so it is cleared here to keep it from reaching
    // into the next test.
    ~InputFixture() override { Input::SetUiHandler(nullptr); }

    void Frame(float dt = 0.02f) { rt.StepFrame(dt); }

    template <class T>
    T& Make(const char* name = "control") {
        return GameObject::Create(name).AddComponent<T>();
    }

    static void Down(int id, Vec2 p) { Input::FeedTouch(id, PointerPhase::Began, p); }
    static void Move(int id, Vec2 p) { Input::FeedTouch(id, PointerPhase::Moved, p); }
    static void Up(int id, Vec2 p) { Input::FeedTouch(id, PointerPhase::Ended, p); }

    Runtime rt{std::make_unique<ManualClock>()};
};

}  // namespace engine::testing
