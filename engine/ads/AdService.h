#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/System.h"

namespace engine {

class AdOverlay;
class Runtime;

// The simulated ad networks' back end: their own seeded random source (which loads get an ad,
// which shows fail, what an impression pays), the delivery of every network callback, and the
// overlay that full-screen ads and banners are drawn with.
//
// Delivery guarantees, the contract the network classes and the game rely on:
//  - every callback runs on the main loop, from the runtime's main-loop queue, at the start of
//    a frame; never from inside the call that asked for it;
//  - threaded (windowed runs): a worker thread waits out each delay in real time and posts the
//    call to the main-loop queue;
//  - unthreaded (headless runs and tests): delays count on the runtime's clock
//    (Time::realtimeSinceStartup) and due calls are posted at the end of the frame, so the same
//    seed delivers the same callbacks on the same frames;
//  - calls come in the order of their due times, ties in the order they were asked for;
//  - a call whose guard has expired by the time it runs (its owner was destroyed, or the ad it
//    belongs to was dropped) is not run; nothing runs after OnShutdown or the service's end.
// Network reachability is engine::Network's setting: offline, loads fail.
class AdService : public System {
public:
    struct Options {
        double fill = 0.9;          // share of loads that get an ad (0..1)
        double latency = 0.5;       // seconds from a request to its answer
        double showFailure = 0.03;  // share of shows that fail to open
        std::uint64_t seed = 1;
        bool threaded = false;
    };
    using Guards = std::vector<std::weak_ptr<const void>>;

    explicit AdService(Options options);
    ~AdService() override;
    AdService(const AdService&) = delete;
    AdService& operator=(const AdService&) = delete;

    // Adds the service to `runtime` (one per runtime).
    static AdService& Install(Runtime& runtime, Options options);
    // The service of the current runtime, or nullptr when none was installed.
    static AdService* TryGet() { return current_; }

    const Options& options() const { return options_; }

    // A load the network has not answered by then is given up, as a real network's request
    // times out, so a network that never answers holds on to nothing.
    static constexpr double kLoadTimeout = 30.0;
    struct LoadAnswer {
        double delay;   // seconds until the load is answered
        bool timedOut;  // answered by the time-out, not by the network
    };
    LoadAnswer loadAnswer() const {
        return options_.latency > kLoadTimeout ? LoadAnswer{kLoadTimeout, true}
                                               : LoadAnswer{options_.latency, false};
    }

    // Draws from the networks' own random source (main loop only).
    bool DrawFill();
    bool DrawShowFailure();
    std::int64_t DrawValueMicros();
    int DrawIndex(int count);  // in [0, count)

    // Runs `call` on the main loop `delay` seconds from now, unless a guard has expired.
    void Deliver(double delay, Guards guards, std::function<void()> call);
    // Calls waiting for their time (not yet posted to the main-loop queue).
    int waitingCount();

    AdOverlay& overlay() { return *overlay_; }

    // Placement network state, kept here so that each run (and each test) starts afresh.
    struct PlacementState {
        bool initialising = false;
        bool initialised = false;
        bool testMode = false;
        std::vector<std::string> loaded;  // placements with an ad ready
    };
    PlacementState& placements() { return placements_; }
    bool unitNetworkInitialised = false;

    void BeginFrame() override;
    void EndFrame() override;
    void OnShutdown() override;

private:
    struct Waiting {
        double due;
        std::uint64_t order;
        Guards guards;
        std::function<void()> call;
    };
    void Post(Waiting w);
    void WorkerLoop();
    void Stop();

    static inline AdService* current_ = nullptr;

    Options options_;
    Runtime* runtime_ = nullptr;
    std::mt19937_64 random_;
    std::unique_ptr<AdOverlay> overlay_;
    PlacementState placements_;
    // Expires when the service stops; every posted call checks it first.
    std::shared_ptr<char> alive_ = std::make_shared<char>(0);

    std::mutex mutex_;
    std::condition_variable wake_;
    std::vector<Waiting> waiting_;  // a heap on (due, order)
    std::uint64_t nextOrder_ = 0;
    bool stopping_ = false;
    std::thread worker_;
};

}  // namespace engine
