#pragma once

#include "engine/core/Component.h"

namespace engine {

// Fades and locks a whole subtree. alpha multiplies the colour alpha of everything below it;
// interactable false disables every control below it; blocksRaycasts false lets taps pass
// through the subtree to whatever lies underneath. Groups nest (alphas multiply, any group
// false wins) unless ignoreParentGroups stops the walk at this group. A group faded to alpha 0
// still blocks taps; hide a panel with SetActive(false), or clear blocksRaycasts as well.
class CanvasGroup : public Component {
public:
    float alpha = 1.f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;
};

}  // namespace engine
