/*
 * Decides a few times a second whether an AI fighter chases, flees or roams. Update() checks that
 * the fighter lives and the battle runs, then lets Think() pick by team: Chase() for attackers,
 * MaybeHide() and Flee() for the others. Chase() and Flee() pass their goal to Head() and answer
 * whether to steer; Think() calls Roam() only when that answer changes, so steering_ records
 * whether this component or the roaming one drives the agent.
 */
#include "combat/Pursuit.h"

#include <limits>

#include "battle/BattleDifficulty.h"
#include "battle/Enemy.h"
#include "battle/GameManager.h"
#include "battle/InvisiblePlayer.h"
#include "battle/PlayerController.h"
#include "combat/AIMovement.h"
#include "combat/WanderState.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/PhysicsWorld.h"

using engine::Vec3;

namespace {

// Drops the height, so ranges are measured over the ground: an offset of (3, 2, 4) counts as 5.
Vec3 Flat(Vec3 v) {
    return {v.x, 0.f, v.z};
}

// The player's character when it fights for `team` and can be seen: alive and not hidden.
const PlayerController* VisiblePlayerOf(teamtype team) {
    const GameManager* gm = GameManager::Instance.get();
    if (!gm || gm->PlayerTeam != team || !gm->ActivePlayer) return nullptr;
    const auto* pc = gm->ActivePlayer->GetComponent<PlayerController>();
    if (!pc || !pc->alive) return nullptr;
    if (InvisiblePlayer::Instance && InvisiblePlayer::Instance->isInVisible) return nullptr;
    return pc;
}

}  // namespace

void Pursuit::Start() {
    self_ = GetComponent<Enemy>();
    agent_ = GetComponent<engine::NavMeshAgent>();
    // Taken before any flight changes the agent's speed; Roam(true) puts this value back.
    if (agent_) roamSpeed_ = agent_->speed;
    if (auto* wander = GetComponent<WanderState>())
        roam_ = *wander;
    else if (auto* roam = GetComponent<AIMovement>())
        roam_ = *roam;
}

void Pursuit::Update() {
    const GameManager* gm = GameManager::Instance.get();
    const bool active = self_ && self_->alive && agent_ && gm && gm->_isGameRunning;
    if (self_ && !self_->alive) {
        // A corpse's AI stays off: its roaming is not handed back.
        steering_ = false;
        SetEnabled(false);
        return;
    }
    if (!active) {
        // The battle stopped while this component was steering, so the roaming gets the agent
        // back.
        if (steering_) Roam(true);
        return;
    }
    // nextThink_ starts at 0, so the first active frame thinks at once; a thought at 10.0 s puts
    // the next at 10.25 s.
    if (engine::Time::time() < nextThink_) return;
    nextThink_ = engine::Time::time() + kThinkEvery;
    Think();
}

void Pursuit::Think() {
    const ChallengeTier& tier = BattleDifficulty::Tier();
    bool steer = false;
    if (self_->Team == teamtype::isAttacker) {
        const GameManager* gm = GameManager::Instance.get();
        const bool teammate = gm && gm->PlayerTeam == teamtype::isAttacker;
        const float sight = teammate ? tier.teamSight : tier.sight;
        // Chase() comes last because it also sets the agent's destination, which must not happen
        // during the calm time after the spawn.
        steer = sight > 0.f && gm && engine::Time::time() - gm->spawnTime() >= tier.calm &&
                Chase(sight);
    } else {
        MaybeHide(tier);
        steer = tier.flee > 0.f && Flee(tier.flee);
        if (steer) agent_->speed = tier.fleeSpeed;
    }
    // Head() has already run by now, with steering_ still holding the previous thought's answer.
    if (steer != steering_) Roam(!steer);
}

void Pursuit::MaybeHide(const ChallengeTier& tier) {
    const float range = tier.hideRange, chance = tier.hideChance;
    // The wait is only started by a noticed threat, so thoughts with nobody near do not use it up.
    if (range <= 0.f || chance <= 0.f || engine::Time::time() < nextHide_) return;
    auto* hide = GetComponent<InvisiblePlayer>();
    if (!hide || !hide->enabled() || hide->isInVisible) return;
    const Vec3 me = transform().position();
    bool threat = false;
    if (const PlayerController* player = VisiblePlayerOf(teamtype::isAttacker))
        threat = glm::length(Flat(player->transform().position() - me)) < range;
    for (const Enemy* e : engine::Runtime::Get().FindObjectsOfType<Enemy>())
        if (!threat && e->alive && e->Team == teamtype::isAttacker)
            threat = glm::length(Flat(e->transform().position() - me)) < range;
    if (!threat) return;
    // Noticed: it hides or it does not, and either way it thinks of it again only later.
    nextHide_ = engine::Time::time() + tier.hideEvery;
    // With a chance of 0.3, a roll of 0.2 hides and a roll of 0.7 does not.
    if (engine::Random::Range(0.f, 1.f) < chance) hide->Invisibility();
}

