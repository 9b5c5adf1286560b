/*
 * Turns a list of rewards into text held in the settings store and later pays it from there. Keep
 * stores without saving, so the caller must save once its own changes are in. Pay reads the text
 * back, removes the key, applies the entries and saves. PayLeftOver runs Pay over two fixed keys,
 * the spin prize first.
 */
#include "frontend/rewards/PendingReward.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <string>

#include "data/SaveKeys.h"
#include "engine/core/Log.h"
#include "engine/store/SettingsStore.h"
#include "progression/CurrencyManager.h"
#include "progression/PlayerProgress.h"

std::string PendingReward::Encode(const std::vector<multiReward>& entries) {
    std::string text;
    for (const multiReward& e : entries) {
        if (!text.empty()) text += '\n';
        text += e.prefsValue;
        // The operator comes before the number's own sign: adding -5 to key a gives "a+-5", which
        // Decode splits at the first operator, leaving -5 as the amount.
        text += e.addValue ? '+' : '=';
        text += std::to_string(e.value);
    }
    return text;
}

// Entries are gathered in a local list, so the caller's stays unchanged on failure. Empty text
// succeeds with no entries, while a blank line fails.
bool PendingReward::Decode(std::string_view text, std::vector<multiReward>& entries) {
    std::vector<multiReward> out;
    while (!text.empty()) {
        const size_t end = std::min(text.find('\n'), text.size());
        const std::string_view line = text.substr(0, end);
        // The last line may have no break after it; end is then the text's size, and the cap keeps
        // end + 1 from running past it.
        text.remove_prefix(std::min(end + 1, text.size()));
        const size_t op = line.find_first_of("+=");
        if (op == std::string_view::npos || op == 0) return false;
        multiReward e;
        e.prefsValue = std::string(line.substr(0, op));
        e.addValue = line[op] == '+';
        const std::string_view amount = line.substr(op + 1);
        const auto [ptr, ec] =
            std::from_chars(amount.data(), amount.data() + amount.size(), e.value);
        // The whole amount must be a number in range: "12x" stops short of the end and is refused.
        if (ec != std::errc() || ptr != amount.data() + amount.size() || amount.empty())
            return false;
        out.push_back(std::move(e));
    }
    entries = std::move(out);
    return true;
}

void PendingReward::Keep(std::string_view key, const std::vector<multiReward>& entries) {
    engine::SettingsStore::Instance().SetString(key, Encode(entries));
}

bool PendingReward::IsKept(std::string_view key) {
    return engine::SettingsStore::Instance().HasKey(key);
}

bool PendingReward::Pay(std::string_view key) {
    engine::SettingsStore& store = engine::SettingsStore::Instance();
    if (!store.HasKey(key)) return false;
    std::vector<multiReward> entries;
    const std::string text = store.GetString(key);
    // Removed before paying, so a second call, as when the reward box is hidden after its count,
    // finds nothing to pay.
    store.DeleteKey(key);
    if (!Decode(text, entries)) {
        engine::Log::Warning("Stored '" + std::string(key) + "' is not a list of rewards; dropped");
        store.Save();
        return true;
    }
    CurrencyManager* currency = CurrencyManager::instance.get();
    const std::string coinKey = currency ? currency->_coinsPref : std::string(SaveKeys::Coins);
    for (const multiReward& e : entries) {
        const long long current = e.addValue ? store.GetInt(e.prefsValue, 0) : 0;
        // Summed in 64 bits, then clamped: 2147483000 plus 1000 gives 2147483647 instead of
        // wrapping. For a replacing entry current is 0, so the total is the value itself.
        const long long total = std::clamp<long long>(current + e.value, INT_MIN, INT_MAX);
        if (e.prefsValue == coinKey && currency)
            currency->AddCoins(e.value);  // always added, whatever addValue says
        else
            store.SetInt(e.prefsValue, static_cast<int>(total));
        engine::Log::Info("Prize " + e.prefsValue + " : " + std::to_string(total));
    }
    // Experience may have reached a level: its coins go in this save.
    PlayerProgress::SettleLevel();
    store.Save();
    return true;
}

void PendingReward::PayLeftOver(bool report) {
    engine::SettingsStore& store = engine::SettingsStore::Instance();
    CurrencyManager* currency = CurrencyManager::instance.get();
    const std::string coinKey = currency ? currency->_coinsPref : std::string(SaveKeys::Coins);
    for (std::string_view key : {SaveKeys::PendingSpinPrize, SaveKeys::PendingRewardBox}) {
        if (!IsKept(key)) continue;
        engine::Log::Info("paying the reward kept in '" + std::string(key) + "'" +
                          (report ? " by a run that was cut short" : " at exit"));
        const long long before = store.GetInt(coinKey, 0);
        Pay(key);
        // Measured on the stored balance, not the entries, so a payment that leaves the coins
        // unchanged raises no line.
        const long long paid = store.GetInt(coinKey, 0) - before;
        if (report && paid > 0)
            PlayerProgress::rewarded.Raise("reward: kept from an earlier run coins=+" +
                                           std::to_string(paid));
    }
}
