/*
 * Runs level selection: it takes the choice of map, chapter and level, keeps the paged list on the
 * level that would be played, and loads the battle. MapOk and ChapterNextBtn drop an earlier tap
 * and set the range of levels, then ShowStartLevel turns to the page of StartLevel's answer and
 * outlines it. StartBtn asks StartLevel again, so the list and the battle follow one rule. The
 * choices are shared through AppController's selections.
 */
#include "progression/LevelSelectionManager.h"

#include <algorithm>
#include <string>

#include "combat/AudioManager.h"
#include "data/AppController.h"
#include "data/Counts.h"
#include "data/SaveKeys.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Shown.h"
#include "engine/input/Input.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/Button.h"
#include "frontend/ads/AdsManager.h"
#include "frontend/menu/Loading.h"
#include "frontend/menu/MainManager.h"
#include "frontend/promo/QX_CustomIconAdManager.h"
#include "progression/ChapterBtn.h"
#include "progression/LevelProgress.h"
#include "progression/LevelSelectBtn.h"
#include "progression/MapSelectBtn.h"

int LevelSelectionManager::PageOf(int levelId) {
    // Level 7 is on page 7 / 5 = 1; a negative id counts as level 0.
    return std::max(levelId, 0) / kLevelsPerPage;
}

// For a chapter of levels 5 to 9, a highest open level of 12 gives 9, 7 gives 7, and 3 gives 3.
// SelectedLevelId alone does not prove a tap, since StartBtn writes it too, so isclicked must also
// be set.
int LevelSelectionManager::StartLevel() const {
    const int highest =
        LevelProgress::PlayableLevel(LevelProgress::Read(AppController::SelectedEnvironment));
    const int tapped = AppController::SelectedLevelId;
    if (isclicked && tapped >= 0 && tapped <= highest) return tapped;
    // A chapter whose levels are all open plays its last; one still opening plays the highest
    // open level, even when that lies before the chapter.
    return highest > lastLevel_ && lastLevel_ >= firstLevel_ ? lastLevel_ : highest;
}

void LevelSelectionManager::ShowStartLevel() {
    const int level = StartLevel();
    // SwitchPage takes a step, not a page number: from page 1 to level 17 on page 3 the step is 2.
    // A step of 0 still makes sure the page is shown.
    SwitchPage(PageOf(level) - CrntPage);
    for (const auto& b : _levelselctBtns)
        if (b) b->UpdateOutline(level);
}

void LevelSelectionManager::Awake() {
    Instance = *this;
}

void LevelSelectionManager::OnDestroy() {
    // Cleared only while it still refers to this object, so a manager that has since taken the
    // place keeps it.
    if (Instance == this) Instance = {};
}

void LevelSelectionManager::Start() {
    isclicked = false;
    // The map must be selected before ShowStartLevel, because StartLevel reads the progress of the
    // selected map.
    SelectMap(0);
    if (!engine::SettingsStore::Instance().HasKey(SaveKeys::TutorialDone)) Tutorial();
    ShowStartLevel();
    UpdateArrows();
}

void LevelSelectionManager::Update() {
    if (!engine::Input::GetButtonDown("Cancel")) return;
    for (const auto& back : _backButtons) {
        // The first interactable button in list order takes the press and the search ends, so one
        // press goes back one step.
        if (back && back->IsInteractable()) {
            back->Press();
            return;
        }
    }
}

void LevelSelectionManager::SelectMap(int id) {
    AudioManager::Play("Btn2Sound");
    AppController::SelectedEnvironment = id;
    SelectedEnvironment = id;
    for (const auto& b : _mapBtns)
        if (b) b->UpdateOutline();
}

void LevelSelectionManager::MapOk(MapSelectBtn& _MSB) {
    SelectMap(_MSB.id);
    engine::Log::Warning("AppController.SelectedEnvironment : " +
                         std::to_string(AppController::SelectedEnvironment));
    if (AppController::SelectedEnvironment == 0) engine::Show(_levelsPanel, true);
    engine::Show(_modePanel, false);
    // The position in the list becomes the button's id. This has to follow SelectMap, whose map
    // the buttons read, and come before ShowStartLevel, because UpdateUI switches the old outline
    // off.
    for (size_t i = 0; i < _levelselctBtns.size(); ++i)
        if (_levelselctBtns[i]) _levelselctBtns[i]->UpdateUI(static_cast<int>(i), *this);
    // A level tapped on another map is not this map's choice.
    isclicked = false;
    firstLevel_ = 0;
    lastLevel_ = LevelProgress::kLevelsPerMap - 1;
    ShowStartLevel();
}

