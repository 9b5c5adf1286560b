#pragma once

#include <string>

// One payout of a wheel prize: an amount for one settings-store key.
struct multiReward {
    std::string prefsValue = "Coins";  // the key that receives the amount
    int value = 0;
    bool addValue = true;  // true adds to the stored value, false replaces it
};
