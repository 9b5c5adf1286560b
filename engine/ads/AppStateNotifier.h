#pragma once

#include <functional>

#include "engine/ads/AdTypes.h"
#include "engine/core/Event.h"

namespace engine {

// Tells subscribers when the app goes to the background or comes back to the foreground
// (the window losing or regaining focus). Notifications reach subscribers on the main loop,
// through the ad service's delivery; a subscriber removed before then is not called.
class AppStateNotifier {
public:
    using Id = Event<AppState>::Id;
    static Id Subscribe(std::function<void(AppState)> handler);
    static void Unsubscribe(Id id);
    static int subscriberCount() { return changed_.count(); }

    // Called by whoever watches the window's focus.
    static void Notify(AppState state);

private:
    static inline Event<AppState> changed_;
};

}  // namespace engine
