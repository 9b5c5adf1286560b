#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace engine {

// Calls posted from any thread, run on the main loop at the start of the next frame, in the
// order posted. This is the only way work from another thread (ad network callbacks) may
// reach game code.
class MainLoopQueue {
public:
    void Post(std::function<void()> call) {
        std::lock_guard lock(mutex_);
        pending_.push_back(std::move(call));
    }
    // Runs what was posted before this call; calls posted while running wait for the next.
    void RunPending() {
        std::vector<std::function<void()>> batch;
        {
            std::lock_guard lock(mutex_);
            batch.swap(pending_);
        }
        for (auto& call : batch)
            call();
    }
    bool empty() {
        std::lock_guard lock(mutex_);
        return pending_.empty();
    }

private:
    std::mutex mutex_;
    std::vector<std::function<void()>> pending_;
};

}  // namespace engine
