#pragma once

namespace engine {
class Runtime;
}

namespace content {

// The battle; the scenes before it are the splash and the menus.
constexpr int kBattleScene = 3;

// Registers the builders of scenes 0 to 3 with the runtime.
void RegisterScenes(engine::Runtime& runtime);

}  // namespace content
