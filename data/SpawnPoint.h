#pragma once

#include "engine/core/Math.h"

// Where a fighter is cloned: a world position and a rotation. A level's first spawn point is
// the player's; the rest belong to the computer-controlled fighters.
struct SpawnPoint {
    engine::Vec3 position{0.f};
    engine::Quat rotation{engine::QuatIdentity()};
};
