/*
 * Exercises the main menu's start-up and its buttons on a menu made of bare panels, with the
 * roster and the daily reward present or left out. Build fills in the references inside one build
 * step; the tests then step a frame, call the button handlers and compare panels, playing sounds,
 * recorded addresses and the active scene. The roster's model calls back into the fixture when it
 * is shown, and the note it leaves describes the menu at that instant, which is how the order of
 * the steps is checked. The menu instance, the recorded addresses and the time scale are global,
 * so the fixture resets them around each test.
 */
#include "frontend/menu/MainManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/SaveKeys.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/system/AddressOpener.h"
#include "engine/system/WallClock.h"
#include "engine/ui/Button.h"
#include "frontend/ads/AdsManager.h"
#include "frontend/menu/Loading.h"
#include "frontend/rewards/DailyRewardManager.h"
#include "progression/PlayerSelManager.h"
#include "tests/frontend/menu/MenuSounds.h"
#include "tests/support/TempStore.h"

using engine::GameObject;

namespace {

// A menu reduced to what MainManager touches: its panels as bare objects, a loading screen, and
// links that write down when they are called and what they found at that moment.
class MainManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetConsoleEnabled(false);
        engine::AddressOpener::ClearRecorded();
        // A static reference left by an earlier test would make the note taken during creation
        // report an instance too soon.
        MainManager::Instance.reset();
        rt.RegisterScene(2, [] { GameObject::Create("level selection"); });
    }
    void TearDown() override {
        MainManager::Instance.reset();
        engine::AddressOpener::ClearRecorded();
        engine::Time::SetTimeScale(1.f);
    }

    // Makes a bare object in the given state; tests pass through the opposite state or start in
    // it, so that a handler's effect can be seen.
    GameObject& Panel(const char* name, bool shown) {
        GameObject& go = GameObject::Create(name);
        go.SetActive(shown);
        return go;
    }

    // Builds the menu; `linked` decides whether the roster and the daily reward are there.
    MainManager& Build(bool linked, bool rewardAvailable = true) {
        // Handlers and references are wired after AddComponent, so the whole menu stays inside one
        // build and creation work finds the panels, the roster and the reward in place.
        rt.BeginBuild();
        GameObject& go = GameObject::Create("MainManager");
        m = &go.AddComponent<MainManager>();
        m->MainMenuPanel = Panel("main menu panel", true);
        m->PlayerselectionPanel = Panel("roster", false);
        m->SpawnPoint = Panel("SpawnPoint", true);
        m->_settingsPanel = Panel("settings", false);
        m->_dailyRewardBox = Panel("daily reward", true);
        m->_startImg = Panel("start hint", false);
        GameObject& playObject = GameObject::Create("play");
        play = &playObject.AddComponent<engine::Button>();
        // Starts disabled, so finding it enabled later shows that the start hint did it.
        play->interactable = false;
        // The empty second entry checks that a missing button is passed over.
        m->_buttons = {play, nullptr};
        Loading& loading = GameObject::Create("loading").AddComponent<Loading>();
        loading.loadingPanel = Panel("loading panel", false);
        m->_loadingScreen = loading;
        m->gameStorePageUrl = "https://example.org/game";
        m->developerStorePageUrl = "market://search?q=pub:Example";
        if (linked) {
            // A roster of one character whose model notes when it is shown.
            auto& roster = GameObject::Create("roster").AddComponent<PlayerSelManager>();
            PlayerSelManager::Character c;
            // The model is given as a function, so each showing runs Note before the object is
            // created.
            c._Player = {"model", [this]() -> GameObject& {
                             Note("show selected");
                             return GameObject::Create("model");
                         }};
            roster._playersData.push_back(c);
            roster.SelectButton = Panel("select", false);
            m->PlayerManager = roster;
            // The real daily reward, claimed 10 hours ago when nothing is to be claimed.
            if (!rewardAvailable) {
                // Counted back from the fixed test clock, noon becomes 02:00 on the same day, so
                // the result does not depend on when the test runs.
                temp.store().SetString(SaveKeys::lastRewardTime,
                                       clock.clock().Read().AddSeconds(-10 * 3600).Text());
                temp.store().SetInt(SaveKeys::lastReward, 2);
            }
            // Added after the store entries above are written, so the reward component finds them
            // when it looks for a waiting reward.
            m->_dailyManager = m->_dailyRewardBox->AddComponent<DailyRewardManager>();
        }
        rt.EndBuild();
        return *m;
    }

    // What the roster's model saw of the other steps when it was shown.
    void Note(const std::string& call) {
        // The parts are appended in a fixed order, so a test can compare the whole string: "show
        // selected game-music" means that there was no instance, no menu music and no hint yet. It
        // reads the menu's hint panel, which Build sets before the roster exists.
        std::string seen = call;
        seen += MainManager::Instance ? " instance" : "";
        seen += sounds.Playing("Game") ? " game-music" : "";
        seen += sounds.Playing("MainMenu") ? " menu-music" : "";
        seen += m->_startImg->activeSelf() ? " hint" : "";
        calls.push_back(seen);
    }

    // The store and the clock are declared before the runtime and so outlive it; the sounds are
    // built from the runtime and must come after it.
    TempStore temp;
    engine::ScopedWallClock clock{*engine::DateTime::FromCivil(2026, 12, 24, 12, 0, 0)};
    engine::Runtime rt{std::make_unique<engine::ManualClock>()};
    MenuSounds sounds{rt};
    MainManager* m = nullptr;
    engine::Button* play = nullptr;
    std::vector<std::string> calls;
};

