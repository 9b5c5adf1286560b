/*
 * Device events are folded into one shared State, and the game's queries read that state by key,
 * axis name, button name or pointer. The Feed functions record what is held, set the down and up
 * edges, add up movement, and hand each new pointer to the first handler that takes it. Axis
 * queries combine keyboard, pad, mouse and touch controls at read time, unless a scripted value
 * replaces them. EndFrame must run once per frame after the readers, because edges and deltas stay
 * set until it clears them. Handlers, key bindings and the last used device are kept outside
 * State, so Reset leaves them alone.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/input/PointerHandler.h"
#include "engine/input/ScriptedInput.h"
#include "engine/input/TouchControl.h"
#include "engine/input/UiPointerBridge.h"

namespace engine {

namespace {

struct ButtonState {
    bool held = false;
    bool down = false;  // went down this frame
    bool up = false;    // went up this frame
};

// Only a change of state sets an edge, so repeated downs from a held key do nothing. The two edges
// are kept apart: a press and release within one frame leaves held false with both down and up
// set.
void Press(ButtonState& b, bool down) {
    if (down == b.held) return;
    b.held = down;
    (down ? b.down : b.up) = true;
}

// A named button that touch controls hold: several fingers may hold it at once.
struct VirtualButton {
    // The down edge comes when this goes from 0 to 1 and the up edge when it returns to 0.
    int holders = 0;
    bool down = false;
    bool up = false;
};

enum class Named { Horizontal, Vertical, MouseX, Unknown };

Named ParseAxis(std::string_view name) {
    if (name == "Horizontal") return Named::Horizontal;
    if (name == "Vertical") return Named::Vertical;
    if (name == "Mouse X") return Named::MouseX;
    return Named::Unknown;
}

// Keyboard axes ramp like a thumb on a stick: 1/3 s to full, 1/3 s back, and straight through
// zero when reversed.
constexpr float kKeySensitivity = 3.f;
constexpr float kKeyGravity = 3.f;
// For the left stick this is a radius over both axes; for the right stick it is a plain threshold
// on X.
constexpr float kStickDeadZone = 0.2f;
// The right stick held fully over turns the view 45 "Mouse X" per second (180 degrees at the
// battle camera's 4 degrees per unit).
constexpr float kStickTurnRate = 45.f;
// "Mouse X" for a right-button drag across the whole window width, as for a swipe.
constexpr float kMouseDragPerWidth = 128.f;

// All that Reset forgets, by assigning a fresh State. Anything that must survive a Reset belongs
// outside this struct.
struct State {
    std::array<ButtonState, static_cast<size_t>(Key::Count)> keys{};
    std::array<ButtonState, 3> mouse{};
    Vec2 mousePosition{0.f};
    Vec2 mouseDelta{0.f};
    std::vector<Pointer> pointers;
    // Pointer id to the handler that accepted its touch-down. The handlers are not owned here, so
    // an entry has to go before its handler does.
    std::map<int, PointerHandler*> owners;
    std::array<float, static_cast<size_t>(GamepadAxis::Count)> pad{};
    bool padConnected = false;
    bool touchSeen = false;
    VirtualButton hit;
    VirtualButton cancel;
    // The UI's headless default until the window reports its size.
    int width = 1920;
    int height = 1080;
    // The transparent comparator lets a string_view be looked up without building a string.
    std::map<std::string, float, std::less<>> scriptedAxes;
    std::set<std::string, std::less<>> warnedAxes;  // once per name and runtime
    float smoothH = 0.f;
    float smoothV = 0.f;
    // The frame the ramps were last advanced for; -1 matches no real frame, so the first read
    // always advances.
    long smoothFrame = -1;
};

// Built on first use, so a caller that runs during static initialisation still finds it ready.
State& S() {
    static State state;
    return state;
}

// Registries outlive Reset: the controls and scripts are alive and stay hooked.
struct Registry {
    // Not null after SetUiHandler either, which swaps a null for the bridge.
    PointerHandler* ui = &UiPointerBridge::Instance();
    std::vector<TouchControl*> controls;  // highest priority first, then enable order
    std::vector<ScriptedInput*> scripts;
};

Registry& R() {
    static Registry registry;
    return registry;
}

// Edges and deltas are cleared by InputSystem; whoever reads them makes sure there is one.
void NeedFrameReset() {
    InputSystem::Ensure();
}

// A key outside the table reads as a shared state that is never pressed, so queries need no range
// check of their own.
const ButtonState& KeyState(Key key) {
    static const ButtonState none;
    const auto i = static_cast<size_t>(key);
    return i < S().keys.size() ? S().keys[i] : none;
}

// Keys on the same side count once and opposite sides cancel: A with Left gives -1, A with D gives
// 0.
float Digital(Key negative1, Key negative2, Key negative3, Key positive1, Key positive2,
              Key positive3) {
    const bool neg =
        Input::GetKey(negative1) || Input::GetKey(negative2) || Input::GetKey(negative3);
    const bool pos =
        Input::GetKey(positive1) || Input::GetKey(positive2) || Input::GetKey(positive3);
    return float(pos) - float(neg);
}

// Indexed by Action, so the order must follow the enum: up, down, left, right, hit, hide.
constexpr std::array<Key, size_t(Action::Count)> kDefaultBindings = {Key::W, Key::S,     Key::A,
                                                                     Key::D, Key::Space, Key::E};
// Kept apart from State so that the player's choices survive Reset.
std::array<Key, size_t(Action::Count)> bindings = kDefaultBindings;

// Anything but Horizontal is read as Vertical, so callers rule out the other names first. The
// arrow and d-pad keys are fixed; only the first key of each side follows the bindings.
float KeyboardRaw(Named axis) {
    const auto bound = [](Action a) { return bindings[size_t(a)]; };
    if (axis == Named::Horizontal)
        return Digital(bound(Action::MoveLeft), Key::Left, Key::GamepadDpadLeft,
                       bound(Action::MoveRight), Key::Right, Key::GamepadDpadRight);
    return Digital(bound(Action::MoveDown), Key::Down, Key::GamepadDpadDown, bound(Action::MoveUp),
                   Key::Up, Key::GamepadDpadUp);
}

// Stops exactly at the target instead of overshooting, given a step of zero or more.
float MoveToward(float value, float target, float step) {
    if (value < target) return std::min(value + step, target);
    return std::max(value - step, target);
}

// Once per frame, by that frame's length, with that frame's keys: at the first read or at the
// frame's end, whichever comes first.
void AdvanceSmoothing() {
    State& s = S();
    const long frame = Time::frameCount();
    // Without this, a second read in the same frame would ramp the axes twice.
    if (frame == s.smoothFrame) return;
    s.smoothFrame = frame;
    // Unscaled time keeps the ramp the same when the game's time is slowed or stopped.
    const float dt = Time::unscaledDeltaTime();
    for (auto [axis, value] :
         {std::pair{Named::Horizontal, &s.smoothH}, std::pair{Named::Vertical, &s.smoothV}}) {
        const float target = KeyboardRaw(axis);
        // A reversal starts again from zero instead of first unwinding the old direction. At 60
        // frames a second, 0.6 with a target of -1 becomes 0 and then -0.05 in the same frame.
        if (target != 0.f && *value * target < 0.f) *value = 0.f;
        *value = MoveToward(*value, target, (target == 0.f ? kKeyGravity : kKeySensitivity) * dt);
    }
}

// The left stick with a radial dead zone, rescaled so it starts from 0 at the zone's edge.
Vec2 LeftStick() {
    const State& s = S();
    Vec2 v{s.pad[size_t(GamepadAxis::LeftX)], s.pad[size_t(GamepadAxis::LeftY)]};
    const float len = glm::length(v);
    // This also keeps a centred stick, whose length is 0, away from the division below.
    if (len <= kStickDeadZone) return Vec2{0.f};
    // A push of 0.6 gives (0.6 - 0.2) / 0.8 = 0.5. Diagonals can be longer than 1, hence the cap;
    // the direction is kept.
    const float scaled = std::min(1.f, (len - kStickDeadZone) / (1.f - kStickDeadZone));
    return v / len * scaled;
}

// Compares size without sign. A tie keeps `a`, so the source that was combined earlier wins.
float StrongestOf(float a, float b) {
    return std::fabs(b) > std::fabs(a) ? b : a;
}

// `raw` only chooses between stepped and ramped keys; the stick, touch controls and scripted
// values are the same for both. Names are matched exactly, including case.
float Axis(std::string_view name, bool raw) {
    const Named axis = ParseAxis(name);
    if (axis == Named::Unknown) {
        // The insert succeeds only the first time a name is seen, so a misspelt name read every
        // frame logs one warning.
        if (S().warnedAxes.insert(std::string(name)).second)
            Log::Warning("Input: no axis named \"" + std::string(name) + "\"");
        return 0.f;
    }
    State& s = S();
    // A scripted value is returned as stored, before any device is looked at. The key ramp is not
    // advanced on this path; EndFrame does that.
    if (auto it = s.scriptedAxes.find(name); it != s.scriptedAxes.end()) return it->second;

    if (axis == Named::MouseX) {
        float sum = 0.f;
        for (const TouchControl* c : R().controls)
            sum += c->AxisValue(name);
        // Dividing by the window width makes the turn independent of resolution: 480 pixels in a
        // 1920 wide window is 480 / 1920 * 128 = 32.
        if (s.mouse[1].held && s.width > 0) sum += s.mouseDelta.x / s.width * kMouseDragPerWidth;
        float stick = s.pad[size_t(GamepadAxis::RightX)];
        // A stick gives a speed, while swipes and drags are already distances, so only the stick
        // is multiplied by the frame time. Full lean at 60 frames a second adds 45 / 60 = 0.75.
        if (std::fabs(stick) > kStickDeadZone)
            sum += stick * kStickTurnRate * Time::unscaledDeltaTime();
        // Not clamped, as this is an amount of movement and may well exceed 1.
        return sum;
    }

    float value;
    if (raw) {
        value = KeyboardRaw(axis);
    } else {
        AdvanceSmoothing();
        value = axis == Named::Horizontal ? s.smoothH : s.smoothV;
    }
    const Vec2 stick = LeftStick();
    value = StrongestOf(value, axis == Named::Horizontal ? stick.x : stick.y);
    for (const TouchControl* c : R().controls)
        value = StrongestOf(value, c->AxisValue(name));
    return std::clamp(value, -1.f, 1.f);
}

enum class NamedButton { Hit, Hide, Cancel, Unknown };

NamedButton ParseButton(std::string_view name) {
    if (name == "Hit") return NamedButton::Hit;
    if (name == "Hide") return NamedButton::Hide;
    if (name == "Cancel") return NamedButton::Cancel;
    return NamedButton::Unknown;
}

struct ButtonSources {
    std::array<Key, 4> keys;
    // Null for a button that has no on-screen control feeding it.
    VirtualButton* touch;
};

// Built on each call, so a new binding takes effect at once. Any value other than Hit or Hide gets
// the Cancel sources, so callers must reject Unknown beforehand.
ButtonSources SourcesOf(NamedButton b) {
    if (b == NamedButton::Hit)
        return {{bindings[size_t(Action::Hit)], Key::GamepadA, Key::None, Key::None}, &S().hit};
    if (b == NamedButton::Hide)  // the on-screen HIDE is a UI button: keys and pad only here
        return {{bindings[size_t(Action::Hide)], Key::GamepadX, Key::None, Key::None}, nullptr};
    return {{Key::Escape, Key::GamepadB, Key::GamepadBack, Key::GamepadStart}, &S().cancel};
}

// `test` picks which flag of a key is looked at, and `touchValue` is the same flag of the touch
// source, already read by the caller. Unused slots hold Key::None and are skipped.
template <class F>
bool AnySource(std::string_view name, F test, bool touchValue) {
    const NamedButton b = ParseButton(name);
    if (b == NamedButton::Unknown) return false;
    const ButtonSources src = SourcesOf(b);
    if (touchValue) return true;
    return std::any_of(src.keys.begin(), src.keys.end(),
                       [&](Key k) { return k != Key::None && test(KeyState(k)); });
}

// Finds only a pointer that is still down; an ended record with the same id is passed over. The
// result points into the pointer list and is good only until that list grows or shrinks.
Pointer* Find(int id) {
    for (Pointer& p : S().pointers)
        if (p.id == id && p.phase != PointerPhase::Ended) return &p;
    return nullptr;
}

// The controls are asked only if the UI declines. `p` refers into the pointer list and is written
// after the handlers return, so a handler must not add or remove pointers from inside PointerDown.
void RoutePointerDown(Pointer& p) {
    Registry& r = R();
    PointerHandler* owner = nullptr;
    if (r.ui && r.ui->PointerDown(p.id, p.position)) {
        owner = r.ui;
    } else {
        // A control's handler may enable or disable others; walk a copy.
        const std::vector<TouchControl*> controls = r.controls;
        for (TouchControl* c : controls) {
            // A control that an earlier handler removed may no longer exist, so its address is
            // compared with the live list before it is called. One added during the walk is not
            // offered this pointer.
            if (std::find(r.controls.begin(), r.controls.end(), c) == r.controls.end()) continue;
            if (c->PointerDown(p.id, p.position)) {
                owner = c;
                break;
            }
        }
    }
    p.owned = owner != nullptr;
    if (owner) S().owners[p.id] = owner;
}

// Null when nobody took the touch-down; such a pointer is still tracked and visible in pointers().
PointerHandler* OwnerOf(int id) {
    auto it = S().owners.find(id);
    return it == S().owners.end() ? nullptr : it->second;
}

}  // namespace

// --- queries ----------------------------------------------------------------------------------

float Input::GetAxis(std::string_view name) {
    NeedFrameReset();
    return Axis(name, false);
}
float Input::GetAxisRaw(std::string_view name) {
    NeedFrameReset();
    return Axis(name, true);
}
// Held state lasts across frames, so unlike the edge queries this needs no InputSystem to clear
// it.
bool Input::GetKey(Key key) {
    return KeyState(key).held;
}
Key Input::BoundKey(Action action) {
    return size_t(action) < bindings.size() ? bindings[size_t(action)] : Key::None;
}

bool Input::Bind(Action action, Key key) {
    // Relies on the order of the Key enum, where the keys before GamepadA count as keyboard keys.
    // A key that is already on another action is accepted and stays on that one too.
    const bool keyboard = key > Key::None && key < Key::GamepadA && key != Key::Escape &&
                          !(key >= Key::F1 && key <= Key::F12);
    if (!keyboard || size_t(action) >= bindings.size()) return false;
    bindings[size_t(action)] = key;
    return true;
}

void Input::ResetBindings() {
    bindings = kDefaultBindings;
}

// Letters, digits and F keys are worked out from their distance to the first of their run, so each
// run must stay contiguous in Key: C is 'A' + 2, and F5 is 4 + 1. Keys with no name here, such as
// pad buttons, give an empty string.
std::string Input::KeyName(Key key) {
    char name[8] = {};
    if (key >= Key::A && key <= Key::Z) name[0] = char('A' + (int(key) - int(Key::A)));
    if (key >= Key::Num0 && key <= Key::Num9) name[0] = char('0' + (int(key) - int(Key::Num0)));
    if (key >= Key::F1 && key <= Key::F12)
        std::snprintf(name, sizeof name, "F%d", int(key) - int(Key::F1) + 1);
    if (name[0]) return name;
    switch (key) {
        case Key::Space:
            return "SPACE";
        case Key::Escape:
            return "ESCAPE";
        case Key::Return:
            return "RETURN";
        case Key::Backspace:
            return "BACKSPACE";
        case Key::Tab:
            return "TAB";
        case Key::Delete:
            return "DELETE";
        case Key::Left:
            return "LEFT";
        case Key::Right:
            return "RIGHT";
        case Key::Up:
            return "UP";
        case Key::Down:
            return "DOWN";
        case Key::LeftShift:
            return "LEFT SHIFT";
        case Key::RightShift:
            return "RIGHT SHIFT";
        case Key::LeftCtrl:
            return "LEFT CTRL";
        case Key::RightCtrl:
            return "RIGHT CTRL";
        case Key::LeftAlt:
            return "LEFT ALT";
        case Key::RightAlt:
            return "RIGHT ALT";
        case Key::PageUp:
            return "PAGE UP";
        case Key::PageDown:
            return "PAGE DOWN";
        case Key::Home:
            return "HOME";
        case Key::End:
            return "END";
        default:
            return "";
    }
}

Key Input::KeyNamed(std::string_view name) {
    // Searching through KeyName keeps the two directions in step when a name is added. The empty
    // check stops a blank name from matching the first key that has none.
    for (int k = int(Key::None) + 1; k < int(Key::Count); ++k)
        if (!name.empty() && KeyName(Key(k)) == name) return Key(k);
    return Key::None;
}

// Only the down edge goes. The key still reads as held, its release is still reported, and a named
// button bound to it loses this press as well.
void Input::ConsumeKeyDown(Key key) {
    const auto i = static_cast<size_t>(key);
    if (i < S().keys.size()) S().keys[i].down = false;
}

bool Input::GetKeyDown(Key key) {
    NeedFrameReset();
    return KeyState(key).down;
}
bool Input::GetKeyUp(Key key) {
    NeedFrameReset();
    return KeyState(key).up;
}
// Pad buttons count, since they sit in the key table, and so do all three mouse buttons. Fingers
// do not.
bool Input::anyKeyDown() {
    NeedFrameReset();
    const State& s = S();
    return std::any_of(s.keys.begin(), s.keys.end(), [](const ButtonState& b) { return b.down; }) ||
           std::any_of(s.mouse.begin(), s.mouse.end(), [](const ButtonState& b) { return b.down; });
}

bool Input::GetButton(std::string_view name) {
    const NamedButton b = ParseButton(name);
    // Unknown is filtered here because SourcesOf would answer it with the Cancel button.
    const VirtualButton* held = b != NamedButton::Unknown ? SourcesOf(b).touch : nullptr;
    const bool touch = held && held->holders > 0;
    return AnySource(
        name, [](const ButtonState& k) { return k.held; }, touch);
}
bool Input::GetButtonDown(std::string_view name) {
    NeedFrameReset();
    const NamedButton b = ParseButton(name);
    const VirtualButton* held = b != NamedButton::Unknown ? SourcesOf(b).touch : nullptr;
    const bool touch = held && held->down;
    return AnySource(
        name, [](const ButtonState& k) { return k.down; }, touch);
}
bool Input::GetButtonUp(std::string_view name) {
    // Releasing space while gamepad A is still held is not an up; releasing A afterwards is. A
    // button let go and pressed again within one frame is held, so it gives no up either.
    NeedFrameReset();
    const NamedButton b = ParseButton(name);
    const VirtualButton* held = b != NamedButton::Unknown ? SourcesOf(b).touch : nullptr;
    const bool touch = held && held->up;
    // Up once the last holder lets go: one of two keys released is not the button released.
    return !GetButton(name) && AnySource(
                                   name, [](const ButtonState& k) { return k.up; }, touch);
}

bool Input::GetMouseButton(int button) {
    return button >= 0 && button < 3 && S().mouse[button].held;
}
bool Input::GetMouseButtonDown(int button) {
    NeedFrameReset();
    return button >= 0 && button < 3 && S().mouse[button].down;
}
bool Input::GetMouseButtonUp(int button) {
    NeedFrameReset();
    return button >= 0 && button < 3 && S().mouse[button].up;
}
Vec2 Input::mousePosition() {
    return S().mousePosition;
}
Vec2 Input::mouseDelta() {
    NeedFrameReset();
    return S().mouseDelta;
}

const std::vector<Pointer>& Input::pointers() {
    // This is the live list, not a snapshot: feeding and EndFrame change it under the caller.
    return S().pointers;
}
bool Input::touchSeen() {
    return S().touchSeen;
}

int Input::touchCount() {
    return static_cast<int>(std::count_if(S().pointers.begin(), S().pointers.end(),
                                          [](const Pointer& p) { return p.id >= 0; }));
}
const Pointer& Input::GetTouch(int index) {
    // The index counts fingers only, stepping over the mouse, and is used up as they pass. A
    // negative or too large index ends at the error and an empty pointer.
    for (const Pointer& p : S().pointers)
        if (p.id >= 0 && index-- == 0) return p;
    static const Pointer none{};
    Log::Error("Input::GetTouch: index out of range");
    return none;
}
// Unlike Find, this also returns a pointer that ended this frame, so its last position can still
// be read.
const Pointer* Input::FindPointer(int id) {
    const Pointer* found = nullptr;
    for (const Pointer& p : S().pointers)
        if (p.id == id) found = &p;  // the newest, should an ended one share the id
    return found;
}

// The value as fed, without a dead zone.
float Input::gamepadAxis(GamepadAxis axis) {
    const auto i = static_cast<size_t>(axis);
    return i < S().pad.size() ? S().pad[i] : 0.f;
}
bool Input::gamepadConnected() {
    return S().padConnected;
}

int Input::screenWidth() {
    return S().width;
}
int Input::screenHeight() {
    return S().height;
}
float Input::uiScale() {
    // The smaller ratio makes the whole reference canvas fit: 2560x1080 gives min(1.33, 1) = 1.
    return std::min(S().width / 1920.f, S().height / 1080.f);
}

// --- feeding ----------------------------------------------------------------------------------

namespace {
InputDevice lastDevice = InputDevice::Touch;
}  // namespace

InputDevice Input::lastDevice() {
    // The namespace is needed because inside Input the plain name means this function.
    return engine::lastDevice;
}

void Input::SetLastDevice(InputDevice device) {
    engine::lastDevice = device;
}

std::string Input::Worded(std::string_view pattern) {
    const char* word = engine::lastDevice == InputDevice::Touch   ? "tap"
                       : engine::lastDevice == InputDevice::Mouse ? "click"
                                                                  : "press";
    std::string out(pattern);
    for (const std::string_view form : {"{tap}", "{Tap}", "{TAP}"}) {
        std::string w = word;
        if (form == "{Tap}") w[0] = static_cast<char>(std::toupper(w[0]));
        if (form == "{TAP}")
            for (char& c : w)
                c = static_cast<char>(std::toupper(c));
        // The search resumes at the replaced spot, and it ends because the words put in contain no
        // braces. After a mouse click, "{Tap} here" becomes "Click here".
        for (size_t at = out.find(form); at != std::string::npos; at = out.find(form, at))
            out.replace(at, form.size(), w);
    }
    return out;
}

void Input::FeedKey(Key key, bool down) {
    const auto i = static_cast<size_t>(key);
    if (key == Key::None || i >= S().keys.size()) return;
    // Releases do not count as use. When a pad is unplugged its buttons are let go through here,
    // and the prompts must not switch because of that.
    if (down)
        engine::lastDevice = key >= Key::GamepadA && key <= Key::GamepadRightShoulder
                                 ? InputDevice::Gamepad
                                 : InputDevice::Keyboard;
    Press(S().keys[i], down);
}

void Input::FeedMouseButton(int button, bool down, Vec2 position) {
    if (button < 0 || button >= 3) return;
    engine::lastDevice = InputDevice::Mouse;
    // The move goes first. On a press the button is not held yet, so the jump to the new position
    // is no drag; on a release the owner gets the last stretch as a move before the up.
    FeedMouseMove(position);
    State& s = S();
    if (s.mouse[button].held == down) return;
    Press(s.mouse[button], down);
    // Only the left button acts as a pointer; the others just keep their button state.
    if (button == 0)
        FeedTouch(Pointer::kMouseId, down ? PointerPhase::Began : PointerPhase::Ended, position);
}

void Input::FeedMouseMove(Vec2 position) {
    State& s = S();
    // Several moves may arrive in one frame, so they add up until EndFrame. Moving the mouse does
    // not make it the last device; only its buttons do.
    s.mouseDelta += position - s.mousePosition;
    s.mousePosition = position;
    if (s.mouse[0].held) FeedTouch(Pointer::kMouseId, PointerPhase::Moved, position);
}

void Input::FeedTouch(int id, PointerPhase phase, Vec2 position) {
    State& s = S();
    if (id != Pointer::kMouseId) engine::lastDevice = InputDevice::Touch;
    Pointer* p = Find(id);
    // Treating it as a move keeps the current owner, where a fresh down would route the pointer
    // again.
    if (phase == PointerPhase::Began && p) phase = PointerPhase::Moved;  // a repeated down
    switch (phase) {
        case PointerPhase::Began: {
            if (id >= 0) s.touchSeen = true;
            // A finger that lifted earlier this frame and landed again starts a new record.
            std::erase_if(s.pointers, [id](const Pointer& q) { return q.id == id; });
            // The record is added before routing, so a handler can already look the pointer up
            // while it decides.
            s.pointers.push_back(
                Pointer{id, position, position, Vec2{0.f}, PointerPhase::Began, false});
            RoutePointerDown(s.pointers.back());
            break;
        }
        case PointerPhase::Moved:
        case PointerPhase::Stationary: {
            if (!p) return;  // moves of a finger we never saw go down
            if (position == p->position) return;
            p->deltaPosition += position - p->position;
            p->position = position;
            // A pointer that lands and moves in the same frame stays Began, so readers do not miss
            // the landing.
            if (p->phase != PointerPhase::Began) p->phase = PointerPhase::Moved;
            if (PointerHandler* owner = OwnerOf(id)) owner->PointerMove(id, position);
            break;
        }
        case PointerPhase::Ended: {
            if (!p) return;
            p->deltaPosition += position - p->position;
            p->position = position;
            p->phase = PointerPhase::Ended;
            if (PointerHandler* owner = OwnerOf(id)) {
                // Ownership ends before the call, so a control that unregisters itself inside
                // PointerUp is not sent a PointerCancel as well.
                s.owners.erase(id);
                owner->PointerUp(id, position);
            }
            break;
        }
    }
}

void Input::FeedGamepadAxis(GamepadAxis axis, float value) {
    const auto i = static_cast<size_t>(axis);
    // A reading that is not finite is dropped, and the axis keeps its previous value.
    if (i >= S().pad.size() || !std::isfinite(value)) return;
    S().pad[i] = std::clamp(value, -1.f, 1.f);
    // Half the range is required, so a worn stick resting off centre does not keep changing the
    // prompts.
    if (std::abs(value) > 0.5f) engine::lastDevice = InputDevice::Gamepad;
}

void Input::FeedGamepadConnected(bool connected) {
    State& s = S();
    s.padConnected = connected;
    if (connected) return;
    // A pad that is gone sends no more events, so a leaning stick or held button would otherwise
    // stay that way. The loop needs the pad buttons to be contiguous in Key.
    s.pad.fill(0.f);
    for (Key k = Key::GamepadA; k <= Key::GamepadRightShoulder; k = Key(size_t(k) + 1))
        FeedKey(k, false);
}

void Input::FeedButton(std::string_view name, bool down) {
    const NamedButton b = ParseButton(name);
    if (b == NamedButton::Unknown) {
        Log::Warning("Input: no button named \"" + std::string(name) + "\"");
        return;
    }
    VirtualButton& v = *SourcesOf(b).touch;
    if (down) {
        // With two fingers the count runs 1, 2, 1, 0: down is set at the first step and up at the
        // last. A release with no holder is ignored, so the count never drops below zero.
        if (v.holders++ == 0) v.down = true;
    } else if (v.holders > 0) {
        if (--v.holders == 0) v.up = true;
    }
}

void Input::SetScreenSize(int width, int height) {
    // A size of zero is ignored and the last good one stays, which also keeps the divisions by
    // width valid.
    if (width <= 0 || height <= 0) return;
    S().width = width;
    S().height = height;
}

void Input::ReleaseAll() {
    State& s = S();
    for (ButtonState& k : s.keys)
        Press(k, false);
    for (int b = 0; b < 3; ++b)
        Press(s.mouse[b], false);
    std::map<int, PointerHandler*> owners;
    // The map is emptied before any handler is called, so a handler that calls back into Input
    // finds no owners left and the loop walks a private copy.
    owners.swap(s.owners);
    for (Pointer& p : s.pointers)
        p.phase = PointerPhase::Ended;
    for (auto [id, owner] : owners)
        owner->PointerCancel(id);
    s.pad.fill(0.f);
    for (VirtualButton* v : {&s.hit, &s.cancel})
        if (v->holders > 0) {
            // Clears whatever holders remain after the cancels above. A release that arrives later
            // finds zero and does nothing.
            v->holders = 0;
            v->up = true;
        }
}

void Input::SetUiHandler(PointerHandler* handler) {
    if (!handler) handler = &UiPointerBridge::Instance();
    PointerHandler* old = R().ui;
    // The old handler's pointers are dropped without telling it, so later moves and ups cannot
    // reach a handler that may be gone.
    if (old != handler) std::erase_if(S().owners, [old](const auto& e) { return e.second == old; });
    R().ui = handler;
}

// --- frame and lifetime -----------------------------------------------------------------------

void Input::EndFrame() {
    State& s = S();
    AdvanceSmoothing();  // a frame nobody read still counts
    for (ButtonState& k : s.keys)
        k.down = k.up = false;
    for (ButtonState& b : s.mouse)
        b.down = b.up = false;
    s.hit.down = s.hit.up = s.cancel.down = s.cancel.up = false;
    s.mouseDelta = Vec2{0.f};
    // Ended pointers go only now, which is what keeps them readable for the rest of the frame they
    // ended in.
    std::erase_if(s.pointers, [](const Pointer& p) { return p.phase == PointerPhase::Ended; });
    for (Pointer& p : s.pointers) {
        // A resting finger sends no events, so each survivor starts as Stationary until a move
        // says otherwise.
        p.phase = PointerPhase::Stationary;
        p.deltaPosition = Vec2{0.f};
    }
    for (TouchControl* c : R().controls)
        c->EndFrame();
}

void Input::Reset() {
    // The controls are alive (they unregister when they go) and hear that their fingers are
    // gone; the UI handler may be on its way out and is not called.
    std::map<int, PointerHandler*> owners;
    owners.swap(S().owners);
    for (auto [id, owner] : owners)
        for (TouchControl* c : R().controls)
            if (owner == static_cast<PointerHandler*>(c)) c->PointerCancel(id);
    // The screen size goes back to 1920x1080 along with the rest, until SetScreenSize is called
    // again.
    S() = State{};
}

void Input::Register(TouchControl* control) {
    auto& list = R().controls;
    if (std::find(list.begin(), list.end(), control) != list.end()) return;
    // Stops at the first strictly lower priority, so equals keep their order: 15 goes between 20
    // and 10, and another 10 goes after the first. The priority is read only here, so changing it
    // later does not move a registered control.
    auto at = std::find_if(list.begin(), list.end(),
                           [&](const TouchControl* c) { return c->priority < control->priority; });
    list.insert(at, control);
}

void Input::Unregister(TouchControl* control, bool notify) {
    std::erase(R().controls, control);
    State& s = S();
    // The ids are gathered first because the loop below erases from the map and calls the control,
    // either of which could upset a walk over it.
    std::vector<int> released;
    for (auto [id, owner] : s.owners)
        if (owner == static_cast<PointerHandler*>(control)) released.push_back(id);
    for (int id : released) {
        s.owners.erase(id);
        if (Pointer* p = Find(id)) p->owned = false;
        // During the base class's destructor a virtual call no longer reaches the derived control,
        // hence the flag.
        if (notify) control->PointerCancel(id);
    }
}

void Input::Register(ScriptedInput* script) {
    R().scripts.push_back(script);
}
void Input::Unregister(ScriptedInput* script) {
    std::erase(R().scripts, script);
}

void Input::SetScriptedAxis(std::string_view name, float value, bool set) {
    auto& axes = S().scriptedAxes;
    if (set) {
        if (!std::isfinite(value)) return;  // like a stick: a bad reading is dropped
        // The limit is far wider than a stick's because "Mouse X" shares this path and a
        // full-width drag is already 128. The name is not checked here; an unknown one is reported
        // when it is read.
        axes.insert_or_assign(std::string(name), std::clamp(value, -1e6f, 1e6f));
    } else if (auto it = axes.find(name); it != axes.end()) {
        axes.erase(it);
    }
}

void Input::PlayScripts() {
    // A script may add or remove scripts while it plays, so a copy is walked. One removed on the
    // way is skipped, and one added waits for the next call.
    const std::vector<ScriptedInput*> scripts = R().scripts;
    for (ScriptedInput* s : scripts)
        if (std::find(R().scripts.begin(), R().scripts.end(), s) != R().scripts.end()) s->Play();
}

}  // namespace engine
