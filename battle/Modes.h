#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

// Sits under the battle controller's first mode root and switches on the selected level.
class Modes : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> Levels;  // level objects, index = level id

    void Start() override;
};
