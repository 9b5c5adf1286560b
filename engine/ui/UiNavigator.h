#pragma once

#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/input/Key.h"
#include "engine/ui/Rect.h"

namespace engine {

class Selectable;
class UiDrawList;

// Keyboard and gamepad focus over every screen's controls, so no screen needs a mouse. The
// controls it offers are those a tap could reach now: active, interactable, navigable and on
// top at their centre (a panel over a screen hides the screen's buttons, so focus stays in the
// panel without the panel saying so).
//   arrows, the d-pad, the left stick   move focus to the nearest control that way (held: repeat)
//   Tab, Shift+Tab                      next and previous in reading order, round the screen
//   Enter, Space, gamepad A             press the focused control (a text field takes typing)
//   Escape, gamepad B                   press a NavRole::Back control if one is on top; the
//                                       screens' own back handling answers the rest
//   shoulders, Page Up, Page Down       press the NavRole::PagePrevious / PageNext control
// The first key (not Space, which screens may use for themselves) only shows the focus, on the
// screen's default control; the mouse or a touch hides it again. When the focused control goes
// (covered, closed, its screen gone) focus goes back to the one it came from if that is on top
// again, else to the new screen's default. Runs in UiSystem::BeginFrame, after the window has
// pumped the frame's events.
class UiNavigator {
public:
    enum class Direction { None, Left, Right, Up, Down };

    void Frame(float realDelta);

    bool visible() const { return visible_; }
    Selectable* focused() const;
    // Puts the focus on `control` and shows it (tests, and screens that choose for the player).
    void Focus(Selectable& control);
    void Hide() { visible_ = false; }
    // The next keyboard key that goes down is handed to `take` (Escape too, to mean "never
    // mind") and to nobody else; the focus stands still meanwhile. For choosing keys.
    void CaptureNextKey(std::function<void(Key)> take) { capture_ = std::move(take); }
    bool capturing() const { return static_cast<bool>(capture_); }
    void Reset();

    // The focus frame over the focused control, drawn above everything.
    void Draw(UiDrawList& list) const;

    // The controls focus may go to now, in reading order.
    static std::vector<Selectable*> Candidates();
    // Window rectangle of a control (its RectTransform's, origin top-left).
    static Rect WindowRect(const Selectable& control);
    // The best of `candidates` from `from` in `direction`, or nullptr.
    static Selectable* Nearest(const Selectable& from, Direction direction,
                               const std::vector<Selectable*>& candidates);

private:
    Direction HeldDirection() const;
    bool Reachable(const Selectable& control) const;
    Selectable* DefaultOf(const std::vector<Selectable*>& candidates) const;
    void MoveTo(Selectable* control);
    void Activate(Selectable& control);
    bool PressRole(int role, const std::vector<Selectable*>& candidates);

    Ref<Selectable> focus_;
    std::vector<Ref<Selectable>> history_;  // where focus came from, the latest last
    bool visible_ = false;
    Direction held_ = Direction::None;
    float repeatIn_ = 0.f;
    int sceneLoads_ = 0;
    std::function<void(Key)> capture_;
};

}  // namespace engine
