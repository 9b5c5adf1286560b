#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

// The profile's player level: "LEVEL 3" and a bar of the experience toward the next one.
class PlayerLevelUi : public engine::Component {
public:
    engine::Ref<engine::Text> levelText;
    engine::Ref<engine::Image> bar;  // a horizontal fill

    void OnEnable() override { Refresh(); }
    void Update() override { Refresh(); }

private:
    void Refresh();
    int shownXp_ = -1;
};
