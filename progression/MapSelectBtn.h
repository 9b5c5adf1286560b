#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
class Image;
class Outline;
class Text;
}  // namespace engine

// One map's button on the map panel. It opens the map once four levels of the map before it are
// won (tested when it is created and again before its first frame), shows how much of the map is
// done, and carries the outline while its map is the selected one.
class MapSelectBtn : public engine::Component {
public:
    int id = 0;
    int levelsToShow = 10;  // not used
    engine::Ref<engine::GameObject> _lockObj;
    engine::Ref<engine::GameObject> _percentageObj;  // not used
    engine::Ref<engine::Image> _percentageFillImage;
    engine::Ref<engine::Text> _percentageText;
    engine::Ref<engine::Outline> _outline;
    engine::Ref<engine::Button> _btn;
    engine::Ref<engine::GameObject> _text;  // the caption shown while the map is locked
    bool locked = true;
    int _mode = 0;

    // Progress of the map before this one that opens it (more than three levels won).
    static constexpr int kOpensAbove = 3;
    // Whether the levels won on the map before `map` open it.
    static bool IsEarned(int map);

    void Awake() override;
    void Start() override;
    void UpdateUI();
    void UpdateOutline();

    // The completion figure of a map: the share of its levels won, progress / 25 x 100 in single
    // precision, written with at most seven significant digits so whole values print bare (a
    // finished map is "100").
    static std::string PercentageText(int progress);

private:
    void OpenIfEarned();
};
