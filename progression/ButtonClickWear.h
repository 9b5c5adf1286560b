#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

// On each item button of the shop: the lock shown until the item is bought and the outline of
// the chosen item.
class ButtonClickWear : public engine::Component {
public:
    engine::Ref<engine::GameObject> Image;  // the item picture; not used by the shop logic
    engine::Ref<engine::GameObject> OutlineImg;
    engine::Ref<engine::GameObject> lockImg;

    void Unlock();
    void Select(bool DoSelect);
};
