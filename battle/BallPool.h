#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Template.h"

namespace engine {
class GameObject;
}

// A simple stack of spare balls: GetBall reuses the last one returned, or clones a new one when
// none is spare. Unlike Q_ObjectPooler it grows on demand.
class BallPool : public engine::Component {
public:
    engine::Template ballTemplate;
    std::vector<engine::Ref<engine::GameObject>> inactiveBalls;  // a stack: the back is the top

    engine::GameObject& GetBall();
    void ReturnBall(engine::GameObject& ball);

    void Start() override;
};
