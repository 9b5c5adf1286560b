#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/input/Input.h"
#include "engine/render/DebugDraw.h"
#include "engine/render/ShowcaseScene.h"
#include "tests/engine/render/RenderFixture.h"

using namespace engine;

namespace {

using WindowEvents = RenderFixture;

void Push(SDL_Event e) {
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
}

SDL_Event Key(SDL_Keycode key) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    e.key.state = SDL_PRESSED;
    return e;
}

SDL_Event WindowEvent(Uint8 which) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = which;
    return e;
}

// The pump runs in BeginFrame: a quit request reaches the runtime, focus loss is raised once
// (a repeated loss is not a second one), and the developer keys toggle their views.
TEST_F(WindowEvents, QuitFocusAndDeveloperKeys) {
    REQUIRE_GL();
    int lost = 0, gained = 0;
    window->onFocusLost.Add([&] { ++lost; });
    window->onFocusGained.Add([&] { ++gained; });

    Push(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    Push(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    runtime->StepFrame(1.f / 60.f);
    EXPECT_EQ(lost, 1);
    EXPECT_FALSE(window->focused());
    Push(WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
    runtime->StepFrame(1.f / 60.f);
    EXPECT_EQ(gained, 1);
    EXPECT_TRUE(window->focused());

    const bool stats = Renderer::statsVisible(), lines = DebugDraw::visible();
    Push(Key(SDLK_F3));
    Push(Key(SDLK_F4));
    runtime->StepFrame(1.f / 60.f);
    EXPECT_NE(Renderer::statsVisible(), stats);
    EXPECT_NE(DebugDraw::visible(), lines);
    Push(Key(SDLK_F3));
    Push(Key(SDLK_F4));
    runtime->StepFrame(1.f / 60.f);
    EXPECT_EQ(Renderer::statsVisible(), stats);
    EXPECT_EQ(DebugDraw::visible(), lines);

    EXPECT_FALSE(runtime->quitRequested());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Push(quit);
    runtime->StepFrame(1.f / 60.f);
    EXPECT_TRUE(runtime->quitRequested());
}

// Debug lines drawn in a frame show while the view is on and are gone the frame after.
TEST_F(WindowEvents, DebugLinesLastOneFrame) {
    DebugDraw::SetVisible(true);
    DebugDraw::Box(Vec3(0.f), Vec3(1.f));
    EXPECT_EQ(DebugDraw::lines().size(), 12u);
    runtime->StepFrame(1.f / 60.f);
    EXPECT_TRUE(DebugDraw::lines().empty());
    DebugDraw::SetVisible(false);
}

// The touch controls are placed by Input's screen size, so an off-screen window (which gets no
// size event) must hand its size over, or the joystick and hit button miss the picture.
TEST_F(WindowEvents, OffscreenWindowTellsInputItsSize) {
    if (!window->hasGl()) GTEST_SKIP() << "no off-screen GL here";
    Input::SetScreenSize(1920, 1080);
    Make(Window::Mode::Offscreen, 640, 360);
    EXPECT_EQ(Input::screenWidth(), 640);
    EXPECT_EQ(Input::screenHeight(), 360);
}

// Under a real display (xvfb-run) the window is a real one and renders the same picture.
TEST_F(WindowEvents, RealWindowUnderADisplay) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display; run under xvfb-run to test this";
    Make(Window::Mode::Windowed);
    if (!hasGl()) GTEST_SKIP() << "the display gives no GL 3.3 context";
    EXPECT_EQ(window->mode(), Window::Mode::Windowed);
    RegisterShowcaseScene(*runtime, 1);
    runtime->LoadSceneNow(1);
    runtime->StepFrames(3, 0.1f);
    window->Present();
    const Pixels px = Frame();
    ASSERT_EQ(px.width, window->width());
    const Vec3 top = px.MeanRows(0, 8);
    EXPECT_GT(top.b, top.r + 0.15f);
    const Vec3 bottom = px.MeanRows(px.height - 8, px.height);
    EXPECT_GT(bottom.r + bottom.g, 2.f * bottom.b);
}

}  // namespace
