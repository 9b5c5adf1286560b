#include "engine/input/InputSystem.h"

#include <memory>

#include "engine/core/Runtime.h"
#include "engine/input/Input.h"

namespace engine {

InputSystem::InputSystem() {
    Input::Reset();
}

void InputSystem::BeginFrame() {
    Input::PlayScripts();
}

void InputSystem::EndFrame() {
    Input::EndFrame();
}

InputSystem* InputSystem::Ensure() {
    Runtime* rt = Runtime::TryGet();
    if (!rt) return nullptr;
    if (auto* existing = rt->FindSystem<InputSystem>()) return existing;
    return &rt->AddSystem(std::make_unique<InputSystem>());
}

}  // namespace engine
