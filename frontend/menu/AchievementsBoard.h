#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

// The achievements panel: one cell per achievement of the table, each with its progress and a
// tick once done, the first one not done marked as the next, and "n of 12 done".
class AchievementsBoard : public engine::Component {
public:
    struct Cell {
        engine::Ref<engine::Text> text;
        engine::Ref<engine::Text> count;  // "40/100"
        engine::Ref<engine::Image> bar;   // a horizontal fill
        engine::Ref<engine::GameObject> tick;
        engine::Ref<engine::GameObject> next;  // the highlight of the next one to get
    };
    std::vector<Cell> cells;  // in the table's order
    engine::Ref<engine::Text> summary;

    void OnEnable() override { Refresh(); }
    void Update() override { Refresh(); }

private:
    void Refresh();
};
