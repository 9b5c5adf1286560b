/*
 * Builds a complete sample screen in code on the canvas it is given. Two helpers do the repeated
 * work: each makes a named child rect, places it by anchor, offset and size, and adds an image or
 * a text, whose reference Build uses to set the details. The panel's rows are children of the
 * panel and move with it, while the coin box, lock and heart hang from the canvas itself and keep
 * to its corners. Build returns plain pointers to a few of these components; they do not own them,
 * so they are good only while the canvas's objects live.
 */
#include "app/UiShowcase.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace app {

using namespace engine;

namespace {

// Taken from the public constants in the header, so a pixel test can compare against the very
// colours drawn here.
constexpr Vec4 kPanel = UiShowcase::kPanelColor;
constexpr Vec4 kBarBack = UiShowcase::kBarBackColor;
constexpr Vec4 kBarFill = UiShowcase::kBarFillColor;

// The anchor is a fraction of the parent with y pointing up: {0.5, 1} is the middle of its top
// edge, so offsets that go down from there are negative.
Image& AddImage(Transform* parent, const char* name, Vec2 anchor, Vec2 pos, Vec2 size, Vec4 color,
                Image::Shape shape = Image::Shape::RoundedRect) {
    auto& rt = RectTransform::Create(name, parent);
    rt.Place(anchor, pos, size);
    auto& img = rt.gameObject().AddComponent<Image>(color, shape);
    return img;
}

Text& AddText(Transform* parent, const char* name, Vec2 anchor, Vec2 pos, Vec2 size, std::string s,
              int fontSize) {
    auto& rt = RectTransform::Create(name, parent);
    rt.Place(anchor, pos, size);
    return rt.gameObject().AddComponent<Text>(std::move(s), fontSize);
}

}  // namespace

