#pragma once

namespace content::menu {

class MenuBuild;

// The main menu's ads: its banner (asked for once per visit), the rewarded offers' manager and
// outcome panels, the free-coins offer (reward 2) and the app-open ad.
void BuildAdsPanel(MenuBuild& menu);

}  // namespace content::menu
