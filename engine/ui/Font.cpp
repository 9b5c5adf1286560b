/*
 * Finds and opens the font files, renders glyphs with FreeType and packs them into one 8-bit
 * atlas. GetGlyph drives the work: on a cache miss it selects the size, picks a face through
 * FaceFor, renders, reserves space with Pack and copies the pixels in. Glyphs and metrics are
 * cached by codepoint, size and style, while generation_ tells readers when to fetch the atlas
 * again. A full atlas is emptied, which drops the cached glyphs, so positions and Glyph references
 * from before that no longer hold.
 */
#include "engine/ui/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/Log.h"

#ifndef __EMSCRIPTEN__
#include <fontconfig/fontconfig.h>
#endif

namespace engine {

namespace {
constexpr int kMaxAtlasHeight = 4096;
constexpr int kPad = 1;  // empty pixels around each glyph so linear filtering never bleeds

// The codepoint sits in the low 24 bits (Unicode needs 21), the size from bit 24 and bold at bit
// 48, so sizes must stay below 2^24 to keep keys distinct.
std::uint64_t Key(char32_t cp, int size, bool bold) {
    return (std::uint64_t(bold) << 48) | (std::uint64_t(size) << 24) | std::uint64_t(cp);
}

// The file fontconfig picks for `family` in `style` that has `codepoint` (0: any), or "".
std::string Match(const char* family, bool bold, char32_t codepoint) {
#ifdef __EMSCRIPTEN__
    (void)family, (void)bold, (void)codepoint;
    return "";
#else
    if (!FcInit()) return "";
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcCharSet* wanted = nullptr;
    if (codepoint) {
        wanted = FcCharSetCreate();
        FcCharSetAddChar(wanted, FcChar32(codepoint));
        FcPatternAddCharSet(pattern, FC_CHARSET, wanted);
    }
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    std::string file;
    if (match) {
        FcChar8* path = nullptr;
        FcCharSet* has = nullptr;
        // FcFontMatch returns the closest font even when it lacks the wanted character, so
        // coverage is checked here. The path belongs to the match and must be copied before the
        // pattern is destroyed.
        const bool covers =
            !codepoint || (FcPatternGetCharSet(match, FC_CHARSET, 0, &has) == FcResultMatch &&
                           FcCharSetHasChar(has, FcChar32(codepoint)));
        if (covers && FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch)
            file = reinterpret_cast<const char*>(path);
        FcPatternDestroy(match);
    }
    if (wanted) FcCharSetDestroy(wanted);
    FcPatternDestroy(pattern);
    return file;
#endif
}
}  // namespace

// The first call builds the font and reads both directory settings, so changing them later has no
// effect.
Font& Font::Get() {
    static Font font;
    return font;
}

Font::Font() {
    atlas_.assign(size_t(atlasWidth_) * atlasHeight_, 0);
    FT_Library lib = nullptr;
    if (FT_Init_FreeType(&lib) != 0) {
        Log::Error("font: FreeType did not start; text will not draw");
        return;
    }
    library_ = lib;
    const char* files[2] = {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf"};
    for (int i = 0; i < 2; ++i) {
        // Never a font from whatever folder the game runs in: empty folders are skipped.
        const std::string tries[3] = {
            fontDirectory.empty() ? "" : fontDirectory + files[i], Match("DejaVu Sans", i == 1, 0),
            fallbackDirectory.empty() ? "" : fallbackDirectory + files[i]};
        for (const std::string& path : tries) {
            FT_Face face = nullptr;
            if (!path.empty() && FT_New_Face(lib, path.c_str(), 0, &face) == 0) {
                faces_[i] = face;
                break;
            }
        }
    }
    if (!faces_[0])
        Log::Error("font: DejaVuSans.ttf not found in " + fontDirectory +
                   " (install fonts-dejavu-core); text will not draw");
    if (!faces_[1]) faces_[1] = faces_[0];  // bold falls back to regular
}

// Asks fontconfig once per codepoint and remembers the answer, including -1 for none, since a
// match is too slow to repeat for each glyph. A file already opened for another character is
// reused by path, and indices rather than pointers are stored because fallbacks_ may reallocate as
// it grows.
void* Font::FallbackFor(char32_t codepoint) {
    if (auto it = fallbackOf_.find(codepoint); it != fallbackOf_.end())
        return it->second < 0 ? nullptr : fallbacks_[size_t(it->second)].face;
    int index = -1;
    const std::string path = Match("sans-serif", false, codepoint);
    for (size_t i = 0; i < fallbacks_.size() && index < 0; ++i)
        if (fallbacks_[i].path == path) index = int(i);
    if (index < 0 && !path.empty()) {
        FT_Face face = nullptr;
        if (FT_New_Face(static_cast<FT_Library>(library_), path.c_str(), 0, &face) == 0) {
            fallbacks_.push_back({path, face});
            index = int(fallbacks_.size() - 1);
            Log::Info("font: " + path + " draws what DejaVu Sans lacks");
        }
    }
    if (index >= 0 &&
        FT_Get_Char_Index(static_cast<FT_Face>(fallbacks_[size_t(index)].face), codepoint) == 0)
        index = -1;
    fallbackOf_[codepoint] = index;
    return index < 0 ? nullptr : fallbacks_[size_t(index)].face;
}

void* Font::FaceFor(char32_t codepoint, bool bold) {
    void* own = faces_[bold ? 1 : 0];
    // Glyph index 0 means the face lacks the character. ASCII and control characters stay with the
    // style's own face regardless.
    if (FT_Get_Char_Index(static_cast<FT_Face>(own), codepoint) != 0 || codepoint < 0x80)
        return own;
    void* other = FallbackFor(codepoint);
    return other ? other : own;  // the face's own missing-glyph box, as before
}

Font::~Font() {
    for (const Fallback& f : fallbacks_)
        FT_Done_Face(static_cast<FT_Face>(f.face));
    // Bold may be the same face as regular, which must be released only once, and the faces go
    // before the library that owns them.
    if (faces_[1] && faces_[1] != faces_[0]) FT_Done_Face(static_cast<FT_Face>(faces_[1]));
    if (faces_[0]) FT_Done_Face(static_cast<FT_Face>(faces_[0]));
    if (library_) FT_Done_FreeType(static_cast<FT_Library>(library_));
}

void Font::Select(int pixelSize, bool bold) {
    const int i = bold ? 1 : 0;
    if (selectedSize_[i] == pixelSize) return;
    FT_Set_Pixel_Sizes(static_cast<FT_Face>(faces_[i]), 0, FT_UInt(pixelSize));
    selectedSize_[i] = pixelSize;
    // A shared face has one current size, so both entries must follow it. Otherwise regular 20,
    // bold 32, regular 20 would skip the last change and render at 32.
    if (faces_[1] == faces_[0]) selectedSize_[1 - i] = pixelSize;
}

Font::Metrics Font::GetMetrics(int pixelSize, bool bold) {
    const std::uint64_t key = Key(0, pixelSize, bold);
    if (auto it = metrics_.find(key); it != metrics_.end()) return it->second;
    Metrics m;
    if (ok()) {
        Select(pixelSize, bold);
        const FT_Size_Metrics& sm = static_cast<FT_Face>(faces_[bold ? 1 : 0])->size->metrics;
        // FreeType gives these in 26.6 fixed point, so 64 units make one pixel.
        m.ascender = float(sm.ascender) / 64.f;
        m.descender = float(sm.descender) / 64.f;
        m.lineHeight = float(sm.height) / 64.f;
    } else {
        // Without a font, layout still gets plausible proportions: size 100 gives 93, -24 and 117.
        m = {pixelSize * 0.93f, pixelSize * -0.24f, pixelSize * 1.17f};
    }
    metrics_.emplace(key, m);
    return m;
}

// Metrics stay cached because they don't depend on the atlas. The generation must change even when
// the height doesn't, as old positions are now void.
void Font::ResetAtlas(int height) {
    atlasHeight_ = height;
    atlas_.assign(size_t(atlasWidth_) * atlasHeight_, 0);
    glyphs_.clear();
    shelfX_ = shelfY_ = kPad;
    shelfHeight_ = 0;
    ++generation_;
}

// Places glyphs left to right on shelves as tall as their tallest glyph. In a 1024-wide atlas, a
// 30-wide glyph at shelfX_ 1000 would end at 1031 with padding, so it starts a new shelf. The size
// check up front also guarantees that the loop below ends, since an emptied atlas of full height
// has room.
bool Font::Pack(int w, int h, int& x, int& y) {
    // Too big for the largest atlas: starting over would never make room.
    if (w + 2 * kPad > atlasWidth_ || h + 2 * kPad > kMaxAtlasHeight) return false;
    if (shelfX_ + w + kPad > atlasWidth_) {  // next shelf
        shelfY_ += shelfHeight_ + kPad;
        shelfX_ = kPad;
        shelfHeight_ = 0;
    }
    while (shelfY_ + h + kPad > atlasHeight_) {
        if (atlasHeight_ >= kMaxAtlasHeight) {
            // Full at the largest size: start over. Glyphs come back on demand.
            ResetAtlas(atlasHeight_);
            continue;
        }
        // Grow downwards; existing glyphs keep their pixel positions.
        atlasHeight_ *= 2;
        // The width never changes, so resizing only appends blank rows and the old pixels stay in
        // place.
        atlas_.resize(size_t(atlasWidth_) * atlasHeight_, 0);
    }
    x = shelfX_;
    y = shelfY_;
    shelfX_ += w + kPad;
    shelfHeight_ = std::max(shelfHeight_, h);
    return true;
}

const Font::Glyph& Font::GetGlyph(char32_t codepoint, int pixelSize, bool bold) {
    const std::uint64_t key = Key(codepoint, pixelSize, bold);
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;
    Glyph g;
    if (ok()) {
        Select(pixelSize, bold);
        FT_Face face = static_cast<FT_Face>(FaceFor(codepoint, bold));
        // selectedSize_ covers just the two main faces, so a fallback is sized on every miss.
        if (face != faces_[0] && face != faces_[1]) FT_Set_Pixel_Sizes(face, 0, FT_UInt(pixelSize));
        if (FT_Load_Char(face, FT_ULong(codepoint), FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT) == 0) {
            const FT_Bitmap& bm = face->glyph->bitmap;
            g.width = int(bm.width);
            g.height = int(bm.rows);
            g.bearingX = face->glyph->bitmap_left;
            g.bearingY = face->glyph->bitmap_top;
            g.advance = float(face->glyph->advance.x) / 64.f;
            if (g.width > 0 && g.height > 0 && Pack(g.width, g.height, g.x, g.y)) {
                for (int row = 0; row < g.height; ++row)
                    std::memcpy(&atlas_[size_t(g.y + row) * atlasWidth_ + g.x],
                                bm.buffer + std::ptrdiff_t(row) * bm.pitch, size_t(g.width));
                ++generation_;
            } else {
                // Blank glyphs such as the space, and ones that don't fit, draw nothing but keep
                // their advance.
                g.width = g.height = 0;
            }
        }
    }
    // Stored after Pack, because a reset inside it clears glyphs_ and would take an earlier entry
    // with it. Failed loads are cached too, as empty glyphs.
    return glyphs_.emplace(key, g).first->second;
}

}  // namespace engine
