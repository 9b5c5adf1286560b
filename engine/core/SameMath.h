#pragma once

namespace engine {

// The transcendental functions the game's simulation uses, giving the same bits on every C
// library and compiler: the C libraries' sines, arc tangents and exponentials differ in their
// last bit (glibc's from musl's, so the desktop from the browser), and one bit is enough for a
// seeded battle to part after a while. These use only IEEE-exact operations (+, -, *, / and
// rounding) in double precision, so they are also within a float's rounding of the true value.
// Anything that moves, aims or draws numbers goes through them; pure looks may use <cmath>.
class SameMath {
public:
    static float Sin(float radians);
    static float Cos(float radians);
    static void SinCos(float radians, float& sin, float& cos);
    // The angle of (x, y) from +X, in (-pi, pi], with std::atan2's signs and special cases.
    static float Atan2(float y, float x);
    static float Asin(float x);  // clamped to [-1, 1] first
    static float Acos(float x);  // clamped to [-1, 1] first
    static float Exp(float x);
};

}  // namespace engine
