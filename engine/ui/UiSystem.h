#pragma once

#include "engine/core/Math.h"
#include "engine/core/System.h"
#include "engine/ui/UiNavigator.h"
#include "engine/ui/UiOverlay.h"

namespace engine {

class Button;
class Graphic;
class Selectable;
class Runtime;
class UiDrawList;

// The UI's service: routes pointers (fingers and the mouse, in window pixels, origin top-left,
// y down; the mouse is pointer id -1) to the controls, and builds the draw list the overlay
// draws. Hit-testing follows draw order: a higher canvas sortingOrder is on top, and inside a
// canvas later siblings are on top of earlier ones and children on top of their parent. The
// topmost raycast target under the finger wins (CanvasGroup.blocksRaycasts false lets taps
// through); the control it belongs to gets the tap if it is interactable, otherwise nobody does.
// Inactive objects and disabled components are never hit. All of this works headless.
// Its BeginFrame runs the keyboard and gamepad focus (UiNavigator) on the frame's input, so it
// is added after the window that pumps the events.
class UiSystem : public System {
public:
    // Adds the system to the runtime (idempotent).
    static UiSystem& Install(Runtime& runtime);
    // The pass that draws the canvases; register it with the renderer's overlay passes.
    UiOverlay& overlay() { return overlay_; }
    // Keyboard and gamepad focus; the installed system's, or nullptr before one is.
    static UiNavigator* navigator();

    // True when the UI took the pointer (it landed on a raycast target), so the touch controls
    // should leave it alone.
    static bool PointerDown(int id, Vec2 windowPos);
    static void PointerMove(int id, Vec2 windowPos);
    static void PointerUp(int id, Vec2 windowPos);
    static void PointerCancel(int id);
    static void CancelAllPointers();

    // Taps the centre of `button` through the real hit test (for bots and tests): clicks only
    // if the button is visible there, on top and interactable. True if it clicked.
    static bool Click(Button& button);

    // The topmost raycast target at the window point, or nullptr.
    static Graphic* Raycast(Vec2 windowPos);
    static bool IsPointerOverUi(Vec2 windowPos) { return Raycast(windowPos) != nullptr; }
    // The control that would take a tap at the window point: the nearest enabled Selectable
    // at or above the topmost raycast target, if it is interactable; otherwise nullptr.
    static Selectable* ControlAt(Vec2 windowPos);

    // The window size the canvases scale to; the overlay sets it from the framebuffer each
    // frame, headless runs keep the default 1920x1080 or set their own.
    static void SetScreenSize(Vec2 size);
    static Vec2 screenSize();

    // Fills `list` with every enabled canvas's graphics in draw order, in window pixels.
    static void BuildDrawList(UiDrawList& list);

    UiSystem();
    ~UiSystem() override;
    void BeginFrame() override;
    void BeforeSceneChange() override;
    void OnShutdown() override;

private:
    UiOverlay overlay_;
    UiNavigator navigator_;
};

}  // namespace engine
