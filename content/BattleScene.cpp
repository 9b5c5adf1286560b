#include "content/BattleScene.h"

#include <algorithm>
#include <optional>
#include <string>

#include "battle/AppController.h"
#include "battle/CamAssistant.h"
#include "battle/EnemyCollectiveController.h"
#include "battle/GameManager.h"
#include "battle/LvlManager.h"
#include "battle/ModeManager.h"
#include "battle/Modes.h"
#include "content/Arenas.h"
#include "content/BattleHud.h"
#include "content/FighterTemplates.h"
#include "data/Assets.h"
#include "data/CardLists.h"
#include "data/LevelList.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshBuildInput.h"
#include "progression/CurrencyManager.h"

namespace content {
namespace {

// The coins a fresh install starts with, the same as the start scene's currency owner.
constexpr int kStartingCoins = 500;

struct BattleAssets {
    LevelList levels;
    CardLists cards;
};

std::optional<BattleAssets>& Loaded() {
    static std::optional<BattleAssets> assets;
    return assets;
}

engine::GameObject& Hidden(const std::string& name, engine::Transform* parent = nullptr) {
    engine::GameObject& go = engine::GameObject::Create(name, parent);
    go.SetActive(false);
    return go;
}

}  // namespace

AssetStatus LoadBattleAssets() {
    BattleAssets assets;
    AssetStatus status = LevelList::Load(Assets::DataFile(LevelList::kFileName), assets.levels);
    if (!status.ok()) return status;
    status = CardLists::Load(Assets::DataFile(CardLists::kFileName), assets.cards,
                             FighterTemplates::Player, FighterTemplates::Enemy);
    if (!status.ok()) return status;
    Loaded() = std::move(assets);
    return AssetStatus::Ok();
}

void BuildBattleScene() {
    if (!Loaded()) {
        const AssetStatus status = LoadBattleAssets();
        if (!status.ok()) {
            engine::Log::Error(status.error);
            return;
        }
    }
    const BattleAssets& assets = *Loaded();

    if (!CurrencyManager::instance) {
        auto& currency =
            engine::GameObject::Create("CurrencyManager").AddComponent<CurrencyManager>();
        currency._CoinDefaultValue = kStartingCoins;
    }

    // The battle controller and the objects it switches on later.
    engine::GameObject& game = engine::GameObject::Create("GameManager");
    GameManager& gm = game.AddComponent<GameManager>();
    gm.My_PlayerCardList = &assets.cards.players;
    gm.ZorbulData = assets.cards.players.ZorbulData;

    engine::GameObject& spawner = Hidden("EnemyCollectiveController");
    auto& ecc = spawner.AddComponent<EnemyCollectiveController>();
    ecc.TemplateList = &assets.cards.enemies;
    gm.My_EnemyCollectiveController = ecc;

    engine::GameObject& pivot = Hidden("CameraPivot");
    gm.CameraAssist = pivot.AddComponent<CamAssistant>();
    gm.Wincam = Hidden("Wincam");
    gm.GrafttiParticle = Hidden("Celebration");

    // The arenas, all hidden until a level picks one.
    engine::GameObject& arenas = engine::GameObject::Create("Environments");
    std::vector<engine::Ref<engine::GameObject>> environments;
    for (int e = 0; e < kArenaCount; ++e)
        environments.emplace_back(BuildArena(e, &arenas.transform()));

    // The mode root: the level objects in id order.
    engine::GameObject& modeRoot = Hidden("Mode 1v1");
    Modes& modes = modeRoot.AddComponent<Modes>();
    ModeManager& modeManager = modeRoot.AddComponent<ModeManager>();
    for (const LevelData& data : assets.levels.Levels) {
        engine::GameObject& level =
            Hidden("Level " + std::to_string(data.id), &modeRoot.transform());
        LvlManager& lm = level.AddComponent<LvlManager>();
        lm.SpawnPos = data.SpawnPos;
        lm.totaltime = data.totaltime;
        lm.LevelPrize = data.LevelPrize;
        lm.SelectEnviornment = static_cast<LvlManager::Enviornment>(data.SelectEnviornment);
        lm.SelectSkybox = static_cast<LvlManager::Skybox>(data.SelectSkybox);
        lm._enviornments = environments;
        modes.Levels.emplace_back(level);
    }
    // The practice sign belongs to the one-against-one mode and goes when the mode is set up.
    engine::GameObject& sign = engine::GameObject::Create("Mode sign", &modeRoot.transform());
    modeManager.ModeObjs = {{ModeManager::_mode::_1v1, sign}};
    gm._gameModes = {modeRoot};

    BuildBattleHud(gm);

    // Only the arena the selected level stands in is walked on.
    const int id = std::clamp(AppController::SelectedLevelId, 0, LevelList::kLevelCount - 1);
    engine::NavMeshBuildInput nav;
    AddArenaToNavMesh(assets.levels.Levels[id].SelectEnviornment, nav);
    engine::Runtime::Get().activeScene().GetSystem<engine::NavMesh>().Build(nav);
}

}  // namespace content
