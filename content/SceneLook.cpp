/*
 * Swaps the global ambient and fog settings for a scene's own, and keeps the old values in the
 * component until OnDestroy puts them back.
 */
#include "content/SceneLook.h"

#include "engine/render/RenderSettings.h"

namespace content {

SceneLook::SceneLook(float ambient, float fogStart, float fogEnd)
    : ambient_(engine::RenderSettings::ambientIntensity),
      fogStart_(engine::RenderSettings::fogStart),
      fogEnd_(engine::RenderSettings::fogEnd) {
    // The initialisers have already saved the old values, so these writes lose nothing.
    engine::RenderSettings::ambientIntensity = ambient;
    engine::RenderSettings::fogStart = fogStart;
    engine::RenderSettings::fogEnd = fogEnd;
}

void SceneLook::OnDestroy() {
    engine::RenderSettings::ambientIntensity = ambient_;
    engine::RenderSettings::fogStart = fogStart_;
    engine::RenderSettings::fogEnd = fogEnd_;
}

}  // namespace content
