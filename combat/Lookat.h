#pragma once

#include "engine/core/Component.h"

// Keeps its object facing the main camera (forward axis at the camera, world up kept as up):
// name boards and sprites that should always be read face on. Turned on every physics step.
class Lookat : public engine::Component {
public:
    void FixedUpdate() override;
};
