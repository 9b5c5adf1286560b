#pragma once

namespace content::menu {

class MenuBuild;

// The wearables shop, hidden, in the menu's shop place, with the main panel's button that
// opens it on the selected character (shown at the stage spot by the roster): a tab per item
// type, a card of item buttons (the item's colours, name and price, a lock until bought, an
// outline on the chosen one), and under the model the price with Buy, or Equip, or Take off
// for the chosen item, which the model previews. Fight goes on to a battle; back returns to the
// main panel. Built after the roster, whose PlayerSelManager it uses.
void BuildShopPanel(MenuBuild& menu);

}  // namespace content::menu
