#include "content/BattleScene.h"

#include <algorithm>
#include <optional>
#include <string>

#include "battle/BattleDifficulty.h"
#include "battle/BattleLayers.h"
#include "battle/CamAssistant.h"
#include "battle/EnemyCollectiveController.h"
#include "battle/GameManager.h"
#include "battle/LvlManager.h"
#include "battle/ModeManager.h"
#include "battle/Modes.h"
#include "battle/WinShot.h"
#include "combat/HitStop.h"
#include "content/Arenas.h"
#include "content/BattleHud.h"
#include "content/Effects.h"
#include "content/FighterTemplates.h"
#include "content/GameAssets.h"
#include "content/PickupPlacement.h"
#include "content/PoolTemplates.h"
#include "content/PropTemplates.h"
#include "content/RewardPanelsView.h"
#include "content/SceneLook.h"
#include "content/SurvivingManagers.h"
#include "data/AppController.h"
#include "data/Assets.h"
#include "data/BattleRules.h"
#include "data/CardLists.h"
#include "data/ChallengeCurve.h"
#include "data/LevelList.h"
#include "data/RosterData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshBuildInput.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraRig.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/RigDriver.h"
#include "engine/render/SkyMaterial.h"
#include "frontend/ads/RewardedAdManager.h"

namespace content {
namespace {

struct BattleAssets {
    LevelList levels;
    CardLists cards;
    BattleRules rules;
    ChallengeCurve challenge;
};

std::optional<BattleAssets>& Loaded() {
    static std::optional<BattleAssets> assets;
    return assets;
}

// The roster's stats for the camera-headed fighters, the rules' for the two Zorbuls.
std::vector<GameManager::Stats> FighterStats(const BattleRules& rules) {
    RosterData roster = RosterAssets();
    if (roster.characters.empty())  // a scene built without the menus' assets
        (void)RosterData::Load(Assets::DataFile(RosterData::kFileName), roster);
    std::vector<GameManager::Stats> out(kCameraManCount + kZorbulCount);
    for (const RosterData::Entry& e : roster.characters)
        out[static_cast<int>(e.Name)] = {e.Health, e.speed, e.Attack};
    const BattleRules::Fighters& f = rules.fighters;
    for (PlayerType z : {PlayerType::ZorbulSimple, PlayerType::ZorbulSpider})
        out[static_cast<int>(z)] = {f.zorbulHealth, f.zorbulSpeed, f.zorbulAttack};
    return out;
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
    status = LoadArenas();
    if (!status.ok()) return status;
    status = LoadEffects();
    if (!status.ok()) return status;
    status = BattleRules::Load(Assets::DataFile(BattleRules::kFileName), assets.rules);
    if (!status.ok()) return status;
    status = CardLists::Load(Assets::DataFile(CardLists::kFileName), assets.cards,
                             FighterTemplates::Player, FighterTemplates::Enemy);
    if (!status.ok()) return status;
    status = ChallengeCurve::Load(Assets::DataFile(ChallengeCurve::kFileName), assets.challenge);
    if (!status.ok()) return status;
    Loaded() = std::move(assets);
    BattleDifficulty::UseCurve(&Loaded()->challenge);
    return AssetStatus::Ok();
}

const BattleRules& BattleRulesAssets() {
    static const BattleRules defaults;
    return Loaded() ? Loaded()->rules : defaults;
}

namespace {

// The battle controller, with the spawner of attackers it switches on later.
GameManager& Controller(const BattleAssets& assets) {
    engine::GameObject& game = engine::GameObject::Create("GameManager");
    GameManager& gm = game.AddComponent<GameManager>();
    game.AddComponent<HitStop>();
    gm.My_PlayerCardList = &assets.cards.players;
    gm.ZorbulData = assets.cards.players.ZorbulData;
    gm.Rules = assets.rules;
    gm.FighterStats = FighterStats(assets.rules);

    engine::GameObject& spawner = Hidden("EnemyCollectiveController");
    auto& ecc = spawner.AddComponent<EnemyCollectiveController>();
    ecc.TemplateList = &assets.cards.enemies;
    gm.My_EnemyCollectiveController = ecc;
    return gm;
}

// The main camera hangs behind the player's pivot, so it only sees the battle once a
// character is cloned; until then the overview camera shows the arena.
void Cameras(GameManager& gm) {
    engine::GameObject& overview = engine::GameObject::Create("Overview Camera");
    overview.transform().SetPosition({0.f, 21.f, -31.f});
    overview.transform().LookAt({0.f, 0.f, 2.f});
    overview.AddComponent<engine::Camera>().fieldOfView = 55.f;

    engine::GameObject& pivot = Hidden("CameraPivot");
    gm.CameraAssist = pivot.AddComponent<CamAssistant>();
    engine::GameObject& mainCam = engine::GameObject::Create("Main Camera", &pivot.transform());
    mainCam.tag = "MainCamera";
    mainCam.transform().SetLocalPosition({0.f, 5.f, -8.5f});
    mainCam.transform().SetLocalEulerAngles({22.f, 0.f, 0.f});
    gm.MainCam = mainCam.AddComponent<engine::Camera>();
    // Off during the battle; the win sequence turns it on to hand the view to the rigs.
    auto& driver = mainCam.AddComponent<engine::RigDriver>();
    driver.blendTime = 1.4f;
    driver.SetEnabled(false);
}

// vcamera1 holds the view where the battle left it; the winner's rig then swings round to
// the front of the character, and confetti falls over it from the win sequence's second step.
void WinShots(GameManager& gm) {
    engine::GameObject& holdRig = Hidden("vcamera1");
    auto& hold = holdRig.AddComponent<engine::CameraRig>();
    hold.priority = 10;
    gm.vcamera1 = hold;
    engine::GameObject& wincam = Hidden("Wincam");
    engine::GameObject& winRig = engine::GameObject::Create("WinRig", &wincam.transform());
    auto& rig = winRig.AddComponent<engine::CameraRig>();
    rig.priority = 20;
    rig.SetFollow(&wincam.transform());
    rig.SetLookAt(&wincam.transform());
    rig.followOffset = {1.2f, 2.1f, 4.6f};
    rig.lookAtOffset = {0.f, 1.3f, 0.f};
    rig.followDamping = 0.25f;
    winRig.AddComponent<WinShot>();  // turns the shot off a wall the winner faces
    gm.Wincam = wincam;

    engine::GameObject& confetti = Hidden("Celebration", &wincam.transform());
    confetti.transform().SetLocalPosition({0.f, 3.2f, 0.f});
    const engine::ParticleEffect::Settings& party = Effect("win confetti");
    confetti.AddComponent<engine::ParticleEffect>(party);
    gm.GrafttiParticle = confetti;
}

// The arenas, all hidden until a level picks one.
std::vector<engine::Ref<engine::GameObject>> AllArenas(GameManager& gm) {
    engine::GameObject& arenas = engine::GameObject::Create("Environments");
    std::vector<engine::Ref<engine::GameObject>> environments;
    for (int e = 0; e < kArenaCount; ++e)
        environments.emplace_back(BuildArena(e, &arenas.transform()));
    for (int e = 0; e < kArenaCount; ++e)
        AddArenaProps(e, *environments[e]);
    // Scenery between the camera and the fighter fades out of the way.
    gm.CameraAssist->sceneryFade.Scenery = arenas.transform();
    return environments;
}

// The mode root: the level objects in id order, each with what shows with it.
void AllLevels(GameManager& gm, const BattleAssets& assets,
               const std::vector<engine::Ref<engine::GameObject>>& environments) {
    std::vector<engine::SkyMaterial> skies;
    for (int k = 0; k < kSkyCount; ++k)
        skies.push_back(SkyFor(k));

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
        lm._skyboxes = skies;
        // Its power-ups, pickups, launchers and boundary show with the level.
        PlacePickups(data.pickups, &level.transform());
        modes.Levels.emplace_back(level);
    }
    // The practice sign belongs to the one-against-one mode and goes when the mode is set up.
    engine::GameObject& sign = engine::GameObject::Create("Mode sign", &modeRoot.transform());
    modeManager.ModeObjs = {{ModeManager::_mode::_1v1, sign}};
    gm._gameModes = {modeRoot};
}

// Only the arena the selected level stands in is walked on; the sun shines from its sky.
void SelectedArena(const BattleAssets& assets) {
    const int id = std::clamp(AppController::SelectedLevelId, 0, LevelList::kLevelCount - 1);
    const int skybox = assets.levels.Levels[id].SelectSkybox;
    const engine::SkyMaterial sky = SkyFor(skybox);
    const SkyLighting lighting = SkyLightingFor(skybox);
    engine::GameObject& sun = engine::GameObject::Create("Sun");
    sun.transform().LookAt(-sky.sunDirection);
    auto& light = sun.AddComponent<engine::Light>();
    light.color = sky.sunColor;
    light.intensity = lighting.sun;
    // Fog reaches as far as the arena's surroundings go.
    const ArenaLayout& arena = ArenaLayoutFor(assets.levels.Levels[id].SelectEnviornment);
    sun.AddComponent<SceneLook>(lighting.ambient, arena.fogStart, arena.fogEnd);
    engine::NavMeshBuildInput nav;
    AddArenaToNavMesh(assets.levels.Levels[id].SelectEnviornment, nav);
    AddPickupsToNavMesh(assets.levels.Levels[id].pickups, nav);
    engine::Runtime::Get().activeScene().GetSystem<engine::NavMesh>().Build(nav);
}

}  // namespace

void BuildBattleScene() {
    if (!Loaded()) {
        const AssetStatus status = LoadBattleAssets();
        if (!status.ok()) {
            engine::Log::Error(status.error);
            return;
        }
    }
    const BattleAssets& assets = *Loaded();
    // Strike spheres meet only what they may strike (before any collider joins).
    BattleLayers::Apply(engine::Runtime::Get().activeScene().GetSystem<engine::PhysicsWorld>());

    EnsureSurvivingManagers();  // when the game starts here, not at the start scene

    GameManager& gm = Controller(assets);
    Cameras(gm);
    WinShots(gm);
    AllLevels(gm, assets, AllArenas(gm));

    BuildBattleHud(gm);
    // The battle's rewarded offers: the chosen fighter, the revive.
    engine::GameObject::Create("RewardedAdManager").AddComponent<RewardedAdManager>().rewardedAdId =
        "za-unit/rewarded-battle-offers";
    BuildRewardAdPanels(nullptr, true);
    // The pools of balls and pickup effects, filled before their first frame.
    PoolTemplates::BuildPooler();
    SelectedArena(assets);
}

}  // namespace content
