#pragma once

#include <cstdint>

namespace engine {

// Analog gamepad inputs, each in [-1, 1] (triggers in [0, 1]). Stick Y is positive up.
enum class GamepadAxis : std::uint8_t { LeftX, LeftY, RightX, RightY, Count };

}  // namespace engine
