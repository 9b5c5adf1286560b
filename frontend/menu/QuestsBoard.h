#pragma once

#include <array>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

// The daily quests panel and the main menu's summary of it. At the menu's start it draws the
// day's quests when they are due (and saves the draw); each frame it shows each quest's text,
// progress and coins, a tick on those done, the time to the next draw, and "n/3" on the
// menu's button.
class QuestsBoard : public engine::Component {
public:
    static constexpr int kRows = 8;  // the most quests a day the table may ask for

    struct Row {
        engine::Ref<engine::GameObject> root;
        engine::Ref<engine::Text> text;
        engine::Ref<engine::Text> count;   // "2/5"
        engine::Ref<engine::Text> reward;  // "+150"
        engine::Ref<engine::Image> bar;    // a horizontal fill
        engine::Ref<engine::GameObject> tick;
    };
    std::array<Row, kRows> rows;
    engine::Ref<engine::Text> renewText;   // "New quests in 13h 05m"
    engine::Ref<engine::Text> buttonText;  // the menu button's caption

    void Start() override;
    void Update() override { Refresh(); }

    // "QUESTS 1/3": the button's caption for `done` of `total`.
    static std::string Caption(int done, int total);
    // "New quests in 13h 05m" for `seconds` left.
    static std::string RenewLine(double seconds);

private:
    void Refresh();
};
