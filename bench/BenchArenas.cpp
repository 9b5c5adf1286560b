#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <memory>
#include <string>

#include "bench/FrameTarget.h"
#include "content/Arenas.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/ShaderProgram.h"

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

// One whole frame of a dressed arena off-screen at 1280x720, at quality level range(1), the
// GPU's work included (glFinish inside the timing, real time: llvmpipe shades on its own
// threads): the draw lists, the instance upload, the shadow map where the level has one, the
// scene at the level's render scale with its depth buffer, the sky, and the scene stretched
// over the 1280x720 RGBA8 frame target. No UI and no present (an off-screen frame is not
// shown; in a window both this and the floor would add the same swap). Read it against
// BM_GlFloor from the same run: the ratio is what the arena costs over the cheapest possible
// full-screen frame on this GL.
void BM_ArenaSubmit(benchmark::State& state) {
    engine::QualitySettings::SetQualityLevel(static_cast<int>(state.range(1)));
    ArenaSetup s(static_cast<int>(state.range(0)));
    if (!s.renderer->hasGl()) {
        state.SkipWithError("no GL context (off-screen EGL unavailable)");
        return;
    }
    for (auto _ : state) {
        s.renderer->Render();
        glFinish();
    }
    state.SetLabel(std::string(content::ArenaLayoutFor(static_cast<int>(state.range(0))).name) +
                   " " + engine::QualitySettings::Name(static_cast<int>(state.range(1))));
    state.counters["batches"] = s.renderer->stats().batches;
    state.counters["objects"] = s.renderer->stats().objects;
    state.counters["triangles"] = s.renderer->stats().triangles;
    engine::QualitySettings::SetQualityLevel(2);
}
BENCHMARK(BM_ArenaSubmit)
    ->ArgsProduct({benchmark::CreateDenseRange(0, content::kArenaCount - 1, 1),
                   benchmark::CreateDenseRange(0, engine::QualitySettings::kLevels - 1, 1)})
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();

// The yardstick: one full-screen quad with a constant-colour shader into a 1280x720 RGBA8
// texture, the same target the arena's frame ends in, on an off-screen window's GL context made
// as BM_ArenaSubmit's is, timed the same way (glFinish inside, real time). No depth buffer, no
// clear, no present.
void BM_GlFloor(benchmark::State& state) {
    engine::Runtime runtime{std::make_unique<engine::ManualClock>()};
    engine::Window::Options o;
    o.mode = engine::Window::Mode::Offscreen;
    auto& window = runtime.AddSystem(std::make_unique<engine::Window>(o));
    if (!window.hasGl()) {
        state.SkipWithError("no GL context (off-screen EGL unavailable)");
        return;
    }
    const char* vs = R"(#version 330 core
void main() {
    vec2 p = vec2(gl_VertexID & 1, (gl_VertexID >> 1) & 1) * 2.0 - 1.0;
    gl_Position = vec4(p, 0.0, 1.0);
})";
    const char* fs = R"(#version 330 core
uniform vec3 uColor;
out vec4 fragColor;
void main() { fragColor = vec4(uColor, 1.0); })";
    const GLuint program = engine::ShaderProgram::Link(vs, fs, "floor");
    const FrameTarget target;
    GLuint vao = 0;
    glGenVertexArrays(1, &vao);
    glUseProgram(program);
    const GLint colorLoc = glGetUniformLocation(program, "uColor");
    float shade = 0.f;
    for (auto _ : state) {
        shade = shade > 0.9f ? 0.f : shade + 0.1f;  // a new picture each frame
        glUniform3f(colorLoc, shade, 0.5f, 1.f - shade);
        glBindVertexArray(vao);
        glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
        glFinish();
    }
    glDeleteVertexArrays(1, &vao);
    glDeleteProgram(program);
}
BENCHMARK(BM_GlFloor)->Unit(benchmark::kMicrosecond)->UseRealTime();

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
