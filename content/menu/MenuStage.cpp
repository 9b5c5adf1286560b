/*
 * Sets up the menu's sky, camera, round stage and opponent, and supplies the animation and sparks
 * for menu fighters. BuildMenuStage stores the opponent and its parent in MainManager and returns
 * an empty spot for the player's own model. The sparks run on animation events:
 * MenuFighterAnimation places two named events in the idle state, and AddMenuSparks binds those
 * names to MainMenuPalyer on a model that already has its Animator.
 */
#include "content/menu/MenuStage.h"

#include <memory>
#include <utility>

#include "content/Effects.h"
#include "content/FighterLook.h"
#include "content/FighterTemplates.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SkyMaterial.h"
#include "frontend/menu/MainManager.h"
#include "frontend/menu/MainMenuPalyer.h"

namespace content::menu {
namespace {

// The player's side of the stage; the opponent stands at the mirrored x, 1.1.
constexpr float kFighterX = -1.1f;

engine::GameObject& Sparks(engine::GameObject& fighter) {
    engine::GameObject& fx = engine::GameObject::Create("sparks", &fighter.transform());
    fx.transform().SetLocalPosition({0.f, 1.75f, -0.35f});
    fx.AddComponent<engine::ParticleEffect>(Effect("menu lens sparks"));
    fx.SetActive(false);
    return fx;
}

engine::GameObject& Fighter(PlayerType type, engine::Transform* parent, float x) {
    engine::GameObject& model = engine::GameObject::Create("menu fighter", parent);
    auto& animator = model.AddComponent<engine::Animator>(MenuFighterAnimation());
    FighterLook::Build(model, type, animator);
    model.transform().SetPosition({x, 0.f, 0.f});
    // A half-turn faces the camera, and the x term turns the model 13.2 degrees off it: 193.2 at x
    // = 1.1, 166.8 at x = -1.1. The stage spot repeats this formula, so the two must change
    // together.
    model.transform().SetRotation(engine::QuatYaw(180.f + x * 12.f));
    return model;
}

}  // namespace

std::shared_ptr<const engine::AnimatorController> MenuFighterAnimation() {
    // Built on the first call and shared by later ones. It is a copy, so the events set here do
    // not reach the controller that FighterTemplates returns; events the idle state already had
    // are replaced, not extended.
    static const std::shared_ptr<const engine::AnimatorController> controller = [] {
        auto c = std::make_shared<engine::AnimatorController>(*FighterTemplates::Animation());
        for (auto& state : c->states)
            if (state.name == "idle")
                state.events = {{0.f, "ActiveBullets"}, {0.5f, "DeActiveBullets"}};
        return c;
    }();
    return controller;
}

MainMenuPalyer& AddMenuSparks(engine::GameObject& model) {
    auto& sparks = model.AddComponent<MainMenuPalyer>();
    sparks._particle = Sparks(model);
    // Without an Animator the sparks are still added but nothing is bound, so the Animator has to
    // be on the model before this call. The event names must match those in MenuFighterAnimation.
    if (auto* animator = model.GetComponent<engine::Animator>()) {
        animator->BindEvent("ActiveBullets", sparks, &MainMenuPalyer::ActiveBullets);
        animator->BindEvent("DeActiveBullets", sparks, &MainMenuPalyer::DeActiveBullets);
    }
    return sparks;
}

engine::Transform& BuildMenuStage(MainManager& manager) {
    engine::SkyMaterial sky;
    sky.name = "Menu";
    sky.zenithColor = {0.16f, 0.22f, 0.45f};
    sky.horizonColor = {0.95f, 0.62f, 0.42f};
    sky.sunDirection = {-0.4f, 0.35f, 0.6f};
    engine::RenderSettings::SetSky(sky);

    engine::GameObject& cam = engine::GameObject::Create("menu camera");
    cam.tag = "MainCamera";
    cam.AddComponent<engine::Camera>().fieldOfView = 40.f;
    cam.transform().SetPosition({0.f, 1.9f, -6.8f});
    cam.transform().LookAt({0.f, 0.9f, 0.f});

    engine::GameObject& stage = engine::GameObject::Create("stage");
    stage.AddComponent<engine::MeshRenderer>(engine::Mesh::Cylinder(32),
                                             engine::Material::Create({0.2f, 0.25f, 0.4f, 1.f}));
    stage.transform().SetLocalScale({5.f, 0.3f, 5.f});
    stage.transform().SetPosition({0.f, -0.15f, 0.f});
    engine::GameObject& rim = engine::GameObject::Create("stage rim");
    rim.AddComponent<engine::MeshRenderer>(engine::Mesh::Cylinder(32),
                                           engine::Material::Create({0.95f, 0.7f, 0.2f, 1.f}));
    // Wider but thinner and lower than the stage, so it shows as a gold band around the edge and
    // leaves the floor clear.
    rim.transform().SetLocalScale({5.3f, 0.2f, 5.3f});
    rim.transform().SetPosition({0.f, -0.2f, 0.f});

    // The opponent across the stage; the character selection puts it away, so the fighter
    // being browsed stands alone.
    engine::GameObject& spawn = engine::GameObject::Create("SpawnPoint");
    manager.SpawnPoint = spawn;
    manager.players.push_back(Fighter(PlayerType::ZorbulSimple, &spawn.transform(), -kFighterX));

    engine::GameObject& spot = engine::GameObject::Create("stage spot");
    spot.transform().SetPosition({kFighterX, 0.f, 0.f});
    spot.transform().SetRotation(engine::QuatYaw(180.f + kFighterX * 12.f));
    return spot.transform();
}

}  // namespace content::menu
