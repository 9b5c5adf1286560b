#pragma once

#include <string_view>

namespace engine {

// The calling thread's standing with the system's scheduler.
class ThisThread {
public:
    // Milliseconds the thread has spent ready to run while the system gave its core to
    // another thread, since it started: a time measured across a call, less the growth of
    // this, is what the call itself cost. 0 where the system does not tell.
    static double QueuedMs();
    // Gives the thread the lowest standing (nice 19), so waking it does not take the core
    // from the thread that woke it, while on a busy core it still gets its share: for work
    // that may wait, such as committing a save. Names it too, for debuggers and the process
    // list. Nothing where threads have no priorities.
    static void RunInBackground(std::string_view name);
};

}  // namespace engine
