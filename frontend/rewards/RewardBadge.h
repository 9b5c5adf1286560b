#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}

// A badge on a menu button that shows while a reward waits behind it ("a daily reward can be
// claimed"). The question is asked twice a second of real time, not every frame: the answer
// changes with the wall clock, and asking may touch the store.
class RewardBadge : public engine::Component {
public:
    static constexpr double kInterval = 0.5;

    engine::Ref<engine::GameObject> badge;
    std::function<bool()> isWaiting;

    // Asked at once whenever it comes into view, so it never shows a stale answer.
    void OnEnable() override;
    void Start() override;
    void Update() override;

private:
    void Refresh();
    double nextCheck_ = 0.0;
};
