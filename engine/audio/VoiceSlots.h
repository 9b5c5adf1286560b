#pragma once

#include <utility>
#include <vector>

#include "engine/audio/AudioDevice.h"

namespace engine {

// A device's voices by id. Ids count from 1 (0 is "no voice"); a freed id is handed out again
// before a new one is made, so the table stays as large as the most voices ever held at once.
template <class Voice>
class VoiceSlots {
public:
    VoiceId Add(Voice voice) {
        VoiceId id;
        if (!free_.empty()) {
            id = free_.back();
            free_.pop_back();
        } else {
            slots_.emplace_back();
            id = static_cast<VoiceId>(slots_.size());
        }
        slots_[id - 1] = Slot{std::move(voice), true};
        return id;
    }

    // nullptr for 0, an id never handed out, or a freed one.
    Voice* Get(VoiceId id) {
        if (id == 0 || id > slots_.size() || !slots_[id - 1].used) return nullptr;
        return &slots_[id - 1].voice;
    }
    const Voice* Get(VoiceId id) const { return const_cast<VoiceSlots*>(this)->Get(id); }

    void Free(VoiceId id) {
        if (!Get(id)) return;
        slots_[id - 1] = Slot{};
        free_.push_back(id);
    }

    // Calls `f` with every voice in use.
    template <class F>
    void ForEach(F&& f) {
        for (Slot& s : slots_)
            if (s.used) f(s.voice);
    }

private:
    struct Slot {
        Voice voice;
        bool used = false;
    };
    std::vector<Slot> slots_;
    std::vector<VoiceId> free_;
};

}  // namespace engine
