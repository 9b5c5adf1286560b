/*
 * Drives the battle's on-screen text, panels and buttons, and passes the player's choices on to
 * GameManager. A battle starts when GetSpecificPlayer has stored a choice and
 * AdSuccessfulGiveReward spawns it and sets _isGameRunning, the flag that lets Back and a focus
 * loss pause. Pausebtn and resume switch the time scale, the panel and _gamePaused together. The
 * end of a battle arrives through the battleEnded event, whose handler lives from OnEnable to
 * OnDisable.
 */
#include "battle/UIManager.h"

#include <fmt/format.h>
#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

#include "battle/BattleDifficulty.h"
#include "battle/GameManager.h"
#include "battle/InvisiblePlayer.h"
#include "battle/LvlManager.h"
#include "battle/PlayerController.h"
#include "combat/AudioManager.h"
#include "data/AppController.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/Window.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "frontend/ads/AdsManager.h"
#include "frontend/menu/Loading.h"
#include "frontend/settings/SettingsBtn.h"

namespace {}  // namespace

void UIManager::OnEnable() {
    // The lambda captures this, so OnDisable has to remove it by the id kept here; otherwise the
    // event could call into a HUD that is gone.
    endedHandler_ = GameManager::battleEnded.Add([this](const BattleResult& r) { ShowResult(r); });
}

void UIManager::OnDisable() {
    GameManager::battleEnded.Remove(endedHandler_);
}

void UIManager::PauseOnFocusLoss() {
    const GameManager* gm = GameManager::Instance.get();
    // A battle already paused is left alone, as is one whose pause panel is up.
    if (!gm || !gm->_isGameRunning || _gamePaused) return;
    if (_pausePanel && _pausePanel->activeInHierarchy()) return;
    engine::Log::Info("battle: paused, the window lost focus");
    Pausebtn();
}

std::string UIManager::ReasonText(const BattleResult& r) {
    const bool defending = r.team == teamtype::isDefender;
    switch (r.reason) {
        case EndReason::AllOpponentsDown:
            return defending ? "Every Zorbul is down" : "Every Cameraman is down";
        case EndReason::TimeUp:
            // The team is not asked here: a win on time is worded for the side that had to
            // survive, a loss for the side that had to eliminate.
            return r.won ? "You outlasted the clock" : "Time ran out before the Cameramen fell";
        case EndReason::KnockedOut:
            return "You were knocked out";
        case EndReason::OutOfBounds:
            return "You fell out of the arena";
    }
    return "";
}

std::string UIManager::StatsText(const BattleResult& r) {
    // Fractions are dropped and negative times show as 0:00. 65.9 becomes 65, which is 1 minute
    // and 5 seconds, and the padding below makes it 1:05.
    const int seconds = std::max(0, static_cast<int>(r.seconds));
    std::string time = std::to_string(seconds / 60) + ":";
    if (seconds % 60 < 10) time += "0";
    time += std::to_string(seconds % 60);
    const std::string kills = std::to_string(r.kills) + (r.kills == 1 ? " kill" : " kills");
    return kills + "   \u00b7   " + time + "   \u00b7   +" + std::to_string(r.coins) + " coins";
}

void UIManager::ShowResult(const BattleResult& r) {
    engine::Text* reason = (r.won ? WonReasonText : LostReasonText).get();
    engine::Text* stats = (r.won ? WonStatsText : LostStatsText).get();
    if (reason) reason->text = ReasonText(r);
    if (stats) stats->text = StatsText(r);
}

void UIManager::ToggleDifficulty() {
    AudioManager::Play("Btn1Sound");
    BattleDifficulty::Choose(BattleDifficulty::Next(BattleDifficulty::Current()));
    ShowDifficulty();
}

void UIManager::ShowDifficulty() {
    if (!DifficultyText) return;
    std::string name(BattleDifficulty::Name(BattleDifficulty::Current()));
    // toupper is undefined for negative values other than EOF, and a plain char may be negative,
    // hence the cast to unsigned char first.
    for (char& c : name)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    DifficultyText->text = "DIFFICULTY: " + name;
}

