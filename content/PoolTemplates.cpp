/*
 * Builds the short-lived objects of a battle, namely balls, bursts, coin sparkles and launcher
 * puffs, and sets up the pooler for the first three. BattlePools pairs each pooled template with a
 * key and a count, and BuildPooler gives that list to a new Q_ObjectPooler. The pooled builders
 * end their objects with a destroyMe timer, while the puff, which is in no pool, carries
 * ParticlesAutoDestroy instead.
 */
#include "content/PoolTemplates.h"

#include "combat/ParticlesAutoDestroy.h"
#include "combat/destroyMe.h"
#include "content/Effects.h"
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
    // Keep this below the time the launcher needs to go through kBalls balls, or a ball still in
    // play would be taken for the next shot. At 12 s it is under the 16 s noted beside kBalls.
    root.AddComponent<destroyMe>().deathtimer = 12.f;

    const float d = PoolTemplates::kBallRadius * 2.f;
    auto& t = root.transform();
    PickupLook::Part(t, Shape::Sphere, Vec3(0.f), Vec3(d),
                     PickupLook::Mat({0.95f, 0.42f, 0.12f}, 0.05f, 0.7f));
    // Two white bands so the roll reads.
    PickupLook::Part(t, Shape::Torus, Vec3(0.f), Vec3(d * 1.02f, d * 0.9f, d * 1.02f),
                     PickupLook::Mat({0.97f, 0.95f, 0.9f}, 0.f, 0.6f));
    // The quarter turn about x sets this band across the first, so at least one shows from any
    // side.
    PickupLook::Part(t, Shape::Torus, Vec3(0.f), Vec3(d * 1.02f, d * 0.9f, d * 1.02f),
                     PickupLook::Mat({0.97f, 0.95f, 0.9f}, 0.f, 0.6f), Vec3(90.f, 0.f, 0.f));
    return root;
}

GameObject& BuildExplosion() {
    GameObject& root = GameObject::Create("Explosion");
    const engine::ParticleEffect::Settings& sparks = Effect("explosion sparks");
    root.AddComponent<engine::ParticleEffect>(sparks);

    // A short white-hot flash in the middle.
    const engine::ParticleEffect::Settings& flash = Effect("explosion flash");
    GameObject::Create("flash", &root.transform()).AddComponent<engine::ParticleEffect>(flash);

    // Splinters and dust of the box, slow and grey.
    const engine::ParticleEffect::Settings& dust = Effect("explosion dust");
    GameObject::Create("dust", &root.transform()).AddComponent<engine::ParticleEffect>(dust);

    // One timer on the root covers the flash and dust too, as they are its children. It has to
    // outlast the longest of the three effects, or that one is cut off.
    root.AddComponent<destroyMe>().deathtimer = 2.f;
    return root;
}

GameObject& BuildCoinsTick() {
    GameObject& root = GameObject::Create("CoinsTick");
    const engine::ParticleEffect::Settings& gold = Effect("coin gold");
    root.AddComponent<engine::ParticleEffect>(gold);

    const engine::ParticleEffect::Settings& glints = Effect("coin glints");
    GameObject& g = GameObject::Create("glints", &root.transform());
    g.transform().SetLocalPosition(Vec3(0.f, 0.6f, 0.f));
    g.AddComponent<engine::ParticleEffect>(glints);

    root.AddComponent<destroyMe>().deathtimer = 1.2f;
    return root;
}

GameObject& BuildBallPuff() {
    GameObject& root = GameObject::Create("ball puff");
    const engine::ParticleEffect::Settings& puff = Effect("ball puff");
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

// The first string is the key a copy is asked for by, so renaming one means changing its callers
// as well.
std::vector<Q_ObjectPooler::Pool> PoolTemplates::BattlePools() {
    return {{"ball", Ball(), kBalls},
            {"Explosion", Explosion(), kExplosions},
            {"CoinsTick", CoinsTick(), kCoinTicks}};
}

Q_ObjectPooler& PoolTemplates::BuildPooler(engine::Transform* parent) {
    auto& pooler = GameObject::Create("ObjectPooler", parent).AddComponent<Q_ObjectPooler>();
    // Set at once, because the pooler makes its copies from this list before its first frame.
    pooler._pools = BattlePools();
    return pooler;
}

}  // namespace content
