#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "engine/ui/Font.h"
#include "engine/ui/Outline.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDrawList.h"
#include "tests/engine/ui/UiFixture.h"
#include "tests/support/MissingSetup.h"

using namespace engine;

namespace {

class TextTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        if (!Font::Get().ok()) SKIP_OR_FAIL_WITHOUT("the DejaVu fonts are not installed");
        canvas = &MakeCanvas();
        auto& rt = RectTransform::Create("label", T(*canvas));
        rt.Place({0.5f, 0.5f}, {0.f, 0.f}, {600.f, 300.f});
        label = &rt.gameObject().AddComponent<Text>("Hello", 40);
    }
    // Bounds of the drawn glyphs in window pixels.
    Rect Ink() {
        UiDrawList list;
        UiSystem::BuildDrawList(list);
        Vec2 lo{1e9f}, hi{-1e9f};
        for (const auto& v : list.vertices) {
            lo = glm::min(lo, v.position);
            hi = glm::max(hi, v.position);
        }
        return Rect::FromMinMax(lo, hi);
    }
    Canvas* canvas = nullptr;
    Text* label = nullptr;
};

struct AlignCase {
    TextAnchor anchor;
    int column, row;  // expected: 0 left/top, 1 centre, 2 right/bottom
};

class TextAlignTest : public TextTest, public ::testing::WithParamInterface<AlignCase> {};

TEST_P(TextAlignTest, InkSitsOnTheAnchoredSideOfTheRect) {
    const AlignCase c = GetParam();
    label->alignment = c.anchor;
    const Rect box = label->rectTransform().windowRect();
    const Rect ink = Ink();
    ASSERT_GT(ink.width, 40.f);
    const float slackX = box.width - ink.width, slackY = box.height - ink.height;
    const float leftGap = ink.x - box.x, topGap = ink.y - box.y;
    EXPECT_NEAR(leftGap / slackX, c.column * 0.5f, 0.08f);
    // Vertical placement goes by the font's line box, so allow for ascender and descender.
    EXPECT_NEAR(topGap / slackY, c.row * 0.5f, 0.15f);
}

INSTANTIATE_TEST_SUITE_P(Anchors, TextAlignTest,
                         ::testing::Values(AlignCase{TextAnchor::UpperLeft, 0, 0},
                                           AlignCase{TextAnchor::MiddleCenter, 1, 1},
                                           AlignCase{TextAnchor::LowerRight, 2, 2},
                                           AlignCase{TextAnchor::MiddleLeft, 0, 1},
                                           AlignCase{TextAnchor::UpperRight, 2, 0}));

TEST_F(TextTest, WrapsAtSpacesToTheRectWidth) {
    label->text = "Run to Survive from the Zorbul fighters";
    const Vec2 oneLine = label->PreferredSize();
    const Vec2 wrapped = label->PreferredSize(oneLine.x * 0.55f);
    EXPECT_LE(wrapped.x, oneLine.x * 0.55f);
    EXPECT_GT(wrapped.y, oneLine.y * 1.8f);  // two lines at least
    EXPECT_LT(wrapped.y, oneLine.y * 3.2f);

    // One word wider than the line still breaks instead of running over.
    label->text = "Supercalifragilistic";
    const Vec2 word = label->PreferredSize();
    EXPECT_LE(label->PreferredSize(word.x / 3.f).x, word.x / 3.f + 1.f);
}

TEST_F(TextTest, BestFitShrinksUntilItFits) {
    label->text = "A very long objective line that cannot fit at this size";
    label->fontSize = 120;
    label->wrap = false;
    label->bestFit = true;
    const int fitted = label->EffectiveFontSize();
    EXPECT_LT(fitted, 120);
    EXPECT_GE(fitted, label->minFontSize);
    label->fontSize = fitted;
    label->bestFit = false;
    EXPECT_LE(label->PreferredSize().x, 600.f + 1.f);
    label->fontSize = fitted + 2;
    EXPECT_GT(label->PreferredSize().x, 600.f);  // and it is the largest that fits
}

TEST_F(TextTest, GlyphsAreBakedAtTheWindowsPixelSize) {
    const float at1080 = Ink().height;
    UiSystem::SetScreenSize({1280.f, 720.f});
    const float at720 = Ink().height;
    EXPECT_NEAR(at720 / at1080, 2.f / 3.f, 0.08f);
    // Text never comes out blank for odd bytes: they show as replacement glyphs.
    label->text = "\xff\xfe ok";
    EXPECT_GT(Ink().width, 0.f);
}

