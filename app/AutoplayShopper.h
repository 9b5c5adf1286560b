#pragma once

#include <functional>
#include <string_view>

namespace app {

// The bot's errands in the main menu, tapped through the menu like a player's: once the coins
// cover a locked character sold for coins, it opens the roster, browses to it, buys and selects
// it; once a bought character is selected and wears no cap, it opens the shop, buys the
// cheapest cap it can afford and puts it on.
class AutoplayShopper {
public:
    using Tap = std::function<bool(std::string_view)>;

    // The coins buy something the bot wants now (a battle's end sends it home for it).
    static bool WantsSomething();

    // One step in the main menu, at most one tap; false when there is nothing to do.
    bool Step(const Tap& tap);
    // The character bought since the last call (the next battle starts with it), or -1.
    int TakeFreshCharacter();

private:
    static int CharacterToBuy();
    static int CapToWear();
    bool BuyCharacter(int n, const Tap& tap);
    bool WearCap(int i, const Tap& tap);

    double lastTap_ = -1.0;
    int taps_ = 0;     // this menu visit's, so a screen that does not answer cannot hold the bot
    int bought_ = -1;  // bought, not selected yet
    int fresh_ = -1;
};

}  // namespace app
