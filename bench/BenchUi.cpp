#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <string>

#include "bench/FrameTarget.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Window.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiCached.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiOverlay.h"
#include "engine/ui/UiSystem.h"

using namespace engine;

namespace {

// A battle HUD's worth of UI: N rounded buttons, each with a soft shadow, an icon and a label.
void BuildHud(int n) {
    auto& canvas = GameObject::Create("hud").AddComponent<Canvas>();
    for (int i = 0; i < n; ++i) {
        auto& rt = RectTransform::Create("button", &canvas.transform());
        rt.Place({0.f, 0.f}, {40.f + (i % 10) * 180.f, 40.f + (i / 10) * 120.f}, {160.f, 100.f});
        auto& img = rt.gameObject().AddComponent<Image>(Vec4{0.3f, 0.6f, 1.f, 1.f},
                                                        Image::Shape::RoundedRect);
        rt.gameObject().AddComponent<Shadow>().softness = 10.f;
        rt.gameObject().AddComponent<Button>();
        auto& icon = RectTransform::Create("icon", &rt.transform());
        icon.Place({0.f, 0.5f}, {10.f, 0.f}, {60.f, 60.f});
        icon.gameObject().AddComponent<Image>(Vec4{1.f}, Image::Shape::Star);
        auto& label = RectTransform::Create("label", &rt.transform());
        label.Place({1.f, 0.5f}, {-10.f, 0.f}, {80.f, 60.f});
        label.gameObject().AddComponent<Text>("Go " + std::to_string(i), 32);
        (void)img;
    }
}

// CPU cost of laying out and building one frame's UI geometry.
void BM_UiBuildDrawList(benchmark::State& state) {
    Runtime rt{std::make_unique<ManualClock>()};
    UiSystem::SetScreenSize({1920.f, 1080.f});
    BuildHud(static_cast<int>(state.range(0)));
    UiDrawList list;
    UiSystem::BuildDrawList(list);  // glyphs baked once, outside the timing
    for (auto _ : state) {
        UiSystem::BuildDrawList(list);
        benchmark::DoNotOptimize(list.vertices.data());
    }
    state.counters["vertices"] = double(list.vertices.size());
}
BENCHMARK(BM_UiBuildDrawList)->Arg(20)->Arg(80)->Unit(benchmark::kMicrosecond);

// One tap routed through the hit test of the same HUD.
void BM_UiTap(benchmark::State& state) {
    Runtime rt{std::make_unique<ManualClock>()};
    UiSystem::SetScreenSize({1920.f, 1080.f});
    BuildHud(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        UiSystem::PointerDown(0, {1000.f, 500.f});
        UiSystem::PointerUp(0, {1000.f, 500.f});
    }
}
BENCHMARK(BM_UiTap)->Arg(80)->Unit(benchmark::kMicrosecond);

// A menu panel over a battle as the fighter choice shows it: the whole screen dimmed, a large
// rounded panel with a soft shadow and an outline, a title, seven outlined cards with two labels
// each, and a button with an icon.
void BuildChoicePanel(bool cached) {
    auto& canvas = GameObject::Create("choice").AddComponent<Canvas>();
    if (cached) canvas.gameObject().AddComponent<UiCached>();
    const auto box = [](Transform* parent, Vec2 pos, Vec2 size, Vec4 color, Image::Shape shape) {
        auto& rt = RectTransform::Create("box", parent);
        rt.Place({0.f, 0.f}, pos, size);
        rt.gameObject().AddComponent<Image>(color, shape);
        return &rt.transform();
    };
    const auto label = [](Transform* parent, Vec2 pos, Vec2 size, const std::string& text, int px) {
        auto& rt = RectTransform::Create("label", parent);
        rt.Place({0.f, 0.f}, pos, size);
        rt.gameObject().AddComponent<Text>(text, px);
    };
    box(&canvas.transform(), {0.f, 0.f}, {1280.f, 720.f}, {0.f, 0.f, 0.f, 0.5f},
        Image::Shape::Rect);
    Transform* panel = box(&canvas.transform(), {105.f, 85.f}, {1070.f, 550.f},
                           {0.1f, 0.14f, 0.3f, 1.f}, Image::Shape::RoundedRect);
    panel->gameObject().AddComponent<Shadow>().softness = 24.f;
    panel->gameObject().AddComponent<Outline>();
    label(panel, {160.f, 30.f}, {750.f, 80.f}, "CHOOSE YOUR FIGHTER", 56);
    label(panel, {120.f, 100.f}, {830.f, 40.f}, "Take a random one for free, or watch an ad", 22);
    for (int i = 0; i < 7; ++i) {
        Transform* card = box(panel, {45.f + i * 140.f, 165.f}, {128.f, 204.f},
                              {0.2f, 0.25f, 0.4f, 1.f}, Image::Shape::RoundedRect);
        card->gameObject().AddComponent<Outline>();
        box(card, {10.f, 10.f}, {108.f, 100.f}, {0.3f, 0.35f, 0.5f, 1.f}, Image::Shape::Rect);
        label(card, {8.f, 120.f}, {112.f, 24.f}, "Fighter " + std::to_string(i), 18);
        label(card, {8.f, 145.f}, {112.f, 20.f}, "DEFENDS", 14);
    }
    Transform* button = box(panel, {335.f, 440.f}, {400.f, 80.f}, {0.2f, 0.75f, 0.35f, 1.f},
                            Image::Shape::RoundedRect);
    button->gameObject().AddComponent<Shadow>().softness = 10.f;
    box(button, {30.f, 20.f}, {40.f, 40.f}, {1.f, 1.f, 1.f, 1.f}, Image::Shape::Restart);
    label(button, {80.f, 15.f}, {300.f, 50.f}, "RANDOM FIGHTER", 32);
}

// The GPU's side of a full menu panel: the overlay's draw of the panel above into a 1280x720
// RGBA8 target on an off-screen GL context, glFinish inside the timing. Read it against
// BM_GlFloor: on a software rasteriser every shaded UI pixel costs like a scene pixel.
// range(0) 1 marks the panel UiCached, as the game's panels are: what a frame costs while the
// panel stands still (shown from its picture).
void BM_UiPanelDraw(benchmark::State& state) {
    Runtime rt{std::make_unique<ManualClock>()};
    Window::Options o;
    o.mode = Window::Mode::Offscreen;
    auto& window = rt.AddSystem(std::make_unique<Window>(o));
    if (!window.hasGl()) {
        state.SkipWithError("no GL context (off-screen EGL unavailable)");
        return;
    }
    BuildChoicePanel(state.range(0) != 0);
    const FrameTarget target;
    UiOverlay overlay;
    // Glyphs baked, programs linked and the picture painted outside the timing.
    for (int i = 0; i < 2; ++i)
        overlay.Draw(FrameTarget::kWidth, FrameTarget::kHeight);
    glFinish();
    for (auto _ : state) {
        overlay.Draw(FrameTarget::kWidth, FrameTarget::kHeight);
        glFinish();
    }
    state.counters["draws"] = overlay.drawCalls();
    state.counters["vertices"] = double(overlay.lastDrawList().vertices.size());
    state.counters["pictured"] = overlay.cachedDraws();
    overlay.ReleaseGl();
}
BENCHMARK(BM_UiPanelDraw)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
