#include "engine/ads/AdService.h"

#include <algorithm>
#include <chrono>

#include "engine/ads/AdOverlay.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/system/Platform.h"

namespace engine {
namespace {

double SteadySeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// Min-heap order: the earliest due first, ties by the order asked.
template <class W>
bool Later(const W& a, const W& b) {
    return a.due != b.due ? a.due > b.due : a.order > b.order;
}

}  // namespace

AdService::AdService(Options options)
    : options_(options),
      random_(options.seed ^ 0x5ad5eedULL),
      overlay_(std::make_unique<AdOverlay>()) {
    options_.fill = std::clamp(options_.fill, 0.0, 1.0);
    options_.latency = std::max(0.0, options_.latency);
    current_ = this;
    // Without threads (the browser) the answers count on the runtime's real-time clock instead.
    options_.threaded = options_.threaded && Platform::HasThreads();
    if (options_.threaded) worker_ = std::thread([this] { WorkerLoop(); });
}

AdService::~AdService() {
    Stop();
    // A service created later may have taken over current_, and it must not be cleared then.
    if (current_ == this) current_ = nullptr;
}

AdService& AdService::Install(Runtime& runtime, Options options) {
    AdService& service = runtime.AddSystem(std::make_unique<AdService>(options));
    std::lock_guard lock(service.mutex_);  // the worker reads it under the same lock
    service.runtime_ = &runtime;
    return service;
}

bool AdService::DrawFill() {
    return Random::Double(random_, 0.0, 1.0) < options_.fill;
}

bool AdService::DrawShowFailure() {
    return Random::Double(random_, 0.0, 1.0) < options_.showFailure;
}

std::int64_t AdService::DrawValueMicros() {
    return Random::Int(random_, 1000, 25001);
}

int AdService::DrawIndex(int count) {
    if (count <= 1) return 0;
    return static_cast<int>(Random::Int(random_, 0, count));
}

void AdService::Deliver(double delay, Guards guards, std::function<void()> call) {
    // Written as a negation so that NaN also becomes 0; a NaN due time would break the heap's
    // ordering.
    if (!(delay >= 0.0)) delay = 0.0;
    // Must be the clock that the consumer compares with: WorkerLoop reads SteadySeconds, EndFrame
    // the runtime's time.
    const double now = options_.threaded ? SteadySeconds() : Time::realtimeSinceStartup();
    Post({now + delay, 0, std::move(guards), std::move(call)});
}

void AdService::Post(Waiting w) {
    {
        std::lock_guard lock(mutex_);
        if (stopping_) return;
        w.order = nextOrder_++;
        waiting_.push_back(std::move(w));
        std::push_heap(waiting_.begin(), waiting_.end(), Later<Waiting>);
    }
    wake_.notify_one();
}

int AdService::waitingCount() {
    std::lock_guard lock(mutex_);
    return static_cast<int>(waiting_.size());
}

void AdService::BeginFrame() {
    overlay_->Step(Time::unscaledDeltaTime());
}

// Unthreaded: what is due by now goes to the main-loop queue, to run at the next frame's start.
void AdService::EndFrame() {
    if (options_.threaded) return;
    const double now = Time::realtimeSinceStartup();
    std::vector<Waiting> due;
    Runtime* runtime = nullptr;
    {
        std::lock_guard lock(mutex_);
        runtime = runtime_;
        if (!runtime) return;
        // The small tolerance keeps rounding in now + delay from pushing a call to the next frame.
        while (!waiting_.empty() && waiting_.front().due <= now + 1e-9) {
            std::pop_heap(waiting_.begin(), waiting_.end(), Later<Waiting>);
            due.push_back(std::move(waiting_.back()));
            waiting_.pop_back();
        }
    }
    std::weak_ptr<char> alive = alive_;
    for (Waiting& w : due) {
        runtime->mainLoop().Post([alive, w = std::move(w)] {
            if (alive.expired()) return;
            for (const auto& g : w.guards)
                if (g.expired()) return;
            w.call();
        });
    }
}

void AdService::WorkerLoop() {
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        if (waiting_.empty()) {
            wake_.wait(lock);
            continue;
        }
        const double wait = waiting_.front().due - SteadySeconds();
        if (wait > 0.0) {
            // A call due in hours (or never) is waited for an hour at a time: a longer duration
            // overflows the clock's time point, and the wait would return at once, for ever.
            wake_.wait_for(lock, std::chrono::duration<double>(std::min(wait, 3600.0)));
            continue;
        }
        std::pop_heap(waiting_.begin(), waiting_.end(), Later<Waiting>);
        Waiting w = std::move(waiting_.back());
        waiting_.pop_back();
        if (!runtime_) continue;
        std::weak_ptr<char> alive = alive_;
        // The guards are only tested on the main loop, where their owners live and die.
        runtime_->mainLoop().Post([alive, w = std::move(w)] {
            if (alive.expired()) return;
            for (const auto& g : w.guards)
                if (g.expired()) return;
            w.call();
        });
    }
}

void AdService::Stop() {
    {
        std::lock_guard lock(mutex_);
        if (stopping_) return;
        stopping_ = true;
        waiting_.clear();
    }
    wake_.notify_all();
    // Joined outside the lock, which the worker needs to leave its wait, and before alive_ is
    // reset, because the worker reads alive_.
    if (worker_.joinable()) worker_.join();
    alive_.reset();
    overlay_->Shutdown();
}

void AdService::OnShutdown() {
    Stop();
}

}  // namespace engine
