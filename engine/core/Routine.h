#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>

#include "engine/core/Coroutine.h"
#include "engine/core/Time.h"

namespace engine {

// A stepped routine: a C++20 coroutine that the runtime resumes on later frames.
//
//   Routine Blink(...) { for (;;) { Show(); co_await Wait(0.5f); Hide(); co_await NextFrame(); } }
//   StartRoutine(Blink(...));
//
// A routine runs synchronously inside StartRoutine up to its first co_await. Waits resume no
// earlier than the next frame, except EndOfFrame, which resumes at the end of the current one.
// A routine belongs to the component that started it and is ended (its frame destroyed) when
// that component's object is deactivated or destroyed, or by StopRoutine/StopAllRoutines.
class Routine {
public:
    enum class WaitKind : std::uint8_t { None, NextFrame, GameTime, RealTime, EndOfFrame, Routine };

    struct promise_type {
        WaitKind wait = WaitKind::None;
        double until = 0.0;
        long suspendedFrame = 0;
        std::uint64_t waitingOn = 0;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        // Frames come from a recycling allocator: routines start and end all the time
        // (effects, timers), and this keeps that off the general heap.
        static void* operator new(std::size_t size);
        static void operator delete(void* frame, std::size_t size) noexcept;
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    Handle Release() { return std::exchange(handle_, {}); }

private:
    Handle handle_;
};

// Identifies a started routine. `co_await`ing it waits until that routine has finished.
struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }

    bool await_ready() const noexcept;
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

namespace detail {
struct TimedWait {
    Routine::WaitKind kind;
    double seconds;
    bool await_ready() const noexcept { return false; }
    // Inline: it runs on every wait of every routine.
    void await_suspend(Routine::Handle h) const noexcept {
        auto& p = h.promise();
        p.wait = kind;
        p.suspendedFrame = Time::frameCount();
        p.until = (kind == Routine::WaitKind::RealTime ? Time::unscaledTime() : Time::time()) +
                  (seconds > 0.0 ? seconds : 0.0);
    }
    void await_resume() const noexcept {}
};
}  // namespace detail

// Waits `seconds` of game time (scaled; stands still while the time scale is 0).
inline detail::TimedWait Wait(double seconds) {
    return {Routine::WaitKind::GameTime, seconds};
}
// Waits `seconds` of real time, whatever the time scale.
inline detail::TimedWait WaitRealtime(double seconds) {
    return {Routine::WaitKind::RealTime, seconds};
}
inline detail::TimedWait NextFrame() {
    return {Routine::WaitKind::NextFrame, 0.0};
}
inline detail::TimedWait EndOfFrame() {
    return {Routine::WaitKind::EndOfFrame, 0.0};
}

}  // namespace engine
