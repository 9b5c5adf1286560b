#include "content/menu/MainMenuScene.h"

#include "content/CoinCounter.h"
#include "content/GameAssets.h"
#include "content/HudStyle.h"
#include "content/menu/MenuBuild.h"
#include "content/menu/MenuPanels.h"
#include "content/menu/MenuProfile.h"
#include "content/menu/MenuStage.h"
#include "data/MenuSettings.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TapWording.h"
#include "engine/ui/Text.h"
#include "frontend/menu/Loading.h"
#include "frontend/menu/MainManager.h"
#include "frontend/menu/SaveNotice.h"

using engine::Image;
using engine::RectTransform;
using engine::Vec4;
using namespace content::hud;

namespace content {
namespace {

void Title(engine::Transform& parent) {
    // Between the profile and the coin counter, under the banner's strip.
    const float y = -kBannerStrip - 15.f;
    // The shadow is made before the gold title so that the title draws over it. It sits 5 units to
    // the right and 7 below, and both labels need the same text and size to line up.
    Label("title shadow", parent, "ZORBUL ARENA", 104, kTop, {5.f, y - 7.f}, {700.f, 150.f}, kInk);
    Label("title", parent, "ZORBUL ARENA", 104, kTop, {0.f, y}, {700.f, 150.f}, kGold);
}

// Under the banner, over the title, shown only while progress is not being saved (SaveNotice
// says why). It takes no taps.
void SaveNoticeStrip(engine::Transform& parent) {
    RectTransform& strip =
        Node("save notice", parent, kTop, {0.f, -kBannerStrip - 6.f}, {1180.f, 60.f});
    Panel(strip, Vec4(kNight.r, kNight.g, kNight.b, 0.85f), 32.f, false).raycastTarget = false;
    engine::Text& text =
        Label("text", strip.transform(), "", 32, kCenter, {0.f, 0.f}, {1150.f, 56.f}, kStop);
    text.raycastTarget = false;
    SaveNotice& notice = strip.gameObject().AddComponent<SaveNotice>();
    notice.notice = strip.gameObject();
    notice.label = text;
}

// The first-run hint over PLAY: shown by MainManager.TutorialFn until a level is won.
engine::GameObject& StartHint(engine::Transform& parent) {
    RectTransform& hint = Node("start hint", parent, kBottom, {0.f, 290.f}, {900.f, 150.f});
    // On a dark pill: it sits over the fighters' feet on the stage.
    RectTransform& pill = Node("pill", hint.transform(), kTop, {0.f, 0.f}, {900.f, 84.f});
    Panel(pill, Vec4(kNight.r, kNight.g, kNight.b, 0.75f), 42.f, false).raycastTarget = false;
    engine::Text& text = Label("text", hint.transform(), "Tap PLAY for your first battle!", 54,
                               kTop, {0.f, 0.f}, {860.f, 80.f}, kGold);
    text.raycastTarget = false;
    text.gameObject().AddComponent<engine::TapWording>().pattern =
        "{Tap} PLAY for your first battle!";
    RectTransform& arrow = Node("arrow", hint.transform(), kBottom, {0.f, 0.f}, {70.f, 70.f});
    arrow.transform().SetLocalEulerAngles({0.f, 0.f, -90.f});
    arrow.gameObject().AddComponent<Image>(kGold, Image::Shape::Arrow).raycastTarget = false;
    hint.gameObject().SetActive(false);
    return hint.gameObject();
}

}  // namespace

void BuildMainMenuScene() {
    const MenuSettings& settings = MenuAssets();
    engine::GameObject& managerObject = engine::GameObject::Create("MainManager");
    MainManager& manager = managerObject.AddComponent<MainManager>();
    manager.gameStorePageUrl = settings.gameStorePageUrl;
    manager.developerStorePageUrl = settings.developerStorePageUrl;
    engine::Transform& stageSpot = menu::BuildMenuStage(manager);

    RectTransform& canvas = RectTransform::Create("main menu", nullptr);
    canvas.gameObject().AddComponent<engine::Canvas>().expand =
        true;  // any window shape shows the whole layout
    RectTransform& mainPanel = Fill("main menu panel", canvas.transform());
    manager.MainMenuPanel = mainPanel.gameObject();
    Title(mainPanel.transform());
    CoinCounter(mainPanel.transform(), kTopRight, {-40.f, -kBannerStrip - 25.f});
    engine::Ref<MainManager> ref(manager);
    auto bind = [ref](void (MainManager::*operation)()) {
        return [ref, operation] {
            if (ref) (ref.get()->*operation)();
        };
    };
    engine::Button& play =
        TextButton("play", mainPanel.transform(), "PLAY", kGo, kBottom, {0.f, 90.f}, {560.f, 170.f},
                   Image::Shape::Play, bind(&MainManager::PlayBtn));
    play.defaultFocus = true;
    manager._buttons.push_back(play);
    // Along the bottom, clear of both columns: level selection one tap from PLAY, beside QUIT.
    TextButton("levels", mainPanel.transform(), "LEVELS", kQuiet, {0.f, 0.f}, {360.f, 40.f},
               {300.f, 100.f}, Image::Shape::Star, bind(&MainManager::LevelsBtn));
    manager._startImg = StartHint(mainPanel.transform());
    // Beside PLAY's right end, the two outward links share the bottom row, so without icons.
    TextButton("rate", mainPanel.transform(), "RATE US", kQuiet, {1.f, 0.f}, {-430.f, 40.f},
               {240.f, 100.f}, std::nullopt, bind(&MainManager::Rateus));
    TextButton("more games", mainPanel.transform(), "MORE GAMES", kQuiet, {1.f, 0.f}, {-40.f, 40.f},
               {370.f, 100.f}, std::nullopt, bind(&MainManager::MoreGames));
    // A desktop extra: a phone leaves the game from the system, a desktop window needs a way.
    TextButton("quit", mainPanel.transform(), "QUIT", kQuiet, {0.f, 0.f}, {40.f, 40.f},
               {300.f, 100.f}, Image::Shape::Cross, [] { engine::Runtime::Get().RequestQuit(); });

    menu::MenuBuild build(manager, canvas.transform(), mainPanel.transform(), stageSpot);
    menu::BuildMenuProfile(mainPanel.transform(), canvas.transform(), settings);
    menu::BuildMenuPanels(build);
    manager._loadingScreen = LoadingScreen();
    // A canvas of its own, made last so it draws over every panel (the first-run name box too).
    RectTransform& noticeCanvas = RectTransform::Create("save notice canvas", nullptr);
    noticeCanvas.gameObject().AddComponent<engine::Canvas>();
    SaveNoticeStrip(noticeCanvas.transform());
}

}  // namespace content
