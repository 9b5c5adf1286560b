#pragma once

#include <array>
#include <string>

#include "data/BattleRules.h"

class CompletedPanelCo;
class UIManager;

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace content {

// What BuildCompletedPanel made.
struct CompletedPanelView {
    engine::GameObject* layer = nullptr;  // the panel UIManager shows; hidden when built
    CompletedPanelCo* panel = nullptr;
};

// Builds the level-complete panel under `root` (the HUD canvas): a dimmed layer holding the
// card with its title, four empty star slots that the gold stars pop into, the mission stamp,
// each with a line under it naming what earns it under `rule`, the reward display (coin and
// prize text), and the Home, Restart, double-prize and Next buttons. Points
// `ui.LevelCompletePanel`, `ui.TotalPrizeText` at them and puts CompletedPanelCo on the layer,
// wired to the stars, the card's punch animation and Next. The panel starts hidden.
CompletedPanelView BuildCompletedPanel(engine::Transform& root, UIManager& ui,
                                       const BattleRules::Stars& rule = {});

// What each star is for, in the panel's words: "WIN", "NO KNOCK-OUT", "2 KILLS", ...
std::array<std::string, 4> StarCaptions(const BattleRules::Stars& rule);

}  // namespace content
