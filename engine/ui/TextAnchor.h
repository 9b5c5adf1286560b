#pragma once

namespace engine {

// Where a Text places its lines inside its rectangle.
enum class TextAnchor : unsigned char {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

}  // namespace engine
