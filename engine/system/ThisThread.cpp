#include "engine/system/ThisThread.h"

#include <string>

#if defined(__linux__)
#include <fcntl.h>
#include <pthread.h>
#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#endif

namespace engine {

#if defined(__linux__)

double ThisThread::QueuedMs() {
    // The second figure of schedstat is the nanoseconds spent waiting on a run queue. The file
    // stays open for the thread's life: one read a call, no open.
    thread_local const int fd = ::open("/proc/thread-self/schedstat", O_RDONLY | O_CLOEXEC);
    if (fd < 0) return 0.0;
    char text[96];
    const ssize_t n = ::pread(fd, text, sizeof text - 1, 0);
    if (n <= 0) return 0.0;
    text[n] = '\0';
    unsigned long long ran = 0, queued = 0;
    if (std::sscanf(text, "%llu %llu", &ran, &queued) != 2) return 0.0;
    return static_cast<double>(queued) / 1e6;
}

void ThisThread::RunInBackground(std::string_view name) {
    // Threads' names are at most 15 characters.
    pthread_setname_np(pthread_self(), std::string(name.substr(0, 15)).c_str());
    // The lowest standing a thread may take and still get a share of a busy core: woken, its
    // turn comes long after the thread that woke it has had its own, so it does not take the
    // core from it. (The idle class starves on a loaded machine: a save could wait seconds.)
    setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), 19);
}

#else

double ThisThread::QueuedMs() {
    return 0.0;
}

void ThisThread::RunInBackground(std::string_view) {}

#endif

}  // namespace engine
