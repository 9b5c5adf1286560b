#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <memory>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/Renderer.h"

using namespace engine;

namespace {

// An arena's worth of objects: n mesh renderers over eight shapes and twelve materials (two of
// them see-through), a spark fountain, a camera and a light from the sky.
void BuildArena(int n) {
    const std::shared_ptr<const Mesh> meshes[] = {
        Mesh::Box(),  Mesh::Sphere(), Mesh::Cylinder(),   Mesh::Capsule(),
        Mesh::Cone(), Mesh::Torus(),  Mesh::Sphere(8, 5), Mesh::Cylinder(8)};
    std::vector<std::shared_ptr<Material>> mats;
    for (int i = 0; i < 12; ++i)
        mats.push_back(
            Material::Create(Vec4(0.2f + 0.06f * i, 0.6f, 0.8f - 0.05f * i, i >= 10 ? 0.5f : 1.f)));
    for (int i = 0; i < n; ++i) {
        GameObject& go = GameObject::Create("Part");
        go.transform().SetPosition({float(i % 20) * 1.5f - 15.f, 0.5f, float(i / 20) * 1.5f});
        go.transform().SetRotation(QuatYaw(float(i * 17)));
        go.AddComponent<MeshRenderer>(meshes[i % 8], mats[i % 12]);
    }
    GameObject& fx = GameObject::Create("Sparks");
    ParticleEffect::Settings s;
    s.looping = true;
    s.rate = 60.f;
    fx.AddComponent<ParticleEffect>(s);
    GameObject& cam = GameObject::Create("Main Camera");
    cam.tag = "MainCamera";
    cam.transform().SetPosition({0.f, 12.f, -14.f});
    cam.transform().LookAt({0.f, 0.f, 8.f});
    cam.AddComponent<Camera>();
}

struct Setup {
    Runtime runtime{std::make_unique<ManualClock>()};
    Window* window = nullptr;
    Renderer* renderer = nullptr;
    explicit Setup(int objects) {
        Window::Options o;
        o.mode = Window::Mode::Offscreen;
        window = &runtime.AddSystem(std::make_unique<Window>(o));
        renderer = &runtime.AddSystem(std::make_unique<Renderer>(*window));
        runtime.RegisterScene(0, [objects] { BuildArena(objects); });
        runtime.LoadSceneNow(0);
        runtime.StepFrames(3, 1.f / 60.f);  // uploads and targets made
    }
};

// CPU time to submit one frame of N objects to GL off-screen (1280x720, quality High): the
// draw lists, the instance upload and every GL call. The GPU's own work is waited for outside
// the timed part; on Mesa's llvmpipe the calling thread still runs vertex shading and binning,
// so most of this thread's time is the software GPU, not the renderer (BM_RenderCollect below
// is the renderer's own walk).
void BM_RenderSubmit(benchmark::State& state) {
    QualitySettings::SetQualityLevel(2);
    Setup s(static_cast<int>(state.range(0)));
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
    state.counters["draw_calls"] = s.renderer->stats().drawCalls;
    state.counters["batches"] = s.renderer->stats().batches;
    state.counters["objects"] = s.renderer->stats().objects;
}
BENCHMARK(BM_RenderSubmit)->Arg(200)->Unit(benchmark::kMicrosecond);

// The CPU side alone: walking the renderers and building the batched lists.
void BM_RenderCollect(benchmark::State& state) {
    Setup s(static_cast<int>(state.range(0)));
    for (auto _ : state)
        s.renderer->Collect(1280, 720);
    state.counters["batches"] = s.renderer->stats().batches;
}
BENCHMARK(BM_RenderCollect)->Arg(200)->Arg(2000)->Unit(benchmark::kMicrosecond);

}  // namespace
