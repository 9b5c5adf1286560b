#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDrawList.h"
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

}  // namespace
