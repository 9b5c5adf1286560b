#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/System.h"

namespace engine {

class FrameCollector;
class GpuResources;
class OverlayPass;
class StatsOverlay;
class DrawSurface;

// Draws the frame: every active MeshRenderer and ParticleEffect from Camera::main(), with the
// sky, one directional light plus ambient, shadows, fog and see-through materials, then the
// debug lines (F4), the overlay passes in the order added (the UI), and the statistics overlay
// (F3). Objects are batched by mesh into instanced draws: a few dozen draw calls for a
// 200-object arena. With a window without GL (null mode) it only counts what it would draw.
//
// The 3D scene is drawn at the quality level's render scale and multisampling into an
// off-screen target, then scaled into the window's back buffer (off-screen, into a target of
// its own); overlays draw at full size over it. The main loop then has the window show it.
// While every overlay pass holds the frame still (a modal panel standing still over a dimmed
// screen), the frame kept last is shown again and nothing is drawn.
class Renderer : public System {
public:
    explicit Renderer(DrawSurface& surface);
    ~Renderer() override;
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    static Renderer* current() { return current_; }

    void Render() override;
    // When false, frames are stepped but not drawn (a headless run that only wants a
    // screenshot of its last frame).
    bool drawing = true;
    void EndFrame() override;
    // Draws the active scene as Render does and waits until GL has finished it: the
    // milliseconds the whole frame took, or a negative value without GL. Nothing is shown (a
    // window shows its buffer only when it presents it), so a level can be tried unseen.
    float TimedFrame();

    // Writes the last finished frame (overlays included) as a PNG. False, with a log line, if
    // there is no frame (null mode, nothing rendered yet) or the file cannot be written. In a
    // window the frame lives in the window's back buffer: read it before the window presents it.
    bool Screenshot(const std::string& path);
    // The last frame as RGBA rows, top row first (empty without GL); in a window, before
    // the window presents it.
    std::vector<unsigned char> ReadPixels(int& width, int& height);

    void AddOverlayPass(OverlayPass* pass);
    void RemoveOverlayPass(OverlayPass* pass);

    struct Stats {
        int drawCalls = 0;  // of the last frame, 3D and overlays
        int batches = 0;    // instanced mesh draws of the 3D pass
        int objects = 0;    // mesh renderers drawn
        int particles = 0;
        int triangles = 0;
        bool held = false;    // the last frame was the one kept before, shown again
        float frameMs = 0.f;  // smoothed time between frames
        float fps = 0.f;
    };
    const Stats& stats() const { return stats_; }
    bool hasGl() const;

    static bool statsVisible() { return statsVisible_; }
    static void SetStatsVisible(bool v) { statsVisible_ = v; }

    // Builds the frame's draw lists without touching GL (the CPU side of Render); Render calls
    // it. Public so a benchmark can time submission apart from the GPU.
    void Collect(int viewportWidth, int viewportHeight);

private:
    DrawSurface& surface_;
    std::unique_ptr<FrameCollector> frame_;
    std::unique_ptr<GpuResources> gpu_;
    std::unique_ptr<StatsOverlay> statsOverlay_;
    // Asks every overlay pass what it wants of the coming frame: true when the frame kept last
    // was shown again in its place.
    bool ShowHeldFrame(int fullW, int fullH, bool inWindow);
    void KeepFrame(int fullW, int fullH, unsigned frameFbo);

    bool haveFrame_ = false;
    bool frameInWindow_ = false;
    bool keepFrame_ = false;  // the overlays asked to keep the frame being drawn
    bool frameHeld_ = false;  // gpu_->held holds the frame kept last
    int frameW_ = 0, frameH_ = 0;
    int framesSincePrune_ = 0;
    std::vector<OverlayPass*> overlays_;
    Stats stats_;
    double lastFrameTime_ = -1.0;
    static inline Renderer* current_ = nullptr;
    static inline bool statsVisible_ = false;
};

}  // namespace engine
