#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

struct LevelObjectives;
class LevelSelectionManager;

// One level's button on a page of the level panel: open when the selected map's progress has
// reached its id, outlined while it is the chosen level. On map 2 the first ten levels wear an
// outline of their own. A won level shows the stars its
// best win earned and its shortest win.
class LevelSelectBtn : public engine::Component {
public:
    int id = 0;
    std::shared_ptr<const LevelObjectives> _obj, _gunshipLevelObjective;  // not read
    engine::Ref<engine::GameObject> _lockObj;
    // The gold stars, one per star a win can earn, shown for those the level's best win earned.
    std::vector<engine::Ref<engine::GameObject>> _stars;
    // "LEVEL" until the level is won, then its shortest win: "BEST 1:05".
    engine::Ref<engine::Text> _caption;
    engine::Ref<engine::Text> _LevelText;
    engine::Ref<engine::Button> _btn;
    engine::Ref<engine::GameObject> OutlineImg_Common, OutlineImg_1v1;
    engine::Ref<engine::GameObject> Default_Outline;
    engine::Ref<engine::GameObject> _star;  // not used
    engine::Ref<LevelSelectionManager> _LSM;
    int Level = 0;

    // The map whose first levels wear their own outline, and how many of them there are.
    static constexpr int kDuelMap = 2;
    static constexpr int kDuelLevels = 10;

    void UpdateUI(int ID, LevelSelectionManager& LSM);
    void ChangeUI();
    void UpdateOutline(int CheckId);
    // Marks the level START plays when none is tapped: the highest open one, or the last level
    // of a finished map.
    void UpdateOutlineCrntLevel();
    void SelectLevel();
};
