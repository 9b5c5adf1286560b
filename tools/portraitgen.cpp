// portraitgen: renders the character-choice portraits from the fighters' own 3D models.
//
//   portraitgen OUT_DIR
//
// Each character is built as the battle builds it, posed at rest and framed from the chest up
// against a plain dusk backdrop, then written as OUT_DIR/<Name>.png (256 x 256). Needs an
// off-screen GL context (SDL's offscreen driver through EGL); the PNGs are committed, so the
// game never renders them itself.

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "content/FighterLook.h"
#include "content/FighterTemplates.h"
#include "data/PlayerType.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: portraitgen OUT_DIR\n");
        return 2;
    }
    const std::filesystem::path out = argv[1];
    std::filesystem::create_directories(out);
    for (int t = 0; t < static_cast<int>(PlayerType::random); ++t) {
        const auto type = static_cast<PlayerType>(t);
        engine::Runtime rt(std::make_unique<engine::ManualClock>());
        engine::Window::Options o;
        o.mode = engine::Window::Mode::Offscreen;
        o.width = o.height = 256;
        auto& window = rt.AddSystem(std::make_unique<engine::Window>(o));
        if (!window.hasGl()) {
            std::fprintf(stderr, "portraitgen: no off-screen GL context\n");
            return 1;
        }
        auto& renderer = rt.AddSystem(std::make_unique<engine::Renderer>(window));
        const std::string name(PlayerTypeName(type));
        rt.RegisterScene(0, [type] {
            engine::SkyMaterial sky;
            sky.zenithColor = {0.10f, 0.13f, 0.26f};
            sky.horizonColor = {0.22f, 0.30f, 0.52f};
            sky.groundColor = {0.10f, 0.12f, 0.22f};
            engine::RenderSettings::SetSky(sky);
            engine::RenderSettings::fog = false;
            engine::GameObject& sun = engine::GameObject::Create("Sun");
            sun.transform().LookAt(-engine::Vec3(0.45f, 0.75f, -0.6f));  // from in front
            engine::RenderSettings::ambientIntensity = 0.9f;
            sun.AddComponent<engine::Light>().intensity = 1.25f;

            engine::GameObject& model = engine::GameObject::Create("Model");
            // Three quarters toward the camera, as on a trading card.
            model.transform().SetRotation(engine::QuatYaw(200.f));
            auto& animator = model.AddComponent<engine::Animator>(FighterTemplates::Animation());
            FighterLook::Build(model, type, animator);

            const bool tall = type == PlayerType::CamTitan;
            engine::GameObject& cam = engine::GameObject::Create("Main Camera");
            cam.tag = "MainCamera";
            const engine::Vec3 look(0.f, tall ? 1.45f : 1.3f, 0.f);
            cam.transform().SetPosition(look + engine::Vec3(0.f, 0.25f, -2.6f));
            cam.transform().LookAt(look);
            cam.AddComponent<engine::Camera>().fieldOfView = 36.f;
        });
        rt.LoadSceneNow(0);
        for (int f = 0; f < 3; ++f) {
            rt.StepFrame(1.f / 60.f);
            window.Present();
        }
        const std::string path = (out / (name + ".png")).string();
        if (!renderer.Screenshot(path)) {
            std::fprintf(stderr, "portraitgen: could not write %s\n", path.c_str());
            return 1;
        }
        std::printf("%s\n", path.c_str());
    }
    return 0;
}
