#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Animator;
class GameObject;
class Transform;
}  // namespace engine
class Collectible;

// Picks up the weapons lying in the level when the player runs into them, and holds the last
// one in the hand. Only a defending (camera-side) player collects. Taking a weapon while
// holding another lets go of the old one where it is, a pickup again once the player has
// stepped off it; the hit volume and the animation bools ("Gun", "Hammer") follow the weapon
// in the hand.
//
// Sits on the player's root, where the body's trigger contacts arrive.
class PlayerCollections : public engine::Component {
public:
    engine::Ref<engine::Transform> handTransform;
    engine::Ref<Collectible> currentCollectible;
    engine::Ref<engine::GameObject> HammerTrigger;
    engine::Ref<engine::GameObject> GunTrigger;
    engine::Ref<engine::Animator> Ani;

    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    void Collect(Collectible& collectible);

private:
    engine::Ref<Collectible> dropped_;  // let go under the player, not taken until left
};
