/*
 * Lays out a label's text and turns it into quads for the UI draw list. Text is decoded from UTF-8
 * to code points, LayOut breaks these into lines at a given pixel size, and Populate places glyphs
 * and caret, then emits them for the shadow and outline copies and last for the text itself.
 * PreferredSize and EffectiveFontSize run the same LayOut to measure. Font sizes are in reference
 * pixels on the component but in real pixels inside LayOut; textScale and textCeiling are shared
 * by all labels.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Font.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDrawContext.h"
#include "engine/ui/UiDrawList.h"

namespace engine {

namespace {

// The player's text-size step, shared by every label.
float textScale = 1.f;
// Large enough that the ceiling has no practical effect until SetScale sets one.
int textCeiling = 1 << 16;

// The lead byte gives the length and the first bits, and continuation bytes add six bits apiece:
// C3 A9 becomes (3 << 6) | 0x29 = 0xE9, "é".
std::u32string DecodeUtf8(std::string_view s) {
    std::u32string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        char32_t cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
        bool valid = len > 0 && i + len <= s.size();
        for (int k = 1; valid && k < len; ++k) {
            const unsigned char cc = static_cast<unsigned char>(s[i + k]);
            valid = (cc & 0xC0) == 0x80;
            cp = (cp << 6) | (cc & 0x3F);
        }
        // A malformed sequence yields one replacement character and uses up one byte, so decoding
        // resumes at the next byte: a cut-off E2 82 at the end gives two.
        out.push_back(valid ? cp : U'\uFFFD');
        i += valid ? len : 1;
    }
    return out;
}

struct Line {
    size_t begin, end;  // codepoint range, without the breaking space or newline
    float width;        // pixels
};

struct Layout {
    std::u32string chars;
    std::vector<Line> lines;
    Font::Metrics metrics;
    float lineStep = 0.f;
    float width = 0.f;   // widest line, pixels
    float height = 0.f;  // whole block, pixels
    int pixelSize = 0;
};

Layout LayOut(const std::u32string& chars, int pixelSize, bool bold, float lineSpacing,
              float wrapWidth) {
    Font& font = Font::Get();
    Layout l;
    l.chars = chars;
    l.pixelSize = pixelSize;
    l.metrics = font.GetMetrics(pixelSize, bold);
    l.lineStep = l.metrics.lineHeight * lineSpacing;
    size_t begin = 0;
    float width = 0.f;
    size_t lastSpace = std::u32string::npos;
    float widthAtSpace = 0.f;
    // Runs one step past the last character so the final line is stored too; empty text gives one
    // empty line, which still has a height and room for the caret.
    for (size_t i = 0; i <= chars.size(); ++i) {
        if (i == chars.size() || chars[i] == U'\n') {
            l.lines.push_back({begin, i, width});
            begin = i + 1;
            width = 0.f;
            lastSpace = std::u32string::npos;
            continue;
        }
        const float adv = font.GetGlyph(chars[i], pixelSize, bold).advance;
        // A space may overhang the edge rather than start a line, and i > begin puts at least one
        // character on a line however narrow the box. With advances of 10 and wrapWidth 50, "ab
        // cdef" breaks when e would reach 60: "ab" is stored with width 20 and the next line
        // starts at c.
        if (wrapWidth > 0.f && width + adv > wrapWidth && i > begin && chars[i] != U' ') {
            if (lastSpace != std::u32string::npos) {  // break at the last space
                l.lines.push_back({begin, lastSpace, widthAtSpace});
                begin = lastSpace + 1;
                width = 0.f;
                // The characters after the space move to the new line, so their width is added up
                // again.
                for (size_t k = begin; k < i; ++k)
                    width += font.GetGlyph(chars[k], pixelSize, bold).advance;
            } else {  // one word wider than the line: break inside it
                l.lines.push_back({begin, i, width});
                begin = i;
                width = 0.f;
            }
            // The old space lies before the new line's begin and must not serve for another break.
            lastSpace = std::u32string::npos;
        }
        if (chars[i] == U' ') {
            lastSpace = i;
            widthAtSpace = width;
        }
        width += adv;
    }
    for (const Line& line : l.lines)
        l.width = std::max(l.width, line.width);
    const float glyphHeight = l.metrics.ascender - l.metrics.descender;
    // lineStep counts between lines, not after the last: three lines with step 20, ascender 15 and
    // descender -5 are 2 * 20 + 20 = 60 high.
    l.height = l.lines.empty() ? 0.f : (l.lines.size() - 1) * l.lineStep + glyphHeight;
    return l;
}

float CanvasScaleOf(const Text& t) {
    auto* rt = t.GetComponent<RectTransform>();
    Canvas* c = rt ? rt->canvas() : nullptr;
    return c ? c->scaleFactor() : 1.f;
}

}  // namespace

Text::Text() {
    raycastTarget = false;
}

Text::Text(std::string initial, int size) : text(std::move(initial)), fontSize(size) {
    raycastTarget = false;
}

void Text::SetScale(float scale, int ceiling) {
    // A scale of zero or less falls back to 1.
    textScale = scale > 0.f ? scale : 1.f;
    textCeiling = ceiling;
}

float Text::Scale() {
    return textScale;
}

// Scaling can enlarge a label but not shrink it, and the ceiling limits growth, not the label's
// own size. At scale 1.5 with ceiling 48, size 40 becomes 48 rather than 60, and size 60 stays 60.
int Text::ScaledFontSize() const {
    const int scaled = std::min(int(std::lround(fontSize * textScale)), textCeiling);
    return std::max(fontSize, scaled);
}

Vec2 Text::PreferredSize(float maxWidth) const {
    const float s = CanvasScaleOf(*this);
    const int px = std::max(1, int(std::lround(ScaledFontSize() * s)));
    // Layout works in pixels, so maxWidth is scaled up and the result scaled back; 0 means no
    // wrapping.
    const Layout l =
        LayOut(DecodeUtf8(text), px, bold, lineSpacing, maxWidth > 0 ? maxWidth * s : 0);
    return Vec2{l.width, l.height} / s;
}

int Text::EffectiveFontSize() const {
    const int scaled = ScaledFontSize();
    if (!bestFit && scaled == fontSize) return fontSize;
    auto* rt = GetComponent<RectTransform>();
    if (!rt) return scaled;
    const Rect r = rt->rect();
    const float s = CanvasScaleOf(*this);
    const std::u32string chars = DecodeUtf8(text);
    auto fits = [&](int size) {
        const int px = std::max(1, int(std::lround(size * s)));
        const Layout l = LayOut(chars, px, bold, lineSpacing, wrap ? r.width * s : 0.f);
        // Half a pixel of slack keeps rounding from rejecting text that just fits.
        return l.width <= r.width * s + 0.5f && l.height <= r.height * s + 0.5f;
    };
    if (fits(scaled)) return scaled;
    // The largest size that fits, from the least this label may take up to the scaled size:
    // with bestFit down to minFontSize; without, its own size, which may run over as before.
    int lo = bestFit ? std::min(minFontSize, fontSize) : fontSize, hi = scaled - 1;
    while (lo < hi) {
        // Rounds up so that lo = mid makes progress: with lo 20 and hi 21, rounding down would try
        // 20 for ever. The starting lo is returned untested if nothing larger fits.
        const int mid = (lo + hi + 1) / 2;
        if (fits(mid))
            lo = mid;
        else
            hi = mid - 1;
    }
    return lo;
}

void Text::Populate(UiDrawList& list, const UiDrawContext& ctx) const {
    Font& font = Font::Get();
    if (!font.ok() || (text.empty() && caretPosition < 0)) return;
    const Rect& r = ctx.rect;
    const float S = ctx.pixelScale;
    const int px = std::clamp(int(std::lround(EffectiveFontSize() * S)), 2, 512);
    const float boxW = r.width * S, boxH = r.height * S;
    const Layout l = LayOut(DecodeUtf8(text), px, bold, lineSpacing, wrap ? boxW : 0.f);

    const int a = static_cast<int>(alignment);
    // Value 5, for example, is column 2, row 1: right, middle.
    const int column = a % 3, row = a / 3;  // 0 left/upper, 1 centre/middle, 2 right/lower
    const float top = row == 0 ? 0.f : row == 1 ? (boxH - l.height) * 0.5f : boxH - l.height;

    // Glyph quads in text pixels: origin at the rect's top-left, y down.
    struct Quad {
        Vec2 lo, hi;  // pixels
        Vec2 uvLo, uvHi;
        bool solid;
    };
    // Collected once, then emitted again for the effect copies and the text.
    std::vector<Quad> quads;
    int caretChar = 0;
    bool caretPlaced = false;
    for (size_t li = 0; li < l.lines.size(); ++li) {
        const Line& line = l.lines[li];
        float x = column == 0 ? 0.f : column == 1 ? (boxW - line.width) * 0.5f : boxW - line.width;
        const float baseline = std::round(top + li * l.lineStep + l.metrics.ascender);
        x = std::round(x);
        auto placeCaret = [&](float cx) {
            const float w = std::max(2.f, std::round(px * 0.07f));
            quads.push_back({{cx, baseline - l.metrics.ascender * 0.9f},
                             {cx + w, baseline - l.metrics.descender * 0.6f},
                             {},
                             {},
                             true});
            caretPlaced = true;
        };
        for (size_t i = line.begin; i < line.end; ++i) {
            if (caretPosition >= 0 && caretChar == caretPosition && !caretPlaced) placeCaret(x);
            const Font::Glyph g = font.GetGlyph(l.chars[i], px, bold);
            // A glyph of zero width adds no quad but still moves x on.
            if (g.width > 0) {
                const Vec2 lo{std::round(x) + g.bearingX, baseline - g.bearingY};
                quads.push_back({lo,
                                 lo + Vec2{g.width, g.height},
                                 {g.x, g.y},
                                 {g.x + g.width, g.y + g.height},
                                 false});
            }
            x += g.advance;
            ++caretChar;
        }
        // Places a caret that stands after the last character, where InputField puts it; the loop
        // above stops before that position.
        if (caretPosition >= 0 && !caretPlaced && li + 1 == l.lines.size()) placeCaret(x);
        ++caretChar;  // the break between lines
    }
    if (text.empty() && caretPosition >= 0 && !caretPlaced) {
        const float x = column == 0 ? 0.f : column == 1 ? boxW * 0.5f : boxW;
        const float baseline =
            std::round((boxH - (l.metrics.ascender - l.metrics.descender)) * (row == 0   ? 0.f
                                                                              : row == 1 ? 0.5f
                                                                                         : 1.f) +
                       l.metrics.ascender);
        const float w = std::max(2.f, std::round(px * 0.07f));
        quads.push_back({{x, baseline - l.metrics.ascender * 0.9f},
                         {x + w, baseline - l.metrics.descender * 0.6f},
                         {},
                         {},
                         true});
    }
    if (quads.empty()) return;

    // Text pixels to window pixels. When the text is drawn at the canvas scale without rotation
    // (nearly always), the origin is snapped to whole pixels so glyphs stay sharp.
    const Vec2 origin = Vec2(ctx.toWindow * glm::vec3(r.x, r.y + r.height, 1.f));
    const glm::mat3& m = ctx.toWindow;
    // m[1][1] is compared with -S because y points up in the rect and down in the window.
    const bool upright = std::abs(m[0][1]) < 1e-4f && std::abs(m[1][0]) < 1e-4f &&
                         std::abs(m[0][0] - S) < 1e-3f && std::abs(m[1][1] + S) < 1e-3f;
    const Vec2 snapped = glm::round(origin);
    // Local units per text pixel, along the rect's axes.
    const Vec2 ex = Vec2(m[0]) / S, ey = -Vec2(m[1]) / S;
    auto toWindow = [&](Vec2 p) { return upright ? snapped + p : origin + ex * p.x + ey * p.y; };

    auto emit = [&](Vec2 offsetPx, Vec4 c) {
        UiDrawList::Vertex v{};
        v.color = c;
        v.softness = 1.f;
        for (const Quad& q : quads) {
            v.mode = float(q.solid ? UiDrawList::kSolid : UiDrawList::kGlyph);
            UiDrawList::Vertex c0 = v, c1 = v, c2 = v, c3 = v;
            c0.position = toWindow(q.lo + offsetPx);
            c1.position = toWindow(Vec2{q.hi.x, q.lo.y} + offsetPx);
            c2.position = toWindow(q.hi + offsetPx);
            c3.position = toWindow(Vec2{q.lo.x, q.hi.y} + offsetPx);
            c0.uv = q.uvLo;
            c1.uv = {q.uvHi.x, q.uvLo.y};
            c2.uv = q.uvHi;
            c3.uv = {q.uvLo.x, q.uvHi.y};
            list.AddQuad(c0, c1, c2, c3, nullptr);
        }
    };

    const Vec4 main = color * ctx.tint * Vec4{1.f, 1.f, 1.f, ctx.alpha};
    // Shadows and outlines are multiplied by this alpha too, so nothing of the label would be
    // seen.
    if (main.a <= 0.f) return;
    const auto effects = gameObject().GetComponents<Shadow>();
    // Shadows go in first, outlines next and the text last, whatever order the components have on
    // the object.
    for (int pass = 0; pass < 2; ++pass)
        for (const Shadow* e : effects) {
            if (!e->enabled() || e->isOutline() != (pass == 1)) continue;
            Vec4 ec = e->effectColor;
            ec.a *= main.a;
            const Vec2 d = e->effectDistance * S;
            if (!e->isOutline()) {
                // effectDistance has y up, text pixels have y down: (4, -4) at S = 2 becomes (8,
                // 8), right and down.
                emit({d.x, -d.y}, ec);
            } else {
                // At least one pixel, so a thin outline does not vanish at a small scale: distance
                // 2 at S = 0.2 rounds to 0 and is raised to 1.
                const float o = std::max(1.f, std::round(d.x));
                for (Vec2 dir : {Vec2{1, 0}, Vec2{-1, 0}, Vec2{0, 1}, Vec2{0, -1}, Vec2{1, 1},
                                 Vec2{-1, 1}, Vec2{1, -1}, Vec2{-1, -1}})
                    emit(dir * o, ec);
            }
        }
    emit(Vec2{0.f}, main);
}

}  // namespace engine
