#pragma once

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Image;
}

// The promotion banner's change of game: on the trigger "animate" the next game's artwork fades
// in over the current one while it grows into place, and stays on top until the next change. It
// runs on real time, like the banner's cycle, so it goes on while the game is paused. Other trigger
// names are ignored.
class BannerTransition : public engine::Component {
public:
    engine::Ref<engine::Image> from;  // the artwork shown now
    engine::Ref<engine::Image> to;    // the next artwork, hidden between transitions
    float duration = 1.f;             // seconds

    void SetTrigger(std::string_view name);
    bool playing() const { return elapsed_ >= 0.f; }

    void Awake() override;
    void Update() override;

private:
    void Pose(float t);
    float elapsed_ = -1.f;
};
