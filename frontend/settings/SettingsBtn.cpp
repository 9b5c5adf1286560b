/*
 * Flips the open state on each press, then makes the panel and the picture follow it.
 */
#include "frontend/settings/SettingsBtn.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

void SettingsBtn::OnSettingsBtn() {
    isPanelActive = !isPanelActive;
    if (_panel) _panel->SetActive(isPanelActive);
    if (_btnImage) _btnImage->sprite = isPanelActive ? _closeBtnSprite : _settingBtnSprite;
}
