/*
 * Drives scene loading through a Runtime on a manual clock: immediate loads, loads that wait for
 * the next frame, and asynchronous loads polled frame by frame. The fixture registers two scenes
 * with the same builder, so a switch meets an existing Survivor and makes a fresh Manager, and
 * their static Instance references show which copy lives on. A typical test loads scene 0,
 * requests another and steps frames, since the switch happens inside StepFrame. Two smaller tests
 * cover work posted from another thread and seeded random ranges.
 */
#include <gtest/gtest.h>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MainLoopQueue.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"

#include <thread>

using namespace engine;

namespace {

// The newest copy takes over Instance, so a test that wants to follow the old scene's manager must
// copy the Ref before the switch.
struct Manager : Component {
    static inline Ref<Manager> Instance;
    void Awake() override { Instance = this; }
};

struct Survivor : Component {
    static inline Ref<Survivor> Instance;
    void Awake() override {
        if (Instance) {  // a second copy met in a later scene removes itself
            Destroy(gameObject());
            // Without this return the duplicate would replace Instance and be kept across loads as
            // well.
            return;
        }
        Instance = this;
        DontDestroyOnLoad(gameObject());
    }
};

class SceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The statics are shared by all tests in the process, so each test starts by forgetting
        // the instances of the one before.
        Manager::Instance.reset();
        Survivor::Instance.reset();
        for (int i = 0; i < 2; ++i)
            rt.RegisterScene(i, [] {
                GameObject::Create("manager").AddComponent<Manager>();
                GameObject::Create("survivor").AddComponent<Survivor>();
            });
    }
    Runtime rt{std::make_unique<ManualClock>()};
};

TEST_F(SceneTest, SurvivorsCarryOverAndSceneInstancesReadAsGone) {
    rt.LoadSceneNow(0);
    ASSERT_TRUE(Manager::Instance);
    // Kept only to compare identity: a duplicate that won would have another address.
    Survivor* first = Survivor::Instance.get();
    Ref<Manager> oldManager = Manager::Instance;
    rt.LoadScene(1);
    rt.StepFrame(0.02f);
    EXPECT_FALSE(oldManager);
    EXPECT_TRUE(Manager::Instance);  // the new scene's own
    EXPECT_EQ(Survivor::Instance.get(), first);
    // One more frame lets the duplicate's Destroy finish before the survivors are counted.
    rt.StepFrame(0.02f);
    EXPECT_EQ(rt.FindObjectsOfType<Survivor>().size(), 1u);
    EXPECT_EQ(rt.activeScene().buildIndex(), 1);
}

TEST_F(SceneTest, AsyncLoadReportsProgressThenActivates) {
    rt.LoadSceneNow(0);
    auto op = rt.LoadSceneAsync(1);
    std::vector<float> seen;
    // The limit of 20 frames turns a load that never ends into a failed assertion instead of a
    // hang.
    for (int i = 0; i < 20 && !op->isDone; ++i) {
        seen.push_back(op->progress);
        rt.StepFrame(0.02f);
    }
    ASSERT_TRUE(op->isDone);
    EXPECT_FLOAT_EQ(op->progress, 1.f);
    EXPECT_GT(seen.size(), 3u);
    for (size_t i = 1; i < seen.size(); ++i)
        EXPECT_GE(seen[i], seen[i - 1]);
    // Samples are taken only while the load is unfinished, so the last one shows progress held at
    // 0.9 or less until activation.
    EXPECT_LE(seen.back(), 0.9f);
    EXPECT_EQ(rt.activeScene().buildIndex(), 1);
}

TEST_F(SceneTest, RepeatedAsyncRequestJoinsThePendingLoad) {
    rt.LoadSceneNow(0);
    auto first = rt.LoadSceneAsync(1);
    int frames = 0;
    while (!first->isDone && frames < 20) {
        // A repeat must return the same operation. If it started the load over, tapping every
        // frame would keep it from finishing.
        EXPECT_EQ(rt.LoadSceneAsync(1), first);  // tapped again every frame
        rt.StepFrame(0.02f);
        ++frames;
    }
    EXPECT_TRUE(first->isDone);
    EXPECT_EQ(rt.activeScene().buildIndex(), 1);
}

TEST_F(SceneTest, AsyncLoadWaitsForActivation) {
    rt.LoadSceneNow(0);
    auto op = rt.LoadSceneAsync(1);
    // Holding back activation parks the load at 0.9 with scene 0 still active. Allowing it again
    // lets the very next frame switch.
    op->allowSceneActivation = false;
    rt.StepFrames(20, 0.02f);
    EXPECT_FLOAT_EQ(op->progress, 0.9f);
    EXPECT_EQ(rt.activeScene().buildIndex(), 0);
    op->allowSceneActivation = true;
    rt.StepFrame(0.02f);
    EXPECT_TRUE(op->isDone);
    EXPECT_EQ(rt.activeScene().buildIndex(), 1);
}

