#include "engine/system/ThisThread.h"

#include <gtest/gtest.h>
#include <pthread.h>
#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

using engine::ThisThread;

namespace {

// Runs `body` on a thread of its own pinned to `cpu`.
std::thread PinnedThread(int cpu, std::function<void()> body) {
    return std::thread([cpu, body = std::move(body)] {
        cpu_set_t set;
        CPU_ZERO(&set);
        CPU_SET(cpu, &set);
        pthread_setaffinity_np(pthread_self(), sizeof set, &set);
        body();
    });
}

void SpinFor(std::chrono::milliseconds span) {
    const auto end = std::chrono::steady_clock::now() + span;
    while (std::chrono::steady_clock::now() < end) {
    }
}

}  // namespace

// A thread sharing its core with three busy ones gets about a quarter of it: most of its
// time is spent ready and waiting, which is what the figure tells (not the time it ran).
TEST(ThisThreadTest, QueuedTimeIsTimeSpentWaitingForTheCore) {
    if (ThisThread::QueuedMs() == 0.0 && ThisThread::QueuedMs() == 0.0)
        GTEST_SKIP() << "the system does not tell a thread's time in the run queue";
    const int cpu = sched_getcpu();
    std::atomic<bool> stop{false};
    std::vector<std::thread> rivals;
    for (int i = 0; i < 3; ++i)
        rivals.push_back(PinnedThread(cpu, [&stop] {
            while (!stop.load()) {
            }
        }));
    double queued = 0.0;
    PinnedThread(cpu, [&queued] {
        const double before = ThisThread::QueuedMs();
        SpinFor(std::chrono::milliseconds(200));
        queued = ThisThread::QueuedMs() - before;
    }).join();
    stop = true;
    for (std::thread& t : rivals)
        t.join();
    EXPECT_GT(queued, 80.0) << "of 200 ms, three rivals take about 150";
    EXPECT_LT(queued, 260.0) << "no more than the time it took, give or take a last wait";
}

// A background thread takes the lowest standing, so waking it does not preempt the thread
// that woke it, and it carries its name (cut to the system's 15 characters).
TEST(ThisThreadTest, RunInBackgroundGivesTheThreadTheLowestStandingAndNamesIt) {
    int nice = 0;
    char name[32] = {};
    const int mine = getpriority(PRIO_PROCESS, static_cast<id_t>(gettid()));
    std::thread([&] {
        ThisThread::RunInBackground("background-writer");
        nice = getpriority(PRIO_PROCESS, static_cast<id_t>(gettid()));
        pthread_getname_np(pthread_self(), name, sizeof name);
    }).join();
    EXPECT_EQ(nice, 19);
    EXPECT_EQ(std::string(name), "background-writ");
    EXPECT_EQ(getpriority(PRIO_PROCESS, static_cast<id_t>(gettid())), mine)
        << "only the calling thread";
}
