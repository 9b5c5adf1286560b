#pragma once

#include <functional>

namespace engine {
class Renderer;
class Runtime;
}  // namespace engine

namespace app {

// The graphics quality level the game starts at, settled before the first screen is drawn:
// the stored choice ("Quality") when there is one, kept as it is. Without one, in a window, a
// few unseen frames of a dressed arena are drawn at each level from the lowest up, and the
// highest level whose frames leave a battle room for 30 frames a second becomes the stored
// choice; no screen is ever shown at a level that was not measured to hold.
// High is first drawn without its costly parts (per-pixel light, multisampling, the soft
// shadow filter); where it holds so, each is added back that still holds, and the ones kept
// are stored ("QualityFeatures") and restored at every start. The levels above the choice are
// kept as slow here ("QualitySlow"), so the settings can say what they would cost.
// Headless runs keep
// the runtime's default and store nothing, so they stay reproducible.
class StartingQuality {
public:
    // What a frame at `level` takes, in milliseconds.
    using Measure = std::function<float(int level)>;

    // Applies the stored choice, or without one and with a `measure`, picks a level and stores
    // it. Returns the level in force.
    static int Settle(const Measure& measure);
    // The level to start at: levels are measured from the lowest up, stopping at the first
    // over the budget, or before one that the last measured frame and the levels' relative
    // costs put far over it (on software GL a High frame would take a large part of a second).
    static int Pick(const Measure& measure);
    // Frames of a dressed arena, as the first battle shows it, drawn unseen in the window:
    // the median of a few after a warm-up (shaders compile on a level's first frame). The
    // arena is built as scene `probeScene` of `runtime` on the first call; the caller loads
    // the first real scene afterwards.
    static Measure ArenaProbe(engine::Runtime& runtime, engine::Renderer& renderer, int probeScene);
};

}  // namespace app
