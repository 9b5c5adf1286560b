#include "content/menu/MenuPanels.h"

#include "content/menu/AchievementsPanel.h"
#include "content/menu/AdsPanel.h"
#include "content/menu/DailyRewardPanel.h"
#include "content/menu/MenuBuild.h"
#include "content/menu/QuestsPanel.h"
#include "content/menu/RosterPanel.h"
#include "content/menu/SettingsPanel.h"
#include "content/menu/ShopPanel.h"
#include "content/menu/SpinPanel.h"

namespace content::menu {

// Adding a panel to the main menu is one new file and one line here, in the panel's own slot
// (the slots are apart so that panels added side by side do not touch each other's lines):
//  - content/menu/<Name>Panel.cpp defines `void Build<Name>Panel(MenuBuild& menu)`, declared
//    in its header. It builds the panel under menu.Place(...), hidden if it opens on a tap;
//    sets the MainManager references it serves (menu.manager()); and adds the
//    button that opens it with menu.AddButton(...), bound to the MainManager operation.
//  - The line here calls it. A panel that is not built leaves its place empty and its button
//    absent; MainManager skips every reference left empty.
void BuildMenuPanels(MenuBuild& menu) {
    (void)menu;

    // Roster: MenuPlace::Roster; PlayerselectionPanel, PlayerManager (its SpawnPoint at
    // menu.stageSpot()); MenuButton::Characters -> MainManager::CharacterSelection.
    BuildRosterPanel(menu);

    // Shop: MenuPlace::Shop; MenuButton::Shop.
    BuildShopPanel(menu);

    BuildSpinPanel(menu);

    BuildDailyRewardPanel(menu);

    // Settings: MenuPlace::Settings; _settingsPanel; MenuButton::Settings ->
    // MainManager::Settingbtn (the panel's back button -> MainManager::BackBtn).
    BuildSettingsPanel(menu);

    // Daily quests: MenuPlace::Quests; MenuButton::Quests, its caption the quests done.
    BuildQuestsPanel(menu);

    // Achievements: MenuPlace::Achievements; MenuButton::Achievements.
    BuildAchievementsPanel(menu);

    // Reward panels (rewarded-ad outcomes): MenuPlace::RewardPanels; MenuButton::FreeCoins.
    BuildAdsPanel(menu);
}

}  // namespace content::menu
