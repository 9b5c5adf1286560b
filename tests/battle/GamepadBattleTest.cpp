#include <SDL2/SDL.h>

#include "battle/CamAssistant.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "tests/battle/FighterFixture.h"
#include "tests/support/MissingSetup.h"
#include "tests/support/VirtualPad.h"

using namespace fighters_test;

namespace {

// No pad is attached here, so SDL's virtual joystick stands in for one: its events take the
// game's own road (the window's pump, the input layer) into a small battle.
class GamepadBattleTest : public FighterFixture {
protected:
    void SetUp() override {
        rt.AddSystem(std::make_unique<engine::InputSystem>());
        if (!VirtualPad::AddWindow(rt).hasGl())
            SKIP_OR_FAIL_WITHOUT("no off-screen window to pump events");
        if (const std::string why = pad.Attach(); !why.empty()) GTEST_SKIP() << why;
        ASSERT_TRUE(pad.opened()) << SDL_GetError();
        Step(3);  // the pad announces itself
    }
    void TearDown() override { engine::Time::SetTimeScale(1.f); }
    void Axis(SDL_GameControllerAxis axis, Sint16 value) { pad.SetAxis(axis, value); }
    void Press(SDL_GameControllerButton button) {
        pad.SetButton(button, true);
        Step(1);
        pad.SetButton(button, false);
        Step(1);
    }

    VirtualPad pad;
};

TEST_F(GamepadBattleTest, MovesTurnsStrikesAndPauses) {
    EXPECT_TRUE(engine::Input::gamepadConnected());
    GameObject& pivot = GameObject::Create("pivot");
    auto& cam = pivot.AddComponent<CamAssistant>();
    GameObject& camera = GameObject::Create("Main Camera", &pivot.transform());
    camera.tag = "MainCamera";
    camera.AddComponent<engine::Camera>();
    PlayerController& pc = MakePlayer(teamtype::isDefender, Vec3(0.f, 0.f, 0.f));
    cam.Player = &pc.transform();
    GameObject& pause = GameObject::Create("pause");
    pause.SetActive(false);
    ui->_pausePanel = pause;
    Step(3);

    // Left stick pushed away: the player walks where the camera looks (+z here).
    const Vec3 start = pc.transform().position();
    Axis(SDL_CONTROLLER_AXIS_LEFTY, -32767);
    Seconds(0.5);
    Axis(SDL_CONTROLLER_AXIS_LEFTY, 0);
    EXPECT_GT(pc.transform().position().z - start.z, 1.f);

    // Right stick over: the view turns.
    const float yaw = engine::YawOf(pivot.transform().forward());
    Axis(SDL_CONTROLLER_AXIS_RIGHTX, 32767);
    Seconds(0.5);
    Axis(SDL_CONTROLLER_AXIS_RIGHTX, 0);
    Step(2);
    EXPECT_GT(std::abs(engine::YawOf(pivot.transform().forward()) - yaw), 5.f);

    // A strikes.
    Press(SDL_CONTROLLER_BUTTON_A);
    EXPECT_TRUE(AttackOf(pc).isAttacking);
    Seconds(0.5);

    // Start pauses, Start again resumes.
    Press(SDL_CONTROLLER_BUTTON_START);
    EXPECT_TRUE(pause.activeSelf());
    EXPECT_EQ(engine::Time::timeScale(), 0.f);
    Press(SDL_CONTROLLER_BUTTON_START);
    EXPECT_FALSE(pause.activeSelf());
    EXPECT_EQ(engine::Time::timeScale(), 1.f);
}

// Leaving the window mid-fight pauses it; coming back leaves it paused until the player says.
TEST_F(GamepadBattleTest, FocusLossPausesAndOnlyThePlayerResumes) {
    GameObject& pause = GameObject::Create("pause");
    pause.SetActive(false);
    ui->_pausePanel = pause;
    Step(2);
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    SDL_PushEvent(&e);
    Step(2);
    EXPECT_TRUE(pause.activeSelf());
    EXPECT_EQ(engine::Time::timeScale(), 0.f);
    e.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    SDL_PushEvent(&e);
    Step(30);
    EXPECT_TRUE(pause.activeSelf());
    Press(SDL_CONTROLLER_BUTTON_START);
    EXPECT_FALSE(pause.activeSelf());
    EXPECT_EQ(engine::Time::timeScale(), 1.f);
}

}  // namespace
