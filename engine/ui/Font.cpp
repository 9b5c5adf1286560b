#include "engine/ui/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/Log.h"

namespace engine {

namespace {
constexpr int kMaxAtlasHeight = 4096;
constexpr int kPad = 1;  // empty pixels around each glyph so linear filtering never bleeds

std::uint64_t Key(char32_t cp, int size, bool bold) {
    return (std::uint64_t(bold) << 48) | (std::uint64_t(size) << 24) | std::uint64_t(cp);
}
}  // namespace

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
    const std::string dirs[2] = {fontDirectory, fallbackDirectory};
    for (int i = 0; i < 2; ++i)
        for (const std::string& dir : dirs) {
            if (dir.empty()) continue;  // never a font from whatever folder the game runs in
            FT_Face face = nullptr;
            if (FT_New_Face(lib, (dir + files[i]).c_str(), 0, &face) == 0) {
                faces_[i] = face;
                break;
            }
        }
    if (!faces_[0])
        Log::Error("font: DejaVuSans.ttf not found in " + fontDirectory +
                   " (install fonts-dejavu-core); text will not draw");
    if (!faces_[1]) faces_[1] = faces_[0];  // bold falls back to regular
}

Font::~Font() {
    if (faces_[1] && faces_[1] != faces_[0]) FT_Done_Face(static_cast<FT_Face>(faces_[1]));
    if (faces_[0]) FT_Done_Face(static_cast<FT_Face>(faces_[0]));
    if (library_) FT_Done_FreeType(static_cast<FT_Library>(library_));
}

void Font::Select(int pixelSize, bool bold) {
    const int i = bold ? 1 : 0;
    if (selectedSize_[i] == pixelSize) return;
    FT_Set_Pixel_Sizes(static_cast<FT_Face>(faces_[i]), 0, FT_UInt(pixelSize));
    selectedSize_[i] = pixelSize;
    if (faces_[1] == faces_[0]) selectedSize_[1 - i] = pixelSize;
}

Font::Metrics Font::GetMetrics(int pixelSize, bool bold) {
    const std::uint64_t key = Key(0, pixelSize, bold);
    if (auto it = metrics_.find(key); it != metrics_.end()) return it->second;
    Metrics m;
    if (ok()) {
        Select(pixelSize, bold);
        const FT_Size_Metrics& sm = static_cast<FT_Face>(faces_[bold ? 1 : 0])->size->metrics;
        m.ascender = float(sm.ascender) / 64.f;
        m.descender = float(sm.descender) / 64.f;
        m.lineHeight = float(sm.height) / 64.f;
    } else {
        m = {pixelSize * 0.93f, pixelSize * -0.24f, pixelSize * 1.17f};
    }
    metrics_.emplace(key, m);
    return m;
}

void Font::ResetAtlas(int height) {
    atlasHeight_ = height;
    atlas_.assign(size_t(atlasWidth_) * atlasHeight_, 0);
    glyphs_.clear();
    shelfX_ = shelfY_ = kPad;
    shelfHeight_ = 0;
    ++generation_;
}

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
        FT_Face face = static_cast<FT_Face>(faces_[bold ? 1 : 0]);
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
                g.width = g.height = 0;
            }
        }
    }
    return glyphs_.emplace(key, g).first->second;
}

}  // namespace engine
