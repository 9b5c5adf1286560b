#pragma once

#include "engine/render/SkyMaterial.h"

// One sky of the battle scene (LvlManager's skyboxes) as authored in assets/data/arenas.json:
// its gradient and sun, and how strongly the sun (or moon) shines and the sky itself lights.
struct SkyLook {
    engine::SkyMaterial material;
    float sun = 1.1f;
    float ambient = 0.55f;
};
