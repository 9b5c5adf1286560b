#include "engine/input/InputEvents.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <map>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/ui/InputField.h"

namespace engine {

namespace {

// Scancodes name the key's place on the board, so WASD stays under the left hand on every
// layout.
Key FromScancode(SDL_Scancode sc) {
    if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z)
        return Key(int(Key::A) + (sc - SDL_SCANCODE_A));
    if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_9)
        return Key(int(Key::Num1) + (sc - SDL_SCANCODE_1));
    if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F12)
        return Key(int(Key::F1) + (sc - SDL_SCANCODE_F1));
    switch (sc) {
        case SDL_SCANCODE_0:
            return Key::Num0;
        case SDL_SCANCODE_SPACE:
            return Key::Space;
        case SDL_SCANCODE_ESCAPE:
            return Key::Escape;
        case SDL_SCANCODE_AC_BACK:
            return Key::Escape;  // Android's back button
        case SDL_SCANCODE_RETURN:
            return Key::Return;
        case SDL_SCANCODE_KP_ENTER:
            return Key::Return;
        case SDL_SCANCODE_BACKSPACE:
            return Key::Backspace;
        case SDL_SCANCODE_TAB:
            return Key::Tab;
        case SDL_SCANCODE_DELETE:
            return Key::Delete;
        case SDL_SCANCODE_PAGEUP:
            return Key::PageUp;
        case SDL_SCANCODE_PAGEDOWN:
            return Key::PageDown;
        case SDL_SCANCODE_HOME:
            return Key::Home;
        case SDL_SCANCODE_END:
            return Key::End;
        case SDL_SCANCODE_LEFT:
            return Key::Left;
        case SDL_SCANCODE_RIGHT:
            return Key::Right;
        case SDL_SCANCODE_UP:
            return Key::Up;
        case SDL_SCANCODE_DOWN:
            return Key::Down;
        case SDL_SCANCODE_LSHIFT:
            return Key::LeftShift;
        case SDL_SCANCODE_RSHIFT:
            return Key::RightShift;
        case SDL_SCANCODE_LCTRL:
            return Key::LeftCtrl;
        case SDL_SCANCODE_RCTRL:
            return Key::RightCtrl;
        case SDL_SCANCODE_LALT:
            return Key::LeftAlt;
        case SDL_SCANCODE_RALT:
            return Key::RightAlt;
        default:
            return Key::None;
    }
}

Key FromPadButton(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A:
            return Key::GamepadA;
        case SDL_CONTROLLER_BUTTON_B:
            return Key::GamepadB;
        case SDL_CONTROLLER_BUTTON_X:
            return Key::GamepadX;
        case SDL_CONTROLLER_BUTTON_Y:
            return Key::GamepadY;
        case SDL_CONTROLLER_BUTTON_BACK:
            return Key::GamepadBack;
        case SDL_CONTROLLER_BUTTON_START:
            return Key::GamepadStart;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return Key::GamepadDpadLeft;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return Key::GamepadDpadRight;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return Key::GamepadDpadUp;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return Key::GamepadDpadDown;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            return Key::GamepadLeftShoulder;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            return Key::GamepadRightShoulder;
        default:
            return Key::None;
    }
}

// SDL counts left, middle, right as 1, 2, 3, while Input wants 0 left, 1 right, 2 middle, so
// subtracting one would swap the last two. Side buttons give -1.
int FromMouseButton(Uint8 button) {
    switch (button) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            return -1;
    }
}

struct Devices {
    bool initTried = false;
    std::string mappingFile;
    // Handles opened by SDL_GameControllerOpen, held until the pad's removal event closes them.
    // The key is the instance id because that is what removal events carry.
    std::map<SDL_JoystickID, SDL_GameController*> pads;
    // SDL finger ids are large and device-specific; the game sees small ids, lowest free first.
    std::map<std::pair<SDL_TouchID, SDL_FingerID>, int> fingers;
};

Devices& D() {
    static Devices devices;
    return devices;
}

void InitGamepads() {
    Devices& d = D();
    if (d.initTried || !SDL_WasInit(SDL_INIT_VIDEO)) return;  // only beside a real window
    d.initTried = true;
    // Connected pads announce themselves with CONTROLLERDEVICEADDED once the subsystem is up.
    if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER) && SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        Log::Warning(std::string("Input: no gamepad support: ") + SDL_GetError());
        return;
    }
    if (!d.mappingFile.empty()) InputEvents::LoadMappings(d.mappingFile);
}

