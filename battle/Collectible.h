#pragma once

#include "battle/CollectibleType.h"
#include "engine/core/Component.h"

// Marks a weapon lying in the level; the player's PlayerCollections picks it up on contact.
class Collectible : public engine::Component {
public:
    CollectibleType type = CollectibleType::Gun;
};
