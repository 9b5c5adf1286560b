#include "app/AutoplayErrands.h"
#include "app/ReportLines.h"

#include <string>

#include "data/SaveKeys.h"
#include "engine/ads/RewardedAd.h"
#include "engine/core/Time.h"
#include "engine/store/SettingsStore.h"
#include "frontend/ads/RewardedAdManager.h"
#include "progression/CurrencyManager.h"
#include "progression/PlayerProgress.h"

namespace app {
namespace {

constexpr double kTapEvery = 0.4;      // seconds between taps, so each panel is seen
constexpr double kGiveUpAfter = 20.0;  // a stage that never comes: the errand is dropped

// The balance less what levels and quests paid: those say their own coins on lines of theirs.
long long Coins() {
    const long long balance = CurrencyManager::instance ? CurrencyManager::instance->GetCoins() : 0;
    return balance - PlayerProgress::CoinsPaid();
}

}  // namespace

void AutoplayErrands::Report(const std::string& line, bool withCoins) {
    if (withCoins) {
        const long long gained = Coins() - before_;
        ReportLines::Say(line + " coins=" + (gained < 0 ? "-" : "+") +
                         std::to_string(gained < 0 ? -gained : gained));
    } else {
        ReportLines::Say(line);
    }
}

void AutoplayErrands::ReportPaid(const Shown& shown) {
    if (reported_ || stage_ != 2) return;
    if (errand_ == Errand::Daily && shown("reward box ok")) {
        const int day = engine::SettingsStore::Instance().GetInt(SaveKeys::lastReward, -1);
        Report("menu: daily reward day=" + std::to_string(day + 1), true);
        reported_ = true;
    } else if (errand_ == Errand::Spin && shown("prize panel")) {
        Report("menu: spin free", true);
        reported_ = true;
    }
}

void AutoplayErrands::Finish(const std::string& line, bool withCoins) {
    if (!reported_)
        Report(line, withCoins);
    else if (!withCoins)
        Report(line, false);  // news beyond the coins already reported
    reported_ = false;
    errand_ = static_cast<Errand>(static_cast<int>(errand_) + 1);
    stage_ = 0;
    stageSince_ = engine::Time::unscaledTime();
}

bool AutoplayErrands::Step(const Tap& tap, const Shown& shown, int rewardedShown) {
    if (errand_ == Errand::Done) return false;
    ReportPaid(shown);
    const double now = engine::Time::unscaledTime();
    if (lastTap_ > now) lastTap_ = -1.0;  // a new run of the clock
    if (now - lastTap_ < kTapEvery) return true;
    if (stage_ > 0 && now - stageSince_ > kGiveUpAfter) {
        Finish("menu: errand dropped, its panel never answered", !reported_);
        return true;
    }
    const int stage = stage_;
    bool tapped = false;
    switch (errand_) {
        case Errand::Daily:
            tapped = Daily(tap, shown);
            break;
        case Errand::Spin:
            tapped = Spin(tap, shown);
            break;
        case Errand::Settings:
            tapped = Settings(tap, shown);
            break;
        case Errand::FreeCoins:
            tapped = FreeCoins(tap, rewardedShown);
            break;
        case Errand::Done:
            break;
    }
    if (tapped) lastTap_ = now;
    if (stage_ != stage) stageSince_ = now;
    return true;
}

// DAILY, CLAIM when a day waits, OK once the box has counted the coins in, then close.
bool AutoplayErrands::Daily(const Tap& tap, const Shown& shown) {
    switch (stage_) {
        case 0:
            if (tap("daily reward"))
                stage_ = 1;
            else
                Finish("menu: daily reward not offered", false);
            return stage_ == 1;
        case 1:
            before_ = Coins();
            if (tap("claim daily")) {
                stage_ = 2;
                return true;
            }
            tap("close daily");
            Finish("menu: daily reward not ready", false);
            return true;
        default:
            if (!shown("reward box ok") || !tap("reward box ok")) return false;
            {
                const int day = engine::SettingsStore::Instance().GetInt(SaveKeys::lastReward, -1);
                tap("close daily");
                Finish("menu: daily reward day=" + std::to_string(day + 1));
            }
            return true;
    }
}

// SPIN, FREE SPIN when it is free, COLLECT when the wheel has paid, then close.
bool AutoplayErrands::Spin(const Tap& tap, const Shown& shown) {
    switch (stage_) {
        case 0:
            if (tap("spin"))
                stage_ = 1;
            else
                Finish("menu: spin not offered", false);
            return stage_ == 1;
        case 1:
            before_ = Coins();
            if (tap("free spin")) {
                stage_ = 2;
                return true;
            }
            tap("close spin");
            Finish("menu: spin no free spin", false);
            return true;
        default:
            if (!shown("prize panel") || !tap("collect prize")) return false;
            tap("close spin");
            Finish("menu: spin free");
            return true;
    }
}

// SETTINGS, one step down on the first row (sound effects), then close: the choice is saved.
bool AutoplayErrands::Settings(const Tap& tap, const Shown&) {
    switch (stage_) {
        case 0:
            if (tap("settings"))
                stage_ = 1;
            else
                Finish("menu: settings not offered", false);
            return stage_ == 1;
        case 1:
            tap("minus");
            stage_ = 2;
            return true;
        default: {
            tap("close settings");
            engine::SettingsStore& store = engine::SettingsStore::Instance();
            Finish("menu: settings music=" + std::to_string(store.GetInt(SaveKeys::Music, 3)) +
                       " sfx=" + std::to_string(store.GetInt(SaveKeys::Sfx, 3)),
                   false);
            return true;
        }
    }
}

// FREE COINS: the rewarded ad is watched to its end (the bot's ad watcher closes it), and the
// line says what it paid; no ad loaded pays nothing, and a loaded one that did not come up
// failed to show.
bool AutoplayErrands::FreeCoins(const Tap& tap, int rewardedShown) {
    if (stage_ == 0) {
        before_ = Coins();
        adsAtTap_ = rewardedShown;
        closedAt_ = -1.0;
        const RewardedAdManager* ads = RewardedAdManager::instance.get();
        loadedAtTap_ = ads && ads->rewardedAd && ads->rewardedAd->IsLoaded();
        if (tap("free coins"))
            stage_ = 1;
        else
            Finish("ad: free coins not offered", false);
        return stage_ == 1;
    }
    if (rewardedShown != adsAtTap_) {
        // The reward reaches the balance through the main loop, a moment after the ad closed.
        const double now = engine::Time::unscaledTime();
        if (closedAt_ < 0.0) closedAt_ = now;
        if (Coins() > before_)
            Finish("ad: free coins watched");
        else if (now - closedAt_ > 1.0)
            Finish("ad: free coins closed early");
    } else if (engine::Time::unscaledTime() - stageSince_ > 3.0)
        Finish(loadedAtTap_ ? "ad: free coins failed to show" : "ad: free coins no ad");
    return false;
}

}  // namespace app
