#include "battle/GameManager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "battle/CamAssistant.h"
#include "battle/EnemyCollectiveController.h"
#include "battle/InvisiblePlayer.h"
#include "battle/LvlManager.h"
#include "battle/PlayerController.h"
#include "battle/Q_Timer.h"
#include "battle/UIManager.h"
#include "combat/AudioManager.h"
#include "combat/PlayerAttack.h"
#include "data/AppController.h"
#include "data/PlayerSelection.h"
#include "data/SaveKeys.h"
#include "engine/anim/Animator.h"
#include "engine/core/Random.h"
#include "engine/core/Shown.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraRig.h"
#include "engine/render/RigDriver.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "frontend/ads/AdPacing.h"
#include "frontend/ads/AdsManager.h"
#include "progression/CompletedPanelCo.h"
#include "progression/CurrencyManager.h"
#include "progression/PlayerProgress.h"

namespace {

// Null when there is no player or it carries no PlayerController; callers test the result, as the
// player object can change or go between two waits of a routine.
PlayerController* ControllerOf(const engine::Ref<engine::GameObject>& player) {
    return player ? player->GetComponent<PlayerController>() : nullptr;
}

}  // namespace

void GameManager::OnEnable() {
    // The event is static and the handler captures this, so the token is kept for OnDisable to
    // take the handler out again.
    timeUpHandler_ = Q_Timer::OnTimeUp.Add([this] { TimesUp(); });
}

void GameManager::OnDisable() {
    Q_Timer::OnTimeUp.Remove(timeUpHandler_);
    timeUpHandler_ = 0;
}

void GameManager::Start() {
    Instance = this;
    _isGameRunning = false;
    AdPacing::Get().BattleBegun();
    // An offer to double the last win ends with that win's panel.
    engine::SettingsStore::Instance().DeleteKey(SaveKeys::DoublePrizeOffer);
    if (AudioManager::instance) {
        // No banner during a battle; the next menu visit asks for a new one.
        if (AdsManager* ads = AdsManager::instance.get(); ads && ads->BannerShowed) {
            ads->CloseBanner();
            ads->BannerShowed = false;
        }
        AudioManager::Stop("MainMenu");
        AudioManager::Play("Game");
    }
    if (!_gameModes.empty() && _gameModes[0]) _gameModes[0]->SetActive(true);
}

// --- spawning -----------------------------------------------------------------------------

void GameManager::SpawnPlayers(const std::vector<SpawnPoint>& SpawnPos, int x) {
    SpawnPoss = SpawnPos;
    GetRandomPlayer(x);
    // The side is known now, and with it the clock: a hunt gets less time than a hold-out.
    if (LvlManager::Instance && Q_Timer::instance)
        Q_Timer::instance->ShowTime(LvlManager::Instance->matchTime(PlayerTeam));
    if (AudioManager* audio = AudioManager::instance.get()) audio->PlayRandomGameStartSound();
    if (My_EnemyCollectiveController) {
        My_EnemyCollectiveController->gameObject().SetActive(true);
        My_EnemyCollectiveController->SpawnEnemies(SpawnPos);
    }
    if (UIManager::Instance) UIManager::Instance->UpdateKillCount(kills_);
    spawnTime_ = engine::Time::time();
    fought_ = 0.0;
}

void GameManager::Update() {
    if (_isGameRunning) fought_ += engine::Time::deltaTime();
}

// Turns one character number into a list and an index: numbers below the size of CameraManData
// index that list directly, the others count from ZorbulSimple, so ZorbulSimple + 2 asks for
// Zorbul 2.
void GameManager::GetRandomPlayer(int x) {
    const int cameraMen =
        My_PlayerCardList ? static_cast<int>(My_PlayerCardList->CameraManData.size()) : 0;
    if (x == static_cast<int>(PlayerType::random)) {
        // One time in three a random Zorbul, otherwise the roster's chosen camera-headed one.
        if (engine::Random::Range(0, 3) == 1)
            GetRandomZorbul(-1);
        else
            GetSelectedCameraMan(-1);
    } else if (x < cameraMen) {
        GetSelectedCameraMan(x);
    } else {
        GetRandomZorbul(x - static_cast<int>(PlayerType::ZorbulSimple));
    }
}

void GameManager::GetSelectedCameraMan(int x) {
    if (x == -1) x = PlayerSelection::selectedPlayer;
    PlayerTeam = teamtype::isDefender;
    if (UIManager* ui = UIManager::Instance.get()) {
        ui->UpdateObjective(teamtype::isDefender);
        engine::Show(ui->InvisibleBtn, true);
    }
    spawnedCharacter_ = static_cast<PlayerType>(x);
    if (My_PlayerCardList && x >= 0 &&
        x < static_cast<int>(My_PlayerCardList->CameraManData.size()))
        SpawnAt(My_PlayerCardList->CameraManData[x].Template);
}

