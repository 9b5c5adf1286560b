#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// Plain values the ad networks hand back and forth.

// Why a load or a show failed. `code` is stable for tests; `message` is the text for logs.
struct AdError {
    enum class Code { NoFill, NoNetwork, NotReady, AlreadyShown, ShowFailed, Invalid, TimedOut };
    Code code = Code::NoFill;
    std::string message;
    const std::string& GetMessage() const { return message; }
};

// What a load asks for: nothing, or a few targeting keywords.
struct AdRequest {
    std::vector<std::string> keywords;
};

// The revenue of one impression, in millionths of the currency.
struct AdValue {
    std::int64_t valueMicros = 0;
    std::string currencyCode = "USD";
};

// What a rewarded ad pays out, as the network reports it (the game decides what it grants).
struct AdReward {
    std::string type = "Reward";
    double amount = 1.0;
};

// Where the application stands, as the app-state notifier reports it.
enum class AppState { Foreground, Background };
const char* AppStateName(AppState state);

enum class ScreenOrientation { Portrait, LandscapeLeft, LandscapeRight };

// What kind of full-screen ad the overlay is showing; it decides the countdown and the labels.
enum class AdFormat { Interstitial, Rewarded, AppOpen, PlacementInterstitial, PlacementRewarded };

}  // namespace engine
