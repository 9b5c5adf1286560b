#pragma once

namespace engine {

class Runtime;

// A small scene that shows off the renderer: low-poly figures and props on a ground under a
// sky, a looping particle fountain, a follow rig on the main camera. Registered under `index`.
void RegisterShowcaseScene(Runtime& runtime, int index);
// Builds it into the active scene now (inside a scene builder).
void BuildShowcaseScene();

}  // namespace engine
