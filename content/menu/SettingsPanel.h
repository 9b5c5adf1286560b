#pragma once

namespace content::menu {

class MenuBuild;

// The stepped settings panel in the menu's settings place, opened by SETTINGS.
void BuildSettingsPanel(MenuBuild& menu);

}  // namespace content::menu
