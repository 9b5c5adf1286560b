/*
 * Turns the running animation's step calls into footstep sounds, silently dropping those that fail
 * a check.
 */
#include "combat/PlayerSoundEvent.h"

#include "battle/GameManager.h"
#include "combat/AudioManager.h"

void PlayerSoundEvent::PlayerSpiderRunSound() {
    if (Team != teamtype::isAttacker) return;
    const GameManager* game = GameManager::Instance.get();
    if (!game || !game->ActivePlayer) return;
    AudioManager::Play("ToiletRun");
}
