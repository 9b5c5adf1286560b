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
};
// Each level down is cheaper where a software rasteriser spends its time, fragment shading:
// Low draws the 3D scene at half size with per-vertex light and blob shadows only; Medium at
// three quarters with a single-tap shadow map; High and Ultra light every pixel, with a wider
// shadow filter and multisampling, which is what reads as soft light on a real GPU.
constexpr Level kLevels[QualitySettings::kLevels] = {
    {"Low", 0.5f, 0, 0, 0, true},
    {"Medium", 0.75f, 0, 512, 0, true},
    {"High", 1.f, 2, 2048, 1, false},
    {"Ultra", 1.f, 4, 2048, 2, false},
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
    return At(level).msaa;
}
int QualitySettings::shadowMapSize(int level) {
    return At(level).shadowMap;
}
int QualitySettings::shadowFilterRadius(int level) {
    return At(level).filterRadius;
}
bool QualitySettings::simpleLighting(int level) {
    return At(level).simpleLighting;
}

}  // namespace engine
