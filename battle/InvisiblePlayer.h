#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class GameObject;
class Material;
class MeshRenderer;
}  // namespace engine

// The invisibility power-up of a defending player. Each use flips the toggle: a use that turns
// it off the player puts on the see-through look for 8 seconds of game time; the next use
// ends it at once. The toggle is not set back when the 8 seconds run out, so after a full
// invisibility the next use only shows the normal look (already on) and the one after that
// makes the player invisible again. Each use's routine puts the normal look back when it ends.
//
// The AI attackers do not target the player while `isInVisible` is true. AI defenders carry
// one too, to hide from the Zorbuls (Pursuit); theirs is never the `Instance`.
class InvisiblePlayer : public engine::Component {
public:
    engine::Ref<engine::MeshRenderer> playerRenderer;
    std::shared_ptr<engine::Material> invisibleMaterial;
    std::shared_ptr<engine::Material> defaultMaterial;
    static inline engine::Ref<InvisiblePlayer> Instance;
    bool isVisible = true;
    bool isInVisible = false;

    // The character is made of many parts, so the look covers more than `playerRenderer`:
    // every other renderer under `lookRoot` wears a see-through copy of its own material
    // (alpha from `invisibleMaterial`) at the same moments. Optional; copies are made once,
    // before the first frame.
    engine::Ref<engine::GameObject> lookRoot;

    static constexpr double kInvisibleSeconds = 8.0;

    // Seconds of game time the present invisibility has left (0 while seen), for the HUD.
    float invisibleLeft() const;

    // Starts one use of the power-up (the HUD's invisibility button).
    void Invisibility();
    engine::Routine ToggleInvisibility();

    void Start() override;

private:
    struct Part {
        engine::Ref<engine::MeshRenderer> renderer;
        std::shared_ptr<engine::Material> normal;
        std::shared_ptr<engine::Material> seeThrough;
    };
    void CollectParts();
    void ShowLook(bool invisible);

    std::vector<Part> parts_;
    double invisibleUntil_ = 0.0;
};
