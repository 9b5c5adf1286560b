#pragma once

namespace engine {
class Runtime;
}

namespace app {

// A small scene that shows off the renderer (--scene-demo): low-poly figures and props on a
// ground under a sky, a looping particle fountain, a follow rig on the main camera; with
// withUi, the sample UI panel on top. Registered under `index`.
void RegisterShowcaseScene(engine::Runtime& runtime, int index, bool withUi = false);
// Builds the 3D part into the active scene now (inside a scene builder).
void BuildShowcaseScene();

}  // namespace app
