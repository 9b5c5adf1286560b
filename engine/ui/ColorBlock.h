#pragma once

#include "engine/core/Math.h"

namespace engine {

// The tints a control multiplies into its target graphic's colour in each state.
struct ColorBlock {
    Vec4 normalColor{1.f};
    Vec4 pressedColor{0.78f, 0.78f, 0.78f, 1.f};
    Vec4 disabledColor{0.62f, 0.62f, 0.62f, 0.6f};
};

}  // namespace engine