// Gives the small id of an SDL finger. With create set, which Handle does for a touch-down, an
// unknown finger gets a new id; otherwise it gets -1 and Handle drops the event.
int FingerId(SDL_TouchID touch, SDL_FingerID finger, bool create) {
    auto& fingers = D().fingers;
    const auto key = std::pair{touch, finger};
    if (auto it = fingers.find(key); it != fingers.end()) return it->second;
    if (!create) return -1;
    // Forget fingers Input no longer tracks (let go on focus loss or a reset).
    std::erase_if(fingers, [](const auto& e) {
        // A pointer that went up this frame is still listed by Input, so the Ended phase has to
        // count as gone as well.
        const Pointer* p = Input::FindPointer(e.second);
        return !p || p->phase == PointerPhase::Ended;
    });
    // Counts up from 0 to the first unused id: with 0 and 2 taken the new finger gets 1. Starting
    // at 0 also keeps clear of Pointer::kMouseId, which is -1.
    int id = 0;
    while (
        std::any_of(fingers.begin(), fingers.end(), [id](const auto& e) { return e.second == id; }))
        ++id;
    fingers.emplace(key, id);
    return id;
}

// The UI lays out in the drawable's pixels, while SDL gives pointer positions in window units:
// CSS pixels in the browser, points on other high-density screens. On a phone with a pixel
// ratio of 3 the two differ threefold, so every position is scaled here.
Vec2 DrawableScale(Uint32 windowID) {
    SDL_Window* window = windowID ? SDL_GetWindowFromID(windowID) : nullptr;
    if (!window) return {1.f, 1.f};
    int ww = 0, wh = 0, dw = 0, dh = 0;
    SDL_GetWindowSize(window, &ww, &wh);
    SDL_GL_GetDrawableSize(window, &dw, &dh);
    if (ww <= 0 || wh <= 0 || dw <= 0 || dh <= 0) return {1.f, 1.f};
    return {float(dw) / float(ww), float(dh) / float(wh)};
}

Vec2 PointerPixels(Uint32 windowID, int x, int y) {
    const Vec2 scale = DrawableScale(windowID);
    return {float(x) * scale.x, float(y) * scale.y};
}

Vec2 FingerPixels(const SDL_TouchFingerEvent& f) {
    int w = Input::screenWidth(), h = Input::screenHeight();
    if (SDL_Window* window = f.windowID ? SDL_GetWindowFromID(f.windowID) : nullptr) {
        SDL_GL_GetDrawableSize(window, &w, &h);
        if (w <= 0 || h <= 0) SDL_GetWindowSize(window, &w, &h);
    }
    return {std::clamp(f.x, 0.f, 1.f) * float(w), std::clamp(f.y, 0.f, 1.f) * float(h)};
}

void HandleWindow(const SDL_WindowEvent& w) {
    switch (w.event) {
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
            if (SDL_Window* window = SDL_GetWindowFromID(w.windowID)) {
                int width = 0, height = 0;
                SDL_GL_GetDrawableSize(window, &width, &height);
                if (width <= 0 || height <= 0) SDL_GetWindowSize(window, &width, &height);
                Input::SetScreenSize(width, height);
            }
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            // Keys released while we are away never reach us; let go of everything now.
            Input::ReleaseAll();
            D().fingers.clear();
            break;
        default:
            break;
    }
}

// While a text field has the keyboard, key presses are typing, not play: they go to the
// field and the game does not see them go down (their release still reaches Input, so nothing
// can stick). Backspace repeats as it does in every text box. Tab, Up and Down leave the field
// for the menu's focus, and Escape both ends the edit and goes back: those reach Input too.
bool TypeIntoField(Key key) {
    InputField* field = InputField::focused();
    if (!field) return false;
    if (key == Key::Backspace) field->Backspace();
    if (key == Key::Return) field->Confirm();
    if (key == Key::Escape || key == Key::Tab || key == Key::Up || key == Key::Down) {
        field->DeactivateInputField();
        return false;
    }
    return true;
}

// Sint16 reaches one further on the negative side: -32768 / 32767 is slightly below -1, and the
// clamp brings it back to -1.
float PadAxisValue(Sint16 v) {
    return std::clamp(float(v) / 32767.f, -1.f, 1.f);
}

}  // namespace

void InputEvents::SetMappingFile(const std::string& path) {
    D().mappingFile = path;
}

