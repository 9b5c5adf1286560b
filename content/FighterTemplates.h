#pragma once

#include <memory>

#include "data/PlayerType.h"
#include "engine/core/Template.h"

namespace engine {
struct AnimatorController;
}

// The fighters of the battle: the seven playable characters and the AI fighters of both sides,
// each a template that builds the whole object tree on every clone.
//
// Every fighter has the same skeleton, which the game's components rely on:
//   root       tag "Player" (PlayerController) or "Enemy" (Enemy + roaming); its solid body
//              collider, rigid body and navigation agent (AI only; the box collider Enemy
//              switches off at death sits here too)
//   child 0    "Model": the Animator, the attack trigger (a sphere in front of the chest, not
//              tagged) and PlayerAttack or EnemyAttack; below it the posed parts
//   child 1    the death effect (AI) or the blood effect (player), hidden
//   child 2    the player's ring under its feet (player only)
// Camera-headed fighters are dark-suited with a lit lens; Zorbul fighters are white porcelain
// bowls with green trim, so the sides read apart at a glance.
class FighterTemplates {
public:
    static engine::Template Player(PlayerType type);
    static engine::Template Enemy(PlayerType type);

    // The animation graph every fighter shares: idle, run, attack, death, win, driven by
    // "Idle", "SpeedMultipler", "Attack"/"AttackTrigger", "Death"/"Dead" and "Win".
    static std::shared_ptr<const engine::AnimatorController> Animation();

    // Authored speeds. The player's distance per physics step is speed x step x 15, so 0.5
    // runs at 7.5 m/s (the speed boost sets 0.9, then 0.5 again); AI agents in m/s.
    static constexpr float kPlayerSpeed = 0.5f;
    static constexpr float kDefenderAgentSpeed = 3.6f;
    static constexpr float kAttackerAgentSpeed = 4.4f;
    static constexpr float kMoveRadius = 14.f;
};
