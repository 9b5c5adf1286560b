#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiCached.h"
#include "engine/ui/UiOverlay.h"
#include "tests/engine/ui/OffscreenGl.h"
#include "tests/engine/ui/UiFixture.h"
#include "tests/support/MissingSetup.h"

using namespace engine;

namespace {

constexpr int kW = 640, kH = 360;

// The largest difference of any channel of any pixel.
int MaxDifference(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
    int most = 0;
    for (size_t i = 0; i < a.size(); ++i)
        most = std::max(most, std::abs(int(a[i]) - int(b[i])));
    return most;
}

// A marked panel (dim backdrop, rounded card, a label and an icon) over an unmarked bar.
class CachedPanel : public UiFixture {
protected:
    void Build() {
        Canvas& canvas = MakeCanvas();
        MakePanel(T(canvas), "bar", {0.f, -400.f}, {1600.f, 120.f}).color = {0.9f, 0.4f, 0.1f, 1.f};
        auto& root = RectTransform::Create("panel", T(canvas));
        root.Place({0.5f, 0.5f}, {0.f, 0.f}, {1920.f, 1080.f});
        root.gameObject().AddComponent<Image>(Vec4{0.f, 0.f, 0.f, 0.5f}, Image::Shape::Rect);
        mark = &root.gameObject().AddComponent<UiCached>();
        Image& card = MakePanel(&root.transform(), "card", {0.f, 0.f}, {900.f, 500.f});
        card.shape = Image::Shape::RoundedRect;
        card.color = {0.1f, 0.2f, 0.5f, 1.f};
        auto& labelRt = RectTransform::Create("label", &card.transform());
        labelRt.Place({0.5f, 0.5f}, {0.f, 100.f}, {800.f, 120.f});
        label = &labelRt.gameObject().AddComponent<Text>("CHOOSE YOUR FIGHTER", 64);
        MakePanel(&card.transform(), "icon", {0.f, -120.f}, {160.f, 160.f}).shape =
            Image::Shape::Star;
        bar = canvas.transform().children().front()->gameObject().GetComponent<Image>();
        over = &MakePanel(T(canvas), "over", {700.f, 400.f}, {100.f, 100.f});
    }
    std::vector<std::uint8_t> Frame() {
        glClearColor(0.2f, 0.6f, 0.3f, 1.f);  // the 3D frame under the UI
        glClear(GL_COLOR_BUFFER_BIT);
        overlay.Draw(kW, kH);
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
        return gl.Read();
    }
    void TearDown() override {
        if (gl.ok()) overlay.ReleaseGl();  // while the context is still there
        UiFixture::TearDown();
    }