void GameManager::GetRandomZorbul(int x) {
    if (x == -1) x = engine::Random::Range(0, static_cast<int>(ZorbulData.size()));
    PlayerTeam = teamtype::isAttacker;
    if (UIManager* ui = UIManager::Instance.get()) {
        ui->UpdateObjective(teamtype::isAttacker);
        engine::Show(ui->InvisibleBtn, false);
    }
    spawnedCharacter_ = static_cast<PlayerType>(static_cast<int>(PlayerType::ZorbulSimple) + x);
    if (My_PlayerCardList && x >= 0 && x < static_cast<int>(My_PlayerCardList->ZorbulData.size()))
        SpawnAt(My_PlayerCardList->ZorbulData[x].Template);
}

void GameManager::SpawnAt(const engine::Template& tmpl) {
    const SpawnPoint at = SpawnPoss.empty() ? SpawnPoint{} : SpawnPoss[0];
    engine::GameObject& clone = engine::Instantiate(tmpl, at.position, at.rotation);
    ActivePlayer = clone;
    GiveEdge(clone);
    if (CameraAssist) {
        CameraAssist->Player = &clone.transform();
        CameraAssist->gameObject().SetActive(true);
    }
}

void GameManager::GiveEdge(engine::GameObject& player) {
    const int type = static_cast<int>(spawnedCharacter_);
    const Stats stats =
        type >= 0 && type < static_cast<int>(FighterStats.size()) ? FighterStats[type] : Stats{};
    edge_ = Rules.fighters.For(stats.health, stats.speed, stats.attack);
    if (PlayerController* pc = player.GetComponent<PlayerController>()) {
        pc->speedFactor = edge_.runSpeed;
        pc->reviveCover = edge_.reviveCover;
        pc->extraLives = edge_.extraLives;
        pc->extraLifeCover = edge_.extraLifeCover;
    }
    if (PlayerAttack* attack = player.GetComponentInChildren<PlayerAttack>()) {
        attack->strikeDelay = edge_.swingDelay;
        // The reach grows forward from the chest; the trigger joins the world at the next step.
        if (auto* sphere = attack->GetComponent<engine::SphereCollider>()) {
            sphere->radius *= edge_.reach;
            sphere->center.z *= edge_.reach;
        }
    }
}

// --- ends ---------------------------------------------------------------------------------

void GameManager::TimesUp() {
    // Running out the clock favours the defenders: a defending player has survived and wins, an
    // attacking one has not finished the job and loses.
    if (PlayerTeam != teamtype::isAttacker)
        LvlComplete(EndReason::TimeUp);
    else
        LvlFailed(EndReason::TimeUp);
}

void GameManager::LvlComplete(EndReason why) {
    if (outcome_ != Outcome::Undecided) return;
    Decide(Outcome::Won, why);
    // A win that comes while the player lies knocked out puts the revive offer away.
    engine::Show(RevivePanel, false);
    _checkLevelCompletePref();
    stars_ = LevelRecords::StarsFor(Result(), Rules.stars);
    LevelRecords::Keep(Result(), stars_);
    // The prize is drawn now and saved in one transaction with the unlock and the level's
    // record, so a kill during the win sequence leaves all or none; it reaches the balance when
    // the panel shows.
    const int prize = LvlManager::Instance ? LvlManager::Instance->LevelPrize : 0;
    TotalCoins = DrawPrize(prize);
    engine::SettingsStore& store = engine::SettingsStore::Instance();
    // Added to a prize still waiting, never over it: each win is paid once.
    store.SetInt(SaveKeys::PendingPrize, store.GetInt(SaveKeys::PendingPrize, 0) + TotalCoins);
    // One rewarded ad may pay this prize once more; saved with it, so it is taken at most once.
    store.SetInt(SaveKeys::DoublePrizeOffer, TotalCoins);
    // Experience, the player level's coins and the day's quests go in the same save.
    PlayerProgress::BattleEnded(Result(), stars_.count());
    store.Save();
    engine::Show(Joystick, false);
    engine::Show(hitBtn, false);
    StartRoutine(_levelCompleteCo());
}

// Only sets the value; the Save in LvlComplete writes it out, so this must run before that call.
void GameManager::_checkLevelCompletePref() {
    // Only winning the highest open level moves the counter: replays never skip ahead.
    engine::SettingsStore& store = engine::SettingsStore::Instance();
    // The counter is kept per environment and starts at 0. With it at 4, winning level 4 makes it
    // 5, while winning level 2 again leaves it at 4.
    const std::string key = SaveKeys::ULevels(AppController::SelectedEnvironment);
    if (store.GetInt(key, 0) == AppController::SelectedLevelId)
        store.SetInt(key, AppController::SelectedLevelId + 1);
}

