#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Transform;
}
class EnemyController;
class FighterController;
class HitController;

// Links a fighter's colliders to its controllers: sits on the fighter's object (or above its
// colliders), so what touches a collider can find whose it is. Plain data.
class Redirector : public engine::Component {
public:
    engine::Ref<FighterController> fighterController;
    engine::Ref<EnemyController> enemyController;
    engine::Ref<HitController> hitController;
    engine::Ref<engine::Transform> Body;
    engine::Ref<engine::Transform> Head;
};
