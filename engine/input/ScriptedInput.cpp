/*
 * Plays a timeline of input steps. The builder methods queue closures at cursor_, the frame being
 * written, and Play runs those that are due, counting frames in played_. Steps note the keys,
 * touches and axes they set in held_, touches_ and axes_, so that the destructor can undo whatever
 * the script still holds.
 */
#include "engine/input/ScriptedInput.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"

namespace engine {

ScriptedInput::ScriptedInput() {
    InputSystem::Ensure();
    Input::Register(this);
}

ScriptedInput::~ScriptedInput() {
    Input::Unregister(this);
    for (Key k : held_)
        Input::FeedKey(k, false);
    // Touches that Input has already ended or forgotten are skipped, so they do not go up twice.
    for (int id : touches_)
        if (const Pointer* p = Input::FindPointer(id); p && p->phase != PointerPhase::Ended)
            Input::FeedTouch(id, PointerPhase::Ended, p->position);
    for (const std::string& name : axes_)
        Input::SetScriptedAxis(name, 0.f, false);
}

ScriptedInput& ScriptedInput::At(int frame) {
    cursor_ = std::max(frame, 0);
    return *this;
}

// Counts from the cursor, not from the frame being played: At(10).After(5) writes at frame 15.
ScriptedInput& ScriptedInput::After(int frames) {
    return At(cursor_ + frames);
}

ScriptedInput& ScriptedInput::Now() {
    // played_ is the next frame to play, or, inside a running step, the one after the current
    // frame.
    return At(played_);
}

void ScriptedInput::Add(int frame, std::function<void()> run) {
    frame = std::max(frame, played_);  // a frame already played: run on the next one
    // upper_bound inserts behind steps of the same frame, so they run in the order they were
    // added.
    auto at = std::upper_bound(steps_.begin(), steps_.end(), frame,
                               [](int f, const Step& s) { return f < s.frame; });
    steps_.insert(at, Step{frame, std::move(run)});
}

ScriptedInput& ScriptedInput::Axis(std::string_view name, float value) {
    Add(cursor_, [this, n = std::string(name), value] {
        if (std::find(axes_.begin(), axes_.end(), n) == axes_.end()) axes_.push_back(n);
        Input::SetScriptedAxis(n, value, true);
    });
    return *this;
}

ScriptedInput& ScriptedInput::ClearAxis(std::string_view name) {
    Add(cursor_, [this, n = std::string(name)] {
        std::erase(axes_, n);
        Input::SetScriptedAxis(n, 0.f, false);
    });
    return *this;
}

ScriptedInput& ScriptedInput::Hold(Key key) {
    Add(cursor_, [this, key] {
        // Noted when the step runs, not when it is queued, so the destructor releases only keys
        // that really went down.
        if (std::find(held_.begin(), held_.end(), key) == held_.end()) held_.push_back(key);
        Input::FeedKey(key, true);
    });
    return *this;
}

ScriptedInput& ScriptedInput::Release(Key key) {
    Add(cursor_, [this, key] {
        std::erase(held_, key);
        Input::FeedKey(key, false);
    });
    return *this;
}

ScriptedInput& ScriptedInput::Press(Key key) {
    // Clamping first keeps press and release a frame apart. With cursor_ 3 and played_ 7 they land
    // on 7 and 8; unclamped, Add would move both to 7. The cursor ends on the press frame, so a
    // chained call starts together with this one.
    const int at = At(std::max(cursor_, played_)).cursor_;
    Hold(key);
    At(at + 1).Release(key);
    return At(at);
}

ScriptedInput& ScriptedInput::Hit() {
    const int at = At(std::max(cursor_, played_)).cursor_;
    Add(at, [] { Input::FeedButton("Hit", true); });
    Add(at + 1, [] { Input::FeedButton("Hit", false); });
    return *this;
}

ScriptedInput& ScriptedInput::TouchDown(int id, Vec2 position) {
    Add(cursor_, [this, id, position] {
        if (std::find(touches_.begin(), touches_.end(), id) == touches_.end())
            touches_.push_back(id);
        Input::FeedTouch(id, PointerPhase::Began, position);
    });
    return *this;
}

ScriptedInput& ScriptedInput::TouchMove(int id, Vec2 position) {
    Add(cursor_, [id, position] { Input::FeedTouch(id, PointerPhase::Moved, position); });
    return *this;
}

ScriptedInput& ScriptedInput::TouchUp(int id, Vec2 position) {
    Add(cursor_, [this, id, position] {
        std::erase(touches_, id);
        Input::FeedTouch(id, PointerPhase::Ended, position);
    });
    return *this;
}

ScriptedInput& ScriptedInput::Tap(int id, Vec2 position) {
    const int at = At(std::max(cursor_, played_)).cursor_;
    TouchDown(id, position);
    At(at + 1).TouchUp(id, position);
    return At(at);
}

ScriptedInput& ScriptedInput::Drag(int id, Vec2 from, Vec2 to, int frames) {
    const int at = At(std::max(cursor_, played_)).cursor_;
    // At least one move, which also avoids dividing by zero. With 4 frames from x = 0 to 100 the
    // moves go to 25, 50, 75 and 100 on the frames after the touch-down, and the finger goes up on
    // the fifth.
    frames = std::max(frames, 1);
    TouchDown(id, from);
    for (int i = 1; i <= frames; ++i)
        At(at + i).TouchMove(id, from + (to - from) * (float(i) / float(frames)));
    At(at + frames + 1).TouchUp(id, to);
    return At(at);
}

ScriptedInput& ScriptedInput::Do(std::function<void()> step) {
    Add(cursor_, std::move(step));
    return *this;
}

// Also true before anything is queued, and a key from Hold may still be down.
bool ScriptedInput::finished() const {
    return steps_.empty();
}

void ScriptedInput::Play() {
    const int frame = played_++;
    // A step that adds steps puts them on the next frame at the earliest: Add clamps to
    // played_, which already names it.
    while (!steps_.empty() && steps_.front().frame <= frame) {
        // Taken out of the list before it runs, because the step may call Add, which changes
        // steps_.
        Step step = std::move(steps_.front());
        steps_.erase(steps_.begin());
        step.run();
    }
}

}  // namespace engine
