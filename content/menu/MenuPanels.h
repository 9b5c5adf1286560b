#pragma once

namespace content::menu {

class MenuBuild;

// Builds the panels that other parts of the game add to the main menu, each into its place.
void BuildMenuPanels(MenuBuild& menu);

}  // namespace content::menu
