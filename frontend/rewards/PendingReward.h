#pragma once

#include <string_view>
#include <vector>

#include "data/multiReward.h"

// A reward the player has already been given but not yet been paid, kept in the save under a
// key of its own: the wheel's drawn prize while the wheel turns, the reward box's amount while
// it counts. It is written in the same save as what bought it (the spin's price, the day's
// claim), so a kill or a quit at any moment leaves both or neither; it is paid when its show
// ends, or at the next start when the game was cut short before that.
//
// The value is one line per entry, "<key>+<amount>" to add or "<key>=<amount>" to replace
// (the prize reader keeps '+', '=' and line breaks out of keys).
// Entries naming the coin balance always add, through CurrencyManager.
class PendingReward {
public:
    // Keeps `entries` under `key` without saving: the caller saves it with what it cost.
    static void Keep(std::string_view key, const std::vector<multiReward>& entries);
    static bool IsKept(std::string_view key);
    // Pays what `key` holds, removes it and saves, in one save; each entry is logged as
    // "Prize <key> : <new value>". False when nothing was kept there. A value that does not
    // read back is dropped with a warning.
    static bool Pay(std::string_view key);
    // At start: pays whatever a run that was cut short left kept, each coin payment reported
    // as a line ("reward: kept from an earlier run coins=+N"), as every other one is. At a
    // clean exit (`report` false): pays what the run is still counting, before the closing
    // line tells the balance.
    static void PayLeftOver(bool report = true);

    static std::string Encode(const std::vector<multiReward>& entries);
    // False when `text` is not a list of entries as Encode writes them.
    static bool Decode(std::string_view text, std::vector<multiReward>& entries);
};