UiShowcase UiShowcase::Build(Canvas& canvas, bool backdrop) {
    UiShowcase s{};
    Transform* root = &canvas.transform();
    if (backdrop) {  // a gradient standing in for the 3D frame
        auto& back = RectTransform::Create("backdrop", root);
        // Stretched rather than sized, so it covers the canvas whatever its dimensions. It is
        // created before the panel to lie behind it.
        back.Stretch();
        auto& bg = back.gameObject().AddComponent<Image>(Vec4{0.36f, 0.62f, 0.92f, 1.f});
        bg.gradient = true;
        bg.gradientColor = {0.18f, 0.42f, 0.30f, 1.f};
    }

    Image& panel = AddImage(root, "panel", {0.5f, 0.5f}, {0, 0}, {1100, 760}, kPanel);
    panel.cornerRadius = 40.f;
    auto& shadow = panel.gameObject().AddComponent<Shadow>();
    shadow.effectDistance = {0.f, -14.f};
    shadow.softness = 40.f;
    shadow.effectColor = {0.f, 0.f, 0.f, 0.45f};
    Transform* p = &panel.transform();

    Image& header =
        AddImage(p, "header", {0.5f, 1.f}, {0, 0}, {1100, 130}, Vec4{0.98f, 0.70f, 0.18f, 1.f});
    header.cornerRadius = 40.f;
    header.gradient = true;
    header.gradientColor = {0.93f, 0.45f, 0.12f, 1.f};
    // The pivot matches the anchor, so at offset 0 the header's top edge lies exactly on the
    // panel's top edge.
    header.rectTransform().pivot = {0.5f, 1.f};
    s.title = &AddText(&header.transform(), "title", {0.5f, 0.5f}, {0, 0}, {900, 110},
                       "LEVEL COMPLETE", 64);
    s.title->bold = true;
    auto& outline = s.title->gameObject().AddComponent<Outline>();
    outline.effectColor = {0.45f, 0.18f, 0.02f, 1.f};
    outline.effectDistance = {3.f, 3.f};

    for (int i = 0; i < 3; ++i) {
        // x comes out as -160, 0 and 160, which leaves gaps of 40 between stars 120 wide. The
        // comparison is 1 only for the middle star, raising it from -190 to -176.
        Image& star =
            AddImage(p, "star", {0.5f, 1.f}, {-160.f + 160.f * i, -190.f + (i == 1) * 14.f},
                     {120, 120}, Vec4{1.f, 0.83f, 0.2f, 1.f}, Image::Shape::Star);
        auto& so = star.gameObject().AddComponent<Outline>();
        so.effectColor = {0.6f, 0.33f, 0.05f, 1.f};
        so.effectDistance = {4.f, 4.f};
    }

    s.body = &AddText(p, "body", {0.5f, 1.f}, {0, -330}, {900, 64},
                      "Run to Survive from the toilets!", 40);
    s.body->color = {0.93f, 0.95f, 1.f, 1.f};
    s.body->gameObject().AddComponent<Shadow>().effectDistance = {2.f, -3.f};

    // Objective bar with its label.
    Image& barBack = AddImage(p, "barBack", {0.5f, 1.f}, {-60, -410}, {760, 56}, kBarBack);
    barBack.cornerRadius = 28.f;
    // 12 smaller than its back in both directions, so a rim of 6 shows all round. Each radius is
    // half its own height (28 of 56, 22 of 44), which makes the ends fully round.
    s.bar = &AddImage(&barBack.transform(), "bar", {0.5f, 0.5f}, {0, 0}, {748, 44}, kBarFill);
    s.bar->cornerRadius = 22.f;
    s.bar->fillMethod = Image::FillMethod::Horizontal;
    s.bar->fillAmount = 2.f / 3.f;
    Text& barText =
        AddText(&barBack.transform(), "barText", {0.5f, 0.5f}, {0, 0}, {700, 50}, "6 / 3", 32);
    barText.bold = true;

    // Countdown ring beside the bar.
    Image& ringBack = AddImage(p, "ringBack", {0.5f, 1.f}, {420, -410}, {120, 120},
                               Vec4{1.f, 1.f, 1.f, 0.15f}, Image::Shape::Ring);
    ringBack.thickness = 16.f;
    // Same size and thickness as the faint ring behind it, so the two coincide and the back shows
    // only where this one is not filled. At 0.7 the fill covers 252 of 360 degrees.
    s.ring = &AddImage(&ringBack.transform(), "ring", {0.5f, 0.5f}, {0, 0}, {120, 120},
                       Vec4{1.f, 0.35f, 0.3f, 1.f}, Image::Shape::Ring);
    s.ring->thickness = 16.f;
    s.ring->fillMethod = Image::FillMethod::Radial360;
    s.ring->fillAmount = 0.7f;
    AddText(&ringBack.transform(), "secs", {0.5f, 0.5f}, {0, 0}, {100, 60}, "2", 44).bold = true;

    // Volume slider: track, fill, knob.
    Image& track = AddImage(p, "slider", {0.5f, 1.f}, {60, -505}, {640, 24}, kBarBack);
    track.cornerRadius = 12.f;
    Image& fill = AddImage(&track.transform(), "fill", {0.f, 0.5f}, {0, 0}, {0, 24},
                           Vec4{0.35f, 0.7f, 1.f, 1.f});
    fill.cornerRadius = 12.f;
    // Both anchors sit on the track's left edge and span its full height. With a zero sizeDelta
    // the anchors alone give the size, so the fill starts with no width and the size passed above
    // no longer matters.
    fill.rectTransform().anchorMin = {0.f, 0.f};
    fill.rectTransform().anchorMax = {0.f, 1.f};
    fill.rectTransform().sizeDelta = {0.f, 0.f};
    Image& knob = AddImage(&track.transform(), "knob", {0.f, 0.5f}, {0, 0}, {64, 64}, Vec4{1.f},
                           Image::Shape::Circle);
    // Centred, so that the middle of the knob and not its edge marks the value.
    knob.rectTransform().pivot = {0.5f, 0.5f};
    knob.gameObject().AddComponent<Shadow>().softness = 8.f;
    s.slider = &track.gameObject().AddComponent<Slider>();
    s.slider->fillRect = &fill.rectTransform();
    s.slider->handleRect = &knob.rectTransform();
    // Set after both rects are assigned, so the slider already has its fill and knob when the
    // value arrives.
    s.slider->SetValue(0.6f);
    // The track is centred at 60 and 640 wide, so it starts at -260. This icon ends at -308, which
    // keeps it clear of the knob even at the far left, where the knob reaches out to -292.
    AddImage(p, "speaker", {0.5f, 1.f}, {-340, -505}, {64, 64}, Vec4{0.85f, 0.9f, 1.f, 1.f},
             Image::Shape::Gear);

    // Buttons: home, the big next button, restart; a coin counter; a locked level.
    Image& next =
        AddImage(p, "next", {0.5f, 0.f}, {0, 60}, {380, 110}, Vec4{0.35f, 0.85f, 0.35f, 1.f});
    next.cornerRadius = 55.f;
    next.gradient = true;
    next.gradientColor = {0.12f, 0.6f, 0.25f, 1.f};
    // Bottom pivot on a bottom anchor: the offset of 60 is the gap between the button's lower edge
    // and the panel's.
    next.rectTransform().pivot = {0.5f, 0.f};
    next.gameObject().AddComponent<Shadow>().softness = 10.f;
    // The only button handed back to the caller; the two round ones below get a Button too but no
    // handle.
    s.button = &next.gameObject().AddComponent<Button>();
    Text& label =
        AddText(&next.transform(), "label", {0.5f, 0.5f}, {-20, 0}, {300, 100}, "NEXT", 52);
    label.bold = true;
    label.gameObject().AddComponent<Shadow>().effectDistance = {0.f, -3.f};
    AddImage(&next.transform(), "arrow", {1.f, 0.5f}, {-70, 0}, {56, 56}, Vec4{1.f},
             Image::Shape::Arrow);
    // The first pass makes home at x -300, the second restart at 300. Each is 55 in radius and the
    // wide button reaches 190 to either side, so 55 stays free between them.
    for (int i = 0; i < 2; ++i) {
        Image& round = AddImage(p, i ? "restart" : "home", {0.5f, 0.f}, {i ? 300.f : -300.f, 60.f},
                                {110, 110}, Vec4{0.27f, 0.55f, 0.95f, 1.f}, Image::Shape::Circle);
        round.rectTransform().pivot = {0.5f, 0.f};
        round.gameObject().AddComponent<Shadow>().softness = 10.f;
        round.gameObject().AddComponent<Button>();
        AddImage(&round.transform(), "icon", {0.5f, 0.5f}, {0, 0}, {64, 64}, Vec4{1.f},
                 i ? Image::Shape::Restart : Image::Shape::Home);
    }
    Image& coinBox =
        AddImage(root, "coins", {1.f, 1.f}, {-40, -40}, {300, 90}, Vec4{0.f, 0.f, 0.f, 0.45f});
    coinBox.cornerRadius = 45.f;
    coinBox.rectTransform().pivot = {1.f, 1.f};
    AddImage(&coinBox.transform(), "coin", {0.f, 0.5f}, {48, 0}, {70, 70},
             Vec4{1.f, 0.78f, 0.2f, 1.f}, Image::Shape::Coin);
    Text& coinCount =
        AddText(&coinBox.transform(), "count", {0.f, 0.5f}, {112, 0}, {180, 80}, "1,250", 44);
    coinCount.bold = true;
    // Left aligned so that the number keeps its start beside the coin when its length changes.
    coinCount.alignment = TextAnchor::MiddleLeft;
    Image& lockBox =
        AddImage(root, "locked", {0.f, 1.f}, {40, -40}, {110, 110}, Vec4{0.3f, 0.3f, 0.36f, 1.f});
    lockBox.rectTransform().pivot = {0.f, 1.f};
    AddImage(&lockBox.transform(), "lock", {0.5f, 0.5f}, {0, 0}, {70, 70},
             Vec4{0.9f, 0.9f, 0.95f, 1.f}, Image::Shape::Lock);
    // The lock box runs from 40 to 150, so starting at 170 leaves a gap of 20.
    Image& heart = AddImage(root, "heart", {0.f, 1.f}, {170, -40}, {110, 110},
                            Vec4{0.95f, 0.25f, 0.35f, 1.f}, Image::Shape::Heart);
    heart.rectTransform().pivot = {0.f, 1.f};
    return s;
}

}  // namespace app
