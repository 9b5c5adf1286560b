/*
 * Feeds key presses to a runtime on a manual clock and compares both view flags with their
 * starting values after the presses.
 */
#include <gtest/gtest.h>

#include <memory>

#include "app/DeveloperKeys.h"
#include "engine/core/Clock.h"
#include "engine/core/DebugDraw.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Renderer.h"

using namespace engine;

namespace {

// F3 toggles the statistics overlay and F4 the debug lines, once per press.
TEST(DeveloperKeysTest, F3AndF4ToggleTheirViewsOncePerPress) {
    Runtime rt{std::make_unique<ManualClock>()};
    rt.AddSystem(std::make_unique<InputSystem>());
    rt.AddSystem(std::make_unique<app::DeveloperKeys>());
    rt.RegisterScene(0, [] {});
    rt.LoadSceneNow(0);
    // The flags are static, so the test notes their values here instead of assuming both views
    // start hidden.
    const bool stats = Renderer::statsVisible(), lines = DebugDraw::visible();
    auto press = [&](Key key) {
        Input::FeedKey(key, true);
        rt.StepFrame(1.f / 60.f);
        rt.StepFrame(1.f / 60.f);  // held: no second toggle
        Input::FeedKey(key, false);
        // A frame with the key up, so the next press of the same key counts as a new one.
        rt.StepFrame(1.f / 60.f);
    };
    press(Key::F3);
    EXPECT_NE(Renderer::statsVisible(), stats);
    EXPECT_EQ(DebugDraw::visible(), lines);
    press(Key::F4);
    EXPECT_NE(DebugDraw::visible(), lines);
    // A second press of each key brings both flags back to where they started.
    press(Key::F3);
    press(Key::F4);
    EXPECT_EQ(Renderer::statsVisible(), stats);
    EXPECT_EQ(DebugDraw::visible(), lines);
}

}  // namespace
