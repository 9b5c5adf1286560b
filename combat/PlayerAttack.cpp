/*
 * Turns trigger contacts and hit requests into one strike at a time. Opponents entering the
 * trigger go into Enemies and call Attack(), which starts AttackCo(); after strikeDelay that
 * routine takes the whole list and kills it. isAttacking is set in Attack() and cleared at the
 * routine's end, so requests in between are dropped, while opponents who arrive before the blow
 * still join it. Leaving the trigger in time takes an opponent off the list.
 */
#include "combat/PlayerAttack.h"

#include "battle/BattleLayers.h"
#include "battle/CamAssistant.h"
#include "battle/Enemy.h"
#include "battle/GameManager.h"
#include "battle/PlayerController.h"
#include "battle/UIManager.h"
#include "combat/AudioManager.h"
#include "combat/HitStop.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/input/HitButton.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"

void PlayerAttack::Awake() {
    // Without a GameManager the Team set on the component stays and picks the layers below.
    if (GameManager::Instance) Team = GameManager::Instance->PlayerTeam;
    engine::Transform& root = transform().root();
    // The side decides what the strike and the body meet.
    gameObject().layer = BattleLayers::PlayerStrike(Team);
    root.gameObject().layer = BattleLayers::Body(Team);
    if (root.childCount() > 0)
        Ani = root.GetChild(0)->gameObject().GetComponent<engine::Animator>();
}

void PlayerAttack::Start() {
    // The on-screen button raises onHit for every device's "Hit"; without one, poll the button.
    if (auto* button = engine::Runtime::Get().FindObjectOfType<engine::HitButton>()) {
        hitButton_ = button;
        hitHandler_ = button->onHit.Add([this] { Attack(); });
    }
}

void PlayerAttack::Update() {
    if (!hitButton_ && engine::Input::GetButtonDown("Hit")) Attack();
}

void PlayerAttack::OnDestroy() {
    // The handler captures this, so it must not outlive the component.
    if (hitButton_) hitButton_->onHit.Remove(hitHandler_);
}

// A character without a PlayerController counts as standing.
bool PlayerAttack::Standing() const {
    const auto* player = transform().root().gameObject().GetComponent<PlayerController>();
    return !player || player->alive;
}

void PlayerAttack::OnTriggerEnter(engine::Collider& other) {
    // Knocked out, the body lies there: a Zorbul walking onto it is not struck.
    if (!Standing() || !other.gameObject().CompareTag("Enemy")) return;
    Enemy* E = other.gameObject().GetComponent<Enemy>();
    if (!E) return;
    if (Team == teamtype::isDefender)
        CameraManTriggerEnter(*E);
    else
        ZorbulTriggerEnter(*E);
}

// Standing() is not asked here, so opponents can still step out of a swing begun before the
// knock-out.
void PlayerAttack::OnTriggerExit(engine::Collider& other) {
    if (!other.gameObject().CompareTag("Enemy")) return;
    Enemy* E = other.gameObject().GetComponent<Enemy>();
    if (!E) return;
    if (int i = EnemyIndex(E->id); i >= 0) Enemies.erase(Enemies.begin() + i);
}

void PlayerAttack::ZorbulTriggerEnter(Enemy& E) {
    if (E.Team == teamtype::isAttacker) return;
    // Listed before Attack(), which returns at once during a strike; the blow already on its way
    // then takes this opponent too.
    Enemies.emplace_back(E);
    if (AudioManager::instance) AudioManager::instance->PlaySound("ToiletAttack");
    Attack();
}

void PlayerAttack::CameraManTriggerEnter(Enemy& E) {
    if (E.Team == teamtype::isDefender) return;
    Enemies.emplace_back(E);
    Attack();
}

void PlayerAttack::Attack() {
    if (isAttacking || !Standing()) return;
    if (Ani) Ani->SetTrigger("AttackTrigger");
    isAttacking = true;
    CamAssistant::Shake(CamAssistant::kStrikeShake);
    // A swing on every strike, hit or miss.
    if (AudioManager::instance) AudioManager::instance->PlayRandomBulletSound();
    StartRoutine(AttackCo());
}

engine::Routine PlayerAttack::AttackCo() {
    co_await engine::Wait(strikeDelay);
    if (GameManager::Instance)
        GameManager::Instance->AddPlayerKills(static_cast<int>(Enemies.size()));
    // The loop works on its own list, so a change to Enemies during Death() cannot upset it.
    const std::vector<engine::Ref<Enemy>> victims = std::move(Enemies);
    Enemies.clear();
    bool landed = false;
    for (const auto& victim : victims) {
        if (!victim) continue;
        // Read before Death(): striking only fighters who are already down brings no impact
        // effects.
        landed = landed || victim->alive;
        victim->Death();
    }
    if (landed) {
        // The impact as one beat: held time, a kill sound over the music, a jolt of the view.
        HitStop::Freeze(HitStop::kStrike);
        if (AudioManager::instance) AudioManager::instance->PlayRandomSoundForKill();
        CamAssistant::Shake(CamAssistant::kHitShake);
    }
    isAttacking = false;
}

// Refs that have gone null are passed over.
int PlayerAttack::EnemyIndex(int x) const {
    for (size_t i = 0; i < Enemies.size(); ++i)
        if (Enemies[i] && Enemies[i]->id == x) return static_cast<int>(i);
    return -1;
}
