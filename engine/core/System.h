#pragma once

namespace engine {

class Scene;

// A service that the runtime steps with the frame: input, physics, navigation, rendering,
// audio, the store's auto-flush. Global systems are added to the Runtime; per-scene systems
// (physics world, navigation mesh) live in their Scene and die with it. See Runtime.h for
// where each hook runs in the frame.
class System {
public:
    virtual ~System() = default;
    virtual void BeginFrame() {}             // before anything else in the frame
    virtual void FixedStep(float /*dt*/) {}  // after the FixedUpdate hooks of each fixed step
    virtual void AfterUpdate() {}            // after Update, before routines
    virtual void LateFrame() {}              // after LateUpdate
    virtual void Render() {}
    virtual void EndFrame() {}           // after end-of-frame routines and destroys
    virtual void BeforeSceneChange() {}  // the active scene is about to be replaced
    virtual void OnShutdown() {}
};

}  // namespace engine
