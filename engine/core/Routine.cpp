#include "engine/core/Routine.h"

#include <array>
#include <new>

namespace engine {
namespace {

// Free lists of frames by size class (64, 128, ... 2048 bytes). Frames are made and ended on
// the main loop; thread_local keeps a stray use from another thread safe anyway.
constexpr std::size_t kClasses = 6;
constexpr std::size_t kSmallest = 64;

struct FreeFrame {
    FreeFrame* next;
};

struct FrameLists {
    std::array<FreeFrame*, kClasses> heads{};
    ~FrameLists() {
        for (FreeFrame* head : heads)
            while (head) {
                FreeFrame* next = head->next;
                ::operator delete(head);
                head = next;
            }
    }
};

thread_local FrameLists lists;

// The size class index for `size`, or kClasses when it is too big to recycle.
std::size_t ClassOf(std::size_t size) {
    std::size_t c = 0, cap = kSmallest;
    while (cap < size && c < kClasses) {
        cap *= 2;
        ++c;
    }
    return c;
}

}  // namespace

void* Routine::promise_type::operator new(std::size_t size) {
    const std::size_t c = ClassOf(size);
    if (c == kClasses) return ::operator new(size);
    if (FreeFrame* f = lists.heads[c]) {
        lists.heads[c] = f->next;
        return f;
    }
    return ::operator new(kSmallest << c);
}

void Routine::promise_type::operator delete(void* frame, std::size_t size) noexcept {
    const std::size_t c = ClassOf(size);
    if (c == kClasses) {
        ::operator delete(frame);
        return;
    }
    auto* f = static_cast<FreeFrame*>(frame);
    f->next = lists.heads[c];
    lists.heads[c] = f;
}

}  // namespace engine