// A glyph taller than the atlas can ever grow used to send the packer round resetting the
// atlas for ever; it now has no bitmap but keeps its advance, and what was packed stays.
TEST_F(TextTest, AGlyphTallerThanTheLargestAtlasIsLeftOutWithoutLosingTheOthers) {
    Font& font = Font::Get();
    const Font::Glyph small = font.GetGlyph(U'x', 40, false);
    ASSERT_GT(small.height, 0);
    const unsigned before = font.generation();
    const Font::Glyph huge = font.GetGlyph(U'|', 6000, false);
    EXPECT_EQ(huge.width, 0);
    EXPECT_EQ(huge.height, 0);
    EXPECT_GT(huge.advance, 100.f);
    EXPECT_EQ(font.generation(), before);
    const Font::Glyph again = font.GetGlyph(U'x', 40, false);
    EXPECT_EQ(again.x, small.x);
    EXPECT_EQ(again.y, small.y);

    label->text = "|";
    label->fontSize = 6000;
    EXPECT_GT(label->PreferredSize().x, 0.f);
}

// Names in any script draw: a character DejaVu Sans lacks comes from a font that has it (the
// set-up installs Droid Sans Fallback for Chinese and Japanese), with ink of its own, not the
// missing-glyph box.
TEST_F(TextTest, CharactersTheMainFontLacksComeFromAFallback) {
    if (!std::filesystem::exists("/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf"))
        SKIP_OR_FAIL_WITHOUT("fonts-droid-fallback is not installed");
    Font& font = Font::Get();
    const Font::Glyph& box = font.GetGlyph(0x10FFFD, 48, false);  // in no font: the box
    struct Case {
        char32_t codepoint;
        const char* what;
    };
    for (const Case& c : {Case{U'\u00e9', "an accented letter"}, Case{U'\u540d', "a CJK ideograph"},
                          Case{U'\u3042', "hiragana"}}) {
        const Font::Glyph& g = font.GetGlyph(c.codepoint, 48, false);
        EXPECT_GT(g.width * g.height, 0) << c.what;
        EXPECT_FALSE(g.width == box.width && g.height == box.height && g.advance == box.advance)
            << c.what << " drew as the missing-glyph box";
    }
}

// The text-size step grows every label by its scale up to its ceiling, as far as the label's
// box allows, and never below the size the label had with no step: a larger step never makes
// a label overflow its box or shrink.
TEST_F(TextTest, TheTextScaleGrowsLabelsAsFarAsTheirBoxesAllow) {
    struct Case {
        const char* what;
        const char* text;
        int size;
        Vec2 box;
        bool bestFit;
        int ceiling;
        int expected;  // -1: the largest size that fits the box, which is below the scaled one
    };
    const Case cases[] = {
        {"a caption with room grows by the whole scale",
         "Ready",
         30,
         {600.f, 300.f},
         true,
         200,
         45},
        {"without best fit, room is enough", "Ready", 30, {600.f, 300.f}, false, 200, 45},
        {"the ceiling stops it", "Ready", 30, {600.f, 300.f}, true, 40, 40},
        {"a title above the ceiling keeps its size", "TITLE", 80, {900.f, 300.f}, true, 48, 80},
        {"a snug box takes what fits", "Snug caption", 40, {0.f, 0.f}, true, 200, -1},
        {"a line running over keeps its own size",
         "A line far wider than its box",
         40,
         {120.f, 60.f},
         false,
         200,
         40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        label->text = c.text;
        label->fontSize = c.size;
        label->bestFit = c.bestFit;
        label->wrap = false;
        Text::SetScale(1.f);
        Vec2 box = c.box;
        if (box.x == 0.f) box = label->PreferredSize() + Vec2{4.f, 4.f};  // fits at its size
        label->rectTransform().sizeDelta = box;
        const int unscaled = label->EffectiveFontSize();
        Text::SetScale(1.5f, c.ceiling);
        const int grown = label->EffectiveFontSize();
        if (c.expected >= 0) {
            EXPECT_EQ(grown, c.expected);
        } else {
            EXPECT_GE(grown, unscaled);
            EXPECT_LT(grown, label->ScaledFontSize());
            // The largest that fits: one size more overflows.
            Text::SetScale(1.f);
            auto fits = [&](int size) {
                label->fontSize = size;
                const Vec2 p = label->PreferredSize();
                return p.x <= box.x + 1.f && p.y <= box.y + 1.f;
            };
            EXPECT_TRUE(fits(grown));
            EXPECT_FALSE(fits(grown + 1));
        }
        EXPECT_GE(grown, unscaled);
    }
    Text::SetScale(1.f);
    label->text = "Ready";
    label->fontSize = 30;
    EXPECT_EQ(label->EffectiveFontSize(), 30) << "scale 1 is the size as authored";
}

TEST_F(TextTest, OutlineAddsEightCopiesUnderTheText) {
    UiDrawList plain;
    UiSystem::BuildDrawList(plain);
    auto& outline = label->gameObject().AddComponent<Outline>();
    outline.effectColor = {0.f, 0.f, 0.f, 1.f};
    UiDrawList outlined;
    UiSystem::BuildDrawList(outlined);
    ASSERT_EQ(outlined.vertices.size(), plain.vertices.size() * 9);
    EXPECT_EQ(outlined.vertices.front().color.r, 0.f);
    EXPECT_EQ(outlined.vertices.back().color, label->color);
}

}  // namespace
