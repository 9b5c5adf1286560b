#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <memory>

#include "content/Arenas.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"

namespace {

// One dressed arena as a battle shows it, seen from the overview camera over its floor (the
// widest view the battle has), lit by the clear-day sun.
struct ArenaSetup {
    engine::Runtime runtime{std::make_unique<engine::ManualClock>()};
    engine::Renderer* renderer = nullptr;
    explicit ArenaSetup(int environment) {
        engine::Log::SetConsoleEnabled(false);
        engine::Window::Options o;
        o.mode = engine::Window::Mode::Offscreen;
        auto& window = runtime.AddSystem(std::make_unique<engine::Window>(o));
        renderer = &runtime.AddSystem(std::make_unique<engine::Renderer>(window));
        runtime.RegisterScene(0, [environment] {
            content::BuildArena(environment, nullptr).SetActive(true);
            const engine::SkyMaterial sky = content::SkyFor(0);
            engine::RenderSettings::SetSky(sky);
            engine::GameObject& sun = engine::GameObject::Create("Sun");
            sun.transform().LookAt(-sky.sunDirection);
            sun.AddComponent<engine::Light>();
            engine::GameObject& cam = engine::GameObject::Create("Main Camera");
            cam.tag = "MainCamera";
            cam.transform().SetPosition({0.f, 21.f, -31.f});
            cam.transform().LookAt({0.f, 0.f, 2.f});
            cam.AddComponent<engine::Camera>().fieldOfView = 55.f;
        });
        runtime.LoadSceneNow(0);
        runtime.StepFrames(3, 1.f / 60.f);
    }
};

// CPU time to submit one frame of a dressed arena off-screen (1280x720, quality High). On
// llvmpipe most of it is the software GPU's vertex work on this thread.
void BM_ArenaSubmit(benchmark::State& state) {
    engine::QualitySettings::SetQualityLevel(2);
    ArenaSetup s(static_cast<int>(state.range(0)));
    if (!s.renderer->hasGl()) {
        state.SkipWithError("no GL context (off-screen EGL unavailable)");
        return;
    }
    for (auto _ : state) {
        s.renderer->Render();
        state.PauseTiming();
        glFinish();
        state.ResumeTiming();
    }
    state.SetLabel(content::ArenaLayoutFor(static_cast<int>(state.range(0))).name);
    state.counters["batches"] = s.renderer->stats().batches;
    state.counters["objects"] = s.renderer->stats().objects;
    state.counters["triangles"] = s.renderer->stats().triangles;
}
BENCHMARK(BM_ArenaSubmit)->DenseRange(0, content::kArenaCount - 1)->Unit(benchmark::kMicrosecond);

// The renderer's own walk over a dressed arena's renderers.
void BM_ArenaCollect(benchmark::State& state) {
    ArenaSetup s(static_cast<int>(state.range(0)));
    for (auto _ : state)
        s.renderer->Collect(1280, 720);
    state.SetLabel(content::ArenaLayoutFor(static_cast<int>(state.range(0))).name);
    state.counters["batches"] = s.renderer->stats().batches;
}
BENCHMARK(BM_ArenaCollect)->DenseRange(0, content::kArenaCount - 1)->Unit(benchmark::kMicrosecond);

}  // namespace
