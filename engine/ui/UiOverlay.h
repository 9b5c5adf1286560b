#pragma once

#include <unordered_map>
#include <vector>

#include "engine/render/OverlayPass.h"
#include "engine/ui/UiDrawList.h"

namespace engine {

// Draws every canvas on top of the 3D frame: one vertex buffer, one draw call per batch of the
// draw list, each with the shader for its kind of geometry. Register it with the renderer's overlay
// passes; Draw runs with the GL context current and sizes the canvases to the framebuffer. GL
// objects are made on the first Draw; ReleaseGl frees them (call it while that context is still
// current; the destructor does not touch GL, since the context may already be gone by then).
// A subtree marked UiCached is drawn from a texture of its own pixels from the second frame its
// geometry stays the same (painted once, then shown with one cheap textured quad), and drawn
// as usual in a frame where it changed.
class UiOverlay : public OverlayPass {
public:
    UiOverlay() = default;
    UiOverlay(const UiOverlay&) = delete;
    UiOverlay& operator=(const UiOverlay&) = delete;

    // Builds the frame's draw list. A subtree marked to hold what lies behind it asks to keep
    // the frame while it is shown from its picture, and to show the kept one again while it and
    // everything drawn over it stay the same.
    Hold Prepare(int framebufferWidth, int framebufferHeight) override;
    // Draws the list Prepare built (builds it first if Prepare was not called for this frame).
    void Draw(int framebufferWidth, int framebufferHeight) override;
    void ReleaseGl();

    int drawCalls() const { return drawCalls_; }
    // Marked subtrees the last frame showed from their texture.
    int cachedDraws() const { return cachedDraws_; }
    const UiDrawList& lastDrawList() const { return list_; }

private:
    bool Init();
    unsigned TextureFor(const class Picture* picture);

    // A marked subtree's geometry as last drawn, and its pixels once painted.
    struct Cache {
        std::vector<UiDrawList::Vertex> vertices;
        std::vector<UiDrawList::Batch> batches;  // firstVertex counted from the subtree's first
        int width = 0, height = 0;
        unsigned fbo = 0, texture = 0;
        bool painted = false;
        bool seen = false;  // met in this frame's list
    };
    // True when `c` draws what `cache` holds; otherwise `cache` takes it and is not painted.
    bool Unchanged(const UiDrawList::Cached& c, Cache& cache, int width, int height);
    bool Paint(const UiDrawList::Cached& c, Cache& cache, int width, int height, int outFbo);
    void DrawBatches(int first, int count, int width, int height, int& bound);
    static void FreeCache(Cache& cache);
    Hold HoldFor();

    // A marked subtree in this frame's list, and how it is drawn.
    struct Shown {
        const UiDrawList::Cached* cached;
        Cache* cache;
        int quadFirst;  // the cover quad's first vertex in upload_; -1: drawn as usual
    };

    struct Program {
        unsigned id = 0;
        int screen = -1, texture = -1;
    };

    UiDrawList list_;
    Program programs_[UiDrawList::kShadings];  // by UiDrawList::Shading
    Program picture_;                          // shows a painted subtree
    std::unordered_map<const void*, Cache> caches_;
    std::vector<UiDrawList::Vertex> upload_;
    std::vector<Shown> shown_;
    bool prepared_ = false;  // Prepare built this frame's list
    // While a subtree holds what lies behind it: what was drawn over it, to tell it still.
    bool held_ = false;
    std::vector<UiDrawList::Vertex> overVertices_;
    std::vector<UiDrawList::Batch> overBatches_;  // firstVertex counted from the first over it
    int cachedDraws_ = 0;
    unsigned vao_ = 0, vbo_ = 0, atlas_ = 0;
    unsigned atlasGeneration_ = 0;
    int atlasHeight_ = 0;
    bool failed_ = false;
    int drawCalls_ = 0;
};

}  // namespace engine
