#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/Key.h"

namespace engine {

// A deterministic, frame-based input source for tests and the autoplay bot. Steps are put on a
// timeline of frames counted from the script's creation: frame 0 is the next frame the runtime
// runs. At the start of each frame (InputSystem::BeginFrame) the steps due in it are fed to
// Input exactly as device events would be, so scripted touches go through the same routing
// (UI first, then the touch controls) and scripted keys give the same down/up edges.
//
//   ScriptedInput script;
//   script.At(0).Hold(Key::W);
//   script.At(10).Release(Key::W).Press(Key::Space);
//   script.At(20).Drag(0, {300, 600}, {380, 560}, 5);
//
// Steps added for a frame already played run on the next frame. Axis values set by Axis() win
// over every device for as long as they are set. The script registers with Input (and makes
// sure the runtime has an InputSystem) when made, and lets go of everything it holds when
// destroyed. Main thread only.
class ScriptedInput {
public:
    ScriptedInput();
    ~ScriptedInput();
    ScriptedInput(const ScriptedInput&) = delete;
    ScriptedInput& operator=(const ScriptedInput&) = delete;

    // --- where the next steps go ---
    ScriptedInput& At(int frame);
    ScriptedInput& After(int frames);  // relative to the current cursor
    ScriptedInput& Now();              // the next frame to be played

    // --- steps ---
    ScriptedInput& Axis(std::string_view name, float value);  // held until changed
    ScriptedInput& ClearAxis(std::string_view name);
    ScriptedInput& Hold(Key key);
    ScriptedInput& Release(Key key);
    ScriptedInput& Press(Key key);                    // down at the cursor, up one frame later
    ScriptedInput& Hit();                             // the "Hit" button pressed for one frame
    ScriptedInput& TouchDown(int id, Vec2 position);  // window pixels
    ScriptedInput& TouchMove(int id, Vec2 position);
    ScriptedInput& TouchUp(int id, Vec2 position);
    ScriptedInput& Tap(int id, Vec2 position);  // down at the cursor, up one frame later
    // Down at `from` at the cursor, an even move on each of the next `frames` frames, up at
    // `to` one frame after the last move. The cursor is left where it was.
    ScriptedInput& Drag(int id, Vec2 from, Vec2 to, int frames);
    ScriptedInput& Do(std::function<void()> step);  // anything else

    int framesPlayed() const { return played_; }
    int cursor() const { return cursor_; }
    bool finished() const;  // every step has been played

private:
    friend class Input;
    struct Step {
        int frame;
        std::function<void()> run;
    };
    void Add(int frame, std::function<void()> run);
    void Play();  // the steps of frame played_, then on to the next frame

    std::vector<Step> steps_;  // kept sorted by frame, stable within a frame
    std::vector<Key> held_;
    std::vector<int> touches_;
    std::vector<std::string> axes_;
    int cursor_ = 0;
    int played_ = 0;
};

}  // namespace engine
