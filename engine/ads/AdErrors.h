/*
 * Builds the ad errors in one place, pairing a code with a fixed text, so that a given failure
 * reads the same wherever it is reported.
 */
#pragma once

#include "engine/ads/AdTypes.h"

// The errors the simulated networks report, with their texts.
namespace engine::ads {

inline AdError NoFill() {
    return {AdError::Code::NoFill, "No ad to show."};
}
inline AdError NoNetwork() {
    return {AdError::Code::NoNetwork, "No network connection."};
}
inline AdError TimedOut() {
    return {AdError::Code::TimedOut, "The ad request timed out."};
}
inline AdError NotReady() {
    return {AdError::Code::NotReady, "The ad is not ready to be shown."};
}
inline AdError AlreadyShown() {
    return {AdError::Code::AlreadyShown, "The ad has already been shown."};
}
// Shares its code with ShowFailed below, so only the text tells the two apart.
inline AdError AnotherOnScreen() {
    return {AdError::Code::ShowFailed, "Another ad is already on screen."};
}
inline AdError ShowFailed() {
    return {AdError::Code::ShowFailed, "The ad failed to show."};
}

}  // namespace engine::ads
