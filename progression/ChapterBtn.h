#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
}

// One chapter's button. Each time it shows (the chapters of a map just chosen) it opens its
// chapter once the selected map's progress reaches the chapter's threshold, then shows itself
// open or locked. The chapter flags have no map in their key: a chapter opened on one map is
// open on every map.
class ChapterBtn : public engine::Component {
public:
    engine::Ref<engine::Button> _btn;
    engine::Ref<engine::GameObject> _outline;
    int _mode = 0;
    bool locked = true;
    engine::Ref<engine::GameObject> LockImage;
    int id = 0;
    // The levels the chapter holds (ids, inclusive): what START plays from its list.
    int firstLevel = 0;
    int lastLevel = 24;

    // The progress of the selected map that opens chapter `chapter`; -1 for chapter 0 (always
    // open) and for numbers with no chapter.
    static int Threshold(int chapter);

    void OnEnable() override;

private:
    void UpdateUI();
};
