#include "battle/BattleLayers.h"

#include "engine/physics/PhysicsWorld.h"

int BattleLayers::Body(teamtype team) {
    return team == teamtype::isDefender ? kDefenders : kAttackers;
}

int BattleLayers::PlayerStrike(teamtype team) {
    return team == teamtype::isDefender ? kDefenderStrike : kAttackerStrike;
}

void BattleLayers::Apply(engine::PhysicsWorld& world) {
    const int strikes[] = {kDefenderStrike, kAttackerStrike, kZorbulSwing};
    for (const int s : strikes) {
        // No strike reacts to walls, floors or another strike sphere.
        world.IgnoreLayerCollision(s, kScenery);
        for (const int other : strikes)
            world.IgnoreLayerCollision(s, other);
    }
    world.IgnoreLayerCollision(kDefenderStrike, kDefenders);
    world.IgnoreLayerCollision(kAttackerStrike, kAttackers);
    // Only a defending player takes weapons; the other strikes have no use for pickups.
    world.IgnoreLayerCollision(kAttackerStrike, kPickups);
    world.IgnoreLayerCollision(kZorbulSwing, kPickups);
}
