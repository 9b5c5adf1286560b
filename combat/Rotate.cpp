#include "combat/Rotate.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

void Rotate::Start() {
    // Every turntable turns alike, whatever its object was authored with.
    y = 0.f;
    rotationSpeed = 75.f;
}

void Rotate::FixedUpdate() {
    y += engine::Time::fixedDeltaTime() * rotationSpeed;
    if (y > 360.f) y = 0.f;
    transform().SetLocalRotation(engine::QuatFromEuler({0.f, y, 0.f}));
}
