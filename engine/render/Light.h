#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// The scene's directional light (the sun), shining along its object's +Z. The renderer uses
// the first active one; with none it lights from the sky's sun direction.
class Light : public Component {
public:
    Vec3 color{1.f, 0.96f, 0.88f};  // sRGB
    float intensity = 1.1f;
    bool shadows = true;

    static Light* main();

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
