/*
 * Ties Input's script playback and end-of-frame clearing to the runtime's frame, and remembers the
 * latest instance so that Ensure can find it quickly.
 */
#include "engine/input/InputSystem.h"

#include <memory>

#include "engine/core/Runtime.h"
#include "engine/input/Input.h"

namespace engine {

InputSystem::InputSystem() {
    live_ = this;
    liveRuntime_ = Runtime::TryGet();
}

InputSystem::~InputSystem() {
    // A newer instance may have replaced this one, and its registration must survive.
    if (live_ == this) {
        live_ = nullptr;
        liveRuntime_ = nullptr;
    }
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
    if (live_ && liveRuntime_ == rt) return live_;
    if (auto* existing = rt->FindSystem<InputSystem>()) return existing;
    return &rt->AddSystem(std::make_unique<InputSystem>());
}

}  // namespace engine
