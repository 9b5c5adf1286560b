/*
 * Builds the splash screen on a canvas of its own, after making sure the long-lived managers
 * exist. The backdrop is made first and the words after it, so that they lie over it. The loading
 * screen is created before the Splash component, which is then given a link to it.
 */
#include "content/StartScene.h"

#include <string>

#include "content/HudStyle.h"
#include "content/SurvivingManagers.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "frontend/menu/Loading.h"
#include "frontend/menu/Splash.h"

using engine::Image;
using engine::RectTransform;
using engine::Vec2;
using engine::Vec4;
using namespace content::hud;

namespace content {

void BuildStartScene() {
    EnsureSurvivingManagers();
    RectTransform& canvas = RectTransform::Create("splash", nullptr);
    canvas.gameObject().AddComponent<engine::Canvas>().expand =
        true;  // any window shape shows the whole layout
    // A full-screen night-blue gradient.
    Image& sky = Fill("backdrop", canvas.transform())
                     .gameObject()
                     .AddComponent<Image>(Vec4(0.13f, 0.2f, 0.4f, 1.f));
    sky.gradient = true;
    sky.gradientColor = kNight;
    const Vec2 title{0.f, -380.f};
    // Set 6 to the right of the title and 8 below it, at (6, -388), and made first so that it lies
    // behind.
    Label("title shadow", canvas.transform(), "ZORBUL ARENA", 150, kTop, title + Vec2(6.f, -8.f),
          {1600.f, 210.f}, kInk);
    Label("title", canvas.transform(), "ZORBUL ARENA", 150, kTop, title, {1600.f, 210.f}, kGold);
    Label("tagline", canvas.transform(), "Camera heads hold the line. Porcelain is coming.", 44,
          kTop, {0.f, -600.f}, {1600.f, 70.f}, kPorcelain, false);
    Loading& loading = LoadingScreen();
    Splash& splash = canvas.gameObject().AddComponent<Splash>();
    splash._loading = loading;
}

}  // namespace content
