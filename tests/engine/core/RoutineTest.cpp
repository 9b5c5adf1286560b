/*
 * Checks coroutines that components run: when each kind of wait resumes them, and that their
 * frames are freed when they finish, are stopped, or lose their object. A test starts a routine on
 * a host component, steps the runtime by hand and reads what the routine wrote through pointers to
 * the test's locals. Those locals must stay alive for as long as the routine can still resume.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {

// Adds nothing to Component; it just gives the tests something to start routines on.
struct Host : Component {};

// Counts how often the routine frame was destroyed, so tests see that ended routines free it.
struct FrameGuard {
    int* destroyed;
    ~FrameGuard() { ++*destroyed; }
};

class RoutineTest : public ::testing::Test {
protected:
    Runtime rt{std::make_unique<ManualClock>()};
    // Relies on member order: the runtime above must exist before an object is created, and the
    // object before its component.
    GameObject& go = GameObject::Create("host");
    Host& host = go.AddComponent<Host>();
};

// Notes the game time after each wait, so the marks show when it resumed as well as how often.
Routine Steps(std::vector<double>* marks, double seconds, int count) {
    for (int i = 0; i < count; ++i) {
        co_await Wait(seconds);
        marks->push_back(Time::time());
    }
}

Routine RealSteps(std::vector<double>* marks, double seconds) {
    co_await WaitRealtime(seconds);
    marks->push_back(Time::unscaledTime());
}

// Loops forever, so its frame can go only by being destroyed from outside, which the guard inside
// the frame then counts.
Routine Guarded(int* destroyed, int* resumed) {
    FrameGuard guard{destroyed};
    for (;;) {
        co_await NextFrame();
        ++*resumed;
    }
}

TEST_F(RoutineTest, RunsToTheFirstWaitInsideStart) {
    int reached = 0;
    // The counter is a parameter because parameters are copied into the routine's frame, while
    // captures would stay behind in the lambda object.
    auto body = [](int* r) -> Routine {
        ++*r;
        co_await NextFrame();
        ++*r;
    };
    host.StartRoutine(body(&reached));
    EXPECT_EQ(reached, 1);
    rt.StepFrame(0.02f);
    EXPECT_EQ(reached, 2);
    EXPECT_EQ(rt.routineCount(), 0);
}

// At scale 2 a 0.1 s frame gives 0.2 s of game time, so a 0.5 s wait ends in the third frame, at
// 0.6 s.
struct WaitCase {
    float timeScale;
    double wait;
    int framesToFinish;  // at 0.1 s a frame; -1: never within 50 frames
};

class GameTimeWaitTest : public RoutineTest, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(GameTimeWaitTest, WaitFollowsTheTimeScale) {
    const WaitCase c = GetParam();
    Time::SetTimeScale(c.timeScale);
    std::vector<double> marks;
    host.StartRoutine(Steps(&marks, c.wait, 1));
    int frames = 0;
    // The limit of 50 frames ends the loop for scale zero, where game time stands still.
    while (marks.empty() && frames < 50) {
        rt.StepFrame(0.1f);
        ++frames;
    }
    EXPECT_EQ(marks.empty() ? -1 : frames, c.framesToFinish);
}

INSTANTIATE_TEST_SUITE_P(Scales, GameTimeWaitTest,
                         ::testing::Values(WaitCase{1.f, 0.5, 5}, WaitCase{2.f, 0.5, 3},
                                           WaitCase{0.5f, 0.5, 10}, WaitCase{0.f, 0.5, -1},
                                           WaitCase{1.f, 0.0, 1}),  // a zero wait still yields
                         [](const ::testing::TestParamInfo<WaitCase>& info) {
                             return "Case" + std::to_string(info.index);
                         });

TEST_F(RoutineTest, RealtimeWaitIgnoresTimeScale) {
    Time::SetTimeScale(0.f);
    std::vector<double> marks;
    host.StartRoutine(RealSteps(&marks, 0.3));
    rt.StepFrames(2, 0.1f);
    EXPECT_TRUE(marks.empty());
    // Brings real time to 0.3 s; at scale zero a game-time wait would never end.
    rt.StepFrame(0.1f);
    ASSERT_EQ(marks.size(), 1u);
}

TEST_F(RoutineTest, DeactivatingTheObjectEndsItsRoutinesAndFreesThem) {
    int destroyed = 0, resumed = 0;
    host.StartRoutine(Guarded(&destroyed, &resumed));
    rt.StepFrames(3, 0.02f);
    EXPECT_EQ(resumed, 3);
    go.SetActive(false);
    // No frame has run since SetActive, so the routine was freed within that call.
    EXPECT_EQ(destroyed, 1);
    rt.StepFrames(3, 0.02f);
    EXPECT_EQ(resumed, 3);
    go.SetActive(true);  // routines do not come back with the object
    rt.StepFrames(3, 0.02f);
    EXPECT_EQ(resumed, 3);
}

TEST_F(RoutineTest, DestroyingTheObjectEndsItsRoutines) {
    int destroyed = 0, resumed = 0;
    host.StartRoutine(Guarded(&destroyed, &resumed));
    Destroy(go);
    rt.StepFrame(0.02f);
    EXPECT_EQ(destroyed, 1);
    rt.StepFrames(2, 0.02f);
    EXPECT_EQ(resumed, 1);  // it ran in the frame of the destroy, then never again
}

TEST_F(RoutineTest, StopAllRoutinesAndStopOne) {
    int destroyedA = 0, destroyedB = 0, resumedA = 0, resumedB = 0;
    RoutineHandle a = host.StartRoutine(Guarded(&destroyedA, &resumedA));
    host.StartRoutine(Guarded(&destroyedB, &resumedB));
    // Stops one routine by its handle; the other, on the same component, must carry on.
    host.StopRoutine(a);
    rt.StepFrame(0.02f);
    EXPECT_EQ(destroyedA, 1);
    EXPECT_EQ(resumedB, 1);
    host.StopAllRoutines();
    EXPECT_EQ(destroyedB, 1);
}

TEST_F(RoutineTest, RoutineCanAwaitAnotherItStarted) {
    std::vector<double> marks;
    auto outer = [](Host* h, std::vector<double>* m) -> Routine {
        // Awaiting the handle holds the outer routine until both inner waits are over, so its -1
        // comes after the marks at 0.2 and 0.4 s.
        co_await h->StartRoutine(Steps(m, 0.2, 2));
        m->push_back(-1.0);
    };
    host.StartRoutine(outer(&host, &marks));
    rt.StepFrames(10, 0.1f);
    ASSERT_EQ(marks.size(), 3u);
    EXPECT_NEAR(marks[0], 0.2, 1e-6);
    EXPECT_NEAR(marks[1], 0.4, 1e-6);
    EXPECT_EQ(marks[2], -1.0);
}

TEST_F(RoutineTest, RoutineThatDeactivatesItsOwnObjectEndsCleanly) {
    int destroyed = 0;
    auto body = [](GameObject* g, int* d) -> Routine {
        FrameGuard guard{d};
        co_await NextFrame();
        // Called from inside the routine's own frame, so that frame has to survive until the
        // routine suspends at the next wait.
        g->SetActive(false);  // ends this very routine
        co_await NextFrame();
        ADD_FAILURE() << "resumed after its object was deactivated";
    };
    host.StartRoutine(body(&go, &destroyed));
    rt.StepFrames(3, 0.02f);
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(rt.routineCount(), 0);
}

TEST_F(RoutineTest, EndOfFrameResumesInTheSameFrame) {
    std::vector<long> frames;
    auto body = [](std::vector<long>* f) -> Routine {
        co_await EndOfFrame();
        f->push_back(Time::frameCount());
        co_await EndOfFrame();
        f->push_back(Time::frameCount());
    };
    struct Starter : Component {
        std::vector<long>* f;
        Routine (*make)(std::vector<long>*);
        bool done = false;
        void Update() override {
            // Starts the routine in the middle of frame 1, so its first wait ends in that same
            // frame. The second wait begins at the end of frame 1 and must last until the end of
            // frame 2, which gives {1, 2}.
            if (!done) StartRoutine(make(f));
            done = true;
        }
    };
    auto& s = go.AddComponent<Starter>();
    s.f = &frames;
    // The plus sign converts the captureless lambda to the plain function pointer that the field
    // holds.
    s.make = +body;
    rt.StepFrames(3, 0.02f);
    EXPECT_EQ(frames, (std::vector<long>{1, 2}));
}

}  // namespace
