/*
 * Turns two key presses into flips of overlay visibility, reading the current state from its owner
 * so that no copy is kept here.
 */
#include "app/DeveloperKeys.h"

#include "engine/core/DebugDraw.h"
#include "engine/input/Input.h"
#include "engine/render/Renderer.h"

namespace app {

void DeveloperKeys::AfterUpdate() {
    using engine::Input;
    using engine::Key;
    if (Input::GetKeyDown(Key::F3))
        engine::Renderer::SetStatsVisible(!engine::Renderer::statsVisible());
    if (Input::GetKeyDown(Key::F4)) engine::DebugDraw::SetVisible(!engine::DebugDraw::visible());
}

}  // namespace app
