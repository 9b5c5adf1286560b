#pragma once

#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

class Loading;

namespace app {

// Tells which screen the player is looking at, by the names the frame statistics use: splash,
// menu, menu-panel (any panel over the main menu, the first-run name box included),
// level-select, fighter-choice, battle (paused and the revive offer included), end-panel, and
// loading or ad while the loading screen or a full-screen ad covers everything. What it looks
// for is found once per scene load, so asking every frame costs little.
class ScreenWatch {
public:
    std::string_view Current();

private:
    void Learn();

    int sceneLoad_ = -1;
    engine::Ref<Loading> loading_;
    std::vector<engine::Ref<engine::GameObject>> menuPlaces_;  // their children are the panels
    engine::Ref<engine::GameObject> nameBox_;
};

}  // namespace app
