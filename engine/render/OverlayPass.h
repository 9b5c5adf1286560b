#pragma once

namespace engine {

// Something drawn on top of the 3D frame (the UI, the developer overlay). The renderer calls
// Draw once per frame after the 3D pass, with the GL context current and the frame's
// framebuffer bound at the window's full size; it is never called under the null renderer.
// A pass leaves depth testing off and blending as it likes; the renderer resets its own state
// before the next frame.
class OverlayPass {
public:
    virtual ~OverlayPass() = default;
    virtual void Draw(int fbWidth, int fbHeight) = 0;
};

}  // namespace engine