TEST_F(MainManagerTest, CreationAndFirstFrameRunInOrder) {
    engine::Time::SetTimeScale(0.f);  // as a paused battle leaves it
    // The battle's music is still playing when the menu is created, which gives the first note
    // something to see.
    sounds.manager().PlaySound("Game");
    Build(true);
    // Checked before any frame is stepped: creation itself restarts the time.
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.f);
    // (The roster shows its model again when it wakes itself.)
    ASSERT_FALSE(calls.empty());
    // The selected character is shown first, before the instance is set, the music changes and the
    // hint appears.
    EXPECT_EQ(calls.front(), "show selected game-music");
    calls.clear();
    rt.StepFrame(0.02f);
    // The first frame must not show the model a second time.
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(MainManager::Instance.get(), m);
    EXPECT_TRUE(play->interactable);                // the hint's buttons
    EXPECT_TRUE(m->_dailyRewardBox->activeSelf());  // a reward is waiting
    // An exact list: the battle's music has to be gone, not merely joined by the menu's.
    EXPECT_EQ(sounds.AllPlaying(), (std::vector<std::string>{"MainMenu"}));
}

// The ads facade survives scene loads; the battle clears its banner flag when it starts.
TEST_F(MainManagerTest, EachReturnFromABattleRequestsOneBanner) {
    // The facade is made outside the menu's scene builder, so the two reloads below meet the same
    // one.
    rt.BeginBuild();
    AdsManager& ads = GameObject::Create("AdsManager").AddComponent<AdsManager>();
    rt.EndBuild();
    // Each load of scene 1 builds a new menu, which stands for coming home from a battle.
    rt.RegisterScene(1, [this] { Build(false); });
    rt.LoadSceneNow(1);
    rt.StepFrame(0.02f);
    EXPECT_TRUE(ads.BannerShowed);
    const auto first = ads.bannerView;
    EXPECT_NE(first, nullptr);

    rt.LoadSceneNow(1);  // the menu again, flag still set: no new request
    rt.StepFrame(0.02f);
    EXPECT_EQ(ads.bannerView, first);

    ads.BannerShowed = false;  // as a battle start leaves it
    rt.LoadSceneNow(1);
    rt.StepFrame(0.02f);
    EXPECT_TRUE(ads.BannerShowed);
    EXPECT_NE(ads.bannerView, first);
    // The facade's instance is static as well, and TearDown clears just the menu's.
    AdsManager::instance.reset();
}

TEST_F(MainManagerTest, NoRewardHidesItsPanelAndAWonLevelShowsNoHint) {
    temp.store().SetInt(SaveKeys::TutorialDone, 1);
    Build(true, false);
    rt.StepFrame(0.02f);
    EXPECT_FALSE(m->_dailyRewardBox->activeSelf());
    EXPECT_FALSE(m->_startImg->activeSelf());
    // With no hint to show, the button keeps the disabled state that Build gave it.
    EXPECT_FALSE(play->interactable);
    m->DailyReward();  // can still be opened by hand
    EXPECT_TRUE(m->_dailyRewardBox->activeSelf());
}

