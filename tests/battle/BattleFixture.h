/*
 * Sets up a battle in code and moves it on by fixed frames, so a test can act on the controller,
 * HUD or spawner and read the result. SetUp fills the two card lists with templates, and Build
 * then creates the objects, wires them into the components' fields and runs the first frames. The
 * pointers a test needs are left in the shared Scene s, so Build has to come before Pick or any
 * use of s. After that, Step and StepSeconds are what carry the battle forward. TearDown puts back
 * the static state, which would otherwise outlive the test.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/CamAssistant.h"
#include "battle/Enemy.h"
#include "battle/EnemyCollectiveController.h"
#include "battle/GameManager.h"
#include "battle/LvlManager.h"
#include "battle/Modes.h"
#include "battle/PlayerController.h"
#include "battle/Q_Timer.h"
#include "battle/UIManager.h"
#include "data/AppController.h"
#include "data/EnemyCardList.h"
#include "data/PlayerCardList.h"
#include "data/PlayerSelection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "progression/CurrencyManager.h"
#include "tests/battle/BattleStatics.h"
#include "tests/support/TempStore.h"

// A small battle scene made of the real battle components: the battle controller, the HUD with
// its labels, the timer, a mode root holding a few level objects, the AI spawner with plain
// fighter templates, and the currency owner. Frames are stepped with an exact delta.
class BattleFixture : public ::testing::Test {
protected:
    // Seconds per frame: 50 frames make one second of battle time.
    static constexpr float kDt = 0.02f;

    // Plain non-owning pointers into the built scene. They are null, and levels is empty, until
    // Build fills them.
    struct Scene {
        GameManager* gm = nullptr;
        UIManager* ui = nullptr;
        Q_Timer* timer = nullptr;
        EnemyCollectiveController* ecc = nullptr;
        std::vector<LvlManager*> levels;
        engine::GameObject* joystick = nullptr;
        engine::GameObject* hitBtn = nullptr;
        engine::GameObject* revivePanel = nullptr;
        engine::GameObject* revBtn = nullptr;
        engine::GameObject* noThanks = nullptr;
        engine::GameObject* wincam = nullptr;
        engine::GameObject* graffiti = nullptr;
        engine::Image* ring = nullptr;
        engine::Text* reviveLeft = nullptr;
    };

    // The statics are reset here as well as in TearDown, so a test does not depend on how the one
    // before it ended. The fixed seed makes random picks repeat from run to run.
    void SetUp() override {
        engine::Log::SetConsoleEnabled(false);
        ResetBattleStatics();
        engine::Random::Seed(1);
        // Types 0 to 4 go into the Cameraman list, and 5 and 6 into the Zorbul list below. The
        // split follows the numeric values of PlayerType, so reordering that enum would put
        // templates into the wrong list.
        for (int t = 0; t < 5; ++t)
            players.CameraManData.push_back({static_cast<PlayerType>(t), 0.f, true, Player(t)});
        for (int t = 5; t < 7; ++t)
            players.ZorbulData.push_back({static_cast<PlayerType>(t), 0.f, true, Player(t)});
        // One fighter template for each list, which is enough for the spawner to have something to
        // create whichever list it reads.
        enemies._TVenemyData.push_back({PlayerType::CamTV, Fighter("tv fighter")});
        enemies._ZorbulEnemyData.push_back({PlayerType::ZorbulSimple, Fighter("zorbul fighter")});
    }
    // The time scale is static, so a test that ends with time slowed or paused would pass that on
    // to the next one.
    void TearDown() override {
        engine::Time::SetTimeScale(1.f);
        ResetBattleStatics();
    }

    // The factory captures the name by value because it is called long after this function has
    // returned. Each call makes a new object.
    static engine::Template Player(int type) {
        const std::string name(PlayerTypeName(static_cast<PlayerType>(type)));
        return {name, [name]() -> engine::GameObject& {
                    auto& go = engine::GameObject::Create(name);
                    go.AddComponent<PlayerController>();
                    return go;
                }};
    }
    // Same shape as Player, but the object carries an Enemy.
    static engine::Template Fighter(const std::string& name) {
        return {name, [name]() -> engine::GameObject& {
                    auto& go = engine::GameObject::Create(name);
                    go.AddComponent<Enemy>();
                    return go;
                }};
    }
    // Lays the points in a row along x, 2 apart, at z = 5 and with a yaw of 90. A count of 3 gives
    // x = 0, 2 and 4, and a count of 0 gives an empty list.
    static std::vector<SpawnPoint> Spawns(int count) {
        std::vector<SpawnPoint> out;
        for (int i = 0; i < count; ++i)
            out.push_back({{static_cast<float>(i) * 2.f, 0.f, 5.f}, engine::QuatYaw(90.f)});
        return out;
    }

    static engine::Text& Label(const std::string& name, engine::Transform* parent) {
        return engine::GameObject::Create(name, parent).AddComponent<engine::Text>();
    }

    // Builds the scene with `levelCount` level objects, every one with `spawnCount` spawn
    // points, match time `totaltime` and prize `prize`, then steps the frames its start needs.
    Scene& Build(int levelCount = 3, int spawnCount = 9, float totaltime = 100.f, int prize = 40) {
        // The wiring between BeginBuild and EndBuild is complete before Step(3) runs the first
        // frames, so no frame sees a half-wired scene.
        rt.BeginBuild();
        auto& currency = engine::GameObject::Create("currency").AddComponent<CurrencyManager>();
        (void)currency;

        auto& hud = engine::GameObject::Create("hud");
        s.ui = &hud.AddComponent<UIManager>();
        s.timer = &hud.AddComponent<Q_Timer>();
        s.timer->_timeText = Label("time", &hud.transform());
        s.ui->KillCount = Label("kills", &hud.transform());
        s.ui->ObjectiveText = Label("objective", &hud.transform());
        s.ui->LevelNumber = Label("level", &hud.transform());
        s.ui->TotalPrizeText = Label("prize", &hud.transform());
        s.ui->BarText = Label("bar text", &hud.transform());
        s.ui->KillBar =
            engine::GameObject::Create("bar", &hud.transform()).AddComponent<engine::Image>();
        // Makes an object that starts inactive; a null parent leaves it at the top level.
        // Components that callers add later, as on the pivot, spawner and mode root, go onto an
        // object that is already inactive.
        auto makeHidden = [&](const char* name, engine::Transform* parent) {
            auto& go = engine::GameObject::Create(name, parent);
            go.SetActive(false);
            return &go;
        };
        auto& ui = engine::GameObject::Create("UI", &hud.transform());
        s.ui->UI = ui;
        s.ui->MainKillImg = *makeHidden("kill frame", &ui.transform());
        s.ui->InvisibleBtn = *makeHidden("invisible", &ui.transform());
        s.ui->_pausePanel = *makeHidden("pause", &hud.transform());
        s.ui->LevelCompletePanel = *makeHidden("complete", &hud.transform());
        s.ui->LevelFailedPanel = *makeHidden("failed", &hud.transform());
        s.ui->MaincharImg = engine::GameObject::Create("choice", &hud.transform());

        auto& game = engine::GameObject::Create("game");
        s.gm = &game.AddComponent<GameManager>();
        s.gm->My_PlayerCardList = &players;
        s.gm->ZorbulData = players.ZorbulData;
        s.joystick = &engine::GameObject::Create("joystick", &ui.transform());
        s.hitBtn = &engine::GameObject::Create("hit", &ui.transform());
        s.gm->Joystick = *s.joystick;
        s.gm->hitBtn = *s.hitBtn;
        s.revivePanel = makeHidden("revive", &hud.transform());
        s.revBtn = &engine::GameObject::Create("rev", &s.revivePanel->transform());
        // Hidden in its own right, unlike the revive button beside it, so showing the panel does
        // not yet show this one.
        s.noThanks = makeHidden("no thanks", &s.revivePanel->transform());
        s.ring = &engine::GameObject::Create("ring", &s.revivePanel->transform())
                      .AddComponent<engine::Image>();
        s.gm->RevivePanel = *s.revivePanel;
        s.gm->RevBtn = *s.revBtn;
        s.gm->NothanksBtn = *s.noThanks;
        s.gm->ReviveFillImage = *s.ring;
        s.reviveLeft = &Label("seconds left", &s.revBtn->transform());
        s.gm->ReviveCountdownText = *s.reviveLeft;
        s.wincam = makeHidden("wincam", nullptr);
        s.graffiti = makeHidden("graffiti", nullptr);
        s.gm->Wincam = *s.wincam;
        s.gm->GrafttiParticle = *s.graffiti;
        auto* pivot = makeHidden("pivot", nullptr);
        s.gm->CameraAssist = pivot->AddComponent<CamAssistant>();

        auto* spawner = makeHidden("spawner", nullptr);
        s.ecc = &spawner->AddComponent<EnemyCollectiveController>();
        s.ecc->TemplateList = &enemies;
        s.gm->My_EnemyCollectiveController = *s.ecc;

        // The mode root and every level below it start inactive, so a level runs only once both
        // have been activated.
        auto* modeRoot = makeHidden("mode root", nullptr);
        auto& modes = modeRoot->AddComponent<Modes>();
        for (int i = 0; i < levelCount; ++i) {
            auto& level =
                engine::GameObject::Create("level " + std::to_string(i), &modeRoot->transform());
            auto& lm = level.AddComponent<LvlManager>();
            lm.SpawnPos = Spawns(spawnCount);
            lm.totaltime = totaltime;
            lm.LevelPrize = prize;
            level.SetActive(false);
            modes.Levels.push_back(level);
            // Kept in creation order, so s.levels[i] is the object named "level i". The list is
            // appended to and not cleared, so call Build once per test.
            s.levels.push_back(&lm);
        }
        s.gm->_gameModes = {*modeRoot};
        rt.EndBuild();
        // Start of the controller and HUD, then the mode root's, then the level's.
        Step(3);
        return s;
    }

    void Step(int frames) { rt.StepFrames(frames, kDt); }
    // Rounds to the nearest frame, so a tiny float error cannot drop one: 1.1 s gives 55 frames,
    // and 0.05 s, or 2.5 frames, gives 3.
    void StepSeconds(double seconds) { Step(static_cast<int>(seconds / kDt + 0.5)); }

    // Presses a character button (or the random pick, with -1) on the choice panel.
    void Pick(int type) {
        // Any negative type takes the random branch. For a real type the choice is named first,
        // and the reward call with true then grants it.
        if (type >= 0) {
            s.ui->GetSpecificPlayer(type);
            s.ui->AdSuccessfulGiveReward(true);
        } else {
            s.ui->AdSuccessfulGiveReward(false);
        }
    }

    // Declared before rt, so it is created earlier and destroyed later: the store is there for the
    // runtime's whole life.
    TempStore temp;
    engine::Runtime rt{std::make_unique<engine::ManualClock>()};
    PlayerCardList players;
    EnemyCardList enemies;
    Scene s;
};
