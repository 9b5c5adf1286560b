/*
 * Runs the main menu: Awake and Start prepare the scene, and the button handlers swap panels or
 * hand a scene change to the loading screen. A battle start passes its choice through
 * AppController's static fields, written before the load begins. _fromMainMenu is static too, so
 * it outlives this component and still holds when the menu is loaded again.
 */
#include "frontend/menu/MainManager.h"

#include "data/AppController.h"

#include "combat/AudioManager.h"
#include "data/SaveKeys.h"
#include "engine/core/Shown.h"
#include "engine/core/Time.h"
#include "engine/store/SettingsStore.h"
#include "engine/system/AddressOpener.h"
#include "engine/ui/Button.h"
#include "frontend/ads/AdsManager.h"
#include "frontend/menu/Loading.h"
#include "frontend/rewards/DailyRewardManager.h"
#include "progression/NextLevel.h"
#include "progression/PlayerSelManager.h"

void MainManager::Awake() {
    // Comes before any button can start a load: the loading screen waits in game seconds, which
    // would not pass at a scale of 0.
    engine::Time::SetTimeScale(1.f);
    if (PlayerManager) PlayerManager->TurnOnSelectedPlyer();
}

void MainManager::Start() {
    // A battle start closes the banner and clears the flag, so each visit asks for one again.
    if (AdsManager* ads = AdsManager::instance.get(); ads && !ads->BannerShowed) {
        ads->BannerShowed = true;
        ads->ShowBanner();
    }
    AudioManager::Stop("Game");
    Instance = *this;
    if (!engine::SettingsStore::Instance().HasKey(SaveKeys::TutorialDone)) TutorialFn();
    AudioManager::Play("MainMenu");
    // The call also refreshes the daily reward's own countdown and streak.
    if (_dailyManager && !_dailyManager->isRewardAvailable()) engine::Show(_dailyRewardBox, false);
}

void MainManager::OnDestroy() {
    // Clears Instance only while it still points here, so a menu that has already replaced this
    // one stays registered.
    if (Instance == this) Instance.reset();
}

// One tap to the next battle: its fighter choice opens as the battle loads.
void MainManager::PlayBtn() {
    AudioManager::Play("Btn2Sound");
    // While _fromMainMenu is set the search gets -1 instead of a map; later presses in the same
    // run pass the map selected last.
    const NextLevel next = NextLevel::Find(_fromMainMenu ? -1 : AppController::SelectedEnvironment);
    AppController::SelectedEnvironment = next.map;
    AppController::SelectedLevelId = next.level;
    _fromMainMenu = false;
    engine::Show(MainMenuPanel, false);
    if (_loadingScreen) _loadingScreen->LoadScene(3);
}

void MainManager::LevelsBtn() {
    // The roster panel takes the menu's place while scene 2 loads, and stays in view if there is
    // no loading screen to start that load.
    AudioManager::Play("Btn2Sound");
    engine::Show(MainMenuPanel, false);
    engine::Show(PlayerselectionPanel, true);
    if (_loadingScreen) _loadingScreen->LoadScene(2);
}

void MainManager::CharacterSelection() {
    AudioManager::Play("Btn3Sound");
    engine::Show(SpawnPoint, false);
    engine::Show(PlayerselectionPanel, true);
    engine::Show(MainMenuPanel, false);
}

void MainManager::BackButton() {
    AudioManager::Play("Back");
    // The selected character is turned on again, as in Awake, before the menu comes back into
    // view.
    if (PlayerManager) {
        PlayerManager->CheckPlayerStatus();
        PlayerManager->TurnOnSelectedPlyer();
    }
    engine::Show(PlayerselectionPanel, false);
    engine::Show(MainMenuPanel, true);
    engine::Show(SpawnPoint, true);  // the menu's own Zorbul, put away while the roster showed
}

void MainManager::Settingbtn() {
    AudioManager::Play("Back");
    engine::Show(_settingsPanel, true);
    AudioManager::Play("Btn3Sound");
}

void MainManager::BackBtn() {
    engine::Show(_settingsPanel, false);
}

void MainManager::DailyReward() {
    engine::Show(_dailyRewardBox, true);
}

void MainManager::Rateus() {
    engine::AddressOpener::Open(gameStorePageUrl);
}

void MainManager::MoreGames() {
    engine::AddressOpener::Open(developerStorePageUrl);
}

// Does not write TutorialDone, so the hint returns on each visit to the menu until that key is
// stored elsewhere.
void MainManager::TutorialFn() {
    engine::Show(_startImg, true);
    for (const auto& button : _buttons)
        if (button) button->interactable = true;
}
