/*
 * Fills a level with pickups from its data and marks the launchers as obstacles for the nav mesh.
 * Both functions read the same launcher list, so they need the same data for obstacles and
 * launchers to match.
 */
#include "content/PickupPlacement.h"

#include "content/PickupTemplates.h"
#include "engine/core/GameObject.h"
#include "engine/nav/NavMeshBuildInput.h"

namespace content {

void PlacePickups(const LevelPickupData& data, engine::Transform* levelRoot) {
    using engine::Instantiate;
    using engine::QuatIdentity;
    using engine::QuatYaw;
    using engine::Vec3;

    const engine::Template orb = PickupTemplates::SpeedOrb();
    for (Vec3 p : data.speedOrbs)
        Instantiate(orb, p, QuatIdentity(), levelRoot);

    const engine::Template coin = PickupTemplates::Coin();
    for (size_t n = 0; n < data.coins.size(); ++n)
        // Each coin a little turned against the last, so a row glints.
        Instantiate(coin, data.coins[n], QuatYaw(static_cast<float>(n % 6) * 30.f), levelRoot);

    const engine::Template box = PickupTemplates::Box();
    for (const auto& b : data.boxes)
        Instantiate(box, b.position, PickupTemplates::BoxRotation(b.yaw), levelRoot);

    const engine::Template pedestal = PickupTemplates::Pedestal();
    for (const auto& w : data.weapons) {
        // The pedestal stands at height 0 under the weapon, whatever the weapon's own y is.
        Instantiate(pedestal, Vec3(w.position.x, 0.f, w.position.z), QuatIdentity(), levelRoot);
        const CollectibleType type = w.gun ? CollectibleType::Gun : CollectibleType::Hammer;
        Instantiate(PickupTemplates::Weapon(type), w.position, QuatYaw(35.f), levelRoot);
    }

    // The template depends on each launcher's force, so it is made inside the loop, unlike the
    // orb, coin and box templates.
    for (const auto& l : data.launchers)
        Instantiate(PickupTemplates::Launcher(l.force), l.position, QuatYaw(l.yaw), levelRoot);

    // Placed once at the origin, even when all the lists are empty.
    Instantiate(PickupTemplates::Boundary(data.boundary.half, data.boundary.bottom), Vec3(0.f),
                QuatIdentity(), levelRoot);
}

// Appends to the obstacles already there, so a second call with the same data adds them twice.
void AddPickupsToNavMesh(const LevelPickupData& data, engine::NavMeshBuildInput& nav) {
    for (const auto& l : data.launchers)
        nav.obstacles.push_back(
            {l.position + engine::Vec3(0.f, 0.5f, 0.f), engine::Vec3(1.4f, 1.f, 1.4f), l.yaw});
}

}  // namespace content
