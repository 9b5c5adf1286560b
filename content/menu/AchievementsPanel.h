#pragma once

namespace content::menu {

class MenuBuild;

// The achievements: their panel and the main panel's AWARDS button.
void BuildAchievementsPanel(MenuBuild& menu);

}  // namespace content::menu