TEST_F(MainManagerTest, WithoutTheOtherPartsEveryStepStillRuns) {
    Build(false);
    rt.StepFrame(0.02f);
    EXPECT_EQ(MainManager::Instance.get(), m);
    EXPECT_TRUE(m->_dailyRewardBox->activeSelf());  // nothing said there is no reward
    EXPECT_TRUE(m->_startImg->activeSelf());
    m->CharacterSelection();
    // With a roster this call also refreshes it; here there is none, and the panels must still
    // change back.
    m->BackButton();
    EXPECT_TRUE(m->MainMenuPanel->activeSelf());
}

TEST_F(MainManagerTest, EachButtonDoesItsStepsWithItsOwnSounds) {
    Build(true);
    rt.StepFrame(0.02f);
    // Creation has already left notes; clearing them leaves those caused by the buttons.
    calls.clear();

    // Silence before a handler means that the list afterwards holds that handler's sounds and
    // nothing else.
    sounds.StopAll();
    m->Settingbtn();  // the only one with two sounds
    EXPECT_TRUE(m->_settingsPanel->activeSelf());
    EXPECT_EQ(sounds.AllPlaying(), (std::vector<std::string>{"Btn3Sound", "Back"}));
    sounds.StopAll();
    // BackBtn closes the settings without a sound, while BackButton further down leaves the roster
    // and plays "Back".
    m->BackBtn();
    EXPECT_FALSE(m->_settingsPanel->activeSelf());
    EXPECT_TRUE(sounds.AllPlaying().empty());

    m->CharacterSelection();
    EXPECT_FALSE(m->SpawnPoint->activeSelf());
    EXPECT_TRUE(m->PlayerselectionPanel->activeSelf());
    EXPECT_FALSE(m->MainMenuPanel->activeSelf());
    EXPECT_EQ(sounds.AllPlaying(), (std::vector<std::string>{"Btn3Sound"}));
    sounds.StopAll();
    // Hidden by hand, so that finding it active afterwards can come only from the roster's
    // refresh.
    m->PlayerManager->SelectButton->SetActive(false);
    m->BackButton();
    EXPECT_EQ(sounds.AllPlaying(), (std::vector<std::string>{"Back"}));
    // One note, with no music in it because the sounds were just stopped. The hint is there
    // because no tutorial has been recorded as done.
    EXPECT_EQ(calls, (std::vector<std::string>{"show selected instance hint"}));
    EXPECT_TRUE(m->PlayerManager->SelectButton->activeSelf()) << "the roster was refreshed";
    EXPECT_FALSE(m->PlayerselectionPanel->activeSelf());
    EXPECT_TRUE(m->MainMenuPanel->activeSelf());
    EXPECT_TRUE(m->SpawnPoint->activeSelf()) << "the menu's Zorbul is back on the stage";

    sounds.StopAll();
    m->Rateus();
    m->MoreGames();
    EXPECT_TRUE(sounds.AllPlaying().empty());
    // The addresses are recorded in the order of the calls, the game's own page first.
    EXPECT_EQ(
        engine::AddressOpener::Recorded(),
        (std::vector<std::string>{"https://example.org/game", "market://search?q=pub:Example"}));

    m->LevelsBtn();
    EXPECT_EQ(sounds.AllPlaying(), (std::vector<std::string>{"Btn2Sound"}));
    EXPECT_FALSE(m->MainMenuPanel->activeSelf());
    EXPECT_TRUE(m->_loadingScreen->loadingPanel->activeSelf());
    // The panel opens at once, but the scene changes some frames later; up to 2 s are allowed.
    // After the switch the menu pointer is stale, so only the runtime is asked.
    for (int i = 0; i < 40 && rt.activeScene().buildIndex() != 2; ++i)
        rt.StepFrame(0.05f);
    EXPECT_EQ(rt.activeScene().buildIndex(), 2);
}

TEST_F(MainManagerTest, AStorePageThatIsNotAWebOrStoreAddressIsRefused) {
    Build(false);
    m->gameStorePageUrl = "file:///etc/passwd";
    // Capturing starts after Build, so the warning found below comes from the refused address and
    // must name it.
    engine::LogCapture log;
    m->Rateus();
    EXPECT_TRUE(engine::AddressOpener::Recorded().empty());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "file:///etc/passwd"));
}

}  // namespace