int InputEvents::LoadMappings(const std::string& path) {
    // A FIFO or device in its place would block the start for ever, and SDL reads the whole file
    // into memory: only a regular file of a mapping file's size is read.
    constexpr std::uintmax_t kMaxBytes = 4u << 20;
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    const std::uintmax_t size =
        std::filesystem::is_regular_file(status) ? std::filesystem::file_size(path, ec) : 0;
    int read = -1;
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status))
        Log::Warning("Input: gamepad mappings " + path + " unread: not a regular file");
    else if (!ec && size > kMaxBytes)
        Log::Warning("Input: gamepad mappings " + path + " unread: larger than 4 MB");
    else if ((read = SDL_GameControllerAddMappingsFromFile(path.c_str())) < 0)
        Log::Warning("Input: gamepad mappings " + path + " unread: " + SDL_GetError());
    else if (read > 0)
        Log::Info("Input: " + std::to_string(read) + " gamepad mappings from " + path);
    // SDL read the variable when it started; read again, it comes after the file.
    if (const char* own = SDL_getenv("SDL_GAMECONTROLLERCONFIG"); own && *own) {
        std::string lines = own;
        for (size_t start = 0; start < lines.size();) {
            size_t end = lines.find('\n', start);
            if (end == std::string::npos) end = lines.size();
            const std::string line = lines.substr(start, end - start);
            if (!line.empty() && line[0] != '#' && SDL_GameControllerAddMapping(line.c_str()) < 0)
                Log::Warning("Input: SDL_GAMECONTROLLERCONFIG line not taken: " + line);
            start = end + 1;
        }
    }
    return read;
}

void InputEvents::Handle(const SDL_Event& e) {
    InitGamepads();
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const Key key = FromScancode(e.key.keysym.scancode);
            if (e.type == SDL_KEYDOWN && TypeIntoField(key)) break;
            if (e.key.repeat) break;
            Input::FeedKey(key, e.type == SDL_KEYDOWN);
            break;
        }
        case SDL_TEXTINPUT:
            if (InputField* field = InputField::focused()) field->TypeText(e.text.text);
            break;
        case SDL_TEXTEDITING:  // an input method's composition, not yet committed
            if (InputField* field = InputField::focused()) field->SetComposition(e.edit.text);
            break;

        // Mouse events that SDL makes up from touches are skipped: the touch itself comes too.
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            Input::FeedMouseMove(PointerPixels(e.motion.windowID, e.motion.x, e.motion.y));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            Input::FeedMouseButton(FromMouseButton(e.button.button), e.type == SDL_MOUSEBUTTONDOWN,
                                   PointerPixels(e.button.windowID, e.button.x, e.button.y));
            break;

        // Likewise touches made up from the mouse.
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const SDL_TouchFingerEvent& f = e.tfinger;
            if (f.touchId == SDL_MOUSE_TOUCHID) break;
            const int id = FingerId(f.touchId, f.fingerId, e.type == SDL_FINGERDOWN);
            if (id < 0) break;
            const PointerPhase phase = e.type == SDL_FINGERDOWN ? PointerPhase::Began
                                       : e.type == SDL_FINGERUP ? PointerPhase::Ended
                                                                : PointerPhase::Moved;
            Input::FeedTouch(id, phase, FingerPixels(f));
            if (phase == PointerPhase::Ended) D().fingers.erase({f.touchId, f.fingerId});
            break;
        }

        case SDL_CONTROLLERDEVICEADDED: {
            SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which);
            if (!pad) {
                Log::Warning(std::string("Input: cannot open gamepad: ") + SDL_GetError());
                break;
            }
            const SDL_JoystickID instance =
                SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
            if (!D().pads.emplace(instance, pad).second) {
                SDL_GameControllerClose(pad);  // already open: the extra reference goes
                break;
            }
            Log::Info(std::string("Input: gamepad connected: ") +
                      (SDL_GameControllerName(pad) ? SDL_GameControllerName(pad) : "unnamed"));
            Input::FeedGamepadConnected(true);
            break;
        }
        case SDL_CONTROLLERDEVICEREMOVED: {
            auto& pads = D().pads;
            if (auto it = pads.find(e.cdevice.which); it != pads.end()) {
                SDL_GameControllerClose(it->second);
                pads.erase(it);
            }
            Input::FeedGamepadConnected(!pads.empty());
            break;
        }
        case SDL_CONTROLLERAXISMOTION: {
            const float v = PadAxisValue(e.caxis.value);
            switch (e.caxis.axis) {
                case SDL_CONTROLLER_AXIS_LEFTX:
                    Input::FeedGamepadAxis(GamepadAxis::LeftX, v);
                    break;
                case SDL_CONTROLLER_AXIS_LEFTY:
                    Input::FeedGamepadAxis(GamepadAxis::LeftY, -v);
                    break;
                case SDL_CONTROLLER_AXIS_RIGHTX:
                    Input::FeedGamepadAxis(GamepadAxis::RightX, v);
                    break;
                case SDL_CONTROLLER_AXIS_RIGHTY:
                    Input::FeedGamepadAxis(GamepadAxis::RightY, -v);
                    break;
                default:
                    break;
            }
            break;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            Input::FeedKey(FromPadButton(e.cbutton.button), e.type == SDL_CONTROLLERBUTTONDOWN);
            break;

        case SDL_WINDOWEVENT:
            HandleWindow(e.window);
            break;
        default:
            break;
    }
}

}  // namespace engine
