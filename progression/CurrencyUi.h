#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace engine {
class Text;
}

// The coin counter of a menu or HUD: shows the stored balance and follows every coin change.
// It reads the store directly, so an absent balance shows 0 (not the currency owner's default).
class CurrencyUi : public engine::Component {
public:
    engine::Ref<engine::Text> _coinsText;
    engine::Ref<engine::Text> _gemsText;  // nothing writes it
    bool _updatedOnce = false;

    void UpdateCoinsUi(std::string key);

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    engine::Event<std::string>::Id handler_ = 0;
};
