#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Routine.h"

namespace engine {

class Component;

// The runtime's stepped routines: starts them, resumes the ones whose wait is over at the two
// points of the frame that resume routines, and stops them by id or by owner. Ids are never
// reused. A routine stopped while it is executing is destroyed when it next suspends.
class RoutineScheduler {
public:
    RoutineScheduler() = default;
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Runs the routine up to its first wait; returns its id.
    std::uint64_t Start(Component* owner, Routine::Handle handle);
    void Stop(std::uint64_t id);
    void StopOwnedBy(const Component* owner);
    bool IsRunning(std::uint64_t id) const;
    int count() const { return liveCount_; }

    // With endOfFrame false: every routine waiting on a later frame, on game or real time that
    // has come, or on a routine that has ended. With true: those waiting for the frame's end.
    // Routines started during the walk wait for the next one.
    void Resume(bool endOfFrame);
    // Destroys every routine without resuming it (the runtime is going).
    void DestroyAll();

private:
    // The wait of each routine is copied out of its coroutine frame after every resume, so the
    // per-frame scan reads this contiguous array and touches only the frames that are due.
    struct Slot {
        Routine::Handle handle;
        const Component* owner;
        std::uint64_t id;
        double until;
        std::uint64_t waitingOn;
        long suspendedFrame;
        Routine::WaitKind wait;
        bool dead;
    };
    const Slot* Find(std::uint64_t id) const;
    void ResumeSlot(size_t index);
    void StopSlot(size_t index);
    void Compact();

    std::vector<Slot> slots_;
    int liveCount_ = 0;
    int endOfFrameWaits_ = 0;  // routines that suspended on EndOfFrame since the last walk
    std::vector<std::uint64_t> runningStack_;
    std::uint64_t lastId_ = 0;
    bool dirty_ = false;
};

}  // namespace engine
