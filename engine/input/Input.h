#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/GamepadAxis.h"
#include "engine/input/Key.h"
#include "engine/input/Pointer.h"

namespace engine {

class PointerHandler;

// The battle's actions a player may put on keys of their choosing (the arrow keys and the pad
// stay as they are).
enum class Action { MoveUp, MoveDown, MoveLeft, MoveRight, Hit, Hide, Count };

// What the player last played with, so the game can word its prompts to match.
enum class InputDevice { Touch, Mouse, Keyboard, Gamepad };
class ScriptedInput;
class TouchControl;

// What the player is pressing, as the game reads it. Every device feeds the same state:
// the window's SDL events (through InputEvents), a ScriptedInput, or a test calling the Feed
// functions below directly.
//
// Frame contract (kept by InputSystem):
//   - events that arrive before a frame's Update (the window pumps SDL in its BeginFrame,
//     scripts play in InputSystem::BeginFrame, tests feed between StepFrame calls) belong to
//     that frame, whatever order the systems' BeginFrame run in;
//   - GetKeyDown / GetKeyUp / GetMouseButtonDown / GetButtonDown and the per-frame deltas
//     ("Mouse X", Pointer::deltaPosition) hold for the whole of that frame, FixedUpdate
//     included, and are cleared by InputSystem::EndFrame;
//   - a key pressed and released before one frame is seen as down and up in that frame;
//   - while a UI text field has the keyboard, key presses are typing and do not reach here.
//
// Named axes:
//   "Horizontal", "Vertical"  in [-1, 1]: the touch joystick, WASD and arrow keys (smoothed
//                             by GetAxis, -1/0/1 from GetAxisRaw), the gamepad's left stick
//                             and d-pad; the strongest source wins. A value set by a
//                             ScriptedInput overrides them all (every axis) while set.
//   "Mouse X"                 turn this frame: swipe areas, right-button mouse drag and the
//                             gamepad's right stick add up; a drag across the whole window
//                             width is about 128.
// Named buttons: "Hit" (space, gamepad A, the hit button, scripted hits) and "Cancel"
// (Escape, gamepad B, Back and Start).
//
// Pointers (fingers, and the mouse's left button as id Pointer::kMouseId) go first to the UI
// handler, then to the touch controls in priority order; the first to take a pointer on
// touch-down owns it until it goes up. Window pixels, origin top-left, y down.
class Input {
public:
    // --- queries --------------------------------------------------------------------------
    static float GetAxis(std::string_view name);
    static float GetAxisRaw(std::string_view name);
    static bool GetKey(Key key);
    static bool GetKeyDown(Key key);
    static bool GetKeyUp(Key key);
    static bool anyKeyDown();
    static bool GetButton(std::string_view name);
    static bool GetButtonDown(std::string_view name);
    static bool GetButtonUp(std::string_view name);
    // 0 left, 1 right, 2 middle.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vec2 mousePosition();
    static Vec2 mouseDelta();  // this frame

    // Fingers and the pressed mouse, including pointers that went up this frame (phase Ended).
    static const std::vector<Pointer>& pointers();
    static int touchCount();                    // fingers only
    static bool touchSeen();                    // a finger has touched the screen since start
    static const Pointer& GetTouch(int index);  // index < touchCount()
    static const Pointer* FindPointer(int id);

    static float gamepadAxis(GamepadAxis axis);

    // The key an action is on: W, S, A, D, Space and E until the player chooses others. Keys are
    // places on the board (scancodes), so W is the key above S on any layout.
    static Key BoundKey(Action action);
    // False (and nothing changes) for a key that cannot carry an action: Escape, the
    // developer's F keys, a gamepad button.
    static bool Bind(Action action, Key key);
    static void ResetBindings();
    // A key's name as the settings show and the save keeps it ("W", "SPACE", "LEFT SHIFT");
    // KeyNamed reads it back, Key::None for a name it does not know.
    static std::string KeyName(Key key);
    static Key KeyNamed(std::string_view name);
    // The key went down this frame but is spoken for: nobody else sees it go down.
    static void ConsumeKeyDown(Key key);

    // The device of the last press, click, touch or stick lean (a window starts at Mouse, as
    // the app says). Kept through Reset.
    static InputDevice lastDevice();
    static void SetLastDevice(InputDevice device);
    // `pattern` with {tap}, {Tap} and {TAP} worded for the last device: "tap" for a finger,
    // "click" for the mouse, "press" for keys and pads (every button takes Enter or A).
    static std::string Worded(std::string_view pattern);
    static bool gamepadConnected();

    // The window's size in pixels (1920x1080, as the headless UI, until the window reports) and the
    // UI scale of the 1920x1080 reference canvas drawn on it.
    static int screenWidth();
    static int screenHeight();
    static Vec2 screenSize() { return {float(screenWidth()), float(screenHeight())}; }
    static float uiScale();

    // --- feeding: the window's event pump, scripts and tests ------------------------------
    static void FeedKey(Key key, bool down);
    static void FeedMouseButton(int button, bool down, Vec2 position);
    static void FeedMouseMove(Vec2 position);
    static void FeedTouch(int id, PointerPhase phase, Vec2 position);  // Began, Moved or Ended
    static void FeedGamepadAxis(GamepadAxis axis, float value);
    static void FeedGamepadConnected(bool connected);
    // A touch control's press of a named button ("Hit" or "Cancel").
    static void FeedButton(std::string_view name, bool down);
    static void SetScreenSize(int width, int height);
    // Lets go of every key, button and pointer (focus lost): each goes up this frame and the
    // owners of pointers get PointerCancel.
    static void ReleaseAll();

    // The UI gets every touch-down before the touch controls: UiSystem by default (null puts
    // that back); tests may stand in their own.
    static void SetUiHandler(PointerHandler* handler);

    // --- frame and lifetime (InputSystem) -------------------------------------------------
    static void EndFrame();
    static void Reset();  // forget all state and scripted values; handlers stay registered

private:
    friend class TouchControl;
    friend class ScriptedInput;
    friend class InputSystem;
    static void Register(TouchControl* control);
    // notify: tell the control its pointers are gone (not from its destructor).
    static void Unregister(TouchControl* control, bool notify);
    static void Register(ScriptedInput* script);
    static void Unregister(ScriptedInput* script);
    static void SetScriptedAxis(std::string_view name, float value, bool set);
    static void PlayScripts();
};

}  // namespace engine
