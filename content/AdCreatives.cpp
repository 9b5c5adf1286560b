/*
 * Registers a callback with the ad service's overlay that draws a promotion into whatever area it
 * is handed. The callback turns the creative's pick number into an entry of the promo table, then
 * builds either a banner strip or a full card from it. Both layouts tint their background from the
 * fighter's colour and share the portrait and pill helpers. Every image and text made here gives
 * up its raycast target, so the artwork itself takes no taps. The ad service must exist before the
 * install call, which otherwise does nothing.
 */
#include "content/AdCreatives.h"

#include <string>

#include "content/HudStyle.h"
#include "data/PlayerType.h"
#include "engine/ads/AdOverlay.h"
#include "engine/ads/AdService.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using engine::Image;
using engine::RectTransform;
using engine::Vec2;
using engine::Vec4;
using namespace content::hud;

namespace content {
namespace {

struct Promo {
    PlayerType type;
    const char* line;
};
// One card per fighter.
constexpr Promo kPromos[] = {
    {PlayerType::CamSecurity, "Sees every corner. Misses nothing."},
    {PlayerType::CamMovie, "Lights, camera, knockout!"},
    {PlayerType::CamTV, "Live from the arena, every night."},
    {PlayerType::CamSpeaker, "Turn the volume up to eleven."},
    {PlayerType::CamTitan, "The heaviest lens in the arena."},
    {PlayerType::ZorbulSimple, "Porcelain. Polished. Relentless."},
    {PlayerType::ZorbulSpider, "Eight legs. One flush. No mercy."},
};
// Counted from the table, so a new row joins the rotation without another edit; it is also the
// divisor when a pick is wrapped, so the table must keep at least one row.
constexpr int kPromoCount = static_cast<int>(sizeof kPromos / sizeof kPromos[0]);

// Scales only the colour channels and keeps alpha, so a darkened card stays as opaque as its
// source colour. A factor of 0.55 turns a channel of 0.8 into 0.44; nothing is clamped, so factors
// belong between 0 and 1.
Vec4 Darker(Vec4 c, float f) {
    return {c.r * f, c.g * f, c.b * f, c.a};
}

void NoTaps(engine::GameObject& go) {
    for (engine::Graphic* g : go.GetComponents<engine::Graphic>())
        g->raycastTarget = false;
}

// The fighter's face: a lens for the camera-headed side, a bowl seen from above for a Zorbul.
void Portrait(engine::Transform& parent, PlayerType type, Vec2 anchor, Vec2 position, float size) {
    RectTransform& head = Node("portrait", parent, anchor, position, {size, size});
    head.gameObject().AddComponent<Image>(CharacterColour(type), Image::Shape::Circle);
    NoTaps(head.gameObject());
    // Adds one centred layer whose diameter is a fraction of the head's, so the face keeps its
    // proportions at any size. The ring argument is a thickness in the same units as size, not a
    // fraction, and the solid circles pass 0.
    auto part = [&](const char* name, float scale, Vec4 colour, Image::Shape shape, float ring) {
        RectTransform& rt =
            Node(name, head.transform(), kCenter, {0.f, 0.f}, {size * scale, size * scale});
        Image& img = rt.gameObject().AddComponent<Image>(colour, shape);
        img.thickness = ring;
        img.raycastTarget = false;
    };
    if (IsCameraMan(type)) {
        part("lens", 0.6f, kNight, Image::Shape::Circle, 0.f);
        // At the full card's size of 440 this ring is 316.8 across and 26.4 thick, around a lens
        // of 264; at the banner's 70 it is 50.4 across and 4.2 thick.
        part("glint", 0.72f, kLens, Image::Shape::Ring, size * 0.06f);
        part("shine", 0.16f, kWhite, Image::Shape::Circle, 0.f);
    } else {
        part("seat", 0.76f, kQuiet, Image::Shape::Ring, size * 0.1f);
        part("water", 0.44f, Vec4{0.35f, 0.7f, 0.95f, 1.f}, Image::Shape::Circle, 0.f);
    }
}

void Pill(engine::Transform& parent, const std::string& caption, Vec2 anchor, Vec2 position,
          Vec2 size, int fontSize) {
    RectTransform& rt = Node("play pill", parent, anchor, position, size);
    Image& face = rt.gameObject().AddComponent<Image>(kGo, Image::Shape::RoundedRect);
    // Half the height rounds each end into a semicircle: 55 for the full card's 110-high pill, 31
    // for the banner's 62.
    face.cornerRadius = size.y * 0.5f;
    face.gradient = true;
    face.gradientColor = Darker(kGo, 0.78f);
    face.raycastTarget = false;
    Label("caption", rt.transform(), caption, fontSize, kCenter, {0.f, 0.f},
          {size.x - 20.f, size.y}, kWhite)
        .raycastTarget = false;
}

void FullCard(RectTransform& area, const Promo& promo, const engine::AdOverlay::Creative& c) {
    const Vec4 colour = CharacterColour(promo.type);
    Image& back =
        area.gameObject().AddComponent<Image>(Darker(colour, 0.55f), Image::Shape::RoundedRect);
    back.gradient = true;
    back.gradientColor = kNight;
    back.cornerRadius = 32.f;
    back.raycastTarget = false;
    Portrait(area.transform(), promo.type, {0.f, 0.5f}, {110.f, 20.f}, 440.f);
    const std::string name(PlayerTypeName(promo.type));
    Label("kicker", area.transform(), IsCameraMan(promo.type) ? "NEW DEFENDER" : "NEW ATTACKER", 40,
          {1.f, 0.5f}, {-60.f, 250.f}, {760.f, 60.f}, kGold)
        .raycastTarget = false;
    Label("name", area.transform(), name, 110, {1.f, 0.5f}, {-60.f, 150.f}, {760.f, 140.f}, kWhite)
        .raycastTarget = false;
    Label("line", area.transform(), promo.line, 44, {1.f, 0.5f}, {-60.f, 40.f}, {760.f, 70.f},
          kPorcelain, false)
        .raycastTarget = false;
    Label("game", area.transform(), "only in ZORBUL ARENA", 38, {1.f, 0.5f}, {-60.f, -40.f},
          {760.f, 60.f}, kLens)
        .raycastTarget = false;
    // Only the caption depends on the ad format; the rest of the card is the same for rewarded and
    // other full-screen ads.
    const bool rewarded = engine::AdOverlay::IsRewarded(c.format);
    Pill(area.transform(), rewarded ? "EARN A REWARD" : "PLAY NOW", {1.f, 0.5f}, {-160.f, -170.f},
         {560.f, 110.f}, 46);
}

void BannerCard(RectTransform& area, const Promo& promo) {
    const Vec4 colour = CharacterColour(promo.type);
    Image& back =
        area.gameObject().AddComponent<Image>(Darker(colour, 0.5f), Image::Shape::RoundedRect);
    back.gradient = true;
    back.gradientColor = kNight;
    back.cornerRadius = 16.f;
    back.raycastTarget = false;
    Portrait(area.transform(), promo.type, {0.f, 0.5f}, {50.f, 0.f}, 70.f);
    // The first operand must be a std::string, since the pieces after it are joined with its
    // operator+. The whole pitch goes on one line, as the strip has no room for the separate
    // labels of the full card.
    const std::string text =
        std::string(PlayerTypeName(promo.type)) + "  -  " + promo.line + "  Only in ZORBUL ARENA";
    engine::Text& label = Label("line", area.transform(), text, 36, {0.f, 0.5f}, {150.f, 0.f},
                                {1380.f, 60.f}, kWhite, false);
    label.alignment = engine::TextAnchor::MiddleLeft;
    label.raycastTarget = false;
    Pill(area.transform(), "PLAY", {1.f, 0.5f}, {-90.f, 0.f}, {150.f, 62.f}, 32);
}

}  // namespace

void InstallAdCreatives() {
    engine::AdService* service = engine::AdService::TryGet();
    if (!service) return;
    service->overlay().SetCreativeBuilder(
        [](RectTransform& area, const engine::AdOverlay::Creative& c) {
            // The double modulo keeps the index in range for negative picks too, because % in C++
            // takes the sign of the dividend. With seven promos, a pick of 9 gives 2, while -1
            // gives -1, then 6, the last row.
            const Promo& promo = kPromos[((c.pick % kPromoCount) + kPromoCount) % kPromoCount];
            if (c.banner)
                BannerCard(area, promo);
            else
                FullCard(area, promo, c);
        },
        kPromoCount);
}

}  // namespace content
