/*
 * Forwards pointer calls unchanged to the static functions of UiSystem, so the UI can stand
 * wherever a PointerHandler is wanted. It holds no state, so one shared instance is enough.
 */
#include "engine/input/UiPointerBridge.h"

#include "engine/ui/UiSystem.h"

namespace engine {

bool UiPointerBridge::PointerDown(int id, Vec2 position) {
    return UiSystem::PointerDown(id, position);
}

void UiPointerBridge::PointerMove(int id, Vec2 position) {
    UiSystem::PointerMove(id, position);
}

void UiPointerBridge::PointerUp(int id, Vec2 position) {
    UiSystem::PointerUp(id, position);
}

void UiPointerBridge::PointerCancel(int id) {
    UiSystem::PointerCancel(id);
}

UiPointerBridge& UiPointerBridge::Instance() {
    static UiPointerBridge bridge;
    return bridge;
}

}  // namespace engine
