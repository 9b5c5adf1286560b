#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class Image;
class Picture;
}  // namespace engine

// The small button that opens and closes a settings panel. Its image shows the close picture
// while the panel is open and the settings picture while it is closed.
class SettingsBtn : public engine::Component {
public:
    engine::Ref<engine::GameObject> _panel;
    std::shared_ptr<engine::Picture> _closeBtnSprite;
    std::shared_ptr<engine::Picture> _settingBtnSprite;
    engine::Ref<engine::Image> _btnImage;
    bool isPanelActive = false;

    void OnSettingsBtn();
};
