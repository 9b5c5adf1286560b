#pragma once

#include "engine/core/Math.h"

namespace engine {
class Transform;
}
class CurrencyUi;

namespace content {

// The coin counter every screen shows (main menu, level selection, battle HUD): a panel with a
// coin icon and the balance, a CurrencyUi that follows every coin change. The amount has a box
// of its own beside the icon, wide enough for ten digits (the largest balance) before it
// shrinks, so a long number never runs over the icon. `anchor` and `position` place the panel
// as the HUD helpers do.
CurrencyUi& CoinCounter(engine::Transform& parent, engine::Vec2 anchor, engine::Vec2 position);

}  // namespace content