void Pursuit::Roam(bool on) {
    steering_ = !on;
    if (roam_) roam_->SetEnabled(on);
    if (on && agent_ && roamSpeed_ > 0.f) agent_->speed = roamSpeed_;
}

// A goal offset by (1, 1) is 1.41 away and keeps the path; one offset by (2, 0) gets a new one.
// While steering_ is still false the path may be the roaming's, so it is always replaced.
void Pursuit::Head(Vec3 to) {
    // A fresh destination means a fresh plan, so a goal that hardly moved is kept.
    if (steering_ && agent_->hasPath() && glm::length(Flat(agent_->destination() - to)) < 1.5f)
        return;
    agent_->SetDestination(to);
}

bool Pursuit::InSight(Vec3 from, Vec3 to) const {
    const Vec3 eye(0.f, kEyeHeight, 0.f);
    const Vec3 ray = (to + eye) - (from + eye);
    const float distance = glm::length(ray);
    // Two points this close give the cast no usable direction.
    if (distance < 1e-3f) return true;
    engine::PhysicsWorld::RaycastHit hit;
    auto& physics = engine::Runtime::Get().activeScene().GetSystem<engine::PhysicsWorld>();
    return !physics.SphereCastStatic(from + eye, 0.1f, ray, distance, hit);
}

bool Pursuit::Chase(float sight) {
    const Vec3 me = transform().position();
    // Starting at the sight range lets one comparison do both jobs: reject what is too far and
    // keep the nearest. With a sight of 12 and defenders at 9, 11 and 7, the one at 11 is dropped
    // without a cast if the one at 9 was seen.
    float best = sight;
    bool found = false;
    Vec3 target{0.f};
    auto consider = [&](Vec3 at) {
        const float d = glm::length(Flat(at - me));
        if (d < best && InSight(me, at)) {
            best = d;
            target = at;
            found = true;
        }
    };
    if (const PlayerController* player = VisiblePlayerOf(teamtype::isDefender))
        consider(player->transform().position());
    for (const Enemy* e : engine::Runtime::Get().FindObjectsOfType<Enemy>())
        if (e != self_.get() && e->alive && e->Team == teamtype::isDefender && !e->hidden())
            consider(e->transform().position());
    if (found) Head(target);
    return found;
}

bool Pursuit::Flee(float range) {
    const Vec3 me = transform().position();
    // Works as in Chase(), but without InSight(): an attacker behind a wall is fled from too.
    float best = range;
    bool found = false;
    Vec3 threat{0.f};
    auto consider = [&](Vec3 at) {
        const float d = glm::length(Flat(at - me));
        if (d < best) {
            best = d;
            threat = at;
            found = true;
        }
    };
    if (const PlayerController* player = VisiblePlayerOf(teamtype::isAttacker))
        consider(player->transform().position());
    for (const Enemy* e : engine::Runtime::Get().FindObjectsOfType<Enemy>())
        if (e->alive && e->Team == teamtype::isAttacker) consider(e->transform().position());
    if (!found) return false;
    Vec3 away = Flat(me - threat);
    // Standing right on the threat leaves no direction to normalize, so a fixed one is used.
    away = glm::length(away) > 1e-3f ? glm::normalize(away) : engine::kForward;
    // Straight away first, then ever wider turns when a wall is in the way.
    for (float turn : {0.f, 45.f, -45.f, 90.f, -90.f, 135.f, -135.f}) {
        const Vec3 dir = engine::QuatYaw(turn) * away;
        engine::NavMeshHit hit;
        // The sampled point must lie over 2 units farther from the threat than the fighter does
        // now. With the threat 4 away, a point 8 straight back is 12 from it and passes, while a
        // 135 degree turn ends about 5.9 from it and fails against 6.
        if (engine::NavMesh::SamplePosition(me + dir * kFleeDistance, 3.f, hit) &&
            glm::length(Flat(hit.position - threat)) > best + 2.f) {
            Head(hit.position);
            return true;
        }
    }
    return true;  // cornered: stay put rather than roam into the threat
}
