#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "battle/BattleLayers.h"
#include "battle/Enemy.h"
#include "battle/EnemyCollectiveController.h"
#include "battle/GameManager.h"
#include "battle/UIManager.h"
#include "content/FighterTemplates.h"
#include "data/EnemyCardList.h"
#include "data/SpawnPoint.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Template.h"
#include "engine/input/ScriptedInput.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"

using engine::GameObject;
using engine::Vec3;

namespace {

// A live battle of N fighters (the player and N - 1 AI fighters on N spawn points round the
// middle of a 60 m arena with a few obstacles), all spawned, the player running in circles.
struct Battle {
    explicit Battle(int n) {
        engine::Random::Seed(42);
        // As the battle scene does.
        BattleLayers::Apply(rt.activeScene().GetSystem<engine::PhysicsWorld>());
        GameObject& ground = GameObject::Create("ground");
        ground.transform().SetPosition(Vec3(0.f, -0.5f, 0.f));
        ground.AddComponent<engine::BoxCollider>(Vec3(70.f, 1.f, 70.f));
        engine::NavMeshBuildInput nav;
        nav.groundBoxes.push_back({Vec3(0.f, -0.5f, 0.f), Vec3(60.f, 1.f, 60.f), 0.f});
        for (int k = 0; k < 8; ++k) {
            const float a = 0.785f * k;
            const Vec3 at(18.f * std::cos(a), 1.f, 18.f * std::sin(a));
            nav.obstacles.push_back({at, Vec3(2.f, 2.f, 2.f), 20.f * k});
            GameObject& crate = GameObject::Create("crate");
            crate.transform().SetPosition(at);
            crate.transform().SetEulerAngles(Vec3(0.f, 20.f * k, 0.f));
            crate.AddComponent<engine::BoxCollider>(Vec3(2.f));
        }
        rt.activeScene().GetSystem<engine::NavMesh>().Build(nav);

        for (PlayerType t : {PlayerType::CamSecurity, PlayerType::CamMovie, PlayerType::CamTV,
                             PlayerType::CamSpeaker, PlayerType::CamTitan})
            cards._TVenemyData.push_back({t, FighterTemplates::Enemy(t)});
        for (PlayerType t : {PlayerType::ZorbulSimple, PlayerType::ZorbulSpider})
            cards._ZorbulEnemyData.push_back({t, FighterTemplates::Enemy(t)});

        gm = &GameObject::Create("GameManager").AddComponent<GameManager>();
        GameObject::Create("HUD").AddComponent<UIManager>();
        auto& spawner = GameObject::Create("spawner").AddComponent<EnemyCollectiveController>();
        spawner.TemplateList = &cards;
        rt.StepFrame(0.02f);

        std::vector<SpawnPoint> points;
        for (int j = 0; j < n; ++j) {
            const float a = 6.2831853f * j / n;
            const float r = 8.f + 14.f * static_cast<float>(j % 3) / 2.f;
            points.push_back({Vec3(r * std::cos(a), 0.f, r * std::sin(a)), engine::QuatYaw(0.f)});
        }
        gm->PlayerTeam = teamtype::isDefender;
        engine::Instantiate(FighterTemplates::Player(PlayerType::CamSecurity), points[0].position,
                            points[0].rotation);
        spawner.SpawnEnemies(points);
        gm->_isGameRunning = true;
        input.Now().Axis("Horizontal", 0.6f).Axis("Vertical", 1.f);
        rt.StepFrames(static_cast<int>(n * 5 + 10), 0.02f);  // every clone in place
    }

    EnemyCardList cards;  // outlives the scene that clones from it
    // AI fighters still standing (their death effect not shown).
    int Alive() const {
        int alive = 0;
        for (const Enemy* e : rt.FindObjectsOfType<Enemy>())
            if (!e->KillParticles || !e->KillParticles->activeSelf()) ++alive;
        return alive;
    }

    engine::Runtime rt{std::make_unique<engine::ManualClock>()};
    engine::ScriptedInput input;
    GameManager* gm = nullptr;
};

// One 20 ms frame: one fixed step (physics, triggers, the player's move), every Update (AI
// roaming, state machines), the crowd, routines (strikes), LateUpdate (poses); null renderer.
// The battle is rebuilt (untimed) every 250 frames so deaths do not thin it out.
void BM_BattleFrame(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    auto battle = std::make_unique<Battle>(n);
    int frames = 0;
    double aliveSum = 0.0;
    int samples = 0;
    for (auto _ : state) {
        battle->rt.StepFrame(0.02f);
        if (++frames % 250 == 0) {
            state.PauseTiming();
            aliveSum += battle->Alive();
            ++samples;
            battle.reset();
            battle = std::make_unique<Battle>(n);
            state.ResumeTiming();
        }
    }
    state.counters["fighters"] = n;
    if (samples > 0) state.counters["alive_at_rebuild"] = aliveSum / samples;
}
BENCHMARK(BM_BattleFrame)->Arg(9)->Arg(50)->Arg(200)->Unit(benchmark::kMillisecond);

}  // namespace
