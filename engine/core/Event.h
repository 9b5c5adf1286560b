#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace engine {

// A multicast event. Handlers run in the order they were added. Raising an event with no
// handlers does nothing. Handlers added or removed while the event is being raised take effect
// from the next raise.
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
        std::erase_if(handlers_, [id](const Entry& e) { return e.id == id; });
    }
    void Clear() { handlers_.clear(); }
    int count() const { return static_cast<int>(handlers_.size()); }

    void Raise(Args... args) const {
        if (handlers_.empty()) return;
        const auto snapshot = handlers_;
        for (const Entry& e : snapshot)
            e.handler(args...);
    }

private:
    struct Entry {
        Id id;
        Handler handler;
    };
    std::vector<Entry> handlers_;
    Id lastId_ = 0;
};

}  // namespace engine
