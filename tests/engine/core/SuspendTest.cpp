/*
 * Checks what a suspended Runtime still does and what it puts off. One test takes a component, a
 * system, two waiting routines, a pending Destroy and a posted call through a normal frame, twenty
 * suspended frames and the frames after resuming. Counters are compared with values noted just
 * before the suspended frames.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Runtime.h"
#include "engine/core/System.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {

struct Ticker : Component {
    int updates = 0, fixed = 0, late = 0, starts = 0;
    void Start() override { ++starts; }
    void Update() override { ++updates; }
    void FixedUpdate() override { ++fixed; }
    void LateUpdate() override { ++late; }
};

struct Hooks : System {
    int begin = 0, render = 0, end = 0, after = 0;
    void BeginFrame() override { ++begin; }
    void AfterUpdate() override { ++after; }
    void Render() override { ++render; }
    void EndFrame() override { ++end; }
};

// The counter behind marks must outlive the routine, because it is written only after the wait
// ends.
Routine WaitThenMark(double seconds, bool realtime, int* marks) {
    if (realtime)
        co_await WaitRealtime(seconds);
    else
        co_await Wait(seconds);
    ++*marks;
}

// While suspended (a full-screen ad is up) a frame runs the main-loop queue and the systems'
// begin, render and end, and nothing of the game: it all waits for the first frame after.
TEST(SuspendTest, ASuspendedFrameRunsOnlyTheQueueAndTheSystemsOuterHooks) {
    Runtime rt{std::make_unique<ManualClock>()};
    Hooks& hooks = rt.AddSystem(std::make_unique<Hooks>());
    GameObject& go = GameObject::Create("ticker");
    Ticker& t = go.AddComponent<Ticker>();
    int gameMarks = 0, realMarks = 0, posted = 0;
    // One normal frame starts the ticker and brings the begin, render and end counts to 1, hence
    // 21 after twenty suspended frames.
    rt.StepFrame(0.02f);
    t.StartRoutine(WaitThenMark(0.1, false, &gameMarks));
    t.StartRoutine(WaitThenMark(0.1, true, &realMarks));
    GameObject& doomed = GameObject::Create("doomed");
    Ref<GameObject> doomedRef(doomed);

    rt.SetSuspended(true);
    // Asked for during suspension, the destruction stays pending, so the reference still reads as
    // alive until the first resumed frame.
    Destroy(doomed);
    Ticker& late = GameObject::Create("late").AddComponent<Ticker>();
    rt.mainLoop().Post([&] { ++posted; });
    const int updates = t.updates, fixed = t.fixed, lates = t.late, after = hooks.after;
    const double gameTime = Time::time(), realTime = Time::unscaledTime();
    rt.StepFrames(20, 0.02f);
    EXPECT_EQ(posted, 1);
    EXPECT_EQ(hooks.begin, 21);
    EXPECT_EQ(hooks.render, 21);
    EXPECT_EQ(hooks.end, 21);
    EXPECT_EQ(hooks.after, after);
    EXPECT_EQ(t.updates, updates);
    EXPECT_EQ(t.fixed, fixed);
    EXPECT_EQ(t.late, lates);
    EXPECT_EQ(late.starts, 0);
    EXPECT_EQ(gameMarks + realMarks, 0);
    EXPECT_TRUE(doomedRef);
    EXPECT_DOUBLE_EQ(Time::time(), gameTime);
    // Twenty frames of 0.02 s make the 0.4 s, which also outlasts the 0.1 s realtime wait.
    EXPECT_NEAR(Time::unscaledTime(), realTime + 0.4, 1e-6);  // real time goes on

    rt.SetSuspended(false);
    rt.StepFrame(0.02f);
    EXPECT_EQ(late.starts, 1);
    EXPECT_GT(t.updates, updates);
    EXPECT_FALSE(doomedRef);
    EXPECT_EQ(realMarks, 1);  // its time passed while suspended
    EXPECT_EQ(gameMarks, 0);  // game time did not
    // With the resumed frame these make six frames, or 0.12 s of game time since the routine
    // began, past its 0.1 s wait.
    rt.StepFrames(5, 0.02f);
    EXPECT_EQ(gameMarks, 1);
}

}  // namespace
