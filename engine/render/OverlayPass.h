#pragma once

namespace engine {

// Something drawn on top of the 3D frame (the UI, the developer overlay). The renderer calls
// Draw once per frame after the 3D pass, with the GL context current and the frame's
// framebuffer bound at the window's full size; it is never called under the null renderer.
// A pass leaves depth testing off and blending as it likes; the renderer resets its own state
// before the next frame.
class OverlayPass {
public:
    // What a pass asks of the coming frame.
    enum class Hold {
        kNone,  // draw it as usual
        kKeep,  // draw it, and keep it: what lies behind the pass is held still
        kSame,  // show the frame kept last again, drawing nothing: the pass would draw what it
                // drew then, and still holds what lies behind it
    };

    virtual ~OverlayPass() = default;
    // Called before anything of a frame is drawn, with the GL context current. A frame is
    // shown again only when every pass asks it; then no Draw is called.
    virtual Hold Prepare(int /*fbWidth*/, int /*fbHeight*/) { return Hold::kNone; }
    virtual void Draw(int fbWidth, int fbHeight) = 0;
};

}  // namespace engine
