/*
 * Turns the object towards the main camera, or leaves it as is without one.
 */
#include "combat/Lookat.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

void Lookat::FixedUpdate() {
    const engine::Camera* cam = engine::Camera::main();
    if (!cam) return;
    transform().LookAt(cam->transform().position(), engine::kUp);
}
