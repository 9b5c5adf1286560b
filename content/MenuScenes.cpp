/*
 * Builds the splash scene and the main menu from code, out of small helpers for the canvas, title,
 * coin counter and 3D stage. Each builder makes a root canvas, hangs its widgets under it and
 * obtains a loading screen, which the splash component or the play button then uses. The start
 * scene also calls EnsureSurvivingManagers; the main menu does not, so it tests the audio and
 * currency managers for null before using them.
 */
#include "content/MenuScenes.h"

#include <string>

#include "combat/AudioManager.h"
#include "content/FighterLook.h"
#include "content/FighterTemplates.h"
#include "content/HudStyle.h"
#include "content/SurvivingManagers.h"
#include "data/AppController.h"
#include "data/SaveKeys.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SkyMaterial.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "frontend/menu/Loading.h"
#include "frontend/menu/Splash.h"
#include "progression/CurrencyManager.h"

using engine::Image;
using engine::RectTransform;
using engine::Vec2;
using engine::Vec4;
using namespace content::hud;

namespace content {
namespace {

// The null parent makes the canvas a root object; the widgets are then created under its
// transform.
RectTransform& MakeCanvas(const std::string& name) {
    RectTransform& rt = RectTransform::Create(name, nullptr);
    rt.gameObject().AddComponent<engine::Canvas>();
    return rt;
}

// A full-screen backdrop: a night-blue gradient.
void Backdrop(engine::Transform& canvas) {
    Image& sky =
        Fill("backdrop", canvas).gameObject().AddComponent<Image>(Vec4(0.13f, 0.2f, 0.4f, 1.f));
    sky.gradient = true;
    sky.gradientColor = kNight;
}

// Draws the text twice: an ink copy shifted 6 right and 8 down, then the gold one at the given
// position. The box height follows the font size, so size 150 gets a box 210 high.
void Title(engine::Transform& parent, Vec2 position, int size) {
    Label("title shadow", parent, "ZORBUL ARENA", size, kTop, position + Vec2(6.f, -8.f),
          {1600.f, size * 1.4f}, kInk);
    Label("title", parent, "ZORBUL ARENA", size, kTop, position, {1600.f, size * 1.4f}, kGold);
}

void CoinCounter(engine::Transform& parent) {
    RectTransform& box = Node("coins", parent, kTopRight, {-40.f, -40.f}, {340.f, 100.f});
    Panel(box, kPanel, 50.f);
    Node("coin icon", box.transform(), {0.f, 0.5f}, {55.f, 0.f}, {70.f, 70.f})
        .gameObject()
        .AddComponent<Image>(kGold, Image::Shape::Coin);
    // Read once while the scene is built: later changes to the balance do not reach this label.
    // Without a currency manager it shows 0.
    const int coins = CurrencyManager::instance ? CurrencyManager::instance->GetCoins() : 0;
    Label("amount", box.transform(), std::to_string(coins), 46, {0.5f, 0.5f}, {30.f, 0.f},
          {240.f, 80.f}, kWhite);
}

// The menu's 3D backdrop: a camera-headed defender and a Zorbul face the player on a round
// stage under an evening sky, idling.
void MenuStage() {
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
    // Aim after placing the camera, since the direction to the target depends on where it stands.
    cam.transform().LookAt({0.f, 0.9f, 0.f});

    engine::GameObject& stage = engine::GameObject::Create("stage");
    stage.AddComponent<engine::MeshRenderer>(engine::Mesh::Cylinder(32),
                                             engine::Material::Create({0.2f, 0.25f, 0.4f, 1.f}));
    stage.transform().SetLocalScale({5.f, 0.3f, 5.f});
    stage.transform().SetPosition({0.f, -0.15f, 0.f});
    engine::GameObject& rim = engine::GameObject::Create("stage rim");
    rim.AddComponent<engine::MeshRenderer>(engine::Mesh::Cylinder(32),
                                           engine::Material::Create({0.95f, 0.7f, 0.2f, 1.f}));
    // Wider than the stage by 0.3 and centred slightly lower, so the gold shows as a border around
    // it.
    rim.transform().SetLocalScale({5.3f, 0.2f, 5.3f});
    rim.transform().SetPosition({0.f, -0.2f, 0.f});

    const std::pair<PlayerType, float> cast[] = {{PlayerType::CamTV, -1.1f},
                                                 {PlayerType::ZorbulSimple, 1.1f}};
    for (const auto& [type, x] : cast) {
        engine::GameObject& model = engine::GameObject::Create("menu fighter");
        // The animator has to exist before the look is built, because Build takes it along with
        // the model.
        auto& animator = model.AddComponent<engine::Animator>(FighterTemplates::Animation());
        FighterLook::Build(model, type, animator);
        model.transform().SetPosition({x, 0.f, 0.f});
        // Half a turn points the fighters at the camera on the negative z side, and the x term
        // turns them opposite ways: x = -1.1 gives 166.8 degrees, x = 1.1 gives 193.2.
        model.transform().SetRotation(engine::QuatYaw(180.f + x * 12.f));
    }
}

}  // namespace

void BuildStartScene() {
    // Comes first, so the managers are set up before anything else in the scene is made.
    EnsureSurvivingManagers();
    RectTransform& canvas = MakeCanvas("splash");
    Backdrop(canvas.transform());
    Title(canvas.transform(), {0.f, -380.f}, 150);
    Label("tagline", canvas.transform(), "Camera heads hold the line. Porcelain is coming.", 44,
          kTop, {0.f, -600.f}, {1600.f, 70.f}, kPorcelain, false);
    Loading& loading = LoadingScreen();
    Splash& splash = canvas.gameObject().AddComponent<Splash>();
    // Assigned after AddComponent has returned, so code that Splash runs while being added cannot
    // rely on it yet.
    splash._loading = loading;
}

void BuildMainMenuScene() {
    engine::Time::SetTimeScale(1.f);  // a battle may have left the game paused
    if (AudioManager* audio = AudioManager::instance.get()) {
        audio->StopSound("Game");
        audio->PlaySound("MainMenu");
    }
    MenuStage();
    // This canvas gets no Backdrop, as a full-screen image would cover the 3D stage.
    RectTransform& canvas = MakeCanvas("main menu");
    Title(canvas.transform(), {0.f, -60.f}, 130);
    CoinCounter(canvas.transform());
    Loading& loading = LoadingScreen();
    // The button callback outlives this function, so it captures a Ref by value and tests it at
    // the press instead of holding a plain reference.
    engine::Ref<Loading> ref(loading);
    TextButton("play", canvas.transform(), "PLAY", kGo, kBottom, {0.f, 90.f}, {560.f, 170.f},
               Image::Shape::Play, [ref] {
                   // Scene 2 is the level selection.
                   if (ref) ref->LoadScene(2);
               });
    TextButton("quit", canvas.transform(), "QUIT", kQuiet, {0.f, 0.f}, {40.f, 40.f}, {300.f, 100.f},
               Image::Shape::Cross, [] { engine::Runtime::Get().RequestQuit(); });
}

}  // namespace content
