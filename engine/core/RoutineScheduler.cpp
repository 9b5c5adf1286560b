#include "engine/core/RoutineScheduler.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace engine {

namespace {
// Frame deltas are floats (0.02f is a hair under 0.02), so game time drifts below the exact
// sum; a wait counts as over within this slack, or long waits would end a frame late.
constexpr double kWaitSlack = 1e-5;
}  // namespace

RoutineScheduler::~RoutineScheduler() {
    DestroyAll();
}

void RoutineScheduler::DestroyAll() {
    for (auto& slot : slots_)
        if (slot.handle) slot.handle.destroy();
    slots_.clear();
    liveCount_ = 0;
}

std::uint64_t RoutineScheduler::Start(Component* owner, Routine::Handle h) {
    const std::uint64_t id = ++lastId_;
    slots_.push_back({h, owner, id, 0.0, 0, 0, Routine::WaitKind::None, false});
    ++liveCount_;
    ResumeSlot(slots_.size() - 1);
    return id;
}

void RoutineScheduler::ResumeSlot(size_t index) {
    Routine::Handle h = slots_[index].handle;
    const std::uint64_t id = slots_[index].id;
    runningStack_.push_back(id);
    h.resume();
    runningStack_.pop_back();
    Slot& slot = slots_[index];  // re-read: the vector may have grown
    const auto& p = h.promise();
    slot.wait = p.wait;
    slot.until = p.until;
    slot.waitingOn = p.waitingOn;
    slot.suspendedFrame = p.suspendedFrame;
    if (slot.wait == Routine::WaitKind::EndOfFrame) ++endOfFrameWaits_;
    if (h.done() || slot.dead) {
        if (!slot.dead) --liveCount_;  // a stopped routine was counted out by StopSlot
        h.destroy();
        slot.handle = {};
        slot.dead = true;
        dirty_ = true;
    }
}

void RoutineScheduler::StopSlot(size_t index) {
    Slot& slot = slots_[index];
    if (slot.dead) return;
    slot.dead = true;
    --liveCount_;
    dirty_ = true;
    // A routine that is executing right now is destroyed when it next suspends.
    if (std::find(runningStack_.begin(), runningStack_.end(), slot.id) == runningStack_.end()) {
        slot.handle.destroy();
        slot.handle = {};
    }
}

// Slots stay in the order their routines started, so ids are sorted.
const RoutineScheduler::Slot* RoutineScheduler::Find(std::uint64_t id) const {
    auto it = std::lower_bound(slots_.begin(), slots_.end(), id,
                               [](const Slot& s, std::uint64_t v) { return s.id < v; });
    return it != slots_.end() && it->id == id ? &*it : nullptr;
}

bool RoutineScheduler::IsRunning(std::uint64_t id) const {
    const Slot* slot = Find(id);
    return slot && !slot->dead;
}

void RoutineScheduler::Stop(std::uint64_t id) {
    if (const Slot* slot = Find(id)) StopSlot(static_cast<size_t>(slot - slots_.data()));
}

void RoutineScheduler::StopOwnedBy(const Component* owner) {
    for (size_t i = 0; i < slots_.size(); ++i)
        if (slots_[i].owner == owner) StopSlot(i);
}

void RoutineScheduler::Resume(bool endOfFrame) {
    if (endOfFrame) {
        // Most frames nobody waits for the end of the frame: skip the walk.
        if (endOfFrameWaits_ == 0) return;
        endOfFrameWaits_ = 0;
    }
    const long frame = Time::frameCount();
    const double time = Time::time(), unscaled = Time::unscaledTime();
    const size_t n = slots_.size();
    for (size_t i = 0; i < n; ++i) {
        const Slot& p = slots_[i];
        if (p.dead) continue;
        bool due = false;
        if (endOfFrame) {
            due = p.wait == Routine::WaitKind::EndOfFrame;
        } else if (frame > p.suspendedFrame) {
            switch (p.wait) {
                case Routine::WaitKind::NextFrame:
                    due = true;
                    break;
                case Routine::WaitKind::GameTime:
                    due = time + kWaitSlack >= p.until;
                    break;
                case Routine::WaitKind::RealTime:
                    due = unscaled + kWaitSlack >= p.until;
                    break;
                case Routine::WaitKind::Routine:
                    due = !IsRunning(p.waitingOn);
                    break;
                default:
                    break;
            }
        }
        if (due) ResumeSlot(i);
    }
    if (dirty_ && runningStack_.empty()) Compact();
}

void RoutineScheduler::Compact() {
    std::erase_if(slots_, [](const Slot& s) { return s.dead && !s.handle; });
    dirty_ = false;
}

}  // namespace engine
