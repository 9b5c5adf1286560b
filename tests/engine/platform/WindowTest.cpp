#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "engine/core/DebugDraw.h"
#include "engine/input/Input.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "tests/engine/render/RenderFixture.h"
#include "tests/support/MissingSetup.h"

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

// The pump runs in BeginFrame: a quit request reaches the runtime and focus loss is raised
// once (a repeated loss is not a second one); minimising loses focus too, and only the return
// from it is a return from the background. F3 and F4 are the app's keys, not the window's.
TEST_F(WindowEvents, QuitAndFocus) {
    REQUIRE_GL();
    int lost = 0, gained = 0;
    window->onFocusLost.Add([&] { ++lost; });
    window->onFocusGained.Add([&] { ++gained; });
    int returned = 0;
    window->onReturned.Add([&] { ++returned; });

    Push(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    Push(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    runtime->StepFrame(1.f / 60.f);
    EXPECT_EQ(lost, 1);
    EXPECT_FALSE(window->focused());
    Push(WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
    runtime->StepFrame(1.f / 60.f);
    EXPECT_EQ(gained, 1);
    EXPECT_TRUE(window->focused());
    EXPECT_EQ(returned, 0);  // a quick alt-tab is no return from the background

    // Minimised and restored: focus goes, and its coming back is a return.
    Push(WindowEvent(SDL_WINDOWEVENT_MINIMIZED));
    runtime->StepFrame(1.f / 60.f);
    EXPECT_EQ(lost, 2);
    EXPECT_FALSE(window->focused());
    Push(WindowEvent(SDL_WINDOWEVENT_RESTORED));
    Push(WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
    runtime->StepFrame(1.f / 60.f);
    EXPECT_EQ(gained, 2);
    EXPECT_EQ(returned, 1);

    const bool stats = Renderer::statsVisible(), lines = DebugDraw::visible();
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
    if (!window->hasGl()) SKIP_OR_FAIL_WITHOUT("no off-screen GL context");
    Input::SetScreenSize(1920, 1080);
    Make(Window::Mode::Offscreen, 640, 360);
    EXPECT_EQ(Input::screenWidth(), 640);
    EXPECT_EQ(Input::screenHeight(), 360);
}

// A private X server for a test run without a display: Xvfb picks a free display number and
// writes it to a pipe (-displayfd). With DISPLAY already set, that display is used.
class PrivateDisplay {
public:
    PrivateDisplay() {
        if (std::getenv("DISPLAY")) {
            ok_ = true;
            return;
        }
        int fds[2];
        if (pipe(fds) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            close(fds[0]);
            const std::string fd = std::to_string(fds[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x720x24",
                   "-nolisten", "tcp", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        std::string number;
        pollfd p{fds[0], POLLIN, 0};
        char c = 0;
        while (pid_ > 0 && poll(&p, 1, 10000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n')
            number += c;
        close(fds[0]);
        if (number.empty()) return;
        setenv("DISPLAY", (":" + number).c_str(), 1);
        ok_ = owned_ = true;
    }
    ~PrivateDisplay() {
        if (owned_) unsetenv("DISPLAY");
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }
    bool ok() const { return ok_; }

private:
    pid_t pid_ = -1;
    bool ok_ = false;
    bool owned_ = false;
};

// The display outlives the runtime: the fixture's TearDown closes the window first.
class RealWindow : public RenderFixture {
protected:
    PrivateDisplay display;
};

// In a real window (on the session's display, or on an Xvfb the test starts itself) the
// renderer draws the same picture as off-screen: sky above, the lit ground below.
TEST_F(RealWindow, DrawsUnderADisplay) {
    if (!display.ok()) SKIP_OR_FAIL_WITHOUT("no display and Xvfb cannot be started");
    Make(Window::Mode::Windowed);
    if (!hasGl()) SKIP_OR_FAIL_WITHOUT("the display gives no GL 3.3 context");
    EXPECT_EQ(window->mode(), Window::Mode::Windowed);
    MakeCamera({0.f, 2.f, -6.f}, {0.f, 1.f, 6.f});
    GameObject& ground = GameObject::Create("Ground");
    ground.transform().SetLocalScale({60.f, 0.2f, 60.f});
    ground.AddComponent<MeshRenderer>(Mesh::Box(), Material::Create(Vec4(0.8f, 0.55f, 0.2f, 1.f)));
    runtime->StepFrames(3, 0.1f);
    const Pixels px = Frame();  // the window's buffer holds the frame until it is shown
    window->Present();
    ASSERT_EQ(px.width, window->width());
    const Vec3 top = px.MeanRows(0, 8);
    EXPECT_GT(top.b, top.r + 0.15f);
    const Vec3 bottom = px.MeanRows(px.height - 8, px.height);
    EXPECT_GT(bottom.r + bottom.g, 2.f * bottom.b);
}

}  // namespace
