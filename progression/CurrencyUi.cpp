#include "progression/CurrencyUi.h"

#include "data/SaveKeys.h"
#include "engine/core/Log.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/Text.h"
#include "progression/CurrencyManager.h"

namespace {

std::string CoinsKey() {
    const CurrencyManager* cm = CurrencyManager::instance.get();
    return cm ? cm->_coinsPref : std::string(SaveKeys::Coins);
}

}  // namespace

void CurrencyUi::OnEnable() {
    handler_ =
        CurrencyManager::coinsChangedEvent.Add([this](std::string key) { UpdateCoinsUi(key); });
    // Hidden, it heard none of the changes (a purchase in a panel over it): read the balance
    // again rather than show a stale one.
    if (_updatedOnce) UpdateCoinsUi(CoinsKey());
}

void CurrencyUi::OnDisable() {
    CurrencyManager::coinsChangedEvent.Remove(handler_);
    handler_ = 0;
}

void CurrencyUi::Start() {
    if (_updatedOnce) return;
    UpdateCoinsUi(CoinsKey());
}

void CurrencyUi::UpdateCoinsUi(std::string key) {
    if (!_coinsText) return;
    const int v = engine::SettingsStore::Instance().GetInt(key, 0);
    _coinsText->text = std::to_string(v);
    _updatedOnce = true;
    engine::Log::Info(std::to_string(v));
}
