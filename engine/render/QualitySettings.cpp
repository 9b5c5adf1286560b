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
// Level 0 keeps hard shadows on a small map so phones-class GPUs stay fast; the top level
// spends its budget on a large map and a wide filter, which is what reads as soft light.
constexpr Level kLevels[QualitySettings::kLevels] = {
    {"Low", 0.75f, 0, 1024, 0, false},
    {"Medium", 1.f, 0, 1024, 1, false},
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
