/*
 * Checks when and in what order component hooks run as objects are created, switched on and off,
 * and destroyed, and how frame time turns into fixed steps. Recorder components append entries
 * such as "a.Start" to one shared list. A test clears that list just before the step it cares
 * about and then compares the whole sequence, so an extra or missing hook fails too. Frames are
 * stepped by hand, and 0.003 s is used where no fixed step should fall due.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {

// Lives at file scope, so it outlasts every runtime and hooks run during a teardown still have a
// list to write to. Each test must clear it before relying on its contents.
std::vector<std::string> calls;

// Logs each hook under its id, which lets one list show how the hooks of several objects
// interleave.
struct Recorder : Component {
    std::string id;
    explicit Recorder(std::string i) : id(std::move(i)) {}
    void Awake() override { calls.push_back(id + ".Awake"); }
    void OnEnable() override { calls.push_back(id + ".OnEnable"); }
    void Start() override { calls.push_back(id + ".Start"); }
    void Update() override { calls.push_back(id + ".Update"); }
    void FixedUpdate() override { calls.push_back(id + ".FixedUpdate"); }
    void LateUpdate() override { calls.push_back(id + ".LateUpdate"); }
    void OnDisable() override { calls.push_back(id + ".OnDisable"); }
    void OnDestroy() override { calls.push_back(id + ".OnDestroy"); }
};

// Spawns a new object with a recorder the first time it updates.
struct Spawner : Component {
    // Without this flag each further update would create another object.
    bool done = false;
    void Update() override {
        if (done) return;
        done = true;
        // AddComponent runs Awake and OnEnable at once, in the middle of the update pass; Start is
        // left for the next frame.
        GameObject::Create("late").AddComponent<Recorder>("late");
    }
};

class LifetimeTest : public ::testing::Test {
protected:
    // Runs after `rt` is built and drops whatever an earlier test left in the list.
    void SetUp() override { calls.clear(); }
    Runtime rt{std::make_unique<ManualClock>()};
};

TEST_F(LifetimeTest, FirstFrameOrder) {
    GameObject::Create("a").AddComponent<Recorder>("a");
    EXPECT_EQ(calls, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    calls.clear();
    // One full fixed step long, so FixedUpdate is due in the very first frame and must come after
    // Start.
    rt.StepFrame(0.02f);
    EXPECT_EQ(calls,
              (std::vector<std::string>{"a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));
}

TEST_F(LifetimeTest, DeactivatingParentDisablesSubtreeAndReactivatingEnablesIt) {
    GameObject& parent = GameObject::Create("p");
    parent.AddComponent<Recorder>("p");
    GameObject& child = GameObject::Create("c", &parent.transform());
    child.AddComponent<Recorder>("c");
    rt.StepFrame(0.003f);
    calls.clear();
    // The hooks run inside the call, parent first. The child keeps its own active flag and is
    // inactive only through its parent, which is why it comes back when the parent does.
    parent.SetActive(false);
    EXPECT_EQ(calls, (std::vector<std::string>{"p.OnDisable", "c.OnDisable"}));
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_TRUE(child.activeSelf());
    calls.clear();
    rt.StepFrame(0.003f);
    EXPECT_TRUE(calls.empty());
    parent.SetActive(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"p.OnEnable", "c.OnEnable"}));
    calls.clear();
    rt.StepFrame(0.003f);  // Start ran before: only updates now
    // Each phase covers all objects before the next begins: both Update calls, then both
    // LateUpdate calls.
    EXPECT_EQ(calls,
              (std::vector<std::string>{"p.Update", "c.Update", "p.LateUpdate", "c.LateUpdate"}));
}

TEST_F(LifetimeTest, InactiveChildIsNotAwokenUntilActivated) {
    GameObject& parent = GameObject::Create("p");
    GameObject& child = GameObject::Create("c", &parent.transform());
    // Must come before AddComponent, which would otherwise run Awake immediately.
    child.SetActive(false);
    child.AddComponent<Recorder>("c");
    EXPECT_TRUE(calls.empty());
    child.SetActive(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
}

TEST_F(LifetimeTest, ObjectCreatedDuringUpdateStartsNextFrame) {
    GameObject::Create("s").AddComponent<Spawner>();
    // The spawner updates in this frame, but the object it creates gets neither Start nor Update
    // until the next one.
    rt.StepFrame(0.003f);
    EXPECT_EQ(calls, (std::vector<std::string>{"late.Awake", "late.OnEnable"}));
    calls.clear();
    rt.StepFrame(0.003f);
    EXPECT_EQ(calls, (std::vector<std::string>{"late.Start", "late.Update", "late.LateUpdate"}));
}

TEST_F(LifetimeTest, DestroyIsDeferredToTheEndOfTheFrame) {
    GameObject& go = GameObject::Create("d");
    go.AddComponent<Recorder>("d");
    // The reference does not keep the object alive; it turns false once the object is gone.
    Ref<GameObject> ref(go);
    rt.StepFrame(0.003f);
    calls.clear();
    Destroy(go);
    EXPECT_TRUE(ref);  // still there until the frame ends
    rt.StepFrame(0.003f);
    // The doomed object still gets a full frame of updates, and only then OnDisable and OnDestroy.
    EXPECT_EQ(calls,
              (std::vector<std::string>{"d.Update", "d.LateUpdate", "d.OnDisable", "d.OnDestroy"}));
    EXPECT_FALSE(ref);
}

TEST_F(LifetimeTest, TransformRefsReadAsGoneWithTheirObjectAndItsChildren) {
    GameObject& parent = GameObject::Create("parent");
    GameObject& child = GameObject::Create("child", &parent.transform());
    // Only the parent is destroyed below, so the child's reference shows that the destruction
    // reaches down the tree.
    Ref<Transform> p(parent.transform()), c(child.transform());
    Destroy(parent);
    EXPECT_TRUE(p && c);  // still there until the frame ends
    rt.StepFrame(0.003f);
    EXPECT_FALSE(p);
    EXPECT_FALSE(c) << "a child goes with its parent";
}

// Adds a component to its own object while that object is being destroyed.
struct AddsOnDestroy : Component {
    void OnDestroy() override {
        calls.push_back("adder.OnDestroy");
        // Grows the object's component list while the destruction is still working through it.
        gameObject().AddComponent<Recorder>("added");
    }
};

TEST_F(LifetimeTest, ComponentAddedInOnDestroyDoesNotDerailTheOthersOnDestroy) {
    // Two components fill the list, so the one added in OnDestroy makes it grow.
    GameObject& go = GameObject::Create("go");
    go.AddComponent<AddsOnDestroy>();
    go.AddComponent<Recorder>("b");
    // A full list is the point of the test: the next component forces a reallocation, which would
    // leave any iterator or reference into the old storage dangling.
    ASSERT_EQ(go.components().size(), go.components().capacity());
    rt.StepFrame(0.003f);
    calls.clear();
    Destroy(go);
    rt.StepFrame(0.003f);
    // OnDisable comes before the first OnDestroy, and both original components get their
    // OnDestroy. There is no "added" entry, so a component that arrives this late gets no hooks.
    EXPECT_EQ(calls, (std::vector<std::string>{"b.Update", "b.LateUpdate", "b.OnDisable",
                                               "adder.OnDestroy", "b.OnDestroy"}));
    EXPECT_EQ(rt.objectCount(), 0);
}

// Lets go of its first child when disabled (a fighter dropping what it holds).
struct DropsChild : Component {
    void OnDisable() override {
        // Turns the child into a root object while its former parent is being destroyed, so it can
        // no longer be found through that parent.
        if (Transform* c = transform().GetChild(0)) c->SetParent(nullptr);
    }
};

TEST_F(LifetimeTest, ChildLetGoWhileItsParentIsDestroyedGoesWithIt) {
    GameObject& parent = GameObject::Create("p");
    parent.AddComponent<DropsChild>();
    GameObject& child = GameObject::Create("c", &parent.transform());
    child.AddComponent<Recorder>("c");
    rt.StepFrame(0.003f);
    calls.clear();
    Destroy(parent);
    rt.StepFrame(0.003f);
    // It was told it is destroyed, so it must not stay behind as a husk.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "c.OnDestroy"), 1);
    EXPECT_EQ(rt.objectCount(), 0);
}

TEST_F(LifetimeTest, DisabledComponentGetsNoUpdatesButStillAwakes) {
    GameObject& go = GameObject::Create("x");
    auto& r = go.AddComponent<Recorder>("x");
    // OnEnable already ran inside AddComponent, so disabling now adds an OnDisable. Start waits
    // for the first frame in which the component is enabled.
    r.SetEnabled(false);
    rt.StepFrame(0.003f);
    EXPECT_EQ(calls, (std::vector<std::string>{"x.Awake", "x.OnEnable", "x.OnDisable"}));
    calls.clear();
    r.SetEnabled(true);
    rt.StepFrame(0.003f);
    EXPECT_EQ(calls,
              (std::vector<std::string>{"x.OnEnable", "x.Start", "x.Update", "x.LateUpdate"}));
}

// The builder adds the probe before Instantiate can place the root, so Awake has to be held back
// until the position is set. The child has no offset of its own and therefore reads the root's
// position, (3, 0, 4).
TEST_F(LifetimeTest, TemplateHooksRunAfterTheTreeIsPlaced) {
    Vec3 seenAtAwake{0.f};
    struct Probe : Component {
        Vec3* out;
        explicit Probe(Vec3* o) : out(o) {}
        void Awake() override { *out = transform().position(); }
    };
    Template t{"probe", [&]() -> GameObject& {
                   GameObject& root = GameObject::Create("root");
                   GameObject::Create("child", &root.transform()).AddComponent<Probe>(&seenAtAwake);
                   return root;
               }};
    Instantiate(t, Vec3(3.f, 0.f, 4.f), QuatIdentity());
    EXPECT_EQ(seenAtAwake, Vec3(3.f, 0.f, 4.f));
}

// `expectedSteps` is the total over all frames, not the number per frame.
struct FixedCase {
    float delta;
    int frames;
    int expectedSteps;
};

class FixedStepTest : public ::testing::TestWithParam<FixedCase> {};

TEST_P(FixedStepTest, CountsFixedStepsForFrameDeltas) {
    Runtime rt{std::make_unique<ManualClock>()};
    calls.clear();
    GameObject::Create("f").AddComponent<Recorder>("f");
    rt.StepFrames(GetParam().frames, GetParam().delta);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "f.FixedUpdate"), GetParam().expectedSteps);
}

// The first four rows each cover 1 s in frames of different length, so all give 50 steps of 0.02 s
// and rounding must not lose one. The last covers 2 s, which would be 100 steps without the cap;
// 16 over two frames is 8 a frame.
INSTANTIATE_TEST_SUITE_P(Deltas, FixedStepTest,
                         ::testing::Values(FixedCase{0.02f, 50, 50},   // one step a frame
                                           FixedCase{0.01f, 100, 50},  // every other frame
                                           FixedCase{1.f / 60, 60, 50},
                                           FixedCase{0.05f, 20, 50},  // 2 or 3 a frame
                                           FixedCase{1.0f, 2, 16}));  // capped catch-up

TEST(TimeScaleTest, ZeroTimeScaleStopsFixedStepsAndGameTime) {
    Runtime rt{std::make_unique<ManualClock>()};
    calls.clear();
    GameObject::Create("f").AddComponent<Recorder>("f");
    // Update keeps running at scale zero, and the unscaled clock still gains 10 times 0.02 s.
    Time::SetTimeScale(0.f);
    rt.StepFrames(10, 0.02f);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "f.FixedUpdate"), 0);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "f.Update"), 10);
    EXPECT_DOUBLE_EQ(Time::time(), 0.0);
    EXPECT_NEAR(Time::unscaledTime(), 0.2, 1e-6);
}

// A NaN or infinite scale (a slow-motion factor gone wrong) would make game time NaN or
// infinite for good: no fixed step, timed wait or crowd update would ever come again.
TEST(TimeScaleTest, NonFiniteTimeScaleIsIgnored) {
    Runtime rt{std::make_unique<ManualClock>()};
    calls.clear();
    GameObject::Create("f").AddComponent<Recorder>("f");
    // Differs from the normal scale of 1, so the loop shows that a bad value leaves the previous
    // scale in place rather than resetting it.
    Time::SetTimeScale(0.5f);
    for (float bad :
         {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
        Time::SetTimeScale(bad);
        EXPECT_EQ(Time::timeScale(), 0.5f);
    }
    // Four frames of 0.02 s at half speed give 0.04 s of game time, which is two fixed steps.
    rt.StepFrames(4, 0.02f);
    EXPECT_NEAR(Time::time(), 0.04, 1e-6);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "f.FixedUpdate"), 2);
}

}  // namespace
