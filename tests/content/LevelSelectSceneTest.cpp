/*
 * Drives the real level selection screen through simulated taps and checks what it shows, what it
 * writes to the save and what it hands to the battle. The base fixture owns a temporary save and a
 * manually clocked runtime; a test first writes progress counters, then opens scene 2 and walks
 * from maps to chapters to levels by tapping buttons by name. Results are read from the manager's
 * public fields, from the save keys and from the static AppController selection. Because those
 * statics outlive a single test, they are reset on both sides of it. Derived fixtures add
 * parameters, network state or audio to the same base.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "combat/AudioManager.h"
#include "content/GameAssets.h"
#include "content/LevelSelectScene.h"
#include "data/AppController.h"
#include "data/LevelSelectData.h"
#include "data/SaveKeys.h"
#include "engine/ads/AdService.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/input/ScriptedInput.h"
#include "engine/system/AddressOpener.h"
#include "engine/system/Network.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "frontend/ads/AdsManager.h"
#include "frontend/menu/MainManager.h"
#include "frontend/promo/QX_CustomIconAdManager.h"
#include "progression/ChapterBtn.h"
#include "progression/LevelRecords.h"
#include "progression/LevelSelectBtn.h"
#include "progression/LevelSelectionManager.h"
#include "progression/MapSelectBtn.h"
#include "tests/support/AdPacingFor.h"
#include "tests/support/TempStore.h"

using engine::GameObject;

namespace {

// One frame at 60 per second. Time moves only as frames are stepped with this value, so 120 steps
// are two seconds of game time however fast the machine is.
constexpr float kDt = 1.f / 60.f;

// Level selection as the game builds it (scene 2, from the real data assets), over a real save.
// Scene 1 and scene 3 are stand-ins, so a test can see which one a button loads.
class LevelSelectScene : public ::testing::Test {
protected:
    // Runs once per suite rather than per test, since the assets are loaded into shared state and
    // the tests only read them. The scene builder needs them, so a failed load must be reported
    // here first.
    static void SetUpTestSuite() {
        engine::Log::SetConsoleEnabled(false);
        ASSERT_TRUE(content::LoadGameAssets().ok());
    }
    // AppController's selection, the time scale and the recorded addresses are static and would
    // carry over from an earlier test. The UI system is installed again because the runtime is a
    // new object for every test, and the three scenes must be registered before anything loads
    // them.
    void SetUp() override {
        engine::Log::SetConsoleEnabled(false);
        AppController::SelectedEnvironment = 0;
        AppController::SelectedLevelId = 0;
        AppController::SelectedChapter = 0;
        engine::Time::SetTimeScale(1.f);
        engine::AddressOpener::ClearRecorded();
        engine::UiSystem::Install(rt);
        rt.RegisterScene(1, [] { GameObject::Create("main menu stand-in"); });
        rt.RegisterScene(2, [] { content::BuildLevelSelectScene(); });
        rt.RegisterScene(3, [] { GameObject::Create("battle stand-in"); });
    }
    // Puts the static selection back to zero, so suites that run later in the same process do not
    // start on this test's map or level.
    void TearDown() override {
        AppController::SelectedEnvironment = 0;
        AppController::SelectedLevelId = 0;
        AppController::SelectedChapter = 0;
    }

    // Opens the screen over what the save holds now.
    LevelSelectionManager& Open() {
        // Progress has to be in the store before this, because the tests expect the screen to
        // reflect it from the first look. The returned reference belongs to the scene just built;
        // after opening again, take the new one.
        rt.LoadSceneNow(2);
        rt.StepFrames(2, kDt);
        EXPECT_TRUE(LevelSelectionManager::Instance);
        return *LevelSelectionManager::Instance;
    }
    // Writes the raw counter with no range check, which lets the cases store damaged values such
    // as -7 or 400. It does not save to disk; a test that reopens the store must call Save first.
    void Progress(int map, int value) { temp.store().SetInt(SaveKeys::ULevels(map), value); }

    // Returns the first match in scene order and skips objects hidden by themselves or a parent.
    // Several panels have a button called "back", so the visible one is found; a null result
    // therefore doubles as the check that a panel is not on show.
    GameObject* Find(const std::string& name, bool includeInactive = false) {
        for (GameObject* go : rt.activeScene().objects())
            if (go->name == name && (includeInactive || go->activeInHierarchy())) return go;
        return nullptr;
    }
    // Taps the visible button named `name` through the real hit test.
    bool Tap(const std::string& name) {
        // Returns false for a missing or hidden object without stepping a frame. Otherwise the
        // click result is stored before the step, because that frame may load another scene and
        // destroy the button. A locked button is found but its click fails, which also gives
        // false.
        GameObject* go = Find(name);
        if (!go) return false;
        auto* b = go->GetComponent<engine::Button>();
        const bool clicked = b && engine::UiSystem::Click(*b);
        rt.StepFrame(kDt);
        return clicked;
    }
    // Steps until the scene `index` is the active one (or a second has passed).
    bool Reaches(int index) {
        // Stops as soon as the scene matches, with 120 frames as the upper bound so that a load
        // that never comes fails the test instead of hanging it.
        for (int i = 0; i < 120 && rt.activeScene().buildIndex() != index; ++i)
            rt.StepFrame(kDt);
        return rt.activeScene().buildIndex() == index;
    }
    std::vector<bool> OpenLevels(const LevelSelectionManager& lsm) {
        std::vector<bool> open;
        for (const auto& b : lsm._levelselctBtns)
            open.push_back(b->_btn->interactable);
        return open;
    }

    // Declared before the runtime, so it is constructed first and destroyed last: the save is
    // still there while the runtime and its scenes are torn down.
    TempStore temp;
    engine::Runtime rt{std::make_unique<engine::ManualClock>()};
};

// --- progress -> open levels ------------------------------------------------------------------

struct LevelsCase {
    int stored;
    int openUpTo;  // highest open id
};

// Combines the screen fixture with a parameter source, so TEST_P bodies get both the helpers and
// GetParam.
class OpenLevels : public LevelSelectScene, public ::testing::WithParamInterface<LevelsCase> {};

TEST_P(OpenLevels, ALevelIsOpenExactlyWhenTheMapsProgressHasReachedIt) {
    Progress(0, GetParam().stored);
    LevelSelectionManager& lsm = Open();
    ASSERT_TRUE(Tap("map 0"));
    // An assertion that stops the test, since the loop below indexes 25 tiles.
    ASSERT_EQ(lsm._levelselctBtns.size(), 25u);
    for (int id = 0; id < 25; ++id) {
        // The button, the lock picture and the number must agree for every tile. With 12 stored,
        // ids 0 to 12 are open and show 1 to 13, while ids 13 to 24 are locked. The stored value
        // counts wins, so it is also the id of the next level to play.
        const auto& b = lsm._levelselctBtns[id];
        EXPECT_EQ(b->id, id);
        EXPECT_EQ(b->_btn->interactable, id <= GetParam().openUpTo) << "level id " << id;
        EXPECT_EQ(b->_lockObj->activeSelf(), id > GetParam().openUpTo) << "level id " << id;
        EXPECT_EQ(b->_LevelText->text, std::to_string(id + 1));
    }
}

// A damaged counter (below 0, past the end) still builds the screen, read as the nearest count.
INSTANTIATE_TEST_SUITE_P(Progress, OpenLevels,
                         ::testing::Values(LevelsCase{0, 0}, LevelsCase{1, 1}, LevelsCase{12, 12},
                                           LevelsCase{24, 24}, LevelsCase{25, 24},
                                           LevelsCase{-7, 0}, LevelsCase{400, 24}));

// --- previous map's progress -> map open -------------------------------------------------------

struct MapCase {
    // Progress stored for map 0, which decides whether map 1 opens.
    int previousProgress;
    bool open;  // the threshold the map cards state: more than 3 (four levels won)
};

class MapUnlock : public LevelSelectScene, public ::testing::WithParamInterface<MapCase> {};

TEST_P(MapUnlock, AMapOpensFromThePreviousMapsProgress) {
    Progress(0, GetParam().previousProgress);
    LevelSelectionManager& lsm = Open();
    // A second map is the first one that can be locked; map 0 has no predecessor and is checked
    // separately below.
    MapSelectBtn& map1 = *lsm._mapBtns[1];
    EXPECT_EQ(!map1.locked, GetParam().open);
    EXPECT_EQ(map1._btn->interactable, GetParam().open);
    EXPECT_EQ(map1._lockObj->activeSelf(), !GetParam().open);
    // Opening the screen is enough to write the unlock flag. The default of 0 makes a key that was
    // never written read the same as a locked one, so this checks the value and not whether the
    // key exists.
    EXPECT_EQ(temp.store().GetInt(SaveKeys::Mode(1), 0), GetParam().open ? 1 : 0);
    EXPECT_EQ(temp.store().GetInt(SaveKeys::Mode(0), 0), 1) << "map 0 is always open";
    EXPECT_TRUE(lsm._mapBtns[0]->_btn->interactable);

    ASSERT_TRUE(Tap("map 0"));
    // Going back runs the unlock rule a second time from another place in the code. For 3 wins the
    // flag must still be 0 and for 4 it must still be 1, so the two places may not drift apart.
    ASSERT_TRUE(Tap("back"));  // the level list's back button keeps the cards' rule
    EXPECT_EQ(temp.store().GetInt(SaveKeys::Mode(1), 0), GetParam().open ? 1 : 0);
    EXPECT_TRUE(Find("mode panel")) << "map 0's back button returns to the maps";
}

// 3 and 4 are the two sides of the threshold; 25 is a finished map.
INSTANTIATE_TEST_SUITE_P(Progress, MapUnlock,
                         ::testing::Values(MapCase{0, false}, MapCase{1, false}, MapCase{2, false},
                                           MapCase{3, false}, MapCase{4, true}, MapCase{25, true}));

// The level list's back button opens only maps that exist, by the cards' rule: every map
// finished writes no key past the last map.
TEST_F(LevelSelectScene, BackFromTheLevelsOpensOnlyMapsThatExist) {
    // Map m's counter opens map m + 1. With map 4 also at 25, a missing bounds check would write a
    // flag for map 5, which is why the second loop looks for keys from 5 on.
    for (int m = 0; m < 5; ++m)
        Progress(m, 25);
    Open();
    ASSERT_TRUE(Tap("map 0"));
    ASSERT_TRUE(Tap("back"));
    for (int m = 0; m < 5; ++m)
        EXPECT_EQ(temp.store().GetInt(SaveKeys::Mode(m), 0), 1) << m;
    for (int k = 5; k < 30; ++k)
        EXPECT_FALSE(temp.store().HasKey(SaveKeys::Mode(k))) << "Mode" << k;
}

// The flag and the progress rule are separate ways in. Map 1 has no wins, so only the stored 1 can
// open map 2; map 3 has neither enough progress behind it nor the value 1, so its 7 counts as
// locked.
TEST_F(LevelSelectScene, AnOpenedMapStaysOpenAndADamagedFlagStaysLocked) {
    temp.store().SetInt(SaveKeys::Mode(2), 1);  // opened once, though map 1 is now at 0
    temp.store().SetInt(SaveKeys::Mode(3), 7);  // not a value the game writes
    LevelSelectionManager& lsm = Open();
    EXPECT_TRUE(lsm._mapBtns[2]->_btn->interactable);
    EXPECT_FALSE(lsm._mapBtns[3]->_btn->interactable);
    EXPECT_TRUE(lsm._mapBtns[3]->_lockObj->activeSelf());
}

// --- progress -> chapters ----------------------------------------------------------------------

struct ChapterCase {
    // Progress on map 1, whose chapters are shown.
    int progress;
    std::vector<bool> open;  // chapters 0, 1, 2
};

class ChapterUnlock : public LevelSelectScene, public ::testing::WithParamInterface<ChapterCase> {};

TEST_P(ChapterUnlock, ChaptersOpenAtTheirThresholdsOnTheChosenMap) {
    // Without four wins on map 0, map 1 is locked and the tap on it would fail before any chapter
    // is seen.
    Progress(0, 4);  // map 1 open
    Progress(1, GetParam().progress);
    Open();
    ASSERT_TRUE(Tap("map 1"));
    ASSERT_TRUE(Find("chapter panel"));
    EXPECT_FALSE(Find("levels panel")) << "maps after the first choose a chapter first";
    std::vector<bool> open;
    for (int c = 0; c < 3; ++c) {
        // Find skips hidden objects, so this relies on the chapter panel being on show, which was
        // asserted above.
        auto* cb = Find("chapter " + std::to_string(c))->GetComponent<ChapterBtn>();
        open.push_back(!cb->locked);
        EXPECT_EQ(cb->_btn->interactable, !cb->locked);
        EXPECT_EQ(cb->LockImage->activeSelf(), cb->locked);
        EXPECT_EQ(cb->_outline->activeSelf(), !cb->locked);
        // Showing the panel stores the flag of each open chapter. The key carries the chapter
        // number but no map number, so a chapter opened on one map counts on the others.
        EXPECT_EQ(temp.store().GetInt(SaveKeys::Chapter(c), 0), cb->locked ? 0 : 1);
    }
    EXPECT_EQ(open, GetParam().open);
}

// Each threshold is tested from both sides: 8 leaves the second chapter locked and 9 opens it, 18
// leaves the third locked and 19 opens it. The first chapter is open with no wins at all.
INSTANTIATE_TEST_SUITE_P(
    Progress, ChapterUnlock,
    ::testing::Values(ChapterCase{0, {true, false, false}}, ChapterCase{8, {true, false, false}},
                      ChapterCase{9, {true, true, false}}, ChapterCase{18, {true, true, false}},
                      ChapterCase{19, {true, true, true}}, ChapterCase{25, {true, true, true}}));

// The chapters' locks follow the map on show, however many maps are tapped in one visit.
TEST_F(LevelSelectScene, ASecondMapInTheSameVisitShowsItsOwnChapterLocks) {
    // The four wins on map 1 do two jobs: they open map 2, and they stay below 9, so chapter 1 is
    // locked on the first visit. Lock pictures left over from that visit would then contradict map
    // 2's 19 wins.
    Progress(0, 4);   // map 1 open
    Progress(1, 4);   // map 2 open; map 1 has no chapter but the first
    Progress(2, 19);  // map 2 has all three
    Open();
    ASSERT_TRUE(Tap("map 1"));
    EXPECT_TRUE(Find("chapter 1")->GetComponent<ChapterBtn>()->locked);
    ASSERT_TRUE(Tap("back"));  // the chapters' back button, to the maps
    ASSERT_TRUE(Tap("map 2"));
    for (int c = 0; c < 3; ++c) {
        auto* cb = Find("chapter " + std::to_string(c))->GetComponent<ChapterBtn>();
        EXPECT_FALSE(cb->locked) << c;
        EXPECT_TRUE(cb->_btn->interactable) << c;
        EXPECT_FALSE(cb->LockImage->activeSelf()) << c;
    }
}

TEST_F(LevelSelectScene, EveryAuthoredChapterCanOpenOnAMap) {
    // Reads the number of chapters from the data, so a chapter added there is covered too. A map's
    // progress ends at 25, and a threshold above that could never be reached.
    const int authored = static_cast<int>(content::LevelSelect().chapters.size());
    ASSERT_GE(authored, 1);
    for (int c = 0; c < authored; ++c)
        EXPECT_LE(ChapterBtn::Threshold(c), 25) << c;
}

// Map 1 has no wins here, so only the stored flag can open chapter 1. For chapter 2, -3 is not the
// value 1 and the threshold is not met, so it stays locked.
TEST_F(LevelSelectScene, AChapterOpensOnEveryMapAndADamagedFlagStaysLocked) {
    temp.store().SetInt(SaveKeys::Chapter(1), 1);  // opened on another map
    temp.store().SetInt(SaveKeys::Chapter(2), -3);
    Progress(0, 4);
    Open();
    ASSERT_TRUE(Tap("map 1"));
    EXPECT_FALSE(Find("chapter 1")->GetComponent<ChapterBtn>()->locked);
    EXPECT_TRUE(Find("chapter 2")->GetComponent<ChapterBtn>()->locked);
}

// Twelve wins pass chapter 1's threshold of 9, and the highest open level, 12, is on page 12 / 5 =
// 2, which has to be the chapter's first page.
TEST_F(LevelSelectScene, AChapterOpensTheLevelListOnItsFirstPage) {
    Progress(0, 4);
    Progress(1, 12);
    LevelSelectionManager& lsm = Open();
    ASSERT_TRUE(Tap("map 1"));
    ASSERT_TRUE(Tap("chapter 1"));
    EXPECT_EQ(AppController::SelectedChapter, 1);
    EXPECT_FALSE(Find("chapter panel"));
    ASSERT_TRUE(Find("levels panel"));
    EXPECT_EQ(lsm.CrntPage, content::LevelSelect().chapters[1].firstPage);
    // The same button leads to the chapters here but to the maps for map 0, which has no chapter
    // step.
    ASSERT_TRUE(Tap("back"));
    EXPECT_TRUE(Find("chapter panel")) << "the level list's back button returns to the chapters";
}

// Paging through the level list names the chapter of the page on show, and paging into an open
// chapter chooses it; a locked one is shown but not chosen.
TEST_F(LevelSelectScene, PagingIntoAnOpenChapterChoosesIt) {
    // Page numbers and names come from the authored data, so the loops below follow it if chapters
    // move; at least three chapters are needed for an open one and a locked one after the first.
    const auto& chapters = content::LevelSelect().chapters;
    ASSERT_GE(chapters.size(), 3u);
    Progress(0, 4);
    Progress(1, ChapterBtn::Threshold(1));  // chapter 1 opens, chapter 2 stays locked
    LevelSelectionManager& lsm = Open();
    ASSERT_TRUE(Tap("map 1"));
    ASSERT_TRUE(Tap("chapter 0"));
    EXPECT_EQ(AppController::SelectedChapter, 0);
    // Reads the label afresh on every call, because paging changes it. The lookup starts from the
    // levels panel, so a label of the same name elsewhere cannot be picked up.
    auto heading = [&] {
        return Find("levels panel")
            ->transform()
            .Find("heading")
            ->gameObject()
            .GetComponent<engine::Text>()
            ->text;
    };
    const std::string map = content::LevelSelect().maps[1].name;
    EXPECT_EQ(heading(), map + ": " + chapters[0].name);
    // The assertion inside the loop also ends it: if the arrow were hidden or did nothing
    // clickable, the test stops instead of looping forever.
    while (lsm.CrntPage < chapters[1].firstPage)
        ASSERT_TRUE(Tap("next page"));
    EXPECT_EQ(AppController::SelectedChapter, 1);
    EXPECT_EQ(heading(), map + ": " + chapters[1].name);
    while (lsm.CrntPage < chapters[2].firstPage)
        ASSERT_TRUE(Tap("next page"));
    // The heading follows the page even into a locked chapter, while the selection stays on the
    // last open one, so the two must be checked apart.
    EXPECT_EQ(heading(), map + ": " + chapters[2].name);
    EXPECT_EQ(AppController::SelectedChapter, 1) << "a locked chapter is not chosen";
    // Three pages back from chapter 2's first page cross chapter 1 and end inside chapter 0, so
    // paging backwards has to change the selection as well.
    ASSERT_TRUE(Tap("previous page"));
    ASSERT_TRUE(Tap("previous page"));
    ASSERT_TRUE(Tap("previous page"));
    EXPECT_EQ(AppController::SelectedChapter, 0);
    EXPECT_EQ(heading(), map + ": " + chapters[0].name);
}

// --- StartBtn ---------------------------------------------------------------------------------

struct StartCase {
    // Stored for map 0; values out of range are part of the cases.
    int progress;
    int tapped;  // level tapped before START; -1 for none
    int expected;
};

class StartButton : public LevelSelectScene, public ::testing::WithParamInterface<StartCase> {};

TEST_P(StartButton, HandsTheBattleAPlayableLevel) {
    Progress(0, GetParam().progress);
    // No case expects 17. At progress 24 level 17 is open, yet START must still play 24, so an old
    // selection has to be dropped and not merely checked against the lock.
    AppController::SelectedLevelId = 17;  // left over from an earlier battle
    LevelSelectionManager& lsm = Open();
    ASSERT_TRUE(Tap("map 0"));
    if (GetParam().tapped >= 0) {
        // A page holds five levels, and only tiles on the visible page can be tapped. At progress
        // 12 the list opens on page 2, so reaching level 5 on page 1 takes one step back.
        const int page = GetParam().tapped / 5;
        while (lsm.CrntPage != page)
            ASSERT_TRUE(Tap(lsm.CrntPage < page ? "next page" : "previous page"));
        ASSERT_TRUE(Tap("level " + std::to_string(GetParam().tapped)));
    }
    // Set to true first, so that the check after START proves the button cleared it.
    MainManager::_fromMainMenu = true;
    ASSERT_TRUE(Tap("start"));
    EXPECT_EQ(AppController::SelectedLevelId, GetParam().expected);
    EXPECT_FALSE(MainManager::_fromMainMenu);
    // Checked after the selection, because reaching the battle steps many frames while the choice
    // must already be made when START is tapped.
    EXPECT_TRUE(Reaches(3)) << "the battle loads through the loading screen";
}

// With nothing tapped, START plays the highest open level: 12 gives 12. Damaged counters are
// pulled into range, so -2 gives 0 and 90 gives 24.
INSTANTIATE_TEST_SUITE_P(
    Choice, StartButton,
    ::testing::Values(StartCase{0, -1, 0}, StartCase{0, 0, 0}, StartCase{12, -1, 12},
                      StartCase{12, 5, 5}, StartCase{12, 12, 12}, StartCase{24, -1, 24},
                      StartCase{25, -1, 24},  // the map is finished: its last level again
                      StartCase{25, 3, 3}, StartCase{-2, -1, 0}, StartCase{90, -1, 24}));

// A level tapped on one map does not follow the player to another: START plays an open level
// of the map on show (the highest, until a level of that map is tapped).
struct AcrossCase {
    // Must be open at map 0's fixed progress of 12.
    int tappedOn0;  // level tapped on map 0, then Back
    int progress1;  // map 1's progress
    int tappedOn1;  // -1: none
    int expected;
};

class StartAcrossMaps : public LevelSelectScene,
                        public ::testing::WithParamInterface<AcrossCase> {};

TEST_P(StartAcrossMaps, PlaysAnOpenLevelOfTheMapOnShow) {
    const AcrossCase& c = GetParam();
    // Twelve wins open map 0's levels up to id 12 and, being more than 3, also map 1.
    Progress(0, 12);
    Progress(1, c.progress1);
    LevelSelectionManager& lsm = Open();
    ASSERT_TRUE(Tap("map 0"));
    // The list opens on page 2, that of level 12. Level 11 needs no paging, level 7 one step back
    // and level 0 two.
    while (lsm.CrntPage != c.tappedOn0 / 5)
        ASSERT_TRUE(Tap(lsm.CrntPage < c.tappedOn0 / 5 ? "next page" : "previous page"));
    ASSERT_TRUE(Tap("level " + std::to_string(c.tappedOn0)));
    ASSERT_TRUE(Tap("back"));
    ASSERT_TRUE(Tap("map 1"));
    ASSERT_TRUE(Tap("chapter 0"));
    // Tapped without paging, so the level must lie on the page the list opens on; level 2 at
    // progress 3 is on page 0.
    if (c.tappedOn1 >= 0) {
        ASSERT_TRUE(Tap("level " + std::to_string(c.tappedOn1)));
    }
    ASSERT_TRUE(Tap("start"));
    EXPECT_EQ(AppController::SelectedEnvironment, 1);
    EXPECT_EQ(AppController::SelectedLevelId, c.expected);
    // Holds for every case whatever the expected id is: a level id above the map's progress is
    // locked there.
    EXPECT_LE(AppController::SelectedLevelId, c.progress1) << "open on map 1";
}

// In the first row level 7 is locked on map 1, so keeping it would start a locked level. In the
// third row level 0 is open on map 1, yet 3 is expected, so the earlier tap is forgotten and not
// just limited to what is open.
INSTANTIATE_TEST_SUITE_P(Taps, StartAcrossMaps,
                         ::testing::Values(AcrossCase{7, 1, -1, 1}, AcrossCase{7, 0, -1, 0},
                                           AcrossCase{0, 3, -1, 3}, AcrossCase{7, 3, 2, 2},
                                           AcrossCase{11, 8, -1, 8}));

// With two wins level 3 is the first locked one, and it shares page 0 with level 2. The tile is
// therefore visible, and the failed tap comes from its lock and not from paging.
TEST_F(LevelSelectScene, ALockedLevelCannotBeChosen) {
    Progress(0, 2);
    Open();
    ASSERT_TRUE(Tap("map 0"));
    EXPECT_FALSE(Tap("level 3"));
    ASSERT_TRUE(Tap("start"));
    EXPECT_EQ(AppController::SelectedLevelId, 2);
}

// --- pages -------------------------------------------------------------------------------------

// The level list opens on the page that holds the level START will play, and marks it.
struct PageCase {
    int progress;  // of map 0
    int page;
};

class ListPage : public LevelSelectScene, public ::testing::WithParamInterface<PageCase> {};

TEST_P(ListPage, OpensOnThePageOfTheLevelStartPlays) {
    Progress(0, GetParam().progress);
    // Level 17 would be on page 3, which no case expects, so a list opened by the old selection is
    // noticed at once.
    AppController::SelectedLevelId = 17;  // the level last played, elsewhere
    LevelSelectionManager& lsm = Open();
    ASSERT_TRUE(Tap("map 0"));
    // Read before START is tapped, then compared with what the battle receives, so the marked
    // level, the page and the level played are tied together.
    const int level = lsm.StartLevel();
    EXPECT_EQ(LevelSelectionManager::PageOf(level), GetParam().page);
    EXPECT_EQ(lsm.CrntPage, GetParam().page);
    // One page is active at a time, and the arrow that would lead off the list is hidden on page 0
    // and on page 4.
    for (int p = 0; p < 5; ++p)
        EXPECT_EQ(lsm.Pages[p]->activeSelf(), p == GetParam().page);
    EXPECT_EQ(lsm.PrevPage->activeSelf(), GetParam().page != 0);
    EXPECT_EQ(lsm.NextPage->activeSelf(), GetParam().page != 4);
    EXPECT_TRUE(lsm._levelselctBtns[level]->Default_Outline->activeSelf());
    ASSERT_TRUE(Tap("start"));
    EXPECT_EQ(AppController::SelectedLevelId, level);
}

// 4 and 5 lie on either side of a page border. 25 plays level 24 again, so it shares page 4 with
// progress 24.
INSTANTIATE_TEST_SUITE_P(Progress, ListPage,
                         ::testing::Values(PageCase{0, 0}, PageCase{4, 0}, PageCase{5, 1},
                                           PageCase{6, 1}, PageCase{10, 2}, PageCase{24, 4},
                                           PageCase{25, 4}));

// Through a chapter: the page of the chapter's highest open level (START plays it); a chapter
// whose first level is not open yet shows the highest open level, before it.
struct ChapterPageCase {
    int progress;  // of map 1
    int chapter;
    // The level START should choose within the tapped chapter.
    int level;  // START's
};

class ChapterPage : public LevelSelectScene,
                    public ::testing::WithParamInterface<ChapterPageCase> {};

TEST_P(ChapterPage, OpensOnThePageOfTheLevelStartPlays) {
    const ChapterPageCase& c = GetParam();
    // Opens map 1, so that the chapters can be reached.
    Progress(0, 4);
    Progress(1, c.progress);
    LevelSelectionManager& lsm = Open();
    ASSERT_TRUE(Tap("map 1"));
    ASSERT_TRUE(Tap("chapter " + std::to_string(c.chapter)));
    EXPECT_EQ(lsm.StartLevel(), c.level);
    EXPECT_EQ(lsm.CrntPage, c.level / 5);
    EXPECT_TRUE(lsm._levelselctBtns[c.level]->Default_Outline->activeSelf());
    ASSERT_TRUE(Tap("start"));
    EXPECT_EQ(AppController::SelectedLevelId, c.level);
}

// A chapter limits the choice to its own levels: 15 wins through chapter 0 give level 9, and 22
// through chapter 1 give 19. Nine wins open chapter 1 but not its first level, 10, so level 9 on
// page 1 is shown instead.
INSTANTIATE_TEST_SUITE_P(Chapters, ChapterPage,
                         ::testing::Values(ChapterPageCase{3, 0, 3}, ChapterPageCase{15, 0, 9},
                                           ChapterPageCase{15, 1, 15}, ChapterPageCase{9, 1, 9},
                                           ChapterPageCase{22, 2, 22}, ChapterPageCase{22, 1, 19},
                                           ChapterPageCase{25, 2, 24}));

TEST_F(LevelSelectScene, PagingStaysOnTheListWhateverIsAsked) {
    Progress(0, 25);  // the list opens on its last page
    LevelSelectionManager& lsm = Open();
    // No map was tapped: the page is already chosen while the map cards are on show, for the map
    // selected by default.
    EXPECT_EQ(lsm.CrntPage, 4);
    lsm.SwitchPage(1);  // a second tap on an arrow that has just hidden
    EXPECT_EQ(lsm.CrntPage, 4);
    // SwitchPage takes a step relative to the current page. 4 - 9 is -5, which has to end on page
    // 0 instead of indexing outside the list.
    lsm.SwitchPage(-9);
    EXPECT_EQ(lsm.CrntPage, 0);
    EXPECT_TRUE(lsm.Pages[0]->activeSelf());
    EXPECT_FALSE(lsm.PrevPage->activeSelf());
    // Counting the active pages catches one left visible by the large jump, which looking at page
    // 0 alone would miss.
    int shown = 0;
    for (const auto& p : lsm.Pages)
        shown += p->activeSelf() ? 1 : 0;
    EXPECT_EQ(shown, 1);
}

// --- the map button's figure ------------------------------------------------------------------

struct PercentCase {
    // Levels won on map 0, out of 25; the text is four times this and the fill is the same share
    // between 0 and 1, so 7 gives "28" and 0.28.
    int progress;
    const char* text;
    float fill;
};

class MapPercentage : public LevelSelectScene, public ::testing::WithParamInterface<PercentCase> {};

TEST_P(MapPercentage, PrintsTheFigureWithNoTrailingDigits) {
    // The text is checked on the static function first and then on the card, so a failure tells a
    // wrong figure from a card that does not use it.
    EXPECT_EQ(MapSelectBtn::PercentageText(GetParam().progress), GetParam().text);
    Progress(0, GetParam().progress);
    LevelSelectionManager& lsm = Open();
    // The text must match exactly, but the fill is a float quotient and is compared with a small
    // rounding tolerance.
    EXPECT_EQ(lsm._mapBtns[0]->_percentageText->text, GetParam().text);
    EXPECT_FLOAT_EQ(lsm._mapBtns[0]->_percentageFillImage->fillAmount, GetParam().fill);
}

// The share of the map's 25 levels won: a finished map is 100.
INSTANTIATE_TEST_SUITE_P(OfTheMap, MapPercentage,
                         ::testing::Values(PercentCase{0, "0", 0.f}, PercentCase{1, "4", 0.04f},
                                           PercentCase{7, "28", 0.28f}, PercentCase{15, "60", 0.6f},
                                           PercentCase{25, "100", 1.f}));

// --- the rest of the screen -------------------------------------------------------------------

// Map 2's first ten levels wear their own outline, and show their number like every level: no
// card calls a level one-against-one, as none is.
TEST_F(LevelSelectScene, MapTwoShowsItsFirstLevelsWithTheirOwnOutline) {
    Progress(1, 4);  // map 2 open
    Progress(2, 14);
    LevelSelectionManager& lsm = Open();
    ASSERT_TRUE(Tap("map 2"));
    ASSERT_TRUE(Tap("chapter 0"));
    // 9 and 10 are the two sides of the switch between outlines. The visibility checks ask the
    // tile's own state, because levels on other pages are hidden by their page.
    for (int id : {0, 9, 10, 14}) {
        const LevelSelectBtn& b = *lsm._levelselctBtns[id];
        const bool duel = id < 10;
        EXPECT_TRUE(b._LevelText->gameObject().activeSelf()) << id;
        EXPECT_EQ(b._LevelText->text, std::to_string(id + 1));
        EXPECT_EQ(b.Default_Outline.get(), (duel ? b.OutlineImg_1v1 : b.OutlineImg_Common).get());
    }
    // Called directly because level 3 is on page 0 while the list stands on the page of level 9,
    // the last of chapter 0. Choosing it must light the outline this tile uses and leave its other
    // one dark.
    lsm.SelectLevel(3);
    EXPECT_TRUE(lsm._levelselctBtns[3]->OutlineImg_1v1->activeSelf());
    EXPECT_FALSE(lsm._levelselctBtns[3]->OutlineImg_Common->activeSelf());
    EXPECT_FALSE(lsm._levelselctBtns[14]->Default_Outline->activeSelf());
}

// Six wins put the list on page 6 / 5 = 1, so level 2 cannot be tapped before going back a page.
// The mark must then leave level 6, so that one tile at most looks chosen.
TEST_F(LevelSelectScene, TheSelectedMapAndLevelCarryTheOutline) {
    Progress(0, 6);
    LevelSelectionManager& lsm = Open();
    EXPECT_TRUE(lsm._mapBtns[0]->_outline->enabled());
    EXPECT_FALSE(lsm._mapBtns[1]->_outline->enabled());
    ASSERT_TRUE(Tap("map 0"));
    EXPECT_TRUE(lsm._levelselctBtns[6]->Default_Outline->activeSelf())
        << "until a tap, the highest open level is marked";
    ASSERT_TRUE(Tap("previous page"));  // the list opened on level 6's page
    ASSERT_TRUE(Tap("level 2"));
    EXPECT_TRUE(lsm.isclicked);
    EXPECT_TRUE(lsm._levelselctBtns[2]->Default_Outline->activeSelf());
    EXPECT_FALSE(lsm._levelselctBtns[6]->Default_Outline->activeSelf());
}

// What a level's wins earned is on its tile, and is still there after a restart.
TEST_F(LevelSelectScene, TheLevelListShowsTheStarsAndBestTimeAfterARestart) {
    Progress(0, 3);
    BattleResult win;
    win.won = true;
    win.map = 0;
    win.level = 1;
    win.seconds = 65.4;
    win.kills = 2;
    LevelRecords::Earned three;
    // Three of the four stars, with a gap in the middle, so the tile has to count earned stars
    // rather than the position of the last one.
    three.star = {true, true, false, true};
    LevelRecords::Keep(win, three);
    // Keep changes the store; saving and reopening it leaves only what reached the disk, as after
    // a restart.
    temp.store().Save();
    temp.Reopen();

    LevelSelectionManager& lsm = Open();
    ASSERT_TRUE(Tap("map 0"));
    // Counts stars that are really visible, so the tile's page must be on show. Three wins open
    // the list on page 0, where levels 0 and 1 both are.
    auto lit = [&](int id) {
        int n = 0;
        for (const auto& star : lsm._levelselctBtns[id]->_stars)
            n += star->activeInHierarchy();
        return n;
    };
    EXPECT_EQ(lit(1), 3);
    // 65.4 seconds are one minute and five seconds; the fraction is not printed.
    EXPECT_EQ(lsm._levelselctBtns[1]->_caption->text, "BEST 1:05");
    EXPECT_EQ(lit(0), 0) << "never won";
    EXPECT_EQ(lsm._levelselctBtns[0]->_caption->text, "LEVEL");
    // Another map's tile for the same level knows nothing of it.
    EXPECT_EQ(LevelRecords::Read(1, 1).stars, 0);
}

TEST_F(LevelSelectScene, TheHintsShowUntilALevelHasBeenWon) {
    LevelSelectionManager& fresh = Open();
    // With an empty list the loops would check nothing and pass.
    ASSERT_FALSE(fresh._fingerImages.empty());
    for (const auto& hand : fresh._fingerImages)
        EXPECT_TRUE(hand->activeSelf());
    temp.store().SetInt(SaveKeys::TutorialDone, 1);
    // Builds the screen again over the flag just written. The earlier reference belongs to the
    // scene that was replaced, so it is not used from here on.
    LevelSelectionManager& later = Open();
    for (const auto& hand : later._fingerImages)
        EXPECT_FALSE(hand->activeSelf());
}

TEST_F(LevelSelectScene, EscapeGoesBackOnePanelAtATime) {
    Progress(0, 4);
    Open();
    ASSERT_TRUE(Tap("map 1"));
    ASSERT_TRUE(Tap("chapter 0"));
    engine::ScriptedInput keys;
    // Pressed for one frame and released for the next, so each call is a new key press; a key left
    // down would not count as a second one.
    auto escape = [&] {
        keys.Now().Press(engine::Key::Escape);
        rt.StepFrame(kDt);
        keys.Now().Release(engine::Key::Escape);
        rt.StepFrame(kDt);
    };
    // Walks the taps in reverse: levels, chapters, maps, then out of the scene. Checking that the
    // panel left behind is hidden shows that each press closes exactly the one on top.
    escape();
    EXPECT_TRUE(Find("chapter panel"));
    EXPECT_FALSE(Find("levels panel"));
    escape();
    EXPECT_TRUE(Find("mode panel"));
    EXPECT_FALSE(Find("chapter panel"));
    escape();
    EXPECT_TRUE(Reaches(1)) << "from the maps, Escape loads the main menu";
}

TEST_F(LevelSelectScene, TheHomeButtonLoadsTheMainMenuDirectly) {
    Open();
    // With the maps on show, the visible button of this name is the one that leaves the screen.
    // Two frames in total are enough, so no loading screen comes between.
    ASSERT_TRUE(Tap("back"));
    rt.StepFrame(kDt);
    EXPECT_EQ(rt.activeScene().buildIndex(), 1);
}

// The banner under the maps and the icon beside the levels open their game's https store page
// (which a desktop can open, as Rate Us does); offline they are not shown and open nothing.
class Promotions : public LevelSelectScene, public ::testing::WithParamInterface<bool> {
protected:
    // Reachability is global, so an offline case would otherwise leave later tests offline.
    void TearDown() override {
        engine::Network::SetReachable(true);
        LevelSelectScene::TearDown();
    }
};

TEST_P(Promotions, OpenTheHttpsStorePageOnlineAndStepAsideOffline) {
    const bool online = GetParam();
    engine::Network::SetReachable(online);
    LevelSelectionManager& lsm = Open();
    // Found only while visible, so the same expression covers both cases: a promotion on show when
    // online and none when offline, where the tap has nothing to hit.
    EXPECT_EQ(Find("promo banner") != nullptr, online);
    EXPECT_EQ(Tap("promo banner"), online);
    ASSERT_TRUE(Tap("map 0"));
    EXPECT_EQ(Find("promo icon") != nullptr, online);
    EXPECT_EQ(Tap("promo icon"), online);
    lsm.ADZorbul();  // the screen's own call opens nothing offline either
    // In the online case three addresses are recorded in order: the banner's, the icon's and the
    // one from the direct call.
    const auto& opened = engine::AddressOpener::Recorded();
    if (!online) {
        EXPECT_TRUE(opened.empty());
        return;
    }
    ASSERT_EQ(opened.size(), 3u);
    const std::string page = "https://play.google.com/store/apps/details?id=";
    for (const std::string& address : opened) {
        // Searching backwards from position 0 can only match at the very start, so this tests the
        // prefix; the length check then requires something after it.
        EXPECT_EQ(address.rfind(page, 0), 0u) << address;
        EXPECT_GT(address.size(), page.size()) << "names a game";
        EXPECT_TRUE(engine::AddressOpener::IsAllowed(address));
    }
    // Index 1 is the icon, tapped second. Its link holds only the part that follows the common
    // store address.
    EXPECT_EQ(opened[1], page + lsm._adIcon->_link);
}

INSTANTIATE_TEST_SUITE_P(Network, Promotions, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Online" : "Offline"; });

// --- sounds ----------------------------------------------------------------------------------

struct SoundCase {
    // Printed when a case fails, to tell which operation it was.
    const char* operation;
    void (*call)(LevelSelectionManager&);
    const char* sound;
};

// Adds an audio manager with three named sounds to the screen, so a test can see which of them an
// operation starts. The null device stands in for a sound card.
class OperationSound : public LevelSelectScene, public ::testing::WithParamInterface<SoundCase> {
protected:
    void SetUp() override {
        LevelSelectScene::SetUp();
        // The instance is static; one left from another test would stand in the way of the manager
        // made below.
        AudioManager::instance.reset();
        rt.AddSystem(
            std::make_unique<engine::AudioSystem>(std::make_unique<engine::NullAudioDevice>()));
        audio = &GameObject::Create("AudioManager").AddComponent<AudioManager>();
        for (const char* name : {"Btn1Sound", "Btn2Sound", "Btn3Sound"}) {
            Sound s;
            s.name = name;
            s.clip = engine::AudioClip::FromSamples(name, std::vector<float>(4000, 0.2f), 1, 1000);
            audio->sounds.push_back(std::move(s));
        }
        rt.StepFrame(kDt);  // the manager makes its sources
    }
    void TearDown() override {
        AudioManager::instance.reset();
        LevelSelectScene::TearDown();
    }
    std::vector<std::string> Playing() const {
        // A sound has no source until the manager has made one, hence the null check before asking
        // whether it plays.
        std::vector<std::string> names;
        for (const Sound& s : audio->sounds)
            if (s.source && s.source->isPlaying()) names.push_back(s.name);
        return names;
    }
    // Not owned here. It is still used after scene 2 has been loaded, so the manager has to
    // survive that load.
    AudioManager* audio = nullptr;
};

TEST_P(OperationSound, EachOperationPlaysItsSound) {
    Progress(0, 6);
    LevelSelectionManager& lsm = Open();
    // Puts map 0's level list on show, so that choosing a level, starting and going back have
    // something to act on. This plays a sound itself, which is why everything is stopped before
    // the operation under test.
    lsm.MapOk(*lsm._mapBtns[0]);
    for (Sound& s : audio->sounds)
        s.Stop();
    GetParam().call(lsm);
    // Compares the whole list, so a second sound started by the same operation fails as well as a
    // missing one.
    EXPECT_EQ(Playing(), std::vector<std::string>{GetParam().sound}) << GetParam().operation;
}

// Map 0 skips the chapter panel, so it is shown by hand before its first button is looked up.
ChapterBtn& Chapter0(LevelSelectionManager& lsm) {
    lsm._chapterPanel->SetActive(true);
    return *lsm._chapterPanel->transform()
                .Find("chapter 0")
                ->gameObject()
                .GetComponent<ChapterBtn>();
}

// Moving forward, choosing a level and going back each have their own sound. The lambdas capture
// nothing, which is what lets them convert to the plain function pointer in the table.
INSTANTIATE_TEST_SUITE_P(
    Operations, OperationSound,
    ::testing::Values(
        SoundCase{"SelectMap", [](LevelSelectionManager& l) { l.SelectMap(1); }, "Btn2Sound"},
        SoundCase{"MapOk", [](LevelSelectionManager& l) { l.MapOk(*l._mapBtns[0]); }, "Btn2Sound"},
        SoundCase{"SelectChapter", [](LevelSelectionManager& l) { l.SelectChapter(Chapter0(l)); },
                  "Btn2Sound"},
        SoundCase{"ChapterNextBtn", [](LevelSelectionManager& l) { l.ChapterNextBtn(Chapter0(l)); },
                  "Btn2Sound"},
        SoundCase{"SelectLevel", [](LevelSelectionManager& l) { l.SelectLevel(3); }, "Btn1Sound"},
        SoundCase{"StartBtn", [](LevelSelectionManager& l) { l.StartBtn(); }, "Btn2Sound"},
        SoundCase{"BackBtn", [](LevelSelectionManager& l) { l.BackBtn(); }, "Btn3Sound"},
        SoundCase{"BackBtn1", [](LevelSelectionManager& l) { l.BackBtn1(); }, "Btn3Sound"}));

// --- ads ---------------------------------------------------------------------------------------

// With no ad to fill them, each call shows up as a fresh interstitial load or a placement that
// is not ready, and the screen goes on at once.
TEST_F(LevelSelectScene, StartAndChaptersAskForAnInterstitialAndTheLevelListsBackForThePlacement) {
    // A fill of 0 means no request ever gets an ad, and no latency means the answer does not delay
    // the screen, so the log is the only trace of a request.
    engine::AdService::Install(rt, {.fill = 0.0, .latency = 0.0});
    LiftAdPacing();
    GameObject::Create("ads").AddComponent<AdsManager>();
    rt.StepFrame(kDt);
    Progress(0, 4);
    Open();
    // Started after the screen is open, so loads logged while the ads manager starts up are not
    // counted.
    engine::LogCapture log;
    const char* kInter = "Loading the interstitial ad.";
    const char* kPlacement = "OnKlavoAdsShowFailure";
    ASSERT_TRUE(Tap("map 1"));
    ASSERT_TRUE(Tap("chapter 0"));
    EXPECT_EQ(log.Count(kInter), 1) << "choosing a chapter";
    EXPECT_TRUE(Find("levels panel"));
    ASSERT_TRUE(Tap("back"));
    rt.StepFrame(kDt);
    EXPECT_EQ(log.Count(kPlacement), 1) << "the level list's back button";
    // The chapter is chosen a second time here, which is the second load; START makes the third,
    // hence the 3 below.
    ASSERT_TRUE(Tap("chapter 0"));
    ASSERT_TRUE(Tap("start"));
    EXPECT_EQ(log.Count(kInter), 3) << "and the start of a battle";
    EXPECT_TRUE(Reaches(3));
}

}  // namespace
