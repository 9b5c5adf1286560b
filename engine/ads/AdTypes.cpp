/*
 * Turns ad enum values into fixed texts. The returned pointers refer to string literals, so
 * callers never free them.
 */
#include "engine/ads/AdTypes.h"

#include "engine/ads/PlacementError.h"

namespace engine {

const char* AppStateName(AppState state) {
    // Anything other than Foreground reads as Background.
    return state == AppState::Foreground ? "Foreground" : "Background";
}

const char* PlacementErrorName(PlacementError error) {
    switch (error) {
        case PlacementError::InternalError:
            return "INTERNAL_ERROR";
        case PlacementError::InvalidArgument:
            return "INVALID_ARGUMENT";
        case PlacementError::NoConnection:
            return "NO_CONNECTION";
        case PlacementError::NotInitialized:
            return "NOT_INITIALIZED";
        case PlacementError::NoFill:
            return "NO_FILL";
        case PlacementError::NotReady:
            return "NOT_READY";
        case PlacementError::AlreadyShowing:
            return "ALREADY_SHOWING";
    }
    // Reached only by a value outside the listed cases; with no default label, compilers can warn
    // when an enumerator is left out.
    return "UNKNOWN";
}

const char* ShowCompletionStateName(ShowCompletionState state) {
    switch (state) {
        case ShowCompletionState::Completed:
            return "COMPLETED";
        case ShowCompletionState::Skipped:
            return "SKIPPED";
        case ShowCompletionState::Unknown:
            return "UNKNOWN";
    }
    // An out-of-range value gets the same text as the Unknown state.
    return "UNKNOWN";
}

}  // namespace engine
