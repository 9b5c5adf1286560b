#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

// The first battles' hints, one at a time, each dismissed by doing what it asks: which side
// the player is on (a few seconds), how to move, how to strike and, for a defender, how to
// hide. They are not shown once the save says the tutorial is done (a level has been won).
class BattleHints : public engine::Component {
public:
    engine::Ref<engine::GameObject> HintPanel;
    engine::Ref<engine::Text> HintText;

    static constexpr double kSideSeconds = 4.0;
    static constexpr float kMovedDistance = 2.f;

    enum class Step { Waiting, Side, Move, Strike, Hide, Done };
    Step step() const { return step_; }

    void Start() override;
    void Update() override;

private:
    void Show(Step step);

    Step step_ = Step::Waiting;
    double shownAt_ = 0.0;
    engine::Vec3 start_{0.f};
};
