#pragma once

#include <vector>

#include "battle/SeeThrough.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Transform;
}

// Fades the scenery that stands between the camera and the player's fighter, so a bush, a
// chimney or a desk in the foreground never hides the fighter: every renderer under `Scenery`
// whose box crosses the sight lines from the eye to the fighter's chest and head eases to
// kAlpha, and back to its own look once the line is clear. The spring arm keeps the camera out
// of solid scenery; this keeps the view through it.
class SceneryFade {
public:
    static constexpr float kAlpha = 0.28f;
    // Fading in or out takes about this long.
    static constexpr float kFadeTime = 0.15f;
    // The sight lines end this high above the fighter's feet.
    static constexpr float kChest = 1.0f, kHead = 1.7f;

    engine::Ref<engine::Transform> Scenery;

    // One frame: `eye` the camera's position, `feet` the fighter's, `dt` the frame's time.
    void Update(engine::Vec3 eye, engine::Vec3 feet, float dt);
    // Everything back to its own look (the win's cameras, the pivot switched off).
    void Clear();

    // How opaque a renderer under the scenery is drawn now (1 when not faded).
    float AlphaOf(const engine::MeshRenderer& renderer) const;

private:
    struct Faded {
        SeeThrough look;
        float alpha;
    };
    std::vector<Faded> faded_;
    // The scenery's renderers, gathered once: the arena does not change during a battle.
    std::vector<engine::Ref<engine::MeshRenderer>> renderers_;
    bool gathered_ = false;
};
