#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>

#include "battle/SceneryFade.h"
#include "content/Arenas.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace {

// One frame of the scenery fade over a whole dressed arena: the camera circles a fighter
// standing in the middle at the battle's arm (5 up, 8.5 back), so the sight lines sweep
// through the scenery and things fade in and out as they would in play.
void BM_SceneryFade(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    engine::Runtime runtime{std::make_unique<engine::ManualClock>()};
    const int environment = static_cast<int>(state.range(0));
    engine::GameObject* arena = nullptr;
    runtime.RegisterScene(0, [&] {
        arena = &content::BuildArena(environment, nullptr);
        arena->SetActive(true);
    });
    runtime.LoadSceneNow(0);
    SceneryFade fade;
    fade.Scenery = arena->transform();
    const engine::Vec3 feet(2.f, 0.f, 3.f);
    float turn = 0.f;
    for (auto _ : state) {
        turn += 0.02f;
        const engine::Vec3 eye =
            feet + engine::Vec3(8.5f * std::sin(turn), 5.f, -8.5f * std::cos(turn));
        fade.Update(eye, feet, 1.f / 60.f);
    }
    fade.Clear();
    state.SetLabel(std::string(content::ArenaLayoutFor(environment).name));
}
BENCHMARK(BM_SceneryFade)->DenseRange(0, content::kArenaCount - 1)->Unit(benchmark::kMicrosecond);

}  // namespace