void UIManager::Start() {
    Instance = this;
    ShowDifficulty();
    // The stored level id counts from zero, so id 0 is shown as level 1.
    i = AppController::SelectedLevelId + 1;
    if (LevelNumber) LevelNumber->text = std::to_string(i);
}

void UIManager::Update() {
    // A player who leaves the window mid-fight comes back to the pause panel, not to a loss.
    // Counted, not polled: a loss while a full-screen ad held the frame still counts.
    const engine::Window* window = engine::Window::current();
    const int losses = window ? window->focusLosses() : 0;
    // The first Update merely records the count, because focusLossesSeen_ is still -1; losses from
    // before the HUD came up do not pause the battle.
    if (losses != focusLossesSeen_ && focusLossesSeen_ >= 0) PauseOnFocusLoss();
    focusLossesSeen_ = losses;
    if (engine::Input::GetButtonDown("Cancel")) Back();
    if (ExtraLifeBadge) {
        const GameManager* gm = GameManager::Instance.get();
        const engine::GameObject* player = gm ? gm->ActivePlayer.get() : nullptr;
        const PlayerController* pc = player ? player->GetComponent<PlayerController>() : nullptr;
        // pc can be set only when gm is, so gm needs no test of its own here.
        const bool spare = pc && pc->extraLives > 0 && gm->_isGameRunning;
        if (ExtraLifeBadge->activeSelf() != spare) ExtraLifeBadge->SetActive(spare);
    }
    if (InvisibleText) {
        const InvisiblePlayer* hide = InvisiblePlayer::Instance.get();
        const float left = hide ? hide->invisibleLeft() : 0.f;
        // Rounded up, so 2.1 seconds left reads HIDE 3 and HIDE 1 stays until the time is really
        // over.
        const std::string caption =
            left > 0.f ? "HIDE " + std::to_string(static_cast<int>(std::ceil(left))) : "HIDE";
        if (InvisibleText->text != caption) InvisibleText->text = caption;
    }
}

void UIManager::Back() {
    auto shown = [](const engine::Ref<engine::GameObject>& go) {
        return go && go->activeInHierarchy();
    };
    GameManager* gm = GameManager::Instance.get();
    // The order of these tests is the priority when several panels are up: the first match takes
    // the press. Settings must come before the pause panel, or closing them would resume the
    // battle underneath.
    if (shown(LevelCompletePanel) || shown(LevelFailedPanel)) {
        HomeBtn();
    } else if (gm && shown(gm->RevivePanel)) {
        // While the revive panel is up without its no-thanks button, the press is swallowed: it
        // neither declines the offer nor falls through to pausing.
        if (shown(gm->NothanksBtn)) gm->NoThanks();
    } else if (_settingsBtn && _settingsBtn->isPanelActive) {
        AudioManager::Play("Back");
        _settingsBtn->OnSettingsBtn();
    } else if (shown(_pausePanel)) {
        resume();
    } else if (shown(MaincharImg)) {
        HomeBtn();
    } else if (gm && gm->_isGameRunning) {
        Pausebtn();
    }
}

void UIManager::Pausebtn() {
    _gamePaused = true;
    // Time scale is engine-wide, so whatever leaves the pause has to set it back to 1: resume
    // does, and so do RestartBtn and HomeBtn before they load a scene.
    engine::Time::SetTimeScale(0.f);
    if (_pausePanel) _pausePanel->SetActive(true);
}

void UIManager::resume() {
    AudioManager::Play("Btn1Sound");
    _gamePaused = false;
    engine::Time::SetTimeScale(1.f);
    if (_pausePanel) _pausePanel->SetActive(false);
}

