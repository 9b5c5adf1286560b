#include "combat/Tile.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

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
            if (engine::GameObject* t = objectsToTurnOff[r].get()) t->SetActive(false);
            objectsToTurnOff.erase(objectsToTurnOff.begin() + r);
        }
    }
}