void LevelSelectionManager::SelectChapter(ChapterBtn& _cb) {
    AudioManager::Play("Btn2Sound");
    AppController::SelectedChapter = _cb.id;
    engine::Log::Info(std::to_string(_cb.id));
}

void LevelSelectionManager::ChapterNextBtn(ChapterBtn& _cb) {
    if (AdsManager* ads = AdsManager::instance.get()) ads->ShowInter();
    engine::Show(_chapterPanel, false);
    engine::Show(_levelsPanel, true);
    AudioManager::Play("Btn2Sound");
    AppController::SelectedChapter = _cb.id;
    engine::Log::Info(std::to_string(_cb.id));
    isclicked = false;
    // The range must be set before ShowStartLevel, which uses it to pick the level and its page.
    firstLevel_ = _cb.firstLevel;
    lastLevel_ = _cb.lastLevel;
    ShowStartLevel();
}

void LevelSelectionManager::SelectLevel(int _id) {
    isclicked = true;
    AudioManager::Play("Btn1Sound");
    // Stored as it comes; StartLevel later checks it against the highest open level.
    AppController::SelectedLevelId = _id;
    for (const auto& b : _levelselctBtns)
        if (b) b->UpdateOutline(_id);
}

void LevelSelectionManager::SwitchPage(int Forward) {
    if (Pages.empty()) return;
    const int last = static_cast<int>(Pages.size()) - 1;
    // Clamped: a double tap on an arrow, or a start page past the last page, stays on the list.
    CrntPage = std::clamp(CrntPage, 0, last);
    // The old page is hidden before the index moves. With five pages, a step of +1 from page 4 is
    // clamped to 4, and the same page is hidden and shown again.
    engine::Show(Pages[CrntPage], false);
    CrntPage = std::clamp(CrntPage + Forward, 0, last);
    engine::Show(Pages[CrntPage], true);
    UpdateArrows();
}

void LevelSelectionManager::UpdateArrows() {
    engine::Show(PrevPage, CrntPage != 0);
    engine::Show(NextPage, CrntPage + 1 != static_cast<int>(Pages.size()));
}

void LevelSelectionManager::StartBtn() {
    if (AdsManager* ads = AdsManager::instance.get()) ads->ShowInter();
    AudioManager::Play("Btn2Sound");
    MainManager::_fromMainMenu = false;
    // The resolved level is written back before the scene loads, replacing a tap that StartLevel
    // did not accept.
    AppController::SelectedLevelId = StartLevel();
    if (_loadingScreen) _loadingScreen->LoadScene(3);
}

void LevelSelectionManager::BackBtn() {
    engine::SceneManager::LoadScene(1);
    AudioManager::Play("Btn3Sound");
}

void LevelSelectionManager::BackBtn1() {
    if (AdsManager* ads = AdsManager::instance.get()) ads->ShowKlavo();
    // The maps' own rule, the one their cards state; only maps that exist.
    for (int map = 1; map < Counts::kMaps; ++map)
        if (MapSelectBtn::IsEarned(map))
            engine::SettingsStore::Instance().SetInt(SaveKeys::Mode(map), 1);
    AudioManager::Play("Btn3Sound");
}

void LevelSelectionManager::ADZorbul() {
    if (_adIcon) _adIcon->OpenAd();
}

void LevelSelectionManager::Tutorial() {
    for (const auto& hand : _fingerImages)
        engine::Show(hand, true);
}

void LevelSelectionManager::UpdateOutlineOnStart(int id) {
    (void)id;
    // Only logs the map's counter plus one; no outline changes.
    engine::Log::Info(std::to_string(LevelProgress::Read(SelectedEnvironment) + 1));
}
