#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/ShowcaseScene.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/OverlayPass.h"
#include "tests/engine/render/RenderFixture.h"

using namespace engine;
using namespace app;

namespace {

std::string OutDir() {
    // Set ZA_SCREENSHOT_DIR to keep the pictures; otherwise they go to the temp folder.
    if (const char* d = std::getenv("ZA_SCREENSHOT_DIR")) return d;
    return std::filesystem::temp_directory_path().string();
}

// Width and height from a PNG's header, or {0, 0} if the file is not a PNG.
std::pair<int, int> PngSize(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    unsigned char h[24] = {};
    f.read(reinterpret_cast<char*>(h), sizeof h);
    const unsigned char sig[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    if (!f || !std::equal(sig, sig + 8, h)) return {0, 0};
    auto be = [&](int at) {
        return (h[at] << 24) | (h[at + 1] << 16) | (h[at + 2] << 8) | h[at + 3];
    };
    return {be(16), be(20)};
}

float Luma(Vec3 c) {
    return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
}

}  // namespace

using ShowcaseRender = RenderFixture;

// The showcase as a player would see it, at the game's window size: blue sky across the top,
// the lit ground in the lower part, figures in between; the screenshot on disk is that frame.
TEST_F(ShowcaseRender, SkyAboveGroundBelowAndScreenshotMatches) {
    REQUIRE_GL();
    constexpr int w = 1280, h = 720;
    Make(Window::Mode::Offscreen, w, h);
    RegisterShowcaseScene(*runtime, 1);
    runtime->LoadSceneNow(1);
    runtime->StepFrames(12, 0.1f);  // past the rig's blend

    const Pixels px = Frame();
    ASSERT_EQ(px.width, w);
    ASSERT_EQ(px.height, h);
    const Vec3 top = px.MeanRows(0, 20);
    EXPECT_GT(top.b, top.r + 0.15f) << "sky at the top should be blue";
    EXPECT_GT(top.b, top.g);
    EXPECT_GT(top.b, 0.6f);
    const Vec3 bottom = px.MeanRows(h - 30, h);
    EXPECT_GT(bottom.r + bottom.g, 2.f * bottom.b) << "ground at the bottom, not sky";
    EXPECT_GT(Luma(bottom), 0.25f) << "the ground is lit, not black";

    // Something stands in the middle band: it is not a smooth gradient there.
    int edges = 0;
    for (int x = 1; x < w; ++x)
        if (glm::length(px.At(x, h / 2) - px.At(x - 1, h / 2)) > 0.12f) ++edges;
    EXPECT_GE(edges, 4);

    const std::string path = OutDir() + "/render_showcase.png";
    ASSERT_TRUE(renderer->Screenshot(path));
    EXPECT_EQ(PngSize(path), std::make_pair(w, h));
}

// Changing the sky material changes the picture from the next frame: an evening sky turns the
// top of the frame from blue to warm.
TEST_F(ShowcaseRender, NewSkyMaterialTakesEffectNextFrame) {
    REQUIRE_GL();
    constexpr int w = 1280, h = 720;
    Make(Window::Mode::Offscreen, w, h);
    RegisterShowcaseScene(*runtime, 1);
    runtime->LoadSceneNow(1);
    runtime->StepFrames(12, 0.1f);
    const Vec3 day = Frame().MeanRows(0, 20);

    SkyMaterial evening;
    evening.name = "Evening";
    evening.zenithColor = {0.30f, 0.28f, 0.55f};
    evening.horizonColor = {0.98f, 0.62f, 0.38f};
    evening.groundColor = {0.35f, 0.28f, 0.30f};
    evening.horizonSharpness = 1.6f;
    evening.sunDirection = glm::normalize(Vec3(-0.3f, 0.12f, 1.f));
    evening.sunColor = {1.f, 0.7f, 0.45f};
    evening.sunSize = 0.05f;
    RenderSettings::SetSky(evening);
    if (Light* sun = runtime->FindObjectOfType<Light>()) {
        sun->transform().SetRotation(glm::quatLookAtLH(-evening.sunDirection, kUp));
        sun->color = evening.sunColor;
    }
    runtime->StepFrame(0.1f);
    const Vec3 dusk = Frame().MeanRows(0, 20);
    EXPECT_GT(dusk.r - dusk.b, day.r - day.b + 0.1f);
    ASSERT_TRUE(renderer->Screenshot(OutDir() + "/render_showcase_evening.png"));
}

// Looking down at an empty world no pixel can show sky, so the sky is not drawn at all; the
// picture is still what the sky would have drawn there, its colour below the horizon (as the
// bottom of a level view shows it).
TEST_F(ShowcaseRender, SkyIsSkippedWhereNoneCanShowAndNothingChanges) {
    REQUIRE_GL();
    Camera& cam = MakeCamera({0.f, 10.f, 0.f}, {0.f, 2.f, 1.f});
    runtime->StepFrame(0.1f);
    EXPECT_EQ(renderer->stats().drawCalls, 1);  // the scene's picture stretched over the frame
    const Pixels down = Frame();
    const Vec3 mean = down.MeanRows(0, kHeight);
    EXPECT_LT(glm::length(down.At(0, 0) - mean), 0.01f);
    EXPECT_LT(glm::length(down.At(kWidth - 1, kHeight - 1) - mean), 0.01f);

    cam.transform().SetPosition({0.f, 1.f, 0.f});
    cam.transform().LookAt({0.f, 1.f, 10.f});
    runtime->StepFrame(0.1f);
    EXPECT_EQ(renderer->stats().drawCalls, 2);
    const Pixels level = Frame();
    EXPECT_GT(level.MeanRows(0, 10).b, mean.b + 0.1f);  // sky above
    EXPECT_LT(glm::length(level.MeanRows(kHeight - 10, kHeight) - mean), 0.03f);
}

// A 200-object arena of a few shapes draws in a few dozen calls, not one per object.
TEST_F(ShowcaseRender, TwoHundredObjectsBatchIntoFewDrawCalls) {
    const std::shared_ptr<const Mesh> meshes[] = {Mesh::Box(), Mesh::Sphere(), Mesh::Cylinder(),
                                                  Mesh::Capsule()};
    std::vector<std::shared_ptr<Material>> mats;
    for (int i = 0; i < 8; ++i)
        mats.push_back(Material::Create(Vec4(0.1f * i, 0.5f, 0.3f, 1.f)));
    for (int i = 0; i < 200; ++i) {
        GameObject& go = GameObject::Create("Thing");
        go.transform().SetPosition({float(i % 20) - 10.f, 0.5f, float(i / 20) * 2.f});
        go.AddComponent<MeshRenderer>(meshes[i % 4], mats[i % 8]);
    }
    MakeCamera({0.f, 10.f, -15.f}, {0.f, 0.f, 10.f});
    runtime->StepFrame(1.f / 60.f);
    EXPECT_EQ(renderer->stats().objects, 200);
    EXPECT_EQ(renderer->stats().batches, 4);
    if (hasGl()) {
        // Shadow pass + main pass per mesh, and the sky.
        EXPECT_LE(renderer->stats().drawCalls, 12);
    }
}

// See-through materials blend over what is behind them, in proportion to their alpha.
class TransparencyRender : public RenderFixture, public ::testing::WithParamInterface<float> {};

TEST_P(TransparencyRender, PaneShowsWallBehindIt) {
    REQUIRE_GL();
    RenderSettings::fog = false;
    const float alpha = GetParam();
    auto unlit = [](Vec4 colour) {
        auto m = Material::Create(Vec4(0.f, 0.f, 0.f, colour.a), Vec3(colour));
        m->shininess = 0.f;
        m->castShadows = false;
        return m;
    };
    GameObject& wall = GameObject::Create("Wall");
    wall.transform().SetPosition({0.f, 0.f, 6.f});
    wall.transform().SetLocalScale({40.f, 40.f, 0.5f});
    wall.AddComponent<MeshRenderer>(Mesh::Box(), unlit({0.f, 0.f, 1.f, 1.f}));
    GameObject& pane = GameObject::Create("Pane");
    pane.transform().SetPosition({0.f, 0.f, 3.f});
    pane.transform().SetLocalScale({40.f, 40.f, 0.1f});
    pane.AddComponent<MeshRenderer>(Mesh::Box(), unlit({1.f, 0.f, 0.f, alpha}));
    MakeCamera({0.f, 0.f, -2.f}, {0.f, 0.f, 5.f});
    runtime->StepFrame(1.f / 60.f);
    const Vec3 mid = Frame().At(kWidth / 2, kHeight / 2);
    EXPECT_NEAR(mid.r, alpha, 0.1f);
    EXPECT_NEAR(mid.b, 1.f - alpha, 0.1f);
}

INSTANTIATE_TEST_SUITE_P(Alphas, TransparencyRender, ::testing::Values(1.f, 0.5f, 0.2f));

// Every quality level renders the same scene; only sharpness differs.
class QualityRender : public RenderFixture, public ::testing::WithParamInterface<int> {};

TEST_P(QualityRender, EachLevelDrawsTheScene) {
    REQUIRE_GL();
    QualitySettings::SetQualityLevel(GetParam());
    RegisterShowcaseScene(*runtime, 1);
    runtime->LoadSceneNow(1);
    runtime->StepFrames(3, 1.f / 60.f);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    const Pixels px = Frame();
    ASSERT_EQ(px.width, kWidth);
    const Vec3 top = px.MeanRows(0, 10);
    EXPECT_GT(top.b, top.r + 0.15f);
    const Vec3 bottom = px.MeanRows(kHeight - 12, kHeight);
    EXPECT_GT(bottom.r + bottom.g, 2.f * bottom.b);
}

INSTANTIATE_TEST_SUITE_P(Levels, QualityRender, ::testing::Range(0, QualitySettings::kLevels));

// At Low and Medium each scene pixel shows as a whole block (3x3 and 2x2) from the frame's lower
// left corner, and a frame of odd size is still covered to its last row and column (the scene is
// rounded up, not stretched, so no block is wider than another).
TEST_F(ShowcaseRender, LowLevelsShowWholeBlocksOverAnOddSizedFrame) {
    REQUIRE_GL();
    for (const auto& [level, block] : {std::pair{0, 3}, std::pair{1, 2}}) {
        SCOPED_TRACE(QualitySettings::Name(level));
        QualitySettings::SetQualityLevel(level);
        constexpr int w = 481, h = 271;
        Make(Window::Mode::Offscreen, w, h);
        RegisterShowcaseScene(*runtime, 1);
        runtime->LoadSceneNow(1);
        runtime->StepFrames(3, 1.f / 60.f);
        const Pixels px = Frame();
        ASSERT_EQ(px.width, w);
        int differing = 0;
        for (int y = 0; y < h; ++y)  // rows top down; blocks count from the bottom row
            for (int x = 0; x < w; ++x) {
                const int up = h - 1 - y;
                const int cornerY = h - 1 - up / block * block;
                if (px.At(x, y) != px.At(x / block * block, cornerY)) ++differing;
            }
        EXPECT_EQ(differing, 0);
        const Vec3 lastColumn = px.At(w - 1, h / 2), lastRow = px.At(w / 2, 0);
        EXPECT_GT(lastColumn.r + lastColumn.g + lastColumn.b, 0.1f);
        EXPECT_GT(lastRow.r + lastRow.g + lastRow.b, 0.1f);
    }
}

// Overlay passes run after the 3D pass, at the window's full size, in the order added, and stop
// once removed.
class PaintCorner : public OverlayPass {
public:
    explicit PaintCorner(Vec3 colour, int size) : colour_(colour), size_(size) {}
    void Draw(int w, int h) override {
        ++calls;
        width = w;
        height = h;
        glEnable(GL_SCISSOR_TEST);
        glScissor(0, h - size_, size_, size_);  // the top-left corner
        glClearColor(colour_.r, colour_.g, colour_.b, 1.f);
        glClear(GL_COLOR_BUFFER_BIT);
        glDisable(GL_SCISSOR_TEST);
    }
    int calls = 0, width = 0, height = 0;

private:
    Vec3 colour_;
    int size_;
};

TEST_F(ShowcaseRender, OverlayPassesDrawOnTopInOrderAtFullSize) {
    REQUIRE_GL();
    QualitySettings::SetQualityLevel(0);  // the 3D pass runs at a reduced scale here
    MakeCamera({0.f, 2.f, -5.f}, {0.f, 1.f, 0.f});
    PaintCorner big({1.f, 0.f, 0.f}, 40), small({0.f, 1.f, 0.f}, 20);
    renderer->AddOverlayPass(&big);
    renderer->AddOverlayPass(&small);
    renderer->AddOverlayPass(&big);  // a second add is ignored
    runtime->StepFrame(1.f / 60.f);
    EXPECT_EQ(big.calls, 1);
    EXPECT_EQ(big.width, kWidth);
    EXPECT_EQ(big.height, kHeight);
    Pixels px = Frame();
    EXPECT_EQ(px.At(5, 5), Vec3(0.f, 1.f, 0.f)) << "the later pass is on top";
    EXPECT_EQ(px.At(30, 30), Vec3(1.f, 0.f, 0.f));

    renderer->RemoveOverlayPass(&small);
    runtime->StepFrame(1.f / 60.f);
    EXPECT_EQ(small.calls, 1);
    EXPECT_EQ(Frame().At(5, 5), Vec3(1.f, 0.f, 0.f));
    renderer->RemoveOverlayPass(&big);
}

// A pass that asks each frame what it is told, painting the top-left corner when drawn.
class HoldingPass : public OverlayPass {
public:
    Hold Prepare(int, int) override { return next; }
    void Draw(int, int h) override {
        ++draws;
        glEnable(GL_SCISSOR_TEST);
        glScissor(0, h - 20, 20, 20);
        glClearColor(colour.r, colour.g, colour.b, 1.f);
        glClear(GL_COLOR_BUFFER_BIT);
        glDisable(GL_SCISSOR_TEST);
    }
    Hold next = Hold::kNone;
    Vec3 colour{1.f, 0.f, 0.f};
    int draws = 0;
};

// A frame the overlays keep is shown again, nothing drawn, for as long as every pass asks it:
// the scene behind does not move meanwhile. A frame not kept is never shown again, and the
// statistics overlay, which changes every frame, holds nothing.
TEST_F(ShowcaseRender, AFrameTheOverlaysHoldIsShownAgainAsItWas) {
    REQUIRE_GL();
    using Hold = OverlayPass::Hold;
    MakeCamera({0.f, 2.f, -5.f}, {0.f, 1.f, 0.f});
    HoldingPass pass;
    renderer->AddOverlayPass(&pass);
    struct Step {
        const char* what;
        Hold asked;
        bool stats;
        bool drawn;  // else the kept frame is shown again
    };
    const Step steps[] = {
        {"asks to show again, nothing kept yet", Hold::kSame, false, true},
        {"kept", Hold::kKeep, false, true},
        {"shown again", Hold::kSame, false, false},
        {"and again", Hold::kSame, false, false},
        {"statistics shown", Hold::kSame, true, true},
        {"kept again", Hold::kKeep, false, true},
        {"drawn as usual", Hold::kNone, false, true},
        {"the frame before was not kept", Hold::kSame, false, true},
    };
    runtime->StepFrame(1.f / 60.f);
    Pixels last = Frame();
    float hue = 0.f;
    for (const Step& step : steps) {
        // Each frame would look different if drawn: the sky and the corner change.
        hue += 0.12f;
        SkyMaterial sky;
        sky.zenithColor = sky.horizonColor = sky.groundColor = {hue, 0.2f, 1.f - hue};
        RenderSettings::SetSky(sky);
        pass.colour = {hue, 1.f - hue, 0.5f};
        pass.next = step.asked;
        Renderer::SetStatsVisible(step.stats);
        const int before = pass.draws;
        runtime->StepFrame(1.f / 60.f);
        const Pixels px = Frame();
        EXPECT_EQ(pass.draws - before, step.drawn ? 1 : 0) << step.what;
        EXPECT_EQ(renderer->stats().held, !step.drawn) << step.what;
        if (step.drawn) {
            EXPECT_NE(px.At(10, 10), last.At(10, 10)) << step.what;
            EXPECT_NE(px.At(px.width / 2, px.height / 2), last.At(px.width / 2, px.height / 2))
                << step.what;
        } else {
            EXPECT_TRUE(px.rgba == last.rgba) << step.what << ": the kept frame, to the pixel";
        }
        last = px;
    }
    Renderer::SetStatsVisible(false);
    renderer->RemoveOverlayPass(&pass);
}

// The statistics overlay (F3) writes text in the top-left corner.
TEST_F(ShowcaseRender, StatsOverlayShowsText) {
    REQUIRE_GL();
    MakeCamera({0.f, 2.f, -5.f}, {0.f, 1.f, 0.f});
    auto count = [&] {
        const Pixels px = Frame();
        int ink = 0;
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < 150; ++x) {
                const Vec3 c = px.At(x, y);
                if (c.g > 0.8f && c.b < 0.8f) ++ink;  // the overlay's pale green letters
            }
        return ink;
    };
    runtime->StepFrame(1.f / 60.f);
    const int before = count();
    Renderer::SetStatsVisible(true);
    runtime->StepFrame(1.f / 60.f);
    Renderer::SetStatsVisible(false);
    EXPECT_GT(count(), before + 100);
}

// Without GL nothing is drawn and nothing crashes; a screenshot says why it has nothing.
TEST_F(ShowcaseRender, NullWindowRendersNothingAndScreenshotFails) {
    LogCapture log;
    Make(Window::Mode::Null);
    EXPECT_FALSE(window->hasGl());
    EXPECT_FALSE(renderer->hasGl());
    RegisterShowcaseScene(*runtime, 1);
    runtime->LoadSceneNow(1);
    runtime->StepFrames(5, 1.f / 60.f);
    EXPECT_GT(renderer->stats().objects, 50);  // still counted
    EXPECT_EQ(renderer->stats().drawCalls, 0);
    const std::string path = OutDir() + "/render_null.png";
    std::filesystem::remove(path);
    EXPECT_FALSE(renderer->Screenshot(path));
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no rendered frame"));
}

TEST_F(ShowcaseRender, ScreenshotToAnUnwritablePathFailsCleanly) {
    REQUIRE_GL();
    MakeCamera({0.f, 2.f, -5.f}, {0.f, 1.f, 0.f});
    runtime->StepFrame(1.f / 60.f);
    LogCapture log;
    EXPECT_FALSE(renderer->Screenshot("/nonexistent-dir/zorbul/shot.png"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "cannot write"));
}
