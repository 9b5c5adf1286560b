/*
 * Builds the widgets of the HUD and the menus out of a few engine UI components. Node places a
 * rect of fixed size and Fill stretches one over its parent; the other builders add images, text,
 * shadows and buttons to such rects. The buttons name their children "caption" and "icon", and
 * CaptionOf and IconOf find them again by those names. LoadingScreen puts the same pieces together
 * on a canvas of its own and links them to a Loading component.
 */
#include "content/HudStyle.h"

#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "frontend/menu/Loading.h"

using engine::Image;
using engine::RectTransform;
using engine::Vec2;
using engine::Vec4;

namespace content::hud {

// There is no default label, so a compiler that warns about unhandled enumerators can point out a
// newly added type. The random type leaves the switch and gets the neutral colour.
Vec4 CharacterColour(PlayerType type) {
    switch (type) {
        case PlayerType::CamSecurity:
            return {0.36f, 0.42f, 0.5f, 1.f};
        case PlayerType::CamMovie:
            return {0.84f, 0.26f, 0.24f, 1.f};
        case PlayerType::CamTV:
            return {0.22f, 0.52f, 0.95f, 1.f};
        case PlayerType::CamSpeaker:
            return {0.6f, 0.34f, 0.86f, 1.f};
        case PlayerType::CamTitan:
            return {0.95f, 0.68f, 0.16f, 1.f};
        case PlayerType::ZorbulSimple:
            return kPorcelain;
        case PlayerType::ZorbulSpider:
            return {0.55f, 0.86f, 0.42f, 1.f};
        case PlayerType::random:
            break;
    }
    return kQuiet;
}

// The anchor is a fraction of the parent, with {0.5, 1} the middle of its top edge, and the
// position is an offset from there with y pointing up.
RectTransform& Node(const std::string& name, engine::Transform& parent, Vec2 anchor, Vec2 position,
                    Vec2 size) {
    RectTransform& rt = RectTransform::Create(name, &parent);
    rt.Place(anchor, position, size);
    return rt;
}

RectTransform& Fill(const std::string& name, engine::Transform& parent, float inset) {
    RectTransform& rt = RectTransform::Create(name, &parent);
    rt.Stretch(inset);
    return rt;
}

// Dresses a rect that already exists instead of creating one. Call it once per rect, since each
// call adds another Image and, with an edge, another Outline.
Image& Panel(RectTransform& rt, Vec4 colour, float radius, bool edge) {
    Image& img = rt.gameObject().AddComponent<Image>(colour, Image::Shape::RoundedRect);
    img.cornerRadius = radius;
    if (edge) {
        auto& outline = rt.gameObject().AddComponent<engine::Outline>();
        outline.effectColor = kPanelEdge;
        outline.effectDistance = {4.f, 4.f};
    }
    return img;
}

engine::Text& Label(const std::string& name, engine::Transform& parent, const std::string& text,
                    int size, Vec2 anchor, Vec2 position, Vec2 box, Vec4 colour, bool bold) {
    RectTransform& rt = Node(name, parent, anchor, position, box);
    auto& label = rt.gameObject().AddComponent<engine::Text>(text, size);
    label.color = colour;
    label.bold = bold;
    label.bestFit = true;
    // Best fit may shrink the text to half the asked size to stay inside the box: a label of size
    // 80 goes down to 40 at the least.
    label.minFontSize = size / 2;
    auto& shadow = rt.gameObject().AddComponent<engine::Shadow>();
    shadow.effectColor = {0.f, 0.f, 0.f, 0.55f};
    shadow.effectDistance = {3.f, -3.f};
    return label;
}

engine::Button& TextButton(const std::string& name, engine::Transform& parent,
                           const std::string& caption, Vec4 colour, Vec2 anchor, Vec2 position,
                           Vec2 size, std::optional<Image::Shape> iconShape,
                           std::function<void()> onClick) {
    RectTransform& rt = Node(name, parent, anchor, position, size);
    Image& face = rt.gameObject().AddComponent<Image>(colour, Image::Shape::RoundedRect);
    // Half the height as radius turns the ends into full half circles.
    face.cornerRadius = size.y * 0.5f;
    face.gradient = true;
    // The gradient runs to the same colour at 78 percent brightness; alpha is kept, so a
    // see-through button stays evenly see-through.
    face.gradientColor = {colour.r * 0.78f, colour.g * 0.78f, colour.b * 0.78f, colour.a};
    auto& shadow = rt.gameObject().AddComponent<engine::Shadow>();
    shadow.effectColor = {0.f, 0.f, 0.f, 0.45f};
    shadow.effectDistance = {0.f, -8.f};
    shadow.softness = 10.f;
    auto& button = rt.gameObject().AddComponent<engine::Button>();
    // The icon sits at the left end; the caption is centred in the room to its right.
    const float iconSize = size.y * 0.5f;
    float captionLeft = size.y * 0.4f;
    if (iconShape) {
        RectTransform& icon =
            Node("icon", rt.transform(), {0.f, 0.5f}, {size.y * 0.32f, 0.f}, {iconSize, iconSize});
        auto& img = icon.gameObject().AddComponent<Image>(kWhite, *iconShape);
        // The icon ignores the pointer, so a press on it lands on the face, which shares its
        // object with the Button.
        img.raycastTarget = false;
        img.thickness = 10.f;
        captionLeft = size.y * 0.32f + iconSize + 14.f;
    }
    const float captionRight = size.y * 0.4f;
    // Worked for a 400 by 100 button with an icon: the left margin is 32 + 50 + 14 = 96 and the
    // right one 40, so the caption is 264 wide and its centre moves right by 28, filling 96 to
    // 360. Without an icon both margins are 40 and the shift is 0. With an icon, the width must
    // exceed 1.22 times the height plus 14, or no room is left for the caption.
    const float captionWidth = size.x - captionLeft - captionRight;
    engine::Text& text =
        Label("caption", rt.transform(), caption, static_cast<int>(size.y * 0.42f), {0.5f, 0.5f},
              {(captionLeft - captionRight) * 0.5f, 0.f}, {captionWidth, size.y * 0.8f});
    text.raycastTarget = false;
    // A caption stays on one line: one too long for its button is set smaller, never broken.
    text.wrap = false;
    text.bestFit = true;
    // Replaces the minimum that Label set. At a height of 100 the caption starts at 42 and may
    // shrink to 25, where Label alone would allow 21.
    text.minFontSize = static_cast<int>(size.y * 0.25f);
    // An empty function is not added, since calling one would throw. A caller can still add its
    // handler later through the returned button.
    if (onClick) button.onClick.Add(std::move(onClick));
    return button;
}

engine::Button& IconButton(const std::string& name, engine::Transform& parent, Image::Shape shape,
                           Vec4 colour, Vec2 anchor, Vec2 position, float diameter,
                           std::function<void()> onClick) {
    RectTransform& rt = Node(name, parent, anchor, position, {diameter, diameter});
    Image& face = rt.gameObject().AddComponent<Image>(colour, Image::Shape::Circle);
    auto& shadow = rt.gameObject().AddComponent<engine::Shadow>();
    shadow.effectColor = {0.f, 0.f, 0.f, 0.45f};
    shadow.effectDistance = {0.f, -6.f};
    shadow.softness = 8.f;
    (void)face;
    auto& button = rt.gameObject().AddComponent<engine::Button>();
    // The icon is centred at half the diameter, which keeps its corners inside the round face.
    RectTransform& icon =
        Node("icon", rt.transform(), {0.5f, 0.5f}, {0.f, 0.f}, {diameter * 0.5f, diameter * 0.5f});
    auto& img = icon.gameObject().AddComponent<Image>(kWhite, shape);
    img.raycastTarget = false;
    img.thickness = 10.f;
    if (onClick) button.onClick.Add(std::move(onClick));
    return button;
}

namespace {

// Gives null both when no child has that name and when the child lacks the component, so callers
// need a single check. The names must match those the button builders use.
template <typename T>
T* PartOf(engine::Button& button, std::string_view name) {
    engine::Transform* part = button.transform().Find(name);
    return part ? part->gameObject().GetComponent<T>() : nullptr;
}

}  // namespace

// An IconButton has no child of this name, so the result for it is null.
engine::Text* CaptionOf(engine::Button& button) {
    return PartOf<engine::Text>(button, "caption");
}

Image* IconOf(engine::Button& button) {
    return PartOf<Image>(button, "icon");
}

Loading& LoadingScreen() {
    engine::GameObject& holder = engine::GameObject::Create("loading screen");
    auto& loading = holder.AddComponent<Loading>();
    RectTransform& canvasRt = RectTransform::Create("loading canvas", &holder.transform());
    auto& canvasComponent = canvasRt.gameObject().AddComponent<engine::Canvas>();
    // Must stay above the sorting order of every other canvas, or that canvas would draw over the
    // loading screen.
    canvasComponent.sortingOrder = 100;
    canvasComponent.expand = true;  // any window shape shows the whole layout
    RectTransform& panel = Fill("loading panel", canvasRt.transform());
    panel.gameObject().AddComponent<Image>(kNight);
    Label("title", panel.transform(), "LOADING", 80, kCenter, {0.f, 80.f}, {800.f, 110.f}, kGold);
    RectTransform& bar = Node("bar", panel.transform(), kCenter, {0.f, -40.f}, {900.f, 44.f});
    // The radius is half the bar's height of 44. The fill below is inset by 5 on each side, which
    // leaves 34, and its radius of 17 is half of that, so both have matching round ends.
    bar.gameObject().AddComponent<Image>(kPanel, Image::Shape::RoundedRect).cornerRadius = 22.f;
    Image& fill = Fill("fill", bar.transform(), 5.f)
                      .gameObject()
                      .AddComponent<Image>(kLens, Image::Shape::RoundedRect);
    fill.cornerRadius = 17.f;
    fill.fillMethod = Image::FillMethod::Horizontal;
    // Starts empty, in step with the "0%" of the label below.
    fill.fillAmount = 0.f;
    // These links are how Loading reaches the bar, the text and the panel; they are set here
    // because the component sits on the holder and not on the panel.
    loading.sliderBar = fill;
    loading.loadingText = Label("percent", panel.transform(), "0%", 40, kCenter, {0.f, -110.f},
                                {300.f, 60.f}, kPorcelain);
    loading.loadingPanel = panel.gameObject();
    // Only the panel is switched off. The holder with the Loading component stays active, so it
    // can still run and bring the panel up when a load starts.
    panel.gameObject().SetActive(false);
    // Scenes build within a few frames: a short pause lets the bar be seen to fill before the
    // next scene takes over.
    loading.waitTime = 0.05f;
    return loading;
}

}  // namespace content::hud