void UIManager::RestartBtn() {
    if (AdsManager* ads = AdsManager::instance.get()) ads->ShowInter();
    AudioManager::Play("Btn2Sound");
    AudioManager::Stop("YouWin");
    AudioManager::Stop("YouLose");
    engine::Time::SetTimeScale(1.f);
    if (GameManager* gm = GameManager::Instance.get()) gm->LeaveBattle();
    LoadScene(3);
}

void UIManager::HomeBtn() {
    if (AdsManager* ads = AdsManager::instance.get()) ads->ShowKlavo();
    AudioManager::Stop("YouWin");
    AudioManager::Play("Btn3Sound");
    engine::Time::SetTimeScale(1.f);
    if (GameManager* gm = GameManager::Instance.get()) gm->LeaveBattle();
    LoadScene(1);
}

void UIManager::NextBtn() {
    if (AdsManager* ads = AdsManager::instance.get()) ads->ShowInter();
    AudioManager::Stop("YouWin");
    AudioManager::Play("Btn2Sound");
    // Advanced before the load, because Start reads the id for the level number. Scene 3 is the
    // one RestartBtn loads too; the id is what makes it the next level.
    AppController::SelectedLevelId = AppController::SelectedLevelId + 1;
    LoadScene(3);
}

void UIManager::LoadScene(int sceneNum) {
    if (_loading)
        _loading->LoadScene(sceneNum);
    else
        engine::SceneManager::LoadScene(sceneNum);  // a HUD built without a loading screen
}

void UIManager::UpdateKillCount(int kills) {
    GameManager* gm = GameManager::Instance.get();
    // A defending player's counter is neither shown nor changed, so Kills keeps its old value.
    if (!gm || gm->PlayerTeam == teamtype::isDefender) return;
    if (MainKillImg) MainKillImg->SetActive(true);
    Kills = kills;
    if (KillCount) KillCount->text = std::to_string(Kills) + " Kills";
}

void UIManager::UpdateObjective(teamtype team) {
    if (ObjectiveText)
        ObjectiveText->text = team == teamtype::isDefender ? kDefendObjective : kAttackObjective;
}

void UIManager::InviBtn(teamtype team) {
    if (InvisibleBtn) InvisibleBtn->SetActive(team == teamtype::isDefender);
}

std::string UIManager::ShortFloat(float value) {
    return fmt::format("{}", value);  // the shortest text that reads back as the same float
}

void UIManager::UpdateObjectiveBar(float Def, float Attk) {
    if (BarText) BarText->text = ShortFloat(Def) + " / " + ShortFloat(Attk);
    if (DefendersText)
        DefendersText->text = (Def == 1.f ? "CAMERAMAN " : "CAMERAMEN ") + ShortFloat(Def);
    if (AttackersText)
        AttackersText->text = ShortFloat(Attk) + (Attk == 1.f ? " ZORBUL" : " ZORBULS");
    // Both sides wiped out would divide zero by zero; an empty bar reads better than NaN.
    const float total = Def + Attk;
    // The bar shows the defenders' share: 3 against 1 fills 0.75 of it.
    if (KillBar) KillBar->fillAmount = total != 0.f ? Def / total : 0.f;
}

void UIManager::GetSpecificPlayer(int PT) {
    PlayerToSpawn = PT;
}

void UIManager::AdSuccessfulGiveReward(bool successful) {
    // Without a successful ad the stored choice is ignored and 7 is spawned, the value
    // PlayerToSpawn also starts with. pT is set even if the method then returns early.
    pT = successful ? PlayerToSpawn : 7;
    GameManager* gm = GameManager::Instance.get();
    LvlManager* level = LvlManager::Instance.get();
    if (!gm || !level) return;
    gm->SpawnPlayers(level->SpawnPos, pT);
    if (MaincharImg) MaincharImg->SetActive(false);
    // Set after the spawn, so the battle does not count as running before its player has been
    // asked for.
    gm->_isGameRunning = true;
    engine::Log::Info("battle: the fight begins");
}
