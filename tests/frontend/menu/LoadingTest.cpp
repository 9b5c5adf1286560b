/*
 * Checks the loading screen in two ways: its percentage arithmetic alone, from tables, and its
 * behaviour in a small start scene with a splash that leads to a menu scene. In the scene tests
 * the manual clock is stepped frame by frame, and a recorder component copies the percentage text
 * into a list held by the fixture. That list can still be read after the switch to the menu, when
 * the objects of the start scene are gone.
 */
#include "frontend/menu/Loading.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "frontend/menu/Splash.h"

using engine::GameObject;

namespace {

struct PercentCase {
    float loadProgress;
    const char* shown;
};

class LoadingPercent : public ::testing::TestWithParam<PercentCase> {};

TEST_P(LoadingPercent, FollowsTheLoadUpToAFullBarAtNinetyPercent) {
    EXPECT_EQ(Loading::PercentText(Loading::BarFill(GetParam().loadProgress)), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Table, LoadingPercent,
                         ::testing::Values(PercentCase{0.f, "0%"}, PercentCase{0.15f, "16%"},
                                           PercentCase{0.405f, "45%"},  // a 0.45 bar
                                           PercentCase{0.45f, "50%"}, PercentCase{0.6f, "66%"},
                                           PercentCase{0.8999f, "99%"}, PercentCase{0.9f, "100%"},
                                           PercentCase{0.95f, "100%"}, PercentCase{1.f, "100%"}));

// As a float, 0.45 is stored slightly below its value, so cutting 100 times the exact stored
// number would give 44. The expected 45 guards against that.
TEST(LoadingPercent, ABarFillOfPointFourFiveShowsFortyFive) {
    EXPECT_EQ(Loading::PercentText(0.45f), "45%");
    EXPECT_EQ(Loading::PercentText(0.f), "0%");
    EXPECT_EQ(Loading::PercentText(1.f), "100%");
}

// Writes down the percentage after each frame's routines, up to the frame the scene ends in.
class PercentRecorder : public engine::Component {
public:
    engine::Ref<engine::Text> text;
    // Points to the fixture's list, so the entries survive this component; it must be set before
    // the first text appears.
    std::vector<std::string>* shown = nullptr;
    void LateUpdate() override {
        // An empty text is skipped and a value is written down when it differs from the last one,
        // so a bar standing still adds one entry, while a bar going back would add a smaller one.
        if (text && !text->text.empty() && (shown->empty() || shown->back() != text->text))
            shown->push_back(text->text);
    }
};

// A start scene with a splash and a loading screen, and a main menu to go to.
class SplashAndLoading : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetConsoleEnabled(false);
        rt.RegisterScene(1, [] { GameObject::Create("main menu"); });
        // The builder runs on each load of scene 0 and points the fixture at the new objects. The
        // panel starts hidden, so seeing it active means that a load was begun.
        rt.RegisterScene(0, [this] {
            GameObject& holder = GameObject::Create("loading");
            loading = &holder.AddComponent<Loading>();
            GameObject& panel = GameObject::Create("loading panel");
            panel.SetActive(false);
            loading->loadingPanel = panel;
            loading->sliderBar = GameObject::Create("bar").AddComponent<engine::Image>();
            loading->loadingText = GameObject::Create("percent").AddComponent<engine::Text>();
            splash = &GameObject::Create("splash").AddComponent<Splash>();
            splash->_loading = *loading;
            auto& recorder = GameObject::Create("recorder").AddComponent<PercentRecorder>();
            recorder.text = loading->loadingText;
            recorder.shown = &shown;
        });
        rt.LoadSceneNow(0);
    }
    // The time scale is global and a test sets it to zero, so it is put back for whatever runs
    // next.
    void TearDown() override { engine::Time::SetTimeScale(1.f); }

    int Scene() { return rt.activeScene().buildIndex(); }

    engine::Runtime rt{std::make_unique<engine::ManualClock>()};
    Loading* loading = nullptr;
    Splash* splash = nullptr;
    std::vector<std::string> shown;
};

TEST_F(SplashAndLoading, TheSplashWaitsItsGameTimeThenTheBarFillsToTheMenu) {
    engine::Time::SetTimeScale(0.f);  // game time stands: the splash waits on
    rt.StepFrames(100, 0.05f);
    EXPECT_FALSE(loading->loadingPanel->activeSelf());
    engine::Time::SetTimeScale(1.f);
    rt.StepFrames(19, 0.05f);  // 0.95 s
    EXPECT_FALSE(loading->loadingPanel->activeSelf());
    // Two more frames bring the game time to 1.05 s, past the splash's one second with a margin
    // for rounding in the summed steps.
    rt.StepFrames(2, 0.05f);
    // This must hold before the next line, because the loading pointer is valid only while scene 0
    // lives.
    ASSERT_EQ(Scene(), 0);
    EXPECT_TRUE(loading->loadingPanel->activeSelf());

    // Allows up to 3 s, and stops at the switch so that the recorder's last entry is the one from
    // just before it.
    for (int i = 0; i < 60 && Scene() == 0; ++i)
        rt.StepFrame(0.05f);
    EXPECT_EQ(Scene(), 1);
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back(), "100%") << "the bar is full while the menu is switched in";
    // Conversion stops at the percent sign, so the numbers are compared, not the strings, where
    // "100%" would sort before "16%".
    for (std::size_t i = 1; i < shown.size(); ++i)
        EXPECT_LT(std::stoi(shown[i - 1]), std::stoi(shown[i]));
}

TEST_F(SplashAndLoading, ALoadHeldAtNinetyPercentShowsAFullBar) {
    // The splash would otherwise start a load of its own during the 1.5 s stepped below.
    splash->SetEnabled(false);
    loading->LoadScene(1);
    auto op = engine::SceneManager::LoadSceneAsync(1);  // the load in progress
    // With activation held back, progress stops at 0.9, which has to read as a full bar although
    // the scene has not changed.
    op->allowSceneActivation = false;
    rt.StepFrames(30, 0.05f);
    EXPECT_EQ(Scene(), 0);
    EXPECT_FLOAT_EQ(op->progress, 0.9f);
    EXPECT_EQ(loading->loadingText->text, "100%");
    EXPECT_FLOAT_EQ(loading->sliderBar->fillAmount, 1.f);
}

TEST_F(SplashAndLoading, AFailedLoadPutsTheScreenAway) {
    loading->LoadScene(7);  // no such scene
    EXPECT_TRUE(loading->loadingPanel->activeSelf());
    // Half a second is enough for the failure to be noticed and too short for the splash, still
    // enabled here, to open the panel again.
    rt.StepFrames(10, 0.05f);
    EXPECT_FALSE(loading->loadingPanel->activeSelf());
    EXPECT_EQ(Scene(), 0);
}

}  // namespace
