#pragma once

#include "data/teamtype.h"

namespace engine {
class PhysicsWorld;
}

// The physics layers of a battle (GameObject::layer) and which of them meet. A strike sphere
// meets only what it may strike, so the world never tests it against the rest: at 200 fighters
// those pairs were most of the physics step. Bodies meet the arena, the pickups and each other
// as always.
class BattleLayers {
public:
    static constexpr int kScenery = 0;    // the arena, its props, the balls: every object's own
    static constexpr int kDefenders = 8;  // the camera-headed fighters' bodies
    static constexpr int kAttackers = 9;  // the Zorbuls' bodies
    // Coins, crates, speed orbs, weapons lying about and the boundary.
    static constexpr int kPickups = 10;
    // A defending player's strike: the attackers, and the weapons it picks up on the way.
    static constexpr int kDefenderStrike = 11;
    // An attacking player's strike: the defenders.
    static constexpr int kAttackerStrike = 12;
    // An attacking AI fighter's strike: every fighter, since a teammate's touch swings too.
    static constexpr int kZorbulSwing = 13;

    static int Body(teamtype team);
    static int PlayerStrike(teamtype team);
    // Writes the table into a battle scene's world, before its fighters join.
    static void Apply(engine::PhysicsWorld& world);
};