    OffscreenGl gl{kW, kH};
    UiOverlay overlay;
    UiCached* mark = nullptr;
    Text* label = nullptr;
    Image* bar = nullptr;   // drawn before the panel: behind it
    Image* over = nullptr;  // drawn after it: over it
};

// Shown from its picture from the second frame it stays the same, and looking as it did when
// drawn shape by shape; a change is drawn at once, and pictured again once it holds.
TEST_F(CachedPanel, AnUnchangedPanelShowsItsPictureAndAChangeIsDrawnAtOnce) {
    if (!gl.ok()) SKIP_OR_FAIL_WITHOUT("no off-screen GL context");
    UiSystem::SetScreenSize({float(kW), float(kH)});
    Build();

    const std::vector<std::uint8_t> drawn = Frame();
    EXPECT_EQ(overlay.cachedDraws(), 0) << "first seen: drawn as usual";
    const int liveCalls = overlay.drawCalls();
    EXPECT_LE(MaxDifference(Frame(), drawn), 2) << "painted, then shown";
    EXPECT_EQ(overlay.cachedDraws(), 1);
    EXPECT_LE(MaxDifference(Frame(), drawn), 2);
    EXPECT_EQ(overlay.cachedDraws(), 1);
    EXPECT_LT(overlay.drawCalls(), liveCalls) << "the bar, then one quad for the whole panel";

    label->text = "RANDOM FIGHTER";
    const std::vector<std::uint8_t> changed = Frame();
    EXPECT_EQ(overlay.cachedDraws(), 0) << "a stale picture is never shown";
    EXPECT_GT(MaxDifference(changed, drawn), 100);
    EXPECT_LE(MaxDifference(Frame(), changed), 2);
    EXPECT_EQ(overlay.cachedDraws(), 1);

    mark->SetEnabled(false);  // unmarked: drawn shape by shape every frame
    EXPECT_LE(MaxDifference(Frame(), changed), 2);
    Frame();
    EXPECT_EQ(overlay.cachedDraws(), 0);
}

// A panel that holds what lies behind it asks to keep the frame once it shows its picture, and
// to show that frame again while it and everything over it stay the same; what lies behind it
// may change meanwhile (it is held still). A change in it or over it is drawn.
TEST_F(CachedPanel, APanelHoldingWhatLiesBehindAsksForTheFrameKeptWhileItStandsStill) {
    if (!gl.ok()) SKIP_OR_FAIL_WITHOUT("no off-screen GL context");
    using Hold = OverlayPass::Hold;
    UiSystem::SetScreenSize({float(kW), float(kH)});
    Build();
    mark->holdsBehind = true;
    struct Step {
        const char* what;
        std::function<void()> change;
        Hold asked;
    };
    const Step steps[] = {
        {"first seen: drawn shape by shape", [] {}, Hold::kNone},
        {"shown from its picture: keep the frame", [] {}, Hold::kKeep},
        {"the same: show the kept frame", [] {}, Hold::kSame},
        {"behind it moved: held still", [this] { bar->color.r = 0.2f; }, Hold::kSame},
        {"over it changed: keep the new frame", [this] { over->color.g = 0.1f; }, Hold::kKeep},
        {"and then the same", [] {}, Hold::kSame},
        {"it changed: drawn", [this] { label->text = "RANDOM FIGHTER"; }, Hold::kNone},
        {"pictured again", [] {}, Hold::kKeep},
        {"not holding", [this] { mark->holdsBehind = false; }, Hold::kNone},
        {"holding again", [this] { mark->holdsBehind = true; }, Hold::kKeep},
        {"gone", [this] { mark->gameObject().SetActive(false); }, Hold::kNone},
    };
    for (const Step& step : steps) {
        step.change();
        EXPECT_EQ(overlay.Prepare(kW, kH), step.asked) << step.what;
        Frame();  // drawn from what Prepare built
    }
}

// The marked subtree's geometry sits in batches of its own, even where the shader would let it
// run on from what was drawn before; a mark inside it is ignored.
TEST_F(UiFixture, AMarkedSubtreeKeepsItsBatchesToItself) {
    Canvas& canvas = MakeCanvas();
    MakePanel(T(canvas), "before", {-300.f, 0.f}, {200.f, 200.f});
    Image& panel = MakePanel(T(canvas), "panel", {0.f, 0.f}, {200.f, 200.f});
    panel.gameObject().AddComponent<UiCached>();
    MakePanel(&panel.transform(), "inner", {0.f, 0.f}, {50.f, 50.f})
        .gameObject()
        .AddComponent<UiCached>();
    MakePanel(T(canvas), "after", {300.f, 0.f}, {200.f, 200.f});
    UiDrawList list;
    UiSystem::BuildDrawList(list);
    ASSERT_EQ(list.cached.size(), 1u);
    EXPECT_EQ(list.cached[0].key, panel.gameObject().GetComponent<UiCached>());
    ASSERT_EQ(list.batches.size(), 3u) << "before | panel and inner | after";
    EXPECT_EQ(list.cached[0].firstBatch, 1);
    EXPECT_EQ(list.cached[0].batchCount, 1);
    EXPECT_EQ(list.batches[1].vertexCount, list.batches[0].vertexCount * 2);
}

}  // namespace
