#pragma once

#include <vector>

#include "battle/BattleResult.h"
#include "data/BattleRules.h"
#include "data/PlayerCardList.h"
#include "data/PlayerType.h"
#include "data/SpawnPoint.h"
#include "data/teamtype.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "progression/LevelRecords.h"

namespace engine {
class Camera;
class CameraRig;
class Image;
class Text;
}  // namespace engine
class CamAssistant;
class EnemyCollectiveController;
class EnemyController;

// The battle controller: decides the player's character and team, clones it, starts the AI
// spawner and runs the three ways a battle ends (win sequence, loss, revive offer).
//
// States: Choosing (start step) -> Live (spawn, revive) -> Dying (the offer's delay after a death,
// still live)
// -> Reviving (countdown, not live) -> Live / Lost; Live -> Won / Lost. A battle has one
// outcome, the first to come: a later LvlComplete or LvlFailed does nothing, so a win in the
// second after the player's knock-out is not followed by a loss (nor a loss by a prize).
//
// The outcome and the kill tally live here; the HUD shows them, and battleEnded carries them
// to whoever reports the battle.
class GameManager : public engine::Component {
public:
    engine::Ref<engine::Camera> MainCam;
    engine::Ref<CamAssistant> CameraAssist;
    engine::Ref<engine::CameraRig> vcamera1;
    engine::Ref<engine::GameObject> Wincam;
    const PlayerCardList* My_PlayerCardList = nullptr;
    engine::Ref<EnemyCollectiveController> My_EnemyCollectiveController;
    static inline engine::Ref<GameManager> Instance;
    engine::Ref<engine::GameObject> ActivePlayer;
    std::vector<engine::Ref<engine::GameObject>> _gameModes;
    std::vector<PlayerCardList::PlayerData> ZorbulData;  // read for its length only
    int TotalCoins = 0;
    engine::Ref<engine::GameObject> GrafttiParticle;
    engine::Ref<engine::GameObject> Joystick;
    engine::Ref<engine::GameObject> hitBtn;
    engine::Ref<engine::GameObject> NothanksBtn;
    engine::Ref<engine::GameObject> RevBtn;
    engine::Ref<engine::Image> ReviveFillImage;
    engine::Ref<engine::GameObject> RevivePanel;
    // The whole seconds left on the revive offer, shown in the ring (may be absent).
    engine::Ref<engine::Text> ReviveCountdownText;
    // The revive offer's pacing, the star rule and the fighters' stats (battlerules.json).
    BattleRules Rules;
    // Each character's roster stats (0 to 1), by PlayerType value; a character missing here
    // plays with stats of 0.5.
    struct Stats {
        float health = 0.5f, speed = 0.5f, attack = 0.5f;
    };
    std::vector<Stats> FighterStats;
    teamtype PlayerTeam = teamtype::isAttacker;
    static inline engine::Event<EnemyController*> OnDie;
    static inline engine::Event<> gameEnd;
    bool _isGameRunning = false;
    std::vector<SpawnPoint> SpawnPoss;

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

    void SpawnPlayers(const std::vector<SpawnPoint>& SpawnPos, int x);
    void GetRandomPlayer(int x);
    void GetSelectedCameraMan(int x);
    void GetRandomZorbul(int x);
    void LvlComplete(EndReason why = EndReason::AllOpponentsDown);
    void LvlFailed(EndReason why = EndReason::OutOfBounds);
    void RevPanel();
    void GetRevive();
    void NoThanks();
    void IncreasePlayersSpeed();
    void InvisblePlayer();

    // A battle left from the pause panel before its end panel showed: a win is paid now, in
    // the session it was won, and the battle reported as if its panel had shown.
    void LeaveBattle();

    // Raised once per battle, when its end panel shows (the win's after the prize is paid), or
    // when it is left before that.
    static inline engine::Event<const BattleResult&> battleEnded;

    enum class Outcome { Undecided, Won, Lost };
    Outcome outcome() const { return outcome_; }
    EndReason endReason() const { return reason_; }
    // Counts opponents the player's strike knocked out and shows the tally on the HUD.
    void AddPlayerKills(int kills);
    int playerKills() const { return kills_; }
    // A win's coins: uniform in [500, 1000) plus the level's prize.
    static int DrawPrize(int levelPrize);
    // The result as it stands now, or once decided as it stood at the outcome (the end panels
    // read it too).
    BattleResult Result() const;

    // What the player's fighter's stats come to in this battle (set at the spawn).
    const BattleRules::Edge& playerEdge() const { return edge_; }
    // The stars this battle earned (none until it is won).
    const LevelRecords::Earned& stars() const { return stars_; }

    PlayerType spawnedCharacter() const { return spawnedCharacter_; }
    double spawnTime() const { return spawnTime_; }

private:
    void TimesUp();
    engine::Routine _levelCompleteCo();
    engine::Routine _levelFailed();
    engine::Routine _RevivePlayer();
    void ShowReviveLeft(double left);
    void _checkLevelCompletePref();
    engine::Routine PlayerBallSpeed();
    void SpawnAt(const engine::Template& tmpl);
    void GiveEdge(engine::GameObject& player);
    void RaiseEnded();
    void Decide(Outcome outcome, EndReason why);

    engine::Event<>::Id timeUpHandler_ = 0;
    PlayerType spawnedCharacter_ = PlayerType::random;
    double spawnTime_ = 0.0;
    Outcome outcome_ = Outcome::Undecided;
    EndReason reason_ = EndReason::AllOpponentsDown;
    int kills_ = 0;
    bool knockedOut_ = false;
    bool offerUp_ = false;  // a knock-out's revive offer is coming or up
    LevelRecords::Earned stars_;
    BattleRules::Edge edge_;
    // Seconds fought: the time the battle ran, without a revive offer or a pause.
    double fought_ = 0.0;
    int endKills_ = 0;  // the tally at the outcome
    int endDefenders_ = 0;
    int endAttackers_ = 0;
    bool endRaised_ = false;
};
