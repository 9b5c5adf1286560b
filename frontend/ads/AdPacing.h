#pragma once

#include <optional>
#include <string_view>

#include "data/AdPacingData.h"

// The frequency caps an ad network's dashboard would set, kept by the game for the simulated
// networks: an interstitial that the caps forbid is simply not filled (the caller sees no ad),
// and the free-coins ad has a daily allowance. It counts battles begun and remembers when the
// last interstitial showed and when the last full-screen ad of any kind closed, in the save, so
// a restart does not reset them. Times within a run are the run's own real-time seconds (as
// the caller passes them); across runs the wall clock bridges the gap, and a clock set back
// counts the last ad as just shown, so the waits start again rather than vanish.
class AdPacing {
public:
    enum class Verdict { Allowed, FirstBattles, TooSoon, TooFewBattles, JustAfterAnAd };
    static const char* VerdictText(Verdict verdict);

    // The one pacing of the game; Configure() sets its caps (the shipped asset at start).
    static AdPacing& Get();
    void Configure(const AdPacingData& data);
    const AdPacingData& data() const { return data_; }
    // Forgets what this run has seen (a fresh run reads the save again).
    void Reset();

    // Whether an interstitial may show now; `now` is the run's real time in seconds.
    Verdict Interstitial(double now);
    void BattleBegun();
    void InterstitialShown(double now);
    void FullScreenAdClosed(double now);

    // Free-coins ads already paid today (wall-clock day) and whether one more is allowed.
    int FreeCoinsToday();
    bool FreeCoinsLeft() { return FreeCoinsToday() < data_.freeCoinsPerDay; }
    // Counts one paid; the caller saves it with the coins.
    void FreeCoinsPaid();

private:
    // Seconds since the event kept in the run (`inRun`) or, failing that, under `savedKey`;
    // nullopt when it never happened.
    std::optional<double> SecondsSince(const std::optional<double>& inRun,
                                       std::string_view savedKey, double now) const;

    AdPacingData data_;
    std::optional<double> interstitialAt_;
    std::optional<double> closedAt_;
};
