#include "app/AutoplayFighter.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "battle/CamAssistant.h"
#include "battle/Collectible.h"
#include "battle/Enemy.h"
#include "battle/GameManager.h"
#include "battle/PlayerCollections.h"
#include "combat/PlayerAttack.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/SameMath.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"

namespace app {
namespace {

// Degrees from +Z toward +X of a direction on the ground.
float Yaw(engine::Vec3 d) {
    return glm::degrees(engine::SameMath::Atan2(d.x, d.z));
}

float Wrap(float degrees) {
    return std::remainder(degrees, 360.f);
}

engine::Vec3 CameraForward() {
    engine::Camera* cam = engine::Camera::main();
    if (!cam) return engine::kForward;
    engine::Vec3 f = cam->transform().forward();
    f.y = 0.f;
    return glm::dot(f, f) > 1e-6f ? glm::normalize(f) : engine::kForward;
}

// Solid floor at `p`: a hole (a floor plate gone) has none under it.
bool FloorAt(engine::Vec3 p) {
    const auto& physics = engine::Runtime::Get().activeScene().GetSystem<engine::PhysicsWorld>();
    engine::PhysicsWorld::RaycastHit hit;
    return physics.Raycast(engine::Vec3(p.x, p.y + 1.f, p.z), -engine::kUp, 1.6f, hit);
}

}  // namespace

engine::Vec3 AutoplayFighter::AroundHoles(engine::Vec3 me, engine::Vec3 heading) {
    if (glm::dot(heading, heading) < 1e-6f || FloorAt(me + heading * kHoleLook)) return heading;
    // Along the edge, the left first; nowhere to go: it stands.
    const engine::Vec3 left{-heading.z, 0.f, heading.x};
    for (const engine::Vec3 side : {left, -left})
        if (FloorAt(me + side * kHoleLook)) return side;
    return engine::Vec3(0.f);
}

std::optional<AutoplayFighter::Skill> AutoplayFighter::ParseSkill(std::string_view text) {
    if (text == "idle") return Skill::Idle;
    if (text == "average") return Skill::Average;
    if (text == "good") return Skill::Good;
    return std::nullopt;
}

void AutoplayFighter::Reset() {
    nextLook_ = 0.0;
    nextRoam_ = 0.0;
    lapseUntil_ = -1.0;
    heading_ = engine::Vec3(0.f);
    hitNow_ = false;
    target_.reset();
}

void AutoplayFighter::Play(GameManager& gm, double now, const Steer& steer, const Swipe& swipe,
                           const Hit& hit, const Tap& tap) {
    if (skill_ == Skill::Idle) {
        steer(engine::Vec3(0.f));
        swipe(0.f);
        return;
    }
    if (now >= nextLook_) {
        nextLook_ = good() ? now : now + Between(kLookMin, kLookMax);
        if (now >= lapseUntil_) Look(gm, now, tap);
    }
    // Between two looks the thumbs do what the last look decided; the other thumb brings the
    // camera round to where it runs.
    steer(heading_);
    float turn = 0.f;
    if (glm::dot(heading_, heading_) > 1e-6f) {
        const float most = kTurnSpeed * engine::Time::unscaledDeltaTime();
        turn = std::clamp(Wrap(Yaw(heading_) - Yaw(CameraForward())), -most, most);
    }
    swipe(turn / CamAssistant::kDegreesPerSwipeUnit);
    if (hitNow_) {
        hitNow_ = false;
        hit();
    }
}

bool AutoplayFighter::LostGhost(const Enemy& e, engine::Vec3 me) const {
    return !good() && e.hidden() && glm::distance(e.transform().position(), me) > kGhostDistance;
}

bool AutoplayFighter::Sees(engine::Vec3 me, engine::Vec3 other) const {
    if (good()) return true;
    engine::Vec3 d = other - me;
    d.y = 0.f;
    const float distance = glm::length(d);
    if (distance < kNearDistance) return true;
    return distance < kSightDistance &&
           std::abs(Wrap(Yaw(d) - Yaw(CameraForward()))) < kViewHalfAngle;
}

void AutoplayFighter::RefreshLists() {
    engine::Runtime& rt = engine::Runtime::Get();
    if (rt.objectCount() == listsAtCount_ && rt.sceneLoadCount() == listsAtLoad_) return;
    listsAtCount_ = rt.objectCount();
    listsAtLoad_ = rt.sceneLoadCount();
    fighters_.clear();
    for (Enemy* e : rt.FindObjectsOfType<Enemy>(true))
        fighters_.emplace_back(e);
    weapons_.clear();
    for (Collectible* c : rt.FindObjectsOfType<Collectible>(true))
        weapons_.emplace_back(c);
}

const Enemy* AutoplayFighter::Nearest(const GameManager& gm, engine::Vec3 me, float& distance,
                                      bool inSightOnly) {
    RefreshLists();
    const Enemy* nearest = nullptr;
    distance = std::numeric_limits<float>::max();
    for (const engine::Ref<Enemy>& ref : fighters_) {
        const Enemy* e = ref.get();
        if (!e || !e->isActiveAndEnabled() || e->Team == gm.PlayerTeam || !e->alive) continue;
        // A hidden defender is a faint ghost: no arrow shows it, and the eye catches it only
        // near.
        if (e->hidden() && (!inSightOnly || LostGhost(*e, me))) continue;
        if (inSightOnly && !Sees(me, e->transform().position())) continue;
        const float d = glm::distance(e->transform().position(), me);
        if (d < distance) {
            distance = d;
            nearest = e;
        }
    }
    return nearest;
}

const Enemy* AutoplayFighter::WindingUpAt(const GameManager& gm, engine::Vec3 me) const {
    const engine::Transform& root = gm.ActivePlayer->transform();
    const PlayerAttack* own = root.childCount() > 0
                                  ? root.GetChild(0)->gameObject().GetComponent<PlayerAttack>()
                                  : nullptr;
    for (const engine::Ref<Enemy>& ref : fighters_) {
        const Enemy* e = ref.get();
        if (!e || e->Team == gm.PlayerTeam || !e->windingUp()) continue;
        if (glm::distance(e->transform().position(), me) > kDodgeDistance) continue;
        // Its own blow already on the way to this one lands first.
        if (own && own->isAttacking && own->EnemyIndex(e->id) >= 0) continue;
        return e;
    }
    return nullptr;
}

void AutoplayFighter::Look(GameManager& gm, double now, const Tap& tap) {
    // A lapse: the eyes leave the arena and the thumbs keep doing what they did, or nothing.
    if (!good() && Roll() < kLapseChance) {
        lapseUntil_ = now + Between(kLapseMin, kLapseMax);
        if (Roll() < 0.5f) heading_ = engine::Vec3(0.f);
        return;
    }
    const engine::Vec3 me = gm.ActivePlayer->transform().position();
    float nearestDistance = 0.f;
    const Enemy* nearest = Nearest(gm, me, nearestDistance);
    // One opponent at a time: the one it chases while it still sees it, unless another is much
    // nearer.
    const Enemy* target = target_.get();
    if (target && (!target->alive || !target->isActiveAndEnabled() ||
                   !Sees(me, target->transform().position()) || LostGhost(*target, me)))
        target = nullptr;
    if (!nearest && !target) {
        // Nothing in sight: look about, heading somewhere new now and then.
        target_.reset();
        if (now >= nextRoam_) {
            nextRoam_ = now + Between(kRoamMin, kRoamMax);
            const float a = Roll() * 6.2831853f, r = std::sqrt(Roll()) * kRoamRadius;
            roamTo_ = engine::Vec3(r * engine::SameMath::Cos(a), 0.f, r * engine::SameMath::Sin(a));
            // A hunting Zorbul follows the off-screen arrows, as a player does: the defenders
            // hide and roam, and a random walk would rarely meet them before the clock ends.
            float anywhere = 0.f;
            if (gm.PlayerTeam != teamtype::isDefender)
                if (const Enemy* prey = Nearest(gm, me, anywhere, false))
                    roamTo_ = prey->transform().position();
        }
        engine::Vec3 to = roamTo_ - me;
        to.y = 0.f;
        heading_ = AroundHoles(me, glm::dot(to, to) > 1.f ? glm::normalize(to) : engine::Vec3(0.f));
        return;
    }
    float distance = target ? glm::distance(target->transform().position(), me)
                            : std::numeric_limits<float>::max();
    if (nearest && (!target || nearestDistance < distance * kSwitchShare)) {
        target = nearest;
        distance = nearestDistance;
        target_ = const_cast<Enemy*>(target);
    }
    engine::Vec3 aim = target->transform().position() - me;

    const bool defender = gm.PlayerTeam == teamtype::isDefender;
    // An empty-handed defender with no Zorbul close first fetches a weapon lying nearby.
    if (defender && (!nearest || nearestDistance > kHideDistance)) {
        auto* hands = gm.ActivePlayer->GetComponent<PlayerCollections>();
        if (hands && !hands->currentCollectible) {
            float fetch = kFetchDistance;
            for (const engine::Ref<Collectible>& ref : weapons_) {
                const Collectible* c = ref.get();
                if (!c || !c->gameObject().activeInHierarchy()) continue;
                const float d = glm::distance(c->transform().position(), me);
                if (d < fetch) {
                    fetch = d;
                    aim = c->transform().position() - me;
                    distance = std::numeric_limits<float>::max();  // not a fight yet
                }
            }
        }
    }
    if (defender && nearest && nearestDistance < kHideDistance && now - lastHide_ > kHideEvery &&
        (good() || Roll() < kHideChance) && tap("invisible"))
        lastHide_ = now;

    aim.y = 0.f;
    if (good()) {
        // A strike it sees winding up that its own will not beat: out of reach first.
        if (const Enemy* threat = WindingUpAt(gm, me)) {
            engine::Vec3 away = me - threat->transform().position();
            away.y = 0.f;
            if (glm::dot(away, away) > 1e-6f) {
                heading_ = AroundHoles(me, glm::normalize(away));
                hitNow_ = false;
                return;
            }
        }
    }
    if (distance < kStopAt || glm::dot(aim, aim) < 1e-6f) {
        heading_ = engine::Vec3(0.f);
    } else {
        const float err = good() ? 0.f : glm::radians((Roll() * 2.f - 1.f) * kAimError);
        const float c = engine::SameMath::Cos(err), s = engine::SameMath::Sin(err);
        heading_ = AroundHoles(
            me, glm::normalize(engine::Vec3(aim.x * c + aim.z * s, 0.f, aim.z * c - aim.x * s)));
    }
    hitNow_ = distance < kHitReach && (good() || Roll() < kHitChance);
}

}  // namespace app
