#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

// The one owner of the coin and gem balances. Made once and kept across scene loads; a second
// copy met in a later scene removes itself. Balances are signed 32-bit values in the settings
// store; they never go below zero through a subtraction, and an addition past the 32-bit limit
// stops at the limit with a warning instead of wrapping. A stored balance below zero reads as 0.
class CurrencyManager : public engine::Component {
public:
    // One argument: the settings-store key of the currency that changed.
    using OnCoinsChangeEvent = engine::Event<std::string>;
    using OnGemsChangeEvent = engine::Event<std::string>;

    static inline engine::Ref<CurrencyManager> instance;
    static inline OnCoinsChangeEvent coinsChangedEvent;
    static inline OnGemsChangeEvent gemsChangedEvent;

    std::string _coinsPref = "Coins";
    std::string _gemsPref = "Crystals";
    int _CoinDefaultValue = 0;  // granted on the first run; the balance while the key is absent
    int _GemsDefaultValue = 0;

    void Awake() override;

    void AddCoins(int _coins) { AddCurrency(_coinsPref, _coins); }
    void SubtractCoins(int _coins) { SubtractCurrency(_coinsPref, _coins); }
    void AddGems(int _gems) { AddCurrency(_gemsPref, _gems); }
    void SubtractGems(int _gems) { SubtractCurrency(_gemsPref, _gems); }
    // Moves a won battle's saved prize into the balance and saves both at once. Called when the
    // level-complete panel shows, and at start for a prize whose battle was cut short.
    void PayPendingPrize();
    int GetCoins() const;
    int GetGems() const;

private:
    // A balance stored as another type than a whole number: read as the number it says, or,
    // when it says none, logged and moved to "<key>Unreadable" (never silently replaced).
    void ReadStoredBalance(const std::string& _pref);
    int Current(const std::string& _pref) const;
    void Store(const std::string& _pref, long long value);
    void AddCurrency(const std::string& _pref, int _value);
    void SubtractCurrency(const std::string& _pref, int _value);
};
