#include "content/LevelSelectScene.h"

#include <optional>
#include <string>

#include "content/HudStyle.h"
#include "data/AppController.h"
#include "data/SaveKeys.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "frontend/menu/Loading.h"
#include "progression/CurrencyManager.h"

using engine::Image;
using engine::RectTransform;
using engine::Vec2;
using engine::Vec4;
using namespace content::hud;

namespace content {
namespace {

constexpr int kMaps = 5;
constexpr int kLevelsPerMap = 25;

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

void CoinCounter(engine::Transform& parent) {
    RectTransform& box = Node("coins", parent, kTopRight, {-40.f, -40.f}, {340.f, 100.f});
    Panel(box, kPanel, 50.f);
    Node("coin icon", box.transform(), {0.f, 0.5f}, {55.f, 0.f}, {70.f, 70.f})
        .gameObject()
        .AddComponent<Image>(kGold, Image::Shape::Coin);
    const int coins = CurrencyManager::instance ? CurrencyManager::instance->GetCoins() : 0;
    Label("amount", box.transform(), std::to_string(coins), 46, {0.5f, 0.5f}, {30.f, 0.f},
          {240.f, 80.f}, kWhite);
}

}  // namespace

void BuildLevelSelectScene() {
    RectTransform& canvas = MakeCanvas("level selection");
    Backdrop(canvas.transform());
    Label("heading", canvas.transform(), "CHOOSE A LEVEL", 84, kTop, {0.f, -90.f}, {1200.f, 110.f},
          kGold);
    CoinCounter(canvas.transform());
    IconButton("back", canvas.transform(), Image::Shape::Home, kQuiet, kTopLeft, {40.f, -40.f},
               120.f, [] { engine::SceneManager::LoadScene(1); });
    Loading& loading = LoadingScreen();
    engine::Ref<Loading> loadingRef(loading);

    // Map tabs along the top (a tap rebuilds the screen for that map), the 25 levels of the
    // chosen map in a 5 x 5 grid below; a level is open once the one before it was won.
    for (int m = 0; m < kMaps; ++m) {
        TextButton("map " + std::to_string(m), canvas.transform(), "MAP " + std::to_string(m + 1),
                   m == AppController::SelectedEnvironment ? kAction : kQuiet, kTop,
                   {(m - 2) * 300.f, -230.f}, {260.f, 100.f}, std::nullopt, [m] {
                       AppController::SelectedEnvironment = m;
                       engine::SceneManager::LoadScene(2);
                   });
    }
    RectTransform& grid =
        Node("levels", canvas.transform(), kCenter, {0.f, -130.f}, {1100.f, 660.f});
    Panel(grid, kPanel, 40.f);
    const int map = AppController::SelectedEnvironment;
    const int open = engine::SettingsStore::Instance().GetInt(SaveKeys::ULevels(map), 0);
    for (int id = 0; id < kLevelsPerMap; ++id) {
        const int row = id / 5, col = id % 5;
        const bool locked = id > open;
        engine::Button& b = TextButton(
            "level " + std::to_string(id), grid.transform(), locked ? "" : std::to_string(id + 1),
            locked ? kQuiet : (id == open ? kAction : kLens), kCenter,
            {(col - 2) * 200.f, (2 - row) * 120.f}, {170.f, 100.f},
            locked ? std::optional(Image::Shape::Lock) : std::nullopt, [id, loadingRef] {
                AppController::SelectedLevelId = id;
                if (loadingRef) loadingRef->LoadScene(3);
            });
        b.interactable = !locked;
    }
}

}  // namespace content
