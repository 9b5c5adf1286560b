#include "content/PoolTemplates.h"

#include "combat/ParticlesAutoDestroy.h"
#include "combat/destroyMe.h"
#include "content/PickupLook.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/ParticleEffect.h"

using engine::GameObject;
using engine::Vec3;
using engine::Vec4;
using Shape = content::PickupLook::Shape;

namespace content {
namespace {

GameObject& BuildBall() {
    GameObject& root = GameObject::Create("ball");
    root.tag = "Ball";
    auto& rb = root.AddComponent<engine::Rigidbody>();
    rb.mass = PoolTemplates::kBallMass;
    rb.drag = 0.05f;
    rb.angularDrag = 0.2f;
    root.AddComponent<engine::SphereCollider>(PoolTemplates::kBallRadius);
    root.AddComponent<destroyMe>().deathtimer = 12.f;

    const float d = PoolTemplates::kBallRadius * 2.f;
    auto& t = root.transform();
    PickupLook::Part(t, Shape::Sphere, Vec3(0.f), Vec3(d),
                     PickupLook::Mat({0.95f, 0.42f, 0.12f}, 0.05f, 0.7f));
    // Two white bands so the roll reads.
    PickupLook::Part(t, Shape::Torus, Vec3(0.f), Vec3(d * 1.02f, d * 0.9f, d * 1.02f),
                     PickupLook::Mat({0.97f, 0.95f, 0.9f}, 0.f, 0.6f));
    PickupLook::Part(t, Shape::Torus, Vec3(0.f), Vec3(d * 1.02f, d * 0.9f, d * 1.02f),
                     PickupLook::Mat({0.97f, 0.95f, 0.9f}, 0.f, 0.6f), Vec3(90.f, 0.f, 0.f));
    return root;
}

GameObject& BuildExplosion() {
    GameObject& root = GameObject::Create("Explosion");
    engine::ParticleEffect::Settings sparks;
    sparks.burstCount = 48;
    sparks.lifetimeMin = 0.35f;
    sparks.lifetimeMax = 0.8f;
    sparks.speedMin = 3.f;
    sparks.speedMax = 8.f;
    sparks.spread = 1.f;
    sparks.startSize = 0.32f;
    sparks.endSize = 0.04f;
    sparks.startColor = Vec4(1.f, 0.86f, 0.4f, 1.f);
    sparks.endColor = Vec4(1.f, 0.28f, 0.06f, 0.f);
    sparks.gravity = Vec3(0.f, -7.f, 0.f);
    sparks.drag = 1.2f;
    root.AddComponent<engine::ParticleEffect>(sparks);

    // A short white-hot flash in the middle.
    engine::ParticleEffect::Settings flash;
    flash.burstCount = 6;
    flash.lifetimeMin = 0.12f;
    flash.lifetimeMax = 0.2f;
    flash.speedMin = 0.f;
    flash.speedMax = 0.4f;
    flash.startSize = 1.6f;
    flash.endSize = 0.6f;
    flash.startColor = Vec4(1.f, 0.97f, 0.85f, 1.f);
    flash.endColor = Vec4(1.f, 0.6f, 0.2f, 0.f);
    flash.gravity = Vec3(0.f);
    GameObject::Create("flash", &root.transform()).AddComponent<engine::ParticleEffect>(flash);

    // Splinters and dust of the box, slow and grey.
    engine::ParticleEffect::Settings dust;
    dust.burstCount = 22;
    dust.lifetimeMin = 0.8f;
    dust.lifetimeMax = 1.6f;
    dust.speedMin = 0.8f;
    dust.speedMax = 2.4f;
    dust.spread = 0.7f;
    dust.startSize = 0.45f;
    dust.endSize = 0.9f;
    dust.startColor = Vec4(0.62f, 0.52f, 0.4f, 0.8f);
    dust.endColor = Vec4(0.5f, 0.48f, 0.45f, 0.f);
    dust.gravity = Vec3(0.f, -0.6f, 0.f);
    dust.drag = 1.5f;
    dust.additive = false;
    GameObject::Create("dust", &root.transform()).AddComponent<engine::ParticleEffect>(dust);

    root.AddComponent<destroyMe>().deathtimer = 2.f;
    return root;
}

GameObject& BuildCoinsTick() {
    GameObject& root = GameObject::Create("CoinsTick");
    engine::ParticleEffect::Settings gold;
    gold.burstCount = 18;
    gold.lifetimeMin = 0.45f;
    gold.lifetimeMax = 0.9f;
    gold.speedMin = 2.5f;
    gold.speedMax = 4.5f;
    gold.spread = 0.35f;
    gold.startSize = 0.2f;
    gold.endSize = 0.03f;
    gold.startColor = Vec4(1.f, 0.9f, 0.35f, 1.f);
    gold.endColor = Vec4(1.f, 0.7f, 0.1f, 0.f);
    gold.gravity = Vec3(0.f, -5.f, 0.f);
    gold.drag = 0.6f;
    root.AddComponent<engine::ParticleEffect>(gold);

    engine::ParticleEffect::Settings glints;
    glints.burstCount = 10;
    glints.lifetimeMin = 0.25f;
    glints.lifetimeMax = 0.4f;
    glints.speedMin = 3.f;
    glints.speedMax = 3.5f;
    glints.spread = 1.f;
    glints.startSize = 0.12f;
    glints.endSize = 0.12f;
    glints.startColor = Vec4(1.f, 1.f, 0.85f, 1.f);
    glints.endColor = Vec4(1.f, 0.95f, 0.6f, 0.f);
    glints.gravity = Vec3(0.f);
    glints.drag = 3.f;
    GameObject& g = GameObject::Create("glints", &root.transform());
    g.transform().SetLocalPosition(Vec3(0.f, 0.6f, 0.f));
    g.AddComponent<engine::ParticleEffect>(glints);

    root.AddComponent<destroyMe>().deathtimer = 1.2f;
    return root;
}

GameObject& BuildBallPuff() {
    GameObject& root = GameObject::Create("ball puff");
    engine::ParticleEffect::Settings puff;
    puff.burstCount = 14;
    puff.lifetimeMin = 0.4f;
    puff.lifetimeMax = 0.9f;
    puff.speedMin = 0.6f;
    puff.speedMax = 1.8f;
    puff.startSize = 0.3f;
    puff.endSize = 0.7f;
    puff.startColor = Vec4(0.92f, 0.92f, 0.9f, 0.7f);
    puff.endColor = Vec4(0.8f, 0.8f, 0.8f, 0.f);
    puff.gravity = Vec3(0.f, 0.4f, 0.f);
    puff.drag = 2.f;
    puff.additive = false;
    root.AddComponent<engine::ParticleEffect>(puff);
    root.AddComponent<ParticlesAutoDestroy>();
    return root;
}

}  // namespace

engine::Template PoolTemplates::Ball() {
    return {"ball", BuildBall};
}
engine::Template PoolTemplates::Explosion() {
    return {"Explosion", BuildExplosion};
}
engine::Template PoolTemplates::CoinsTick() {
    return {"CoinsTick", BuildCoinsTick};
}
engine::Template PoolTemplates::BallPuff() {
    return {"ball puff", BuildBallPuff};
}

std::vector<Q_ObjectPooler::Pool> PoolTemplates::BattlePools() {
    return {{"ball", Ball(), kBalls},
            {"Explosion", Explosion(), kExplosions},
            {"CoinsTick", CoinsTick(), kCoinTicks}};
}

Q_ObjectPooler& PoolTemplates::BuildPooler(engine::Transform* parent) {
    auto& pooler = GameObject::Create("ObjectPooler", parent).AddComponent<Q_ObjectPooler>();
    pooler._pools = BattlePools();
    return pooler;
}

}  // namespace content
