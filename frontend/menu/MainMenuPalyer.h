#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

// The character standing on the main menu's stage: its animation switches a particle effect
// on and off through ActiveBullets() and DeActiveBullets().
class MainMenuPalyer : public engine::Component {
public:
    engine::Ref<engine::GameObject> _particle;

    void ActiveBullets() {
        if (_particle) _particle->SetActive(true);
    }
    void DeActiveBullets() {
        if (_particle) _particle->SetActive(false);
    }
};