TEST_F(SceneTest, AsyncLoadOfAMissingSceneEndsAsFailedNotAsLoaded) {
    rt.LoadSceneNow(0);
    LogCapture capture;
    auto op = rt.LoadSceneAsync(42);
    for (int i = 0; i < 20 && !op->isDone; ++i)
        rt.StepFrame(0.02f);
    ASSERT_TRUE(op->isDone);  // finished: a loading screen waiting on it does not hang
    EXPECT_TRUE(op->failed);
    // Progress short of 1 and the failed flag tell this end from a successful one, as isDone is
    // true for both.
    EXPECT_LT(op->progress, 1.f);
    EXPECT_EQ(rt.activeScene().buildIndex(), 0);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "scene 42 does not exist"));
}

// Whatever overtakes an asynchronous load before it switches, its waiter hears that it ended.
TEST_F(SceneTest, AnOvertakenAsyncLoadEndsAsFailed) {
    rt.LoadSceneNow(0);
    auto overtakenByALoad = rt.LoadSceneAsync(1);
    rt.LoadScene(0);
    rt.StepFrame(0.02f);
    EXPECT_TRUE(overtakenByALoad->isDone);
    EXPECT_TRUE(overtakenByALoad->failed);

    auto overtakenByAnother = rt.LoadSceneAsync(1);
    // A request for a different scene ends the pending one at once, with no frame in between,
    // whereas a request for the same scene joins it.
    auto winner = rt.LoadSceneAsync(0);
    EXPECT_TRUE(overtakenByAnother->isDone);
    EXPECT_TRUE(overtakenByAnother->failed);
    for (int i = 0; i < 10 && !winner->isDone; ++i)
        rt.StepFrame(0.02f);
    EXPECT_TRUE(winner->isDone);
    EXPECT_FALSE(winner->failed);
}

// Objects made by an OnDestroy while their scene unloads are unloaded too, hooks and all.
struct Spawned : Component {
    // Static so that the count can be read after the object is gone. A test must zero it first.
    static inline int destroyed = 0;
    void OnDestroy() override { ++destroyed; }
};
struct SpawnsOnDestroy : Component {
    void OnDestroy() override {
        GameObject::Create("made while unloading").AddComponent<Spawned>();
    }
};

TEST_F(SceneTest, ObjectsMadeWhileTheirSceneUnloadsGoWithIt) {
    rt.RegisterScene(2, [] { GameObject::Create("spawner").AddComponent<SpawnsOnDestroy>(); });
    Spawned::destroyed = 0;
    rt.LoadSceneNow(2);
    rt.LoadScene(0);
    // This one frame destroys the spawner, whose hook creates a Spawned, and then destroys that
    // too, which gives the count of 1.
    rt.StepFrame(0.02f);
    EXPECT_EQ(Spawned::destroyed, 1);
    EXPECT_TRUE(rt.FindObjectsOfType<Spawned>().empty());
    rt.StepFrame(0.02f);
    EXPECT_EQ(rt.activeScene().buildIndex(), 0);
}

TEST(MainLoopQueueTest, CallsFromOtherThreadsRunOnTheNextFrame) {
    Runtime rt{std::make_unique<ManualClock>()};
    std::thread::id ranOn;
    std::thread worker([&] { rt.mainLoop().Post([&] { ranOn = std::this_thread::get_id(); }); });
    worker.join();
    // A default id stands for no thread: the call has been posted, as join guarantees, but has not
    // run yet.
    EXPECT_EQ(ranOn, std::thread::id());
    rt.StepFrame(0.02f);
    EXPECT_EQ(ranOn, std::this_thread::get_id());
}

TEST(RandomTest, RangesAndSeeding) {
    Random::Seed(7);
    const int a = Random::Range(0, 1000);
    Random::Seed(7);
    EXPECT_EQ(Random::Range(0, 1000), a);
    for (int i = 0; i < 1000; ++i) {
        const int v = Random::Range(0, 3);
        // The integer range leaves out its upper bound, while the float range may return it. An
        // empty integer range gives its lower bound.
        EXPECT_TRUE(v >= 0 && v < 3);
        const float f = Random::Range(1.f, 2.f);
        EXPECT_TRUE(f >= 1.f && f <= 2.f);
        EXPECT_LE(glm::length(Random::insideUnitSphere()), 1.f);
    }
    EXPECT_EQ(Random::Range(5, 5), 5);
}

}  // namespace
