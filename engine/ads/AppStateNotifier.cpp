/*
 * Keeps one program-wide subscriber list and raises it from a queued callback, not from inside
 * Notify; with neither an ad service nor a runtime present, the state change is dropped.
 */
#include "engine/ads/AppStateNotifier.h"

#include "engine/ads/AdService.h"
#include "engine/core/Runtime.h"

namespace engine {

AppStateNotifier::Id AppStateNotifier::Subscribe(std::function<void(AppState)> handler) {
    return changed_.Add(std::move(handler));
}

void AppStateNotifier::Unsubscribe(Id id) {
    changed_.Remove(id);
}

void AppStateNotifier::Notify(AppState state) {
    if (AdService* service = AdService::TryGet()) {
        service->Deliver(0.0, {}, [state] { changed_.Raise(state); });
    } else if (Runtime* rt = Runtime::TryGet()) {
        rt->mainLoop().Post([state] { changed_.Raise(state); });
    }
}

}  // namespace engine