engine::Routine GameManager::_levelCompleteCo() {
    AudioManager::Stop("Game");
    if (AudioManager* audio = AudioManager::instance.get()) audio->PlayRandomWinSound();
    if (ActivePlayer && Wincam)
        Wincam->transform().SetPositionAndRotation(ActivePlayer->transform().position(),
                                                   ActivePlayer->transform().rotation());
    if (vcamera1 && MainCam) {
        vcamera1->transform().SetPositionAndRotation(MainCam->transform().position(),
                                                     MainCam->transform().rotation());
        vcamera1->gameObject().SetActive(true);
    }
    if (MainCam)
        if (auto* driver = MainCam->GetComponent<engine::RigDriver>()) driver->SetEnabled(true);
    co_await engine::Wait(0.5);

    engine::Show(Wincam, true);
    if (PlayerController* pc = ControllerOf(ActivePlayer)) pc->WinController();
    engine::Show(GrafttiParticle, true);
    co_await engine::Wait(2.0);

    if (UIManager::Instance) engine::Show(UIManager::Instance->UI, false);
    co_await engine::Wait(3.0);

    if (UIManager::Instance && UIManager::Instance->LevelCompletePanel) {
        engine::GameObject& panel = *UIManager::Instance->LevelCompletePanel;
        if (auto* co = panel.GetComponent<CompletedPanelCo>()) co->Earned = stars_.star;
        panel.SetActive(true);
    }
    if (UIManager::Instance && UIManager::Instance->TotalPrizeText)
        UIManager::Instance->TotalPrizeText->text = std::to_string(TotalCoins);
    if (CurrencyManager::instance) CurrencyManager::instance->PayPendingPrize();
    RaiseEnded();
    co_await engine::Wait(2.0);

    AudioManager::Play("StarVoice");
    co_await engine::Wait(1.0);
}

void GameManager::LvlFailed(EndReason why) {
    if (outcome_ != Outcome::Undecided) return;
    Decide(Outcome::Lost, why);
    PlayerProgress::BattleEnded(Result(), 0);
    engine::SettingsStore::Instance().Save();
    StartRoutine(_levelFailed());
    engine::Show(Joystick, false);
    // A lost battle stays lost: no revive to start an ad for.
    engine::Show(RevBtn, false);
}

engine::Routine GameManager::_levelFailed() {
    co_await engine::Wait(1.0);
    if (UIManager::Instance) engine::Show(UIManager::Instance->LevelFailedPanel, true);
    AudioManager::Stop("Game");
    // A knock-out heard it already, when the revive offer came up.
    if (reason_ != EndReason::KnockedOut) AudioManager::Play("YouLose");
    RaiseEnded();
}

// A knock-out becomes a loss here, not when the player falls; the reason passed also keeps
// _levelFailed from playing the losing sound twice.
void GameManager::NoThanks() {
    LvlFailed(EndReason::KnockedOut);
}

// --- revive -------------------------------------------------------------------------------

void GameManager::RevPanel() {
    if (outcome_ == Outcome::Undecided) knockedOut_ = true;
    // Two blows landing together are one knock-out: one offer, one countdown.
    if (offerUp_) return;
    offerUp_ = true;
    StartRoutine(_RevivePlayer());
}

engine::Routine GameManager::_RevivePlayer() {
    co_await engine::Wait(Rules.revive.offerDelay);  // the battle stays live meanwhile
    if (outcome_ != Outcome::Undecided) co_return;   // the battle ended meanwhile: no offer
    _isGameRunning = false;
    engine::Show(Joystick, true);
    engine::Show(RevivePanel, true);
    AudioManager::Play("YouLose");
    AudioManager::Stop("YouWin");
    // Long enough to read the offer and reach the button; the ring and the number count it out.
    const double total = Rules.revive.offerSeconds;
    double left = total;
    ShowReviveLeft(left);
    while (left > 0.0 && offerUp_) {
        const double dt = engine::Time::deltaTime();
        left -= dt;
        co_await engine::Wait(dt);
        if (!offerUp_) break;  // taken: the player is up again
        ShowReviveLeft(left);
        if (total - left >= Rules.revive.noThanksAfter) engine::Show(NothanksBtn, true);
    }
    if (!offerUp_) co_return;
    engine::Show(NothanksBtn, true);
    // Nothing shows the revive button again: a later death offers only no-thanks.
    engine::Show(RevBtn, false);
}

