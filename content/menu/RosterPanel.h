#pragma once

namespace content::menu {

class MenuBuild;

// The character roster, hidden, in the menu's roster place, with the main panel's button that
// opens it: the browsed character's model turning at the stage spot, its name and stats on a
// card at the left, previous, select and next under the model, and at the right either its
// owned badge with the select button or its lock with the price, the buy button and the ad
// unlock with its count. Back and a selection return to the main panel. Sets MainManager's
// PlayerManager and PlayerselectionPanel.
void BuildRosterPanel(MenuBuild& menu);

}  // namespace content::menu
