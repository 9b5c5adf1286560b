#pragma once

#include <vector>

namespace engine {

class FrameCollector;
class GpuResources;
class OverlayPass;

// What the passes of one frame share: the collected lists, the GPU side, the sizes and the
// quality level's choices. Each pass adds the draw calls it made.
struct PassFrame {
    const FrameCollector& lists;
    GpuResources& gpu;
    int level = 0;  // quality level
    int sceneW = 1, sceneH = 1;
    int fullW = 1, fullH = 1;
    int samples = 0;
    int block = 0;  // each scene pixel shown as block x block window pixels; 0: filtered
    int shadowSize = 0;
    bool shadows = false;
    unsigned frameFbo = 0;  // where the finished frame goes: the window's buffer or `final`
    int drawCalls = 0;
};

// The passes of a frame, one function each, in the order the renderer calls them. Each sets
// the GL state it needs; none relies on what the one before left, beyond the bound target.
class RenderPasses {
public:
    static void UploadInstances(PassFrame& f);
    static void ShadowMap(PassFrame& f);
    // Binds and clears the scene target.
    static void BeginScene(PassFrame& f);
    // Opaque batches, nearest first so hidden fragments fail the depth test early.
    static void Opaque(PassFrame& f);
    static void DebugLines(PassFrame& f);
    // The sky after the opaque scene, only where nothing was drawn (depth test at the far plane).
    static void Sky(PassFrame& f);
    static void Transparent(PassFrame& f);
    static void Particles(PassFrame& f);
    // Resolves the multisampled scene and draws it over the whole frame at full size; every
    // pixel is written, so the frame needs no clear.
    static void Composite(PassFrame& f);
    // Binds the frame at full size for the overlays: no depth, alpha blending.
    static void OverlayState(PassFrame& f);
    static void Overlays(PassFrame& f, const std::vector<OverlayPass*>& passes);
};

}  // namespace engine
