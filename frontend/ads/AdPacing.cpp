#include "frontend/ads/AdPacing.h"

#include <algorithm>
#include <climits>

#include "data/SaveKeys.h"
#include "engine/store/SettingsStore.h"
#include "engine/system/WallClock.h"

namespace {

engine::SettingsStore& Store() {
    return engine::SettingsStore::Instance();
}

bool SameDay(engine::DateTime a, engine::DateTime b) {
    return a.Year() == b.Year() && a.Month() == b.Month() && a.Day() == b.Day();
}

}  // namespace

const char* AdPacing::VerdictText(Verdict verdict) {
    switch (verdict) {
        case Verdict::Allowed:
            return "allowed";
        case Verdict::FirstBattles:
            return "still in the first battles";
        case Verdict::TooSoon:
            return "the last interstitial was too recent";
        case Verdict::TooFewBattles:
            return "too few battles since the last interstitial";
        case Verdict::JustAfterAnAd:
            return "a full-screen ad closed moments ago";
    }
    return "?";
}

AdPacing& AdPacing::Get() {
    static AdPacing pacing;
    return pacing;
}

void AdPacing::Configure(const AdPacingData& data) {
    data_ = data;
}

void AdPacing::Reset() {
    interstitialAt_.reset();
    closedAt_.reset();
}

std::optional<double> AdPacing::SecondsSince(const std::optional<double>& inRun,
                                             std::string_view savedKey, double now) const {
    if (inRun) return now - *inRun;
    if (!Store().HasKey(savedKey)) return std::nullopt;
    const auto saved = engine::DateTime::ParseText(Store().GetString(savedKey));
    if (!saved) return 0.0;  // unreadable: as if just now, the cautious reading
    // A clock set back before the saved time reads as "just now".
    return std::max(0.0, engine::WallClock::Now().SecondsSince(*saved));
}

AdPacing::Verdict AdPacing::Interstitial(double now) {
    const int battles = Store().GetInt(SaveKeys::AdBattles, 0);
    if (battles < data_.freeBattles) return Verdict::FirstBattles;
    const auto sinceClosed = SecondsSince(closedAt_, SaveKeys::AdClosedAt, now);
    if (sinceClosed && *sinceClosed < data_.quietSecondsAfterAd) return Verdict::JustAfterAnAd;
    const auto sinceShown = SecondsSince(interstitialAt_, SaveKeys::AdInterstitialAt, now);
    if (sinceShown && *sinceShown < data_.minSecondsApart) return Verdict::TooSoon;
    if (Store().HasKey(SaveKeys::AdInterstitialBattles) &&
        // Wide: the stored counts may be anything a damaged save holds.
        static_cast<long long>(battles) - Store().GetInt(SaveKeys::AdInterstitialBattles, 0) <
            data_.minBattlesApart)
        return Verdict::TooFewBattles;
    return Verdict::Allowed;
}

void AdPacing::BattleBegun() {
    // A count at the top of an int (a damaged save) stays there rather than wrapping.
    const int battles = Store().GetInt(SaveKeys::AdBattles, 0);
    Store().SetInt(SaveKeys::AdBattles, battles < INT_MAX ? battles + 1 : battles);
}

// Kept by the store's next flush: a kill that loses the last seconds of these costs at most one
// early ad.
void AdPacing::InterstitialShown(double now) {
    interstitialAt_ = now;
    Store().SetString(SaveKeys::AdInterstitialAt, engine::WallClock::Now().Text());
    Store().SetInt(SaveKeys::AdInterstitialBattles, Store().GetInt(SaveKeys::AdBattles, 0));
}

void AdPacing::FullScreenAdClosed(double now) {
    closedAt_ = now;
    Store().SetString(SaveKeys::AdClosedAt, engine::WallClock::Now().Text());
}

int AdPacing::FreeCoinsToday() {
    if (!Store().HasKey(SaveKeys::FreeCoinsAdDay)) return 0;
    const auto day = engine::DateTime::ParseText(Store().GetString(SaveKeys::FreeCoinsAdDay));
    const engine::DateTime now = engine::WallClock::Now();
    // Unreadable, or a later day: a fresh allowance.
    if (!day || (*day < now && !SameDay(*day, now))) return 0;
    // Today, or a clock set back before the count's day: the count stands (as the daily
    // reward's wait does), so turning the clock back earns no extra ads.
    return std::max(0, Store().GetInt(SaveKeys::FreeCoinsAdCount, 0));
}

void AdPacing::FreeCoinsPaid() {
    const int today = FreeCoinsToday();
    Store().SetString(SaveKeys::FreeCoinsAdDay, engine::WallClock::Now().Text());
    Store().SetInt(SaveKeys::FreeCoinsAdCount, today + 1);
}
