/*
 * Joins the menu's SETTINGS button to the panel made by content::BuildSettingsPanel, records that
 * panel on MainManager and ignores presses while it is already open.
 */
#include "content/menu/SettingsPanel.h"

#include "content/SettingsPanelView.h"
#include "content/menu/MenuBuild.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "frontend/menu/MainManager.h"
#include "frontend/settings/SettingsBtn.h"

namespace content::menu {

void BuildSettingsPanel(MenuBuild& menu) {
    // Made with no action, because the panel's builder needs the button first; the action is added
    // below, once there is a SettingsBtn to call.
    engine::Button& opener = menu.AddButton(MenuButton::Settings, {});
    SettingsBtn& button =
        content::BuildSettingsPanel(menu.Place(MenuPlace::Settings), opener, true);
    MainManager& manager = menu.manager();
    manager._settingsPanel = button._panel;
    engine::Ref<SettingsBtn> buttonRef(button);
    engine::Ref<MainManager> managerRef(manager);
    // SETTINGS opens it with the menu's sounds; the panel's close button and Escape close it.
    opener.onClick.Add([buttonRef, managerRef] {
        if (!buttonRef || buttonRef->isPanelActive) return;
        buttonRef->OnSettingsBtn();
        if (managerRef) managerRef->Settingbtn();
    });
}

}  // namespace content::menu
