/*
 * Gives render tests a fresh runtime with a window and renderer before each test and tears them
 * down afterwards. Make builds all three and can be called again inside a test to swap the
 * window's mode or size. The runtime holds the window and renderer, so the raw pointers to them
 * last only as long as that runtime. Frame copies the renderer's picture into a Pixels value that
 * the tests sample.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "tests/support/MissingSetup.h"

// A runtime with an off-screen window and a renderer. Tests that need real pixels call
// REQUIRE_GL() and skip where the machine has no EGL/GL (fail under CI).
class RenderFixture : public ::testing::Test {
protected:
    static constexpr int kWidth = 480;
    static constexpr int kHeight = 270;

    void SetUp() override { Make(engine::Window::Mode::Offscreen); }
    void TearDown() override {
        // The settings are shared statics that outlive the runtime, so they are put back here or
        // one test's changes would reach the next.
        runtime.reset();
        engine::RenderSettings::Reset();
        engine::QualitySettings::SetQualityLevel(2);
    }

    void Make(engine::Window::Mode mode, int width = kWidth, int height = kHeight) {
        // The old runtime is destroyed before its successor is built, so two never exist at once.
        runtime.reset();
        runtime = std::make_unique<engine::Runtime>(std::make_unique<engine::ManualClock>());
        engine::Window::Options o;
        o.mode = mode;
        o.width = width;
        o.height = height;
        window = &runtime->AddSystem(std::make_unique<engine::Window>(o));
        renderer = &runtime->AddSystem(std::make_unique<engine::Renderer>(*window));
        runtime->RegisterScene(0, [] {});
        runtime->LoadSceneNow(0);
    }

    bool hasGl() const { return renderer->hasGl(); }

    struct Pixels {
        std::vector<unsigned char> rgba;
        int width = 0, height = 0;
        engine::Vec3 At(int x, int y) const {
            // Four bytes per pixel, row by row: x = 3, y = 2 at width 480 starts at (960 + 3) * 4
            // = 3852.
            const unsigned char* c = &rgba[(size_t(y) * width + x) * 4];
            return engine::Vec3(c[0], c[1], c[2]) / 255.f;
        }
        // Mean colour of a block of rows, for checks that should not hang on one pixel.
        engine::Vec3 MeanRows(int y0, int y1) const {
            // Row y1 is excluded, and y1 must be above y0 or the division is by zero.
            engine::Vec3 sum(0.f);
            for (int y = y0; y < y1; ++y)
                for (int x = 0; x < width; ++x)
                    sum += At(x, y);
            return sum / float((y1 - y0) * width);
        }
    };
    Pixels Frame() {
        Pixels p;
        p.rgba = renderer->ReadPixels(p.width, p.height);
        return p;
    }

    // A camera at `pos` looking at `target`.
    engine::Camera& MakeCamera(engine::Vec3 pos, engine::Vec3 target) {
        engine::GameObject& go = engine::GameObject::Create("Main Camera");
        go.tag = "MainCamera";
        go.transform().SetPosition(pos);
        go.transform().LookAt(target);
        return go.AddComponent<engine::Camera>();
    }

    std::unique_ptr<engine::Runtime> runtime;
    engine::Window* window = nullptr;
    engine::Renderer* renderer = nullptr;
};

#define REQUIRE_GL()                                                                 \
    do {                                                                             \
        if (!hasGl()) SKIP_OR_FAIL_WITHOUT("no GL context (EGL off-screen failed)"); \
    } while (0)
