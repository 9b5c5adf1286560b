#pragma once

namespace engine {
class GameObject;
}

namespace content {

// Puts a Redirector on a fighter's root, pointing at the controllers on that root, a
// HitController it adds there, and the model's "Body" and "Head" parts (when the model has
// them). Triggers that meet any of the fighter's colliders reach its controllers through it.
void AddRedirector(engine::GameObject& root, engine::GameObject& model);

}  // namespace content
