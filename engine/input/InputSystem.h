#pragma once

#include "engine/core/System.h"

namespace engine {

// Steps Input with the frame: plays the scripted inputs at BeginFrame and clears the frame's
// edges and deltas at EndFrame, after every reader of the frame has run. Clearing at the end
// (not at the start) is what makes the order of BeginFrame against the window's event pump
// irrelevant. Making one starts input from a clean state.
class InputSystem : public System {
public:
    InputSystem();
    void BeginFrame() override;
    void EndFrame() override;

    // Adds an InputSystem to the current runtime unless it has one; returns it (null without
    // a runtime).
    static InputSystem* Ensure();
};

}  // namespace engine
