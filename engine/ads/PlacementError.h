#pragma once

namespace engine {

// Why the placement network could not initialise, load or show.
enum class PlacementError {
    InternalError,
    InvalidArgument,
    NoConnection,
    NotInitialized,
    NoFill,
    NotReady,
    AlreadyShowing,
};
// The error's name as the network writes it ("INVALID_ARGUMENT").
const char* PlacementErrorName(PlacementError error);

// How a placement show ended.
enum class ShowCompletionState { Completed, Skipped, Unknown };
const char* ShowCompletionStateName(ShowCompletionState state);

}  // namespace engine
