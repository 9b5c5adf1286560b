#pragma once

#include "engine/render/OverlayPass.h"
#include "engine/ui/UiDrawList.h"

namespace engine {

// Draws every canvas on top of the 3D frame: one vertex buffer, one draw call per batch of the
// draw list, each with the shader for its kind of geometry. Register it with the renderer's overlay
// passes; Draw runs with the GL context current and sizes the canvases to the framebuffer. GL
// objects are made on the first Draw; ReleaseGl frees them (call it while that context is still
// current; the destructor does not touch GL, since the context may already be gone by then).
class UiOverlay : public OverlayPass {
public:
    UiOverlay() = default;
    UiOverlay(const UiOverlay&) = delete;
    UiOverlay& operator=(const UiOverlay&) = delete;

    void Draw(int framebufferWidth, int framebufferHeight) override;
    void ReleaseGl();

    int drawCalls() const { return drawCalls_; }
    const UiDrawList& lastDrawList() const { return list_; }

private:
    bool Init();
    unsigned TextureFor(const class Picture* picture);

    struct Program {
        unsigned id = 0;
        int screen = -1, texture = -1;
    };

    UiDrawList list_;
    Program programs_[UiDrawList::kShadings];  // by UiDrawList::Shading
    unsigned vao_ = 0, vbo_ = 0, atlas_ = 0;
    unsigned atlasGeneration_ = 0;
    int atlasHeight_ = 0;
    bool failed_ = false;
    int drawCalls_ = 0;
};

}  // namespace engine
