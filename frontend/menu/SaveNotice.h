#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"

// Tells the player on screen when progress is not being saved: the save could not be opened
// (another copy of the game has it, its folder is read-only, its disk is full), so the game runs
// on in memory, often as a blank first run, while the file on disk is kept as it was. One notice
// for every such fallback; hidden while the save is open.
class SaveNotice : public engine::Component {
public:
    engine::Ref<engine::GameObject> notice;  // shown only while progress is not saved
    engine::Ref<engine::Text> label;

    void Start() override;

    // The line to show, or "" while progress is saved.
    static std::string Message();
};
