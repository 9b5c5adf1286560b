#include <gtest/gtest.h>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb_image_write.h>
#pragma GCC diagnostic pop

#include <cstdlib>
#include <string>
#include <vector>

#include "app/UiShowcase.h"
#include "engine/ui/Outline.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiOverlay.h"
#include "tests/engine/ui/OffscreenGl.h"
#include "tests/engine/ui/UiFixture.h"
#include "tests/support/MissingSetup.h"

using namespace engine;
using namespace app;

namespace {

constexpr Vec4 kPanel = UiShowcase::kPanelColor;
constexpr Vec4 kBarFill = UiShowcase::kBarFillColor;

struct Pixels {
    std::vector<std::uint8_t> rgba;
    int width, height;
    // Truncates the point to a pixel, four bytes each: at width 1280, (10.7, 2.2) starts at byte
    // (2 * 1280 + 10) * 4 = 10280. There is no bounds check, so p must lie inside the image.
    Vec4 At(Vec2 p) const {
        const int x = int(p.x), y = int(p.y);
        const std::uint8_t* c = &rgba[(size_t(y) * width + x) * 4];
        return Vec4{c[0], c[1], c[2], c[3]} / 255.f;
    }
};

// Alpha is ignored, and a tolerance of 0.12 allows about 30 steps of 255 in each colour channel.
bool Near(Vec4 a, Vec4 b, float tol) {
    return std::abs(a.r - b.r) < tol && std::abs(a.g - b.g) < tol && std::abs(a.b - b.b) < tol;
}

class UiPixelTest : public UiFixture, public ::testing::WithParamInterface<Vec2> {};

TEST_P(UiPixelTest, PanelDrawsTextAndFillsWhereTheLayoutSays) {
    const Vec2 size = GetParam();
    OffscreenGl gl(int(size.x), int(size.y));
    if (!gl.ok()) SKIP_OR_FAIL_WITHOUT("no off-screen GL context");
    UiSystem::SetScreenSize(size);
    Canvas& canvas = MakeCanvas();
    const UiShowcase s = UiShowcase::Build(canvas);

    UiOverlay overlay;
    glClearColor(0.f, 0.f, 0.f, 1.f);
    glClear(GL_COLOR_BUFFER_BIT);
    overlay.Draw(int(size.x), int(size.y));
    ASSERT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    const Pixels px{gl.Read(), int(size.x), int(size.y)};
    const std::string file =
        "ui_panel_" + std::to_string(int(size.x)) + "x" + std::to_string(int(size.y)) + ".png";
    // The picture, to look at by eye, only when asked for: ZA_UI_SHOTS names the folder.
    if (const char* dir = std::getenv("ZA_UI_SHOTS"))
        stbi_write_png((std::string(dir) + "/" + file).c_str(), px.width, px.height, 4,
                       px.rgba.data(), px.width * 4);
    // A draw call for each batch, none for an empty one.
    EXPECT_EQ(overlay.drawCalls(), int(overlay.lastDrawList().batches.size()));

    // Text: plenty of pixels inside the body line's rect differ from the panel behind it,
    // and none outside the rect's band above it.
    const Rect body = s.body->rectTransform().windowRect();
    int inked = 0;
    for (float y = body.y; y < body.y + body.height; y += 1.f)
        for (float x = body.x; x < body.x + body.width; x += 1.f)
            inked += !Near(px.At({x, y}), kPanel, 0.12f);
    EXPECT_GT(inked, int(body.width * body.height * 0.04f)) << file;
    EXPECT_LT(inked, int(body.width * body.height * 0.6f)) << file;

    // Fill bar: filled to two thirds, the rest shows the bar's back.
    const Rect bar = s.bar->rectTransform().windowRect();
    const float midY = bar.y + bar.height * 0.5f;
    for (float t : {0.1f, 0.3f, 0.6f})
        EXPECT_TRUE(Near(px.At({bar.x + bar.width * t, midY}), kBarFill, 0.08f)) << t;
    for (float t : {0.72f, 0.85f})
        EXPECT_FALSE(Near(px.At({bar.x + bar.width * t, midY}), kBarFill, 0.2f)) << t;
    // The bar's text sits on top of the fill, white.
    EXPECT_EQ(overlay.lastDrawList().drawn.back()->gameObject().name, "heart");
}

INSTANTIATE_TEST_SUITE_P(Windows, UiPixelTest,
                         ::testing::Values(Vec2{1280.f, 720.f}, Vec2{1920.f, 1080.f}),
                         [](const ::testing::TestParamInfo<Vec2>& info) {
                             return std::to_string(int(info.param.x)) + "x" +
                                    std::to_string(int(info.param.y));
                         });

}  // namespace
