#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "battle/GameManager.h"
#include "battle/UIManager.h"
#include "content/GameAssets.h"
#include "content/Scenes.h"
#include "content/SurvivingManagers.h"
#include "data/SaveKeys.h"
#include "engine/ads/AdService.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/store/SettingsStore.h"
#include "engine/system/Network.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiSystem.h"
#include "tests/battle/BattleStatics.h"
#include "tests/support/MissingSetup.h"
#include "tests/support/TempStore.h"
#include "tests/support/VirtualPad.h"

namespace {

// The whole game with a gamepad alone: SDL's virtual pad's events take the game's own road
// (the window's pump, the input layer, the focus navigator) from the first-run name box to a
// battle and back to the menu. Nothing is drawn; the off-screen window only pumps events.
class PadRouteTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetConsoleEnabled(false);
        ResetBattleStatics();
        engine::Network::SetReachable(false);  // no ads to wait out
        rt.AddSystem(std::make_unique<engine::InputSystem>());
        if (!VirtualPad::AddWindow(rt).hasGl())
            SKIP_OR_FAIL_WITHOUT("no off-screen window to pump events");
        engine::UiSystem::Install(rt);  // after the window: it reads the pumped events
        engine::AdService::Install(rt, {.fill = 1.0, .latency = 0.05});
        ASSERT_TRUE(content::LoadGameAssets().ok());
        content::RegisterScenes(rt);
        if (const std::string why = pad.Attach(); !why.empty()) GTEST_SKIP() << why;
        ASSERT_TRUE(pad.opened()) << SDL_GetError();
    }
    void TearDown() override {
        engine::Network::SetReachable(true);
        engine::Time::SetTimeScale(1.f);
        ResetBattleStatics();
    }
    void Step(int frames = 1) { rt.StepFrames(frames, 1.f / 60.f); }
    void Press(SDL_GameControllerButton button) {
        pad.SetButton(button, true);
        Step(2);
        pad.SetButton(button, false);
        Step(2);
    }
    // Steps until `done` holds, at most `frames` frames; true if it came.
    bool Until(const std::function<bool()>& done, int frames = 1200) {
        for (int i = 0; i < frames && !done(); ++i)
            Step();
        return done();
    }
    int Scene() { return rt.activeScene().buildIndex(); }
    std::string Focused() {
        engine::Selectable* s = engine::UiSystem::navigator()->focused();
        return s && engine::UiSystem::navigator()->visible() ? s->gameObject().name : "none";
    }

    TempStore temp;
    engine::Runtime rt{std::make_unique<engine::ManualClock>()};
    VirtualPad pad;
};

TEST_F(PadRouteTest, FromTheNameBoxToABattleAndBackWithTheGamepadAlone) {
    content::EnsureSurvivingManagers();
    rt.LoadSceneNow(1);
    Step(10);  // the pad announces itself; the first-run name box opens
    ASSERT_EQ(Focused(), "none");

    // The name box: the game's keyboard comes up for the pad. Down three rows to Z, A types
    // it, Start saves.
    Press(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    Press(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    Press(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    Press(SDL_CONTROLLER_BUTTON_A);
    Press(SDL_CONTROLLER_BUTTON_START);
    EXPECT_EQ(engine::SettingsStore::Instance().GetString(SaveKeys::PlayerName, ""), "Z");

    // The menu: the first press shows the focus, on PLAY (the keyboard had the pad until
    // now); A goes straight to the first battle's fighter choice, the random fighter.
    Step(2);
    Press(SDL_CONTROLLER_BUTTON_A);
    EXPECT_EQ(Focused(), "play");
    Press(SDL_CONTROLLER_BUTTON_A);
    ASSERT_TRUE(Until([&] { return Scene() == content::kBattleScene; })) << "no battle";
    ASSERT_TRUE(Until([&] { return Focused() == "random"; }, 300)) << Focused();
    Step(60);  // a player takes a moment to choose, and the arena a moment to be ready
    Press(SDL_CONTROLLER_BUTTON_A);
    ASSERT_TRUE(Until([&] {
        const GameManager* gm = GameManager::Instance.get();
        return gm && gm->_isGameRunning;
    })) << Focused();
    EXPECT_EQ(Focused(), "none");  // in play, the pad steers and strikes

    // Start pauses; down twice to HOME; A goes home.
    Press(SDL_CONTROLLER_BUTTON_START);
    EXPECT_EQ(engine::Time::timeScale(), 0.f);
    EXPECT_EQ(Focused(), "resume");
    Press(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    Press(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    EXPECT_EQ(Focused(), "home");
    Press(SDL_CONTROLLER_BUTTON_A);
    EXPECT_TRUE(Until([&] { return Scene() == 1; })) << "not back at the menu";
}

}  // namespace
