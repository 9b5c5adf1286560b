#pragma once

#include <cstdint>

namespace engine {

// Keys and gamepad buttons the game can ask about. Gamepad buttons live in the same table so
// one GetKeyDown query covers every device.
// clang-format off
enum class Key : std::uint8_t {
    None,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Num0, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
    Space, Escape, Return, Backspace, Tab, Delete,
    Left, Right, Up, Down,
    LeftShift, RightShift, LeftCtrl, RightCtrl, LeftAlt, RightAlt,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    GamepadA, GamepadB, GamepadX, GamepadY, GamepadBack, GamepadStart,
    GamepadDpadLeft, GamepadDpadRight, GamepadDpadUp, GamepadDpadDown,
    GamepadLeftShoulder, GamepadRightShoulder,
    PageUp, PageDown, Home, End,
    Count
};
// clang-format on

}  // namespace engine
