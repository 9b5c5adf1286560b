#pragma once

namespace engine {
class Runtime;
}

namespace content {

// Registers the builders of scenes 0 to 3 with the runtime.
void RegisterScenes(engine::Runtime& runtime);

}  // namespace content
