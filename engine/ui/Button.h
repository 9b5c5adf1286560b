#pragma once

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

// A tappable control: shows its pressed look on finger down, raises onClick when the finger
// lifts inside it. onAnyClick is raised (before onClick) for every click of every button, so
// the audio code can play one click sound for all of them.
class Button : public Selectable {
public:
    Event<> onClick;
    static inline Event<> onAnyClick;

    // Raises onAnyClick and onClick as a tap would, if interactable. True if it clicked.
    bool Press();

    void OnPointerUp(Vec2 windowPos, bool inside) override;
};

}  // namespace engine
