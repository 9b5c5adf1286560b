#pragma once

namespace engine {

// Graphics quality, 0 (lowest) to 3. Each level sets the render scale (the 3D scene is drawn
// at this fraction of the window's resolution and scaled up), multisampling and the shadow
// map. The renderer and window pick up a change on their next frame.
class QualitySettings {
public:
    static constexpr int kLevels = 4;

    static int GetQualityLevel() { return level_; }
    static void SetQualityLevel(int level) {
        level_ = level < 0 ? 0 : (level >= kLevels ? kLevels - 1 : level);
    }
    static const char* Name(int level);

    // Levels measured (or, past the last one measured, expected) unable to hold 30 frames a
    // second on this machine, a bit a level; the settings say so beside the level's name.
    static bool slowHere(int level) {
        return level >= 0 && level < kLevels && (slow_ >> level) & 1;
    }
    static int slowLevels() { return slow_; }
    static void SetSlowLevels(int bits) { slow_ = bits & ((1 << kLevels) - 1); }

    // The costly parts of High and Ultra. Each is kept only where the start measure found it
    // holds 30 frames a second here; without one, those levels draw as they would without it.
    enum Feature : int {
        kPixelLighting = 1,  // shine and rim light worked out for every pixel
        kMultisampling = 2,  // smoothed edges
        kSoftShadows = 4,    // the wider shadow filter
        kAllFeatures = 7,
    };
    static int features() { return features_; }
    static void SetFeatures(int bits) { features_ = bits & kAllFeatures; }

    static int vSyncCount() { return vSync_; }  // 0 off, 1 every vertical blank
    static void SetVSyncCount(int count) { vSync_ = count > 0 ? 1 : 0; }

    static float renderScale(int level);
    static int msaaSamples(int level);
    static int shadowMapSize(int level);       // 0: blob shadows only
    static int shadowFilterRadius(int level);  // PCF taps either side of the centre
    static bool simpleLighting(int level);     // diffuse and ambient only: no shine, no rim
    // The scaled scene shown unfiltered, each of its pixels a square block of the window's
    // (its render scale is then one over a whole number).
    static bool wholePixels(int level);
    // Renderers marked as detail (scenery nobody can reach) are drawn.
    static bool drawsDetail(int level);
    // Round shapes are drawn with their Mesh::simpler version.
    static bool simplerShapes(int level);

private:
    static inline int level_ = 2;
    static inline int vSync_ = 1;
    static inline int slow_ = 0;
    static inline int features_ = kAllFeatures;
};

}  // namespace engine
