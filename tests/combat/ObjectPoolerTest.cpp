#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "combat/IPooledObject.h"
#include "combat/Q_ObjectPooler.h"
#include "combat/destroyMe.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

using engine::GameObject;
using engine::Vec3;

namespace {

// Counts the resets the pool asks for.
struct ResetCounter : engine::Component, IPooledObject {
    int spawns = 0;
    void OnObjectSpawn() override { ++spawns; }
};

class ObjectPoolerTest : public ::testing::Test {
protected:
    static constexpr float kDt = 0.05f;

    void SetUp() override { engine::Log::SetConsoleEnabled(false); }
    void TearDown() override {
        engine::Time::SetTimeScale(1.f);
        Q_ObjectPooler::instance.reset();
    }

    // A template that names its copies "<tag> 0", "<tag> 1", ... in the order they are made.
    engine::Template Numbered(const std::string& tag, float deathtimer = 0.f) {
        auto counter = std::make_shared<int>(0);
        return {tag, [tag, counter, deathtimer]() -> GameObject& {
                    GameObject& go = GameObject::Create(tag + " " + std::to_string((*counter)++));
                    go.AddComponent<ResetCounter>();
                    if (deathtimer > 0.f) go.AddComponent<destroyMe>().deathtimer = deathtimer;
                    return go;
                }};
    }

    Q_ObjectPooler& Pooler(std::vector<Q_ObjectPooler::Pool> pools, bool build = true) {
        auto& pooler = GameObject::Create("pooler").AddComponent<Q_ObjectPooler>();
        pooler._pools = std::move(pools);
        if (build) Step(1);
        return pooler;
    }

    void Step(int frames) { rt.StepFrames(frames, kDt); }
    void StepSeconds(double seconds) { Step(static_cast<int>(seconds / kDt + 0.5)); }

    engine::Runtime rt{std::make_unique<engine::ManualClock>()};
};

TEST_F(ObjectPoolerTest, BuildsInactiveTopLevelCopiesBeforeTheFirstFrame) {
    auto& pooler = Pooler({{"ball", Numbered("ball"), 3}, {"Explosion", Numbered("fx"), 2}});
    ASSERT_TRUE(pooler.built());
    ASSERT_EQ(pooler.poolDictionary.size(), 2u);
    const auto balls = pooler.poolDictionary.at("ball").InOrder();
    ASSERT_EQ(balls.size(), 3u);
    for (GameObject* b : balls) {
        EXPECT_FALSE(b->activeSelf());
        EXPECT_EQ(b->transform().parent(), nullptr);
    }
    EXPECT_EQ(pooler.poolDictionary.at("Explosion").InOrder().size(), 2u);
    EXPECT_EQ(Q_ObjectPooler::instance.get(), &pooler);
}

// The pool is a ring: copies come round in the order they were made, whatever their state.
TEST_F(ObjectPoolerTest, HandsOutCopiesInRingOrderWhateverTheirState) {
    auto& pooler = Pooler({{"ball", Numbered("ball"), 3}});
    const int objectsBefore = rt.objectCount();
    std::vector<std::string> names;
    for (int i = 0; i < 7; ++i) {
        GameObject* copy =
            pooler.SpawnFromPool("ball", Vec3(float(i), 0.f, 0.f), engine::QuatIdentity());
        ASSERT_NE(copy, nullptr);
        names.push_back(copy->name);
        // One copy is put back by its user, another is left running: neither changes the turn.
        if (i == 1) copy->SetActive(false);
        Step(1);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"ball 0", "ball 1", "ball 2", "ball 0", "ball 1",
                                               "ball 2", "ball 0"}));
    EXPECT_EQ(rt.objectCount(), objectsBefore);  // nothing cloned on demand
}

// A copy handed out again while its first use runs is moved and reset, not duplicated, and its
// activation is no new enabling: a destroyMe on it keeps counting from the first hand-out.
TEST_F(ObjectPoolerTest, ActiveCopyHandedOutAgainIsMovedAndResetButNotReEnabled) {
    auto& pooler = Pooler({{"CoinsTick", Numbered("tick", 10.f), 1}});
    const int objectsBefore = rt.objectCount();
    const engine::Quat turned = engine::QuatYaw(90.f);

    GameObject* first = pooler.SpawnFromPool("CoinsTick", {1.f, 2.f, 3.f}, turned);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->activeSelf());
    EXPECT_EQ(first->GetComponent<ResetCounter>()->spawns, 1);

    StepSeconds(6.0);
    GameObject* again = pooler.SpawnFromPool("CoinsTick", {-4.f, 0.f, 8.f}, engine::QuatIdentity());
    ASSERT_EQ(again, first);
    EXPECT_EQ(rt.objectCount(), objectsBefore);
    EXPECT_EQ(again->GetComponent<ResetCounter>()->spawns, 2);
    EXPECT_FLOAT_EQ(again->transform().position().x, -4.f);
    EXPECT_FLOAT_EQ(again->transform().position().z, 8.f);
    EXPECT_NEAR(glm::dot(again->transform().rotation(), engine::QuatIdentity()), 1.f, 1e-5f);

    StepSeconds(3.8);  // 9.8 s after the first hand-out
    EXPECT_TRUE(again->activeSelf());
    StepSeconds(0.4);  // 10.2 s: gone on the first timer, not 10 s after the second hand-out
    EXPECT_FALSE(again->activeSelf());
}

