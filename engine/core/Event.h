#pragma once

#include <deque>
#include <functional>
#include <utility>

namespace engine {

// A multicast event. Handlers run in the order they were added. Raising an event with no
// handlers does nothing, and raising never allocates.
//
// During a raise (also a nested one): a handler removed is not called any more, even later in
// this raise; a handler added is called from the next raise on. Removed entries are dropped
// once the outermost raise ends.
template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;
    using Id = int;

    Id Add(Handler handler) {
        handlers_.push_back({++lastId_, std::move(handler)});
        return lastId_;
    }
    void Remove(Id id) {
        for (Entry& e : handlers_)
            if (e.id == id) Drop(e);
        Compact();
    }
    void Clear() {
        for (Entry& e : handlers_)
            Drop(e);
        Compact();
    }
    int count() const { return static_cast<int>(handlers_.size()) - dropped_; }

    void Raise(Args... args) const {
        // A deque keeps its elements in place as handlers are added, so the one running is
        // never moved under its own feet; the count taken here leaves the new ones out.
        const size_t n = handlers_.size();
        if (n == 0) return;
        ++raising_;
        for (size_t i = 0; i < n; ++i)
            if (handlers_[i].id != 0) handlers_[i].handler(args...);
        --raising_;
        Compact();
    }

private:
    struct Entry {
        Id id;  // 0 once removed
        Handler handler;
    };
    void Drop(Entry& e) {
        if (e.id == 0) return;
        e.id = 0;  // the handler object stays until no raise can be running it
        ++dropped_;
    }
    void Compact() const {
        if (raising_ > 0 || dropped_ == 0) return;
        std::erase_if(handlers_, [](const Entry& e) { return e.id == 0; });
        dropped_ = 0;
    }

    // Mutable for the clean-up at the end of a raise, which callers see as const.
    mutable std::deque<Entry> handlers_;
    Id lastId_ = 0;
    mutable int dropped_ = 0;
    mutable int raising_ = 0;
};

}  // namespace engine
