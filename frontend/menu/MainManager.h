#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
}
class Loading;
class PlayerSelManager;
class DailyRewardManager;

// The main menu's buttons, its banner request and its first-run hint.
//
// At creation it sets the time scale to 1 (a battle may have left the game paused) and shows
// the selected character. Before the first frame, in this order: the banner is requested once
// per visit (the ads facade's BannerShowed flag), the battle music stops, Instance is set, the
// first-run hint shows while no level has been won ("TutorialDone" absent), the menu music
// plays, and the daily reward panel is hidden when nothing can be claimed.
//
// The other parts of the menu (roster, settings, daily reward) are set by the files that add
// their panels; every reference left empty is skipped, as is the banner when there is no ads
// facade, so the menu runs before those parts are in.
class MainManager : public engine::Component {
public:
    static inline engine::Ref<MainManager> Instance;
    static inline bool _fromMainMenu = true;  // cleared when a battle is started this run

    engine::Ref<engine::GameObject> _startImg;
    std::vector<engine::Ref<engine::Button>> _buttons;  // made interactable by the hint
    engine::Ref<engine::GameObject> MainMenuPanel;
    engine::Ref<PlayerSelManager> PlayerManager;
    engine::Ref<engine::GameObject> PlayerselectionPanel;
    std::vector<engine::Ref<engine::GameObject>> players;  // the menu's characters
    engine::Ref<engine::GameObject> SpawnPoint;
    engine::Ref<Loading> _loadingScreen;
    engine::Ref<engine::GameObject> _settingsPanel;
    engine::Ref<DailyRewardManager> _dailyManager;
    engine::Ref<engine::GameObject> _dailyRewardBox;

    // The two store pages (the data asset's values).
    std::string gameStorePageUrl;
    std::string developerStorePageUrl;

    // PLAY: straight to the next open level's fighter choice (NextLevel).
    void PlayBtn();
    // LEVELS: level selection, for another map or level.
    void LevelsBtn();
    void CharacterSelection();
    void BackButton();
    void Settingbtn();
    void BackBtn();
    void DailyReward();
    void Rateus();
    void MoreGames();
    void TutorialFn();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};
