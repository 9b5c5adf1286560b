#pragma once

namespace engine {
class Runtime;
}

namespace content {

// The engine showcase (--scene-demo): fighters, props, sky, particles and a UI panel.
inline constexpr int kShowcaseScene = 4;

// Registers the builders of scenes 0 to 3 and the showcase with the runtime.
void RegisterScenes(engine::Runtime& runtime);

}  // namespace content
