#pragma once

#include "data/PlayerType.h"

namespace engine {
class Animator;
class GameObject;
}  // namespace engine

// The looks of the fighters: low-poly parts on limb pivots that the Animator poses, and their
// effects. Camera-headed characters: a dark suit with a camera, TV, speaker or titan head and a
// lit lens. Zorbul: white porcelain bowls with green trim; the spider one on six legs.
class FighterLook {
public:
    // Builds the posed parts of `type` under `model` and binds them to `animator`.
    static void Build(engine::GameObject& model, PlayerType type, engine::Animator& animator);
    // Hidden effect objects under `root`, shown by the game at a death.
    static engine::GameObject& DeathEffect(engine::GameObject& root, PlayerType type);
    static engine::GameObject& BloodEffect(engine::GameObject& root);
    // The ring under the player's feet, with `spikes` cones standing round it (the Zorbul
    // side's crown; none for the camera side).
    static engine::GameObject& PlayerRing(engine::GameObject& root, int spikes);
    // What a Zorbul shows while its strike winds up; hidden.
    static engine::GameObject& WindUpMarker(engine::GameObject& root);
    // The see-through bubble shown while a revived player is protected; starts hidden.
    static engine::GameObject& Shield(engine::GameObject& root);
};
