#pragma once

#include <string>

#include "data/teamtype.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace engine {
class Image;
class Text;
}  // namespace engine
class Loading;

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
    static inline engine::Ref<UIManager> Instance;
    int i = 0;  // the level number shown
    bool _gamePaused = false;
    int Kills = 0;  // the kill counter as shown (an attacker's tally; the controller owns it)
    int pT = 7;
    int PlayerToSpawn = 7;

    void Start() override;
    void Update() override;

    void Pausebtn();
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
    // Escape, gamepad B, Back or Start: what the top panel's own back-out button does (end
    // panels go home, the revive offer's no-thanks once shown, the pause panel resumes, the
    // character choice goes home); in a live battle it pauses.
    void Back();

    // A float in its shortest form: 6 -> "6", 2.5 -> "2.5".
    static std::string ShortFloat(float value);

private:
    void LoadScene(int sceneNum);
};
