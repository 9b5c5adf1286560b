#pragma once

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

// Deactivates its object `deathtimer` seconds of game time after each enabling. Deactivating
// the object ends the wait, so an object enabled again waits the whole time anew; activating
// an object that is already active is no new enabling and does not restart the count.
class destroyMe : public engine::Component {
public:
    float deathtimer = 10.f;

    void OnEnable() override;

private:
    engine::Routine DeactivateLater();
};
