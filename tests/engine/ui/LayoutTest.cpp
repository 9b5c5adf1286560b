#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;

namespace {

struct WindowCase {
    Vec2 window;
    float scale;  // expected window pixels per reference pixel with match 0.5
};

class LayoutTest : public UiFixture, public ::testing::WithParamInterface<WindowCase> {};

void ExpectRect(const Rect& r, float x, float y, float w, float h) {
    EXPECT_NEAR(r.x, x, 0.01f);
    EXPECT_NEAR(r.y, y, 0.01f);
    EXPECT_NEAR(r.width, w, 0.01f);
    EXPECT_NEAR(r.height, h, 0.01f);
}

TEST_P(LayoutTest, AnchorsAndPivotsLandWhereTheyShould) {
    const auto [window, s] = GetParam();
    UiSystem::SetScreenSize(window);
    Canvas& canvas = MakeCanvas();
    ASSERT_NEAR(canvas.scaleFactor(), s, 1e-4f);
    const Vec2 cs = window / s;  // canvas size in reference pixels
    ExpectRect(canvas.rectTransform().windowRect(), 0, 0, window.x, window.y);

    // Bottom-left corner, pivot at its own bottom-left.
    auto& corner = RectTransform::Create("corner", T(canvas));
    corner.Place({0.f, 0.f}, {40.f, 40.f}, {300.f, 90.f});
    ExpectRect(corner.windowRect(), 40 * s, window.y - 130 * s, 300 * s, 90 * s);

    // Top-right, pivot top-right, pulled in by 30.
    auto& topRight = RectTransform::Create("topRight", T(canvas));
    topRight.Place({1.f, 1.f}, {-30.f, -30.f}, {200.f, 100.f});
    ExpectRect(topRight.windowRect(), (cs.x - 230) * s, 30 * s, 200 * s, 100 * s);

    // Centre anchor with a pivot off-centre: the pivot sits at the anchor.
    auto& offPivot = RectTransform::Create("offPivot", T(canvas));
    offPivot.Place({0.5f, 0.5f}, {0.f, 0.f}, {400.f, 200.f});
    offPivot.pivot = {0.25f, 1.f};
    ExpectRect(offPivot.canvasRect(), cs.x / 2 - 100, cs.y / 2 - 200, 400, 200);

    // Stretched with an inset, and a child anchored to its bottom centre.
    auto& panel = RectTransform::Create("panel", T(canvas));
    panel.Stretch(20.f);
    ExpectRect(panel.canvasRect(), 20, 20, cs.x - 40, cs.y - 40);
    auto& child = RectTransform::Create("child", T(panel));
    child.anchorMin = child.anchorMax = child.pivot = {0.5f, 0.f};
    child.anchoredPosition = {0.f, 10.f};
    child.sizeDelta = {100.f, 50.f};
    ExpectRect(child.canvasRect(), cs.x / 2 - 50, 30, 100, 50);

    // Horizontal stretch between anchors 0.25..0.75 with a fixed height.
    auto& band = RectTransform::Create("band", T(canvas));
    band.anchorMin = {0.25f, 0.5f};
    band.anchorMax = {0.75f, 0.5f};
    band.sizeDelta = {-20.f, 80.f};
    ExpectRect(band.canvasRect(), cs.x * 0.25f + 10, cs.y / 2 - 40, cs.x * 0.5f - 20, 80);
}

INSTANTIATE_TEST_SUITE_P(
    Windows, LayoutTest,
    ::testing::Values(WindowCase{{1920.f, 1080.f}, 1.f}, WindowCase{{1280.f, 720.f}, 2.f / 3.f},
                      // Wider than 16:9: width and height votes meet halfway (in log space).
                      WindowCase{{2560.f, 1080.f}, std::sqrt(2560.f / 1920.f)}),
    [](const ::testing::TestParamInfo<WindowCase>& info) {
        return std::to_string(int(info.param.window.x)) + "x" +
               std::to_string(int(info.param.window.y));
    });

TEST_F(UiFixture, MatchWidthOrHeightPicksTheAxis) {
    UiSystem::SetScreenSize({2560.f, 1080.f});
    Canvas& c = MakeCanvas();
    c.matchWidthOrHeight = 1.f;
    EXPECT_NEAR(c.scaleFactor(), 1.f, 1e-5f);
    c.matchWidthOrHeight = 0.f;
    EXPECT_NEAR(c.scaleFactor(), 2560.f / 1920.f, 1e-5f);
}

TEST_F(UiFixture, TransformScaleAndRotationActAboutThePivot) {
    Canvas& canvas = MakeCanvas();
    auto& r = RectTransform::Create("r", T(canvas));
    r.Place({0.5f, 0.5f}, {0.f, 0.f}, {200.f, 100.f});
    r.pivot = {0.f, 0.f};  // bottom-left corner at the canvas centre
    r.transform().SetLocalScale({2.f, 2.f, 1.f});
    ExpectRect(r.canvasRect(), 960, 540, 400, 200);
    r.transform().SetLocalScale({1.f, 1.f, 1.f});
    r.transform().SetLocalEulerAngles({0.f, 0.f, 90.f});  // counter-clockwise on screen
    ExpectRect(r.canvasRect(), 860, 540, 100, 200);
    EXPECT_TRUE(r.ContainsWindowPoint(W({-50.f, 150.f})));
    EXPECT_FALSE(r.ContainsWindowPoint(W({150.f, 50.f})));  // where it was before turning
}

}  // namespace
