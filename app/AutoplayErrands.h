#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace app {

// The bot's once-a-run errands in the main menu, before any shopping: it claims the daily
// reward, spins the free spin, turns the music down a step in the settings, and watches the
// rewarded ad for free coins. Each errand prints one line when it is done, with the coins it
// brought as coins=+N, so a script can follow the balance. An errand the menu cannot offer (no
// reward waiting, the free spin cooling down, no settings button) is skipped with its line.
class AutoplayErrands {
public:
    using Tap = std::function<bool(std::string_view)>;
    // True while the active scene shows an object of that name.
    using Shown = std::function<bool(std::string_view)>;

    // One step in the main menu, at most one tap; false once every errand is done.
    // `rewardedShown` counts the rewarded ads seen so far (the bot is not stepped while a
    // full-screen ad is up); other ads, such as the app-open one, are not counted.
    bool Step(const Tap& tap, const Shown& shown, int rewardedShown);

private:
    enum class Errand { Daily, Spin, Settings, FreeCoins, Done };
    bool Daily(const Tap& tap, const Shown& shown);
    bool Spin(const Tap& tap, const Shown& shown);
    bool Settings(const Tap& tap, const Shown& shown);
    bool FreeCoins(const Tap& tap, int rewardedShown);
    // Prints the errand's line with the coins it brought and moves on to the next errand.
    void Finish(const std::string& line, bool withCoins = true);
    // A paid errand reports the moment its coins are in (and saved), not at the bot's next
    // tap: a kill between the two must not leave paid coins unreported. The taps keep their
    // pace, so a seed replays as before.
    void ReportPaid(const Shown& shown);
    void Report(const std::string& line, bool withCoins);

    Errand errand_ = Errand::Daily;
    int stage_ = 0;
    long long before_ = 0;   // the balance when the errand's paying tap was made
    bool reported_ = false;  // the current errand's line is out
    int adsAtTap_ = 0;
    bool loadedAtTap_ = false;  // a rewarded ad was loaded when FREE COINS was tapped
    double closedAt_ = -1.0;    // when the bot was first stepped after the rewarded ad
    double lastTap_ = -1.0;
    double stageSince_ = 0.0;  // when the current stage began
};

}  // namespace app
