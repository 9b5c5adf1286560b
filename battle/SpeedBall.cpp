#include "battle/SpeedBall.h"

#include "battle/GameManager.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

void SpeedBall::OnTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().CompareTag("Player")) return;
    // Two contacts in one step must not boost twice.
    if (!gameObject().activeSelf()) return;
    if (GameManager::Instance) GameManager::Instance->IncreasePlayersSpeed();
    gameObject().SetActive(false);
}