TEST_F(ObjectPoolerTest, PlacesCopyInWorldSpaceAndActivatesIt) {
    auto& pooler = Pooler({{"Explosion", Numbered("fx"), 2}});
    const engine::Quat q = engine::QuatYaw(-45.f);
    GameObject* copy = pooler.SpawnFromPool("Explosion", {3.f, 1.f, -2.f}, q);
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->activeInHierarchy());
    EXPECT_FLOAT_EQ(copy->transform().position().y, 1.f);
    EXPECT_NEAR(std::abs(glm::dot(copy->transform().rotation(), q)), 1.f, 1e-5f);
}

// Requests that cannot be served give no object and change nothing.
TEST_F(ObjectPoolerTest, RequestsThatCannotBeServedGiveNoObject) {
    auto& unbuilt = Pooler({{"ball", Numbered("ball"), 2}}, /*build=*/false);
    EXPECT_EQ(unbuilt.SpawnFromPool("ball", Vec3(0.f), engine::QuatIdentity()), nullptr);
    Step(1);
    EXPECT_NE(unbuilt.SpawnFromPool("ball", Vec3(0.f), engine::QuatIdentity()), nullptr);

    auto& pooler = Pooler({{"empty", Numbered("none"), 0}});
    EXPECT_EQ(pooler.SpawnFromPool("empty", Vec3(0.f), engine::QuatIdentity()), nullptr);
    EXPECT_EQ(pooler.SpawnFromPool("Nothing", Vec3(0.f), engine::QuatIdentity()), nullptr);
}

// The first pool of a tag is the one used; building stops at the duplicate.
TEST_F(ObjectPoolerTest, DuplicateTagKeepsTheFirstPoolAndStopsBuilding) {
    engine::LogCapture log;
    auto& pooler = Pooler({{"ball", Numbered("first"), 2},
                           {"ball", Numbered("second"), 4},
                           {"Explosion", Numbered("fx"), 1}});
    ASSERT_EQ(pooler.poolDictionary.count("ball"), 1u);
    EXPECT_EQ(pooler.poolDictionary.at("ball").InOrder().size(), 2u);
    EXPECT_EQ(pooler.SpawnFromPool("ball", Vec3(0.f), engine::QuatIdentity())->name, "first 0");
    EXPECT_EQ(pooler.SpawnFromPool("Explosion", Vec3(0.f), engine::QuatIdentity()), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "ball"));
}

TEST_F(ObjectPoolerTest, EveryRequestWritesTheSpawnWarning) {
    auto& pooler = Pooler({{"ball", Numbered("ball"), 1}});
    engine::LogCapture log;
    pooler.SpawnFromPool("ball", Vec3(0.f), engine::QuatIdentity());
    pooler.SpawnFromPool("no such tag", Vec3(0.f), engine::QuatIdentity());
    ASSERT_EQ(log.lines().size(), 2u);
    for (const auto& line : log.lines()) {
        EXPECT_EQ(line.level, engine::LogLevel::Warning);
        EXPECT_EQ(line.text, "SpawnFromPool");
    }
}

// A newly loaded scene's pooler takes over the static access point.
TEST_F(ObjectPoolerTest, EachScenesPoolerTakesOverTheInstance) {
    auto& first = Pooler({});
    EXPECT_EQ(Q_ObjectPooler::instance.get(), &first);
    auto& second = Pooler({});
    EXPECT_EQ(Q_ObjectPooler::instance.get(), &second);
}

// --- destroyMe ---------------------------------------------------------------------------

struct RestartCase {
    const char* name;
    double offAt;      // seconds after the first enabling when the object is deactivated
    double onAgainAt;  // ... and activated again
};

class DestroyMeRestartTest : public ObjectPoolerTest,
                             public ::testing::WithParamInterface<RestartCase> {};

// Deactivating the object ends the pending wait; the next enabling waits the full time anew.
TEST_P(DestroyMeRestartTest, ReEnabledObjectWaitsTheFullTimeAgain) {
    const RestartCase& c = GetParam();
    GameObject& fx = GameObject::Create("fx");
    fx.AddComponent<destroyMe>();  // the authored default, 10 s
    StepSeconds(c.offAt);
    fx.SetActive(false);
    StepSeconds(c.onAgainAt - c.offAt);
    fx.SetActive(true);

    StepSeconds(9.8);
    EXPECT_TRUE(fx.activeSelf()) << "the first enabling's wait must not deactivate it";
    StepSeconds(0.4);
    EXPECT_FALSE(fx.activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Waits, DestroyMeRestartTest,
                         ::testing::Values(RestartCase{"OffAt4OnAt4", 4.0, 4.0},
                                           RestartCase{"OffAt4OnAt7", 4.0, 7.0},
                                           RestartCase{"OffAndOnAt9s", 9.5, 9.5}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ObjectPoolerTest, DestroyMeWaitsInGameTime) {
    rt.BeginBuild();  // authored values are in place before the first enabling
    GameObject& fx = GameObject::Create("fx");
    fx.AddComponent<destroyMe>().deathtimer = 2.f;
    rt.EndBuild();
    StepSeconds(1.0);
    engine::Time::SetTimeScale(0.f);
    StepSeconds(5.0);
    EXPECT_TRUE(fx.activeSelf());
    engine::Time::SetTimeScale(1.f);
    StepSeconds(1.2);
    EXPECT_FALSE(fx.activeSelf());
}

}  // namespace
