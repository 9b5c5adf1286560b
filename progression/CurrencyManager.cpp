#include "progression/CurrencyManager.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <optional>
#include <string_view>

#include "data/LevelData.h"
#include "data/SaveKeys.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/NumberText.h"
#include "engine/store/SettingsStore.h"

using engine::SettingsStore;

namespace {

// The number a text says, when it says nothing else (spaces around it aside).
std::optional<double> NumberIn(std::string_view text) {
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    const std::optional<double> value = engine::NumberText::ParseDouble(text);
    if (!value || !std::isfinite(*value)) return {};
    return value;
}

}  // namespace

void CurrencyManager::ReadStoredBalance(const std::string& _pref) {
    SettingsStore& store = SettingsStore::Instance();
    if (!store.HasKey(_pref)) return;
    if (const int n = store.GetInt(_pref, 0); n == store.GetInt(_pref, 1)) {
        if (n < 0) Store(_pref, n);  // a debt the game never makes: stops at 0
        return;
    }
    // Not an integer: a real number or a text, whichever reads back either way.
    std::string text;
    std::optional<double> number;
    if (const float f = store.GetFloat(_pref, 0.f); f == store.GetFloat(_pref, 1.f)) {
        text = std::to_string(f);
        if (std::isfinite(f)) number = f;
    } else {
        text = store.GetString(_pref);
        number = NumberIn(text);
    }
    if (number) {
        const long long whole = static_cast<long long>(std::clamp(*number, -1e18, 1e18));
        engine::Log::Warning("balance '" + _pref + "' was stored as \"" + text + "\", not as a " +
                             "whole number; read as " + std::to_string(whole));
        Store(_pref, whole);
        return;
    }
    // Kept where a player (or support) can find it; the balance restarts from its default.
    const std::string aside = _pref + "Unreadable";
    if (!store.HasKey(aside)) store.SetString(aside, text);
    store.DeleteKey(_pref);
    engine::Log::Error("balance '" + _pref + "' holds \"" + text.substr(0, 64) +
                       "\", which is not a number; it is kept under '" + aside +
                       "' and the balance reads as its default");
}

void CurrencyManager::Awake() {
    ReadStoredBalance(_coinsPref);
    ReadStoredBalance(_gemsPref);
    if (instance && instance.get() != this) {
        engine::Destroy(gameObject());
    } else {
        instance = this;
        engine::DontDestroyOnLoad(gameObject());
        // The panel that offered to double a win went with the run that was cut short.
        SettingsStore::Instance().DeleteKey(SaveKeys::DoublePrizeOffer);
        if (SettingsStore::Instance().HasKey(SaveKeys::PendingPrize)) {
            engine::Log::Info("paying the prize of a won battle that was cut short");
            PayPendingPrize();
        }
    }
    // The first-run grant runs even on a copy that is about to go: it is keyed on the store,
    // so it happens once per install whichever copy gets there first.
    SettingsStore& store = SettingsStore::Instance();
    if (store.HasKey(SaveKeys::firstTimeUpdate)) return;
    Store(_coinsPref, static_cast<long long>(store.GetInt(_coinsPref, 0)) + _CoinDefaultValue);
    store.SetInt(_gemsPref, _GemsDefaultValue);
    store.SetInt(SaveKeys::firstTimeUpdate, 1);
}

void CurrencyManager::PayPendingPrize() {
    SettingsStore& store = SettingsStore::Instance();
    if (!store.HasKey(SaveKeys::PendingPrize)) return;
    // No win pays more than this; a larger figure was not written by a win.
    const int prize =
        std::clamp(store.GetInt(SaveKeys::PendingPrize, 0), 0, LevelData::kMaxWinPrize);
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
