#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "engine/core/Event.h"

// Counts allocations of this test program while `counting` is set, to show a raise makes none.
namespace {
std::atomic<bool> counting{false};
std::atomic<int> allocations{0};
}  // namespace

// GCC pairs the replaced new with free() and warns; the pair is this program's own.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    if (counting) ++allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
#pragma GCC diagnostic pop

using namespace engine;

namespace {

TEST(EventTest, RaiseAddRemoveAndNoSubscriber) {
    Event<int> e;
    e.Raise(1);  // nothing happens
    int sum = 0;
    auto id = e.Add([&](int v) { sum += v; });
    e.Add([&](int v) { sum += 10 * v; });
    e.Raise(2);
    EXPECT_EQ(sum, 22);
    e.Remove(id);
    e.Raise(1);
    EXPECT_EQ(sum, 32);
    EXPECT_EQ(e.count(), 1);
}

TEST(EventTest, RaisingAllocatesNothing) {
    Event<const std::string&> e;
    std::string big(200, 'x');  // a capture too large for std::function's inline buffer
    int calls = 0;
    for (int i = 0; i < 4; ++i)
        e.Add([&calls, big](const std::string& s) { calls += int(s.size() == big.size()); });
    const std::string arg(200, 'y');
    allocations = 0;
    counting = true;
    e.Raise(arg);
    e.Raise(arg);
    counting = false;
    EXPECT_EQ(allocations, 0);
    EXPECT_EQ(calls, 8);
}

// What the handler at `actor` (0-2 of three) does during the first raise, and which handlers
// (by their tags; the one added in the raise is 9) the first and the second raise call.
enum class During { AddNew, RemoveSelf, RemoveLater, RemoveEarlier, Clear, RaiseAgain };
struct RaiseCase {
    const char* name;
    int actor;
    During action;
    std::vector<int> first;
    std::vector<int> second;
};

class EventDuringRaise : public ::testing::TestWithParam<RaiseCase> {};

TEST_P(EventDuringRaise, TakesEffectAsDocumented) {
    const RaiseCase& c = GetParam();
    Event<> e;
    std::vector<int> calls;
    Event<>::Id ids[3] = {};
    bool acted = false;
    for (int tag = 0; tag < 3; ++tag)
        ids[tag] = e.Add([&, tag] {
            calls.push_back(tag);
            if (tag != c.actor || acted) return;
            acted = true;
            switch (c.action) {
                case During::AddNew:
                    e.Add([&] { calls.push_back(9); });
                    break;
                case During::RemoveSelf:
                    e.Remove(ids[tag]);
                    break;
                case During::RemoveLater:
                    e.Remove(ids[tag + 1]);
                    break;
                case During::RemoveEarlier:
                    e.Remove(ids[tag - 1]);
                    break;
                case During::Clear:
                    e.Clear();
                    break;
                case During::RaiseAgain:
                    e.Add([&] { calls.push_back(9); });
                    e.Raise();  // a nested raise is a next raise: it sees the new handler
                    break;
            }
        });
    e.Raise();
    EXPECT_EQ(calls, c.first) << c.name;
    calls.clear();
    e.Raise();
    EXPECT_EQ(calls, c.second) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EventDuringRaise,
    ::testing::Values(
        RaiseCase{"added: from the next raise", 0, During::AddNew, {0, 1, 2}, {0, 1, 2, 9}},
        RaiseCase{"added by the last handler", 2, During::AddNew, {0, 1, 2}, {0, 1, 2, 9}},
        RaiseCase{"removes itself", 1, During::RemoveSelf, {0, 1, 2}, {0, 2}},
        RaiseCase{"removes one not yet called", 0, During::RemoveLater, {0, 2}, {0, 2}},
        RaiseCase{"removes one already called", 2, During::RemoveEarlier, {0, 1, 2}, {0, 2}},
        RaiseCase{"clears all", 0, During::Clear, {0}, {}},
        RaiseCase{"nested raise", 1, During::RaiseAgain, {0, 1, 0, 1, 2, 9, 2}, {0, 1, 2, 9}}),
    [](const auto& info) { return std::to_string(info.index); });

}  // namespace
