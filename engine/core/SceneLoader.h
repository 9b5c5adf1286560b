#pragma once

#include <functional>
#include <map>
#include <memory>

#include "engine/core/AsyncOperation.h"

namespace engine {

// The scene builders by number and the load requested for the end of the frame: a plain load,
// or an asynchronous one whose progress climbs over a few frames before it may switch. The
// runtime does the switch itself (unloading, building); this class decides when.
class SceneLoader {
public:
    void Register(int index, std::function<void()> builder);
    bool Has(int index) const { return builders_.count(index) > 0; }
    // The builder of scene `index`, or null when none is registered.
    const std::function<void()>* Find(int index) const;

    // Replaces any request with a plain load at the end of this frame.
    void Request(int index);
    // A second request for the scene already on its way (a double tap) joins the first instead
    // of starting the load over.
    std::shared_ptr<AsyncOperation> RequestAsync(int index);

    // At the end of a frame: the scene to switch to now, or -1. An asynchronous request that
    // is due is handed out once; Finish reports how its switch went.
    int Due();
    void Finish(bool loaded);

private:
    std::map<int, std::function<void()>> builders_;
    int pending_ = -1;
    std::shared_ptr<AsyncOperation> async_;
    std::shared_ptr<AsyncOperation> switching_;
};

}  // namespace engine
