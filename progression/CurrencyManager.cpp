/*
 * Keeps both balances in the settings store and caches neither. A change reads the stored number,
 * computes in 64 bits, writes through Store() and only then raises the event of that currency, so
 * a listener that reads the store sees the new balance. Awake() settles which copy stays, pays a
 * prize left waiting and then makes the first-run grant.
 */
#include "progression/CurrencyManager.h"

#include <climits>

#include "data/SaveKeys.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/store/SettingsStore.h"

using engine::SettingsStore;

void CurrencyManager::Awake() {
    if (instance && instance.get() != this) {
        engine::Destroy(gameObject());
    } else {
        instance = this;
        engine::DontDestroyOnLoad(gameObject());
        if (SettingsStore::Instance().HasKey(SaveKeys::PendingPrize)) {
            engine::Log::Info("paying the prize of a won battle that was cut short");
            PayPendingPrize();
        }
    }
    // The first-run grant runs even on a copy that is about to go: it is keyed on the store,
    // so it happens once per install whichever copy gets there first.
    SettingsStore& store = SettingsStore::Instance();
    if (store.HasKey(SaveKeys::firstTimeUpdate)) return;
    // The grant is added to coins already stored: 50 with a default of 100 becomes 150. An absent
    // balance counts as 0 here, because reading it as the default would grant it twice. Gems are
    // set outright.
    Store(_coinsPref, static_cast<long long>(store.GetInt(_coinsPref, 0)) + _CoinDefaultValue);
    store.SetInt(_gemsPref, _GemsDefaultValue);
    store.SetInt(SaveKeys::firstTimeUpdate, 1);
}

void CurrencyManager::PayPendingPrize() {
    SettingsStore& store = SettingsStore::Instance();
    if (!store.HasKey(SaveKeys::PendingPrize)) return;
    const int prize = store.GetInt(SaveKeys::PendingPrize, 0);
    // The key goes before the coins are added, so a listener that calls back in during the change
    // event finds no prize to pay again. One Save then covers both the removal and the payment. A
    // prize of 0 or less is just removed.
    store.DeleteKey(SaveKeys::PendingPrize);
    if (prize > 0) AddCoins(prize);
    store.Save();
}

int CurrencyManager::GetCoins() const {
    return Current(_coinsPref);
}

int CurrencyManager::GetGems() const {
    return Current(_gemsPref);
}

int CurrencyManager::Current(const std::string& _pref) const {
    // Every key other than the coin key takes the gem default.
    const int absent = _pref == _coinsPref ? _CoinDefaultValue : _GemsDefaultValue;
    return SettingsStore::Instance().GetInt(_pref, absent);
}

// Takes 64 bits so that an overflow is still visible: 2147483600 + 100 arrives as 2147483700 and
// is stored as 2147483647.
void CurrencyManager::Store(const std::string& _pref, long long value) {
    // A balance that would leave the 32-bit range stops at its edge; wrapping round would turn a
    // large win into a debt.
    if (value > INT_MAX) {
        engine::Log::Warning("balance '" + _pref + "' clamped at " + std::to_string(INT_MAX) +
                             " (" + std::to_string(value) + " does not fit)");
        value = INT_MAX;
    } else if (value < 0) {
        engine::Log::Warning("balance '" + _pref + "' clamped at 0 (" + std::to_string(value) +
                             " would be negative)");
        value = 0;
    }
    SettingsStore::Instance().SetInt(_pref, static_cast<int>(value));
}

void CurrencyManager::AddCurrency(const std::string& _pref, int _value) {
    Store(_pref, static_cast<long long>(Current(_pref)) + _value);
    if (_pref == _coinsPref)
        coinsChangedEvent.Raise(_pref);
    else
        gemsChangedEvent.Raise(_pref);
}

void CurrencyManager::SubtractCurrency(const std::string& _pref, int _value) {
    const long long after = static_cast<long long>(Current(_pref)) - _value;
    // All or nothing: with 30 coins a price of 50 leaves 30 and raises no event, while a price of
    // 30 leaves 0. The caller gets no result, so it has to compare the balance itself.
    if (after < 0) {
        engine::Log::Warning("'dont have enough coins");
        return;
    }
    Store(_pref, after);
    if (_pref == _coinsPref)
        coinsChangedEvent.Raise(_pref);
    else
        gemsChangedEvent.Raise(_pref);
}
