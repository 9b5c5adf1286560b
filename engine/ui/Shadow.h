#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// Draws a copy of the object's Text or Image behind it in effectColor, moved by
// effectDistance (reference pixels, y up: (4, -4) is below-right). softness blurs the copy's
// edge over that many reference pixels (shapes only; text shadows stay sharp).
class Shadow : public Component {
public:
    Vec4 effectColor{0.f, 0.f, 0.f, 0.5f};
    Vec2 effectDistance{4.f, -4.f};
    float softness = 0.f;

    virtual bool isOutline() const { return false; }
};

}  // namespace engine
