#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Template.h"

namespace engine {
class GameObject;
}

// A floor of tiles that vanish one after another, in random order, one every 4 seconds of game
// time: each picked tile shows the warning effect for 4 seconds, then is switched off and
// leaves the list. Runs once, from the first frame, and ends when the list is empty (at once
// when it starts empty). A tile that goes takes its collider with it and switches off the
// walkable mesh under its box collider, if it has one.
//
// Each pick logs "<index>RandomTileNum" (index into the list as it was at that moment).
class Tile : public engine::Component {
public:
    static constexpr double kWarningSeconds = 4.0;

    std::vector<engine::Ref<engine::GameObject>> objectsToTurnOff;
    engine::Template TileParticle;  // the warning effect; none shown when empty

    void Start() override;

private:
    engine::Routine TurnOff();
};
