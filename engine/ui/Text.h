#pragma once

#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

// A text label in DejaVu Sans (regular or bold). `text` is UTF-8; '\n' breaks a line. With
// wrap, lines break at spaces to fit the rectangle's width; without, they run over. With
// bestFit the size shrinks (down to minFontSize) until the text fits the rectangle. Sizes are
// reference pixels; glyphs are baked at the window's real pixel size, so text stays crisp.
// Text is not a raycast target unless asked: a label on a button never steals its tap.
//
// Every label follows the UI's text scale (the player's text-size step): it draws at fontSize
// times the scale, but no larger than the scale's ceiling (titles are large enough as they
// are) and only as far as its rectangle allows; never below the size it would draw at with no
// scale, so a larger step never makes a label overflow a box it fitted, nor shrink.
class Text : public Graphic {
public:
    Text();
    explicit Text(std::string initial, int size = 36);

    std::string text;
    int fontSize = 36;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool wrap = true;
    bool bold = false;
    float lineSpacing = 1.f;
    bool bestFit = false;
    int minFontSize = 12;
    // Draws a caret after this many characters (-1: none); set by InputField.
    int caretPosition = -1;

    // Size of the laid-out text in reference pixels at ScaledFontSize() (wrapped to `maxWidth`
    // when positive).
    Vec2 PreferredSize(float maxWidth = 0.f) const;
    // The font size actually used, after the text scale and bestFit.
    int EffectiveFontSize() const;

    // The text scale of every label, 1 by default, and the size in reference pixels it grows
    // text to at most; applies from the next frame drawn.
    static void SetScale(float scale, int ceiling = 1 << 16);
    static float Scale();
    // fontSize after the scale and its ceiling, before the rectangle has a say.
    int ScaledFontSize() const;

    void Populate(UiDrawList& list, const UiDrawContext& ctx) const override;
};

}  // namespace engine
