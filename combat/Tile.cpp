#include "combat/Tile.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/BoxCollider.h"

namespace {

// The walkable mesh stops at the square the tile's collider covered: the fighters' paths go
// round the hole, and whoever stood there loses their ground.
void OpenUnder(engine::GameObject& tile) {
    engine::NavMesh* nav = engine::NavMesh::Active();
    const auto* box = tile.GetComponent<engine::BoxCollider>();
    if (!nav || !box) return;
    const engine::Vec3 size = glm::abs(box->size * tile.transform().lossyScale());
    nav->SetAreaEnabled(tile.transform().TransformPoint(box->center),
                        {size.x, size.y + 2.f, size.z}, false);
}

}  // namespace

void Tile::Start() {
    StartRoutine(TurnOff());
}

engine::Routine Tile::TurnOff() {
    while (!objectsToTurnOff.empty()) {
        const int count = static_cast<int>(objectsToTurnOff.size());
        const int r = engine::Random::Range(0, count);
        engine::GameObject* tile = objectsToTurnOff[r].get();
        if (!tile) {
            // A tile destroyed by someone else has nothing left to vanish.
            objectsToTurnOff.erase(objectsToTurnOff.begin() + r);
            continue;
        }
        engine::Log::Info(std::to_string(r) + "RandomTileNum");
        engine::Ref<engine::GameObject> warning;
        if (TileParticle)
            warning = &engine::Instantiate(TileParticle, tile->transform().position(),
                                           engine::QuatIdentity());

        co_await engine::Wait(kWarningSeconds);

        if (engine::GameObject* w = warning.get()) engine::Destroy(*w);
        if (r < static_cast<int>(objectsToTurnOff.size())) {
            if (engine::GameObject* t = objectsToTurnOff[r].get()) {
                t->SetActive(false);
                OpenUnder(*t);
            }
            objectsToTurnOff.erase(objectsToTurnOff.begin() + r);
        }
    }
}
