#pragma once

#include "engine/core/System.h"

namespace engine {

class Runtime;

// Steps Input with the frame: plays the scripted inputs at BeginFrame and clears the frame's
// edges and deltas at EndFrame, after every reader of the frame has run. Clearing at the end
// (not at the start) is what makes the order of BeginFrame against the window's event pump
// irrelevant.
//
// The app adds one at start-up; if it does not, the first touch control, script or edge query
// (GetKeyDown and the like, from a component's hook) adds one, so edges never stick. Input's
// state is forgotten when the system goes with its runtime, so each runtime starts clean.
class InputSystem : public System {
public:
    InputSystem();
    ~InputSystem() override;
    void BeginFrame() override;
    void EndFrame() override;

    // Adds an InputSystem to the current runtime unless it has one; returns it (null without
    // a runtime). Not from inside a system's hook: the runtime is walking its systems then.
    static InputSystem* Ensure();

private:
    static inline InputSystem* live_ = nullptr;
    static inline Runtime* liveRuntime_ = nullptr;
};

}  // namespace engine
