#include "engine/render/QualitySettings.h"

namespace engine {

namespace {
struct Level {
    const char* name;
    float renderScale;
    int msaa;
    int shadowMap;
    int filterRadius;
    bool simpleLighting;
    bool wholePixels;
    bool detail;
    bool simplerShapes;
};
// Each level down is cheaper where a software rasteriser spends its time, covering pixels:
// Low and Medium draw the 3D scene small with per-vertex light, each of its pixels shown as a
// block (a filtered stretch costs a software rasteriser twice as much). Medium draws it at half
// size in 2x2 blocks with a single-tap shadow map. Low draws it at a third in 3x3 blocks, with
// blob shadows only, no scenery beyond the walls and round shapes with fewer facets.
// High and Ultra light every pixel at full size, with a wider shadow filter and multisampling,
// which is what reads as soft light on a real GPU.
constexpr Level kLevels[QualitySettings::kLevels] = {
    {"Low", 1.f / 3.f, 0, 0, 0, true, true, false, true},
    {"Medium", 0.5f, 0, 512, 0, true, true, true, false},
    {"High", 1.f, 2, 2048, 1, false, false, true, false},
    {"Ultra", 1.f, 4, 2048, 2, false, false, true, false},
};
const Level& At(int level) {
    return kLevels[level < 0 ? 0 : (level >= QualitySettings::kLevels ? 3 : level)];
}
}  // namespace

const char* QualitySettings::Name(int level) {
    return At(level).name;
}
float QualitySettings::renderScale(int level) {
    return At(level).renderScale;
}
int QualitySettings::msaaSamples(int level) {
    return features_ & kMultisampling ? At(level).msaa : 0;
}
int QualitySettings::shadowMapSize(int level) {
    return At(level).shadowMap;
}
int QualitySettings::shadowFilterRadius(int level) {
    return features_ & kSoftShadows ? At(level).filterRadius : 0;
}
bool QualitySettings::simpleLighting(int level) {
    return At(level).simpleLighting || !(features_ & kPixelLighting);
}
bool QualitySettings::wholePixels(int level) {
    return At(level).wholePixels;
}

bool QualitySettings::drawsDetail(int level) {
    return At(level).detail;
}

bool QualitySettings::simplerShapes(int level) {
    return At(level).simplerShapes;
}

}  // namespace engine