void GameManager::ShowReviveLeft(double left) {
    const double total = Rules.revive.offerSeconds;
    if (ReviveFillImage)
        ReviveFillImage->fillAmount = static_cast<float>(std::max(0.0, left) / total);
    if (ReviveCountdownText) {
        const std::string shown = std::to_string(static_cast<int>(std::ceil(std::max(0.0, left))));
        if (ReviveCountdownText->text != shown) ReviveCountdownText->text = shown;
    }
}

void GameManager::GetRevive() {
    // Declined, or decided meanwhile: an ad that pays late raises nobody.
    if (outcome_ != Outcome::Undecided) return;
    engine::Show(RevivePanel, false);
    // One revive a battle; the next knock-out gets an offer of its own, with only no-thanks.
    offerUp_ = false;
    engine::Show(RevBtn, false);
    _isGameRunning = true;
    if (AudioManager* audio = AudioManager::instance.get()) audio->PlayRandomGameStartSound();
    if (PlayerController* pc = ControllerOf(ActivePlayer)) {
        if (pc->PlayerAnim) pc->PlayerAnim->SetTrigger("Dead");
        pc->Revive(pc->reviveCover);
    }
}

// --- power-ups ----------------------------------------------------------------------------

void GameManager::IncreasePlayersSpeed() {
    StartRoutine(PlayerBallSpeed());
}

engine::Routine GameManager::PlayerBallSpeed() {
    if (PlayerController* pc = ControllerOf(ActivePlayer)) {
        pc->speed = 0.9f;
        if (pc->PlayerAnim) pc->PlayerAnim->SetFloat("SpeedMultipler", 1.4f);
    }
    co_await engine::Wait(4.0);
    // The controller is looked up again because the player may be gone after four seconds. The 0.5
    // is written outright, so any other speed set during the boost is overwritten.
    if (PlayerController* pc = ControllerOf(ActivePlayer)) pc->speed = 0.5f;
}

void GameManager::InvisblePlayer() {
    // Started on the InvisiblePlayer component, so the routine belongs to that component and not
    // to this one.
    if (InvisiblePlayer* invisible = InvisiblePlayer::Instance.get())
        invisible->StartRoutine(invisible->ToggleInvisibility());
}

// --- outcome ------------------------------------------------------------------------------

void GameManager::AddPlayerKills(int kills) {
    kills_ += kills;
    if (UIManager::Instance) UIManager::Instance->UpdateKillCount(kills_);
}

// The random part starts at 500 and stays below 1000, so a level prize of 200 pays at least 700
// and less than 1200.
int GameManager::DrawPrize(int levelPrize) {
    return engine::Random::Range(500, 1000) + levelPrize;
}

// The result is the battle as it stood when its outcome came: a strike still under way, or a
// Zorbul finishing the job during the win sequence, changes the arena but not the result.
void GameManager::Decide(Outcome outcome, EndReason why) {
    outcome_ = outcome;
    reason_ = why;
    _isGameRunning = false;
    endKills_ = kills_;
    if (const EnemyCollectiveController* ecc = My_EnemyCollectiveController.get()) {
        endDefenders_ = ecc->Defender;
        endAttackers_ = ecc->Attacker;
    }
}

BattleResult GameManager::Result() const {
    BattleResult r;
    r.won = outcome_ == Outcome::Won;
    r.reason = reason_;
    r.map = AppController::SelectedEnvironment;
    r.level = AppController::SelectedLevelId;
    r.team = PlayerTeam;
    r.character = spawnedCharacter_;
    const bool decided = outcome_ != Outcome::Undecided;
    r.kills = decided ? endKills_ : kills_;
    if (decided) {
        r.defendersLeft = endDefenders_;
        r.attackersLeft = endAttackers_;
    } else if (const EnemyCollectiveController* ecc = My_EnemyCollectiveController.get()) {
        r.defendersLeft = ecc->Defender;
        r.attackersLeft = ecc->Attacker;
    }
    r.coins = r.won ? TotalCoins : 0;
    r.seconds = fought_;
    r.clock = LvlManager::Instance ? LvlManager::Instance->totaltime : 0.0;
    r.knockedOut = knockedOut_;
    return r;
}

void GameManager::LeaveBattle() {
    if (outcome_ == Outcome::Undecided) return;
    if (outcome_ == Outcome::Won && CurrencyManager::instance)
        CurrencyManager::instance->PayPendingPrize();
    RaiseEnded();
}

void GameManager::RaiseEnded() {
    if (endRaised_) return;
    // Set before the event goes out, so a listener that leads back here cannot raise it a second
    // time.
    endRaised_ = true;
    battleEnded.Raise(Result());
}
