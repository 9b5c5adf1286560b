#pragma once

#include <string>

#include "battle/BattleResult.h"
#include "data/teamtype.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace engine {
class Image;
class Text;
}  // namespace engine
class Loading;
class SettingsBtn;

// The battle HUD: objective line, kill counter, objective bar, level number, the
// character-choice panel that starts the battle, pause, and the end panels' buttons.
class UIManager : public engine::Component {
public:
    static constexpr const char* kDefendObjective = "Run to Survive from Zorbul Toilets";
    static constexpr const char* kAttackObjective = "Eliminate All CameraMen";

    engine::Ref<engine::GameObject> _pausePanel;
    engine::Ref<engine::GameObject> UI;  // root of the in-battle HUD
    engine::Ref<engine::GameObject> LevelCompletePanel;
    engine::Ref<engine::GameObject> LevelFailedPanel;
    engine::Ref<engine::Text> KillCount;
    engine::Ref<engine::Text> ObjectiveText;
    engine::Ref<engine::Text> LevelNumber;
    engine::Ref<Loading> _loading;
    engine::Ref<engine::GameObject> InvisibleBtn;
    engine::Ref<engine::Text> TotalPrizeText;
    engine::Ref<engine::Image> KillBar;
    engine::Ref<engine::GameObject> MainKillImg;
    engine::Ref<engine::Text> BarText;
    engine::Ref<engine::GameObject> MaincharImg;  // the character-choice panel
    // The objective bar's two counts, each beside its side's name (may be absent).
    engine::Ref<engine::Text> DefendersText;
    engine::Ref<engine::Text> AttackersText;
    // The HIDE button's caption, which counts down while the player is hidden.
    engine::Ref<engine::Text> InvisibleText;
    // Why the battle ended and what it came to, on the level-complete and level-failed panels.
    engine::Ref<engine::Text> WonReasonText;
    engine::Ref<engine::Text> WonStatsText;
    engine::Ref<engine::Text> LostReasonText;
    engine::Ref<engine::Text> LostStatsText;
    // Shown while the player's fighter can still shrug off a knock-out (may be absent).
    engine::Ref<engine::GameObject> ExtraLifeBadge;
    // The pause panel's difficulty switch caption.
    engine::Ref<engine::Text> DifficultyText;
    // The pause panel's settings button; Escape closes its panel before it resumes.
    engine::Ref<SettingsBtn> _settingsBtn;
    static inline engine::Ref<UIManager> Instance;
    int i = 0;  // the level number shown
    bool _gamePaused = false;
    int Kills = 0;  // the kill counter as shown (an attacker's tally; the controller owns it)
    int pT = 7;
    int PlayerToSpawn = 7;

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

    void Pausebtn();
    // The window lost focus: a running battle pauses, and only the player resumes it.
    void PauseOnFocusLoss();
    void resume();
    void RestartBtn();
    void HomeBtn();
    void NextBtn();
    // Shows the battle controller's tally `kills` on the counter, for an attacking player only.
    void UpdateKillCount(int kills);
    void UpdateObjective(teamtype team);
    void InviBtn(teamtype team);
    void UpdateObjectiveBar(float Def, float Attk);
    void GetSpecificPlayer(int PT);
    void AdSuccessfulGiveReward(bool successful);
    // The pause panel's switch: Normal <-> Hard, kept in the save.
    void ToggleDifficulty();
    // Escape, gamepad B, Back or Start: what the top panel's own back-out button does (end
    // panels go home, the revive offer's no-thanks once shown, the pause panel resumes, the
    // character choice goes home); in a live battle it pauses.
    void Back();

    // Fills the end panels' reason and stats lines (the battle controller's battleEnded).
    void ShowResult(const BattleResult& result);
    // "Every Zorbul is down", "You were knocked out", ...
    static std::string ReasonText(const BattleResult& result);
    // "3 kills  ·  1:05  ·  +740 coins"
    static std::string StatsText(const BattleResult& result);

    // A float in its shortest form: 6 -> "6", 2.5 -> "2.5".
    static std::string ShortFloat(float value);

private:
    void LoadScene(int sceneNum);
    void ShowDifficulty();

    int endedHandler_ = 0;
    int focusLossesSeen_ = -1;  // the window's count at the last look; -1 before the first
};
