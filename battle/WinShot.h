#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

// Frames the winner from a place the scenery leaves open. The win rig's authored offset looks at
// the character's face from a few metres in front; a winner facing a wall would be shown from
// inside or behind it. When the rig comes on, this turns the offset about the winner, the
// smallest turn first, until a sphere swept from the look-at point to the camera's place meets
// no wall; with no clear turn the best one is pulled in short of what it meets. Sits next to
// the CameraRig it sets.
class WinShot : public engine::Component {
public:
    // The offset to keep when it is clear (the rig's own at the first enable).
    engine::Vec3 shot{0.f};
    static constexpr float kTurnStep = 20.f;  // degrees between tries

    void Awake() override;
    void OnEnable() override;
};
