#pragma once

namespace content::menu {

class MenuBuild;

// The daily quests: their panel and the main panel's QUESTS button, which says how many of
// the day's quests are done.
void BuildQuestsPanel(MenuBuild& menu);

}  // namespace content::menu
