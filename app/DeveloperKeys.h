#pragma once

#include "engine/core/System.h"

namespace app {

// The developer keys of a windowed run: F3 toggles the frame statistics overlay, F4 the debug
// lines (colliders, the navigation mesh). Read after the frame's Update hooks, so a key pressed
// in this frame shows from the next frame's render on at the latest.
class DeveloperKeys : public engine::System {
public:
    void AfterUpdate() override;
};

}  // namespace app
