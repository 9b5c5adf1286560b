#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

// The UI's typeface: DejaVu Sans, regular and bold, through FreeType, found in fontDirectory,
// else through fontconfig, else in the game's own fonts. A character it lacks (a Japanese or
// Chinese name, an uncommon accent) comes from the first font fontconfig names that has it,
// so every name a player types draws. Glyphs are rendered on
// demand at the exact pixel size they are drawn at and packed into one 8-bit atlas that the
// overlay uploads as a texture. Works headless (no GL), so text layout is the same in tests.
// One instance per process; main thread only.
class Font {
public:
    struct Glyph {
        int x = 0, y = 0;           // top-left in the atlas, pixels
        int width = 0, height = 0;  // bitmap size
        int bearingX = 0;           // pen to the bitmap's left edge
        int bearingY = 0;           // baseline to the bitmap's top edge (up is positive)
        float advance = 0.f;        // pen movement, pixels
    };
    struct Metrics {
        float ascender = 0.f;   // baseline to the top of the tallest glyphs, pixels
        float descender = 0.f;  // baseline to the bottom (negative)
        float lineHeight = 0.f;
    };

    static Font& Get();
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // False when no font file could be opened (an error line was logged; text draws nothing).
    bool ok() const { return faces_[0] != nullptr; }
    const Glyph& GetGlyph(char32_t codepoint, int pixelSize, bool bold);
    Metrics GetMetrics(int pixelSize, bool bold);

    int atlasWidth() const { return atlasWidth_; }
    int atlasHeight() const { return atlasHeight_; }
    const std::vector<std::uint8_t>& atlasPixels() const { return atlas_; }
    // Bumps whenever atlas pixels change, so the overlay knows to upload again.
    unsigned generation() const { return generation_; }

    // Directory tried first for DejaVuSans.ttf / DejaVuSans-Bold.ttf (tests may point it
    // elsewhere before first use).
    static inline std::string fontDirectory = "/usr/share/fonts/truetype/dejavu/";
    // Tried next: the game's own fonts/ folder beside its assets (the app points it there).
    static inline std::string fallbackDirectory;

private:
    Font();
    void Select(int pixelSize, bool bold);
    bool Pack(int w, int h, int& x, int& y);
    void ResetAtlas(int height);

    // The face that draws `codepoint`: the style's own, else a fallback that has it.
    void* FaceFor(char32_t codepoint, bool bold);
    void* FallbackFor(char32_t codepoint);

    struct Fallback {
        std::string path;
        void* face = nullptr;  // FT_Face
    };
    std::vector<Fallback> fallbacks_;
    std::unordered_map<char32_t, int> fallbackOf_;  // codepoint -> fallbacks_ index, -1: none

    void* library_ = nullptr;              // FT_Library
    void* faces_[2] = {nullptr, nullptr};  // FT_Face regular, bold
    int selectedSize_[2] = {0, 0};
    std::unordered_map<std::uint64_t, Glyph> glyphs_;
    std::unordered_map<std::uint64_t, Metrics> metrics_;

    int atlasWidth_ = 1024;
    int atlasHeight_ = 512;
    std::vector<std::uint8_t> atlas_;
    int shelfX_ = 1, shelfY_ = 1, shelfHeight_ = 0;
    unsigned generation_ = 1;
};

}  // namespace engine
