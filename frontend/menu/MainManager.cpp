#include "frontend/menu/MainManager.h"

#include "combat/AudioManager.h"
#include "data/SaveKeys.h"
#include "engine/core/Time.h"
#include "engine/store/SettingsStore.h"
#include "engine/system/AddressOpener.h"
#include "engine/ui/Button.h"
#include "frontend/ads/AdsManager.h"
#include "frontend/menu/Loading.h"
#include "frontend/rewards/DailyRewardManager.h"
#include "progression/PlayerSelManager.h"

namespace {

void Play(const char* name) {
    if (AudioManager* audio = AudioManager::instance.get()) audio->PlaySound(name);
}

void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

}  // namespace

void MainManager::Awake() {
    engine::Time::SetTimeScale(1.f);
    if (PlayerManager) PlayerManager->TurnOnSelectedPlyer();
}

void MainManager::Start() {
    // A battle start closes the banner and clears the flag, so each visit asks for one again.
    if (AdsManager* ads = AdsManager::instance.get(); ads && !ads->BannerShowed) {
        ads->BannerShowed = true;
        ads->ShowBanner();
    }
    if (AudioManager* audio = AudioManager::instance.get()) audio->StopSound("Game");
    Instance = *this;
    if (!engine::SettingsStore::Instance().HasKey(SaveKeys::TutorialDone)) TutorialFn();
    Play("MainMenu");
    // The call also refreshes the daily reward's own countdown and streak.
    if (_dailyManager && !_dailyManager->isRewardAvailable()) Show(_dailyRewardBox, false);
}

void MainManager::OnDestroy() {
    if (Instance == this) Instance.reset();
}

void MainManager::PlayBtn() {
    Play("Btn2Sound");
    Show(MainMenuPanel, false);
    Show(PlayerselectionPanel, true);
    if (_loadingScreen) _loadingScreen->LoadScene(2);
}

void MainManager::CharacterSelection() {
    Play("Btn3Sound");
    Show(SpawnPoint, false);
    Show(PlayerselectionPanel, true);
    Show(MainMenuPanel, false);
}

void MainManager::BackButton() {
    Play("Back");
    if (PlayerManager) {
        PlayerManager->CheckPlayerStatus();
        PlayerManager->TurnOnSelectedPlyer();
    }
    Show(PlayerselectionPanel, false);
    Show(MainMenuPanel, true);
    Show(SpawnPoint, true);  // the menu's own Zorbul, put away while the roster showed
}

void MainManager::Settingbtn() {
    Play("Back");
    Show(_settingsPanel, true);
    Play("Btn3Sound");
}

void MainManager::BackBtn() {
    Show(_settingsPanel, false);
}

void MainManager::DailyReward() {
    Show(_dailyRewardBox, true);
}

void MainManager::Rateus() {
    engine::AddressOpener::Open(gameStorePageUrl);
}

void MainManager::MoreGames() {
    engine::AddressOpener::Open(developerStorePageUrl);
}

void MainManager::TutorialFn() {
    Show(_startImg, true);
    for (const auto& button : _buttons)
        if (button) button->interactable = true;
}
