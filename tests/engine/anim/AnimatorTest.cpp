#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

using namespace engine;
using C = AnimatorController;

namespace {

// idle <-> run on the bool "Idle", a strike on "Attack" back to idle at its end,
// any-state death on "Dead", and a death that gets back up on a second "Dead".
std::shared_ptr<C> MakeGraph() {
    auto c = std::make_shared<C>();
    c->AddParameter("Idle", C::ParamType::Bool, 1.f);
    c->AddParameter("SpeedMultipler", C::ParamType::Float, 1.f);
    c->AddParameter("Attack", C::ParamType::Trigger);
    c->AddParameter("Dead", C::ParamType::Trigger);
    const int idle = c->AddState("idle", Motion::Idle, 2.f);
    const int runState = c->AddState("run", Motion::Run, 0.5f);
    c->states[runState].speedParameter = "SpeedMultipler";
    c->states[runState].events.push_back({0.5f, "Step"});
    const int strike = c->AddState("attack", Motion::Strike, 0.4f, false);
    const int death = c->AddState("death", Motion::Fall, 1.f, false);
    c->AddTransition(idle, runState, {{"Idle", C::ConditionMode::IfNot}});
    c->AddTransition(runState, idle, {{"Idle", C::ConditionMode::If}});
    c->AddTransition(C::kAnyState, death, {{"Dead", C::ConditionMode::If}}).duration = 0.f;
    c->AddTransition(death, idle, {{"Dead", C::ConditionMode::If}});
    c->AddTransition(idle, strike, {{"Attack", C::ConditionMode::If}});
    c->AddTransition(runState, strike, {{"Attack", C::ConditionMode::If}});
    c->AddTransition(strike, idle).hasExitTime = true;
    return c;
}

struct Steps : Component {
    int count = 0;
    void Step() { ++count; }
};

class AnimatorTest : public ::testing::Test {
protected:
    AnimatorTest() {
        GameObject& model = GameObject::Create("model");
        body = &GameObject::Create("body", &model.transform()).transform();
        arm = &GameObject::Create("armL", body).transform();
        arm->SetLocalPosition(Vec3(0.3f, 1.f, 0.f));
        anim = &model.AddComponent<Animator>(MakeGraph());
        anim->BindLimb(*body, Limb::Body);
        anim->BindLimb(*arm, Limb::ArmLeft);
    }
    void Frames(int n) { rt.StepFrames(n, 0.02f); }

    Runtime rt{std::make_unique<ManualClock>()};
    Transform* body;
    Transform* arm;
    Animator* anim;
};

TEST_F(AnimatorTest, BoolSwitchesBetweenIdleAndRun) {
    Frames(1);
    EXPECT_EQ(anim->currentStateName(), "idle");
    anim->SetBool("Idle", false);
    Frames(1);
    EXPECT_EQ(anim->currentStateName(), "run");
    anim->SetBool("Idle", true);
    Frames(1);
    EXPECT_EQ(anim->currentStateName(), "idle");
}

TEST_F(AnimatorTest, RunSwingsTheArmAndKeepsItsRestPlace) {
    anim->SetBool("Idle", false);
    Frames(20);  // past the cross-fade
    float maxAngle = 0.f;
    for (int i = 0; i < 25; ++i) {
        Frames(1);
        maxAngle = std::max(maxAngle, glm::degrees(glm::angle(arm->localRotation())));
        EXPECT_NEAR(arm->localPosition().x, 0.3f, 1e-5f);
    }
    EXPECT_GT(maxAngle, 30.f);
}

TEST_F(AnimatorTest, SpeedMultiplerScalesTheRunCycle) {
    anim->SetBool("Idle", false);
    Frames(1);
    const float start = anim->normalizedTime();
    Frames(50);  // one second at 1x: two cycles of a 0.5 s clip
    EXPECT_NEAR(anim->normalizedTime() - start, 2.f, 1e-3f);
    anim->SetFloat("SpeedMultipler", 1.4f);
    const float before = anim->normalizedTime();
    Frames(50);
    EXPECT_NEAR(anim->normalizedTime() - before, 2.8f, 1e-3f);
}

TEST_F(AnimatorTest, ClipEventCallsTheBoundOperationOncePerCycle) {
    auto& steps = anim->gameObject().AddComponent<Steps>();
    anim->BindEvent("Step", steps, &Steps::Step);
    anim->SetBool("Idle", false);
    Frames(1);
    Frames(100);  // two seconds: four cycles, each passing 0.5 once
    EXPECT_EQ(steps.count, 4);
    Destroy(steps);
    Frames(100);  // a destroyed receiver is never called
}

// A clip event whose receiver hands the animator another controller, or none (a model swap on
// a footstep): the evaluation that fired it must not go on with the controller it dropped.
class AnimatorSwapTest : public AnimatorTest, public ::testing::WithParamInterface<bool> {};

TEST_P(AnimatorSwapTest, EventHandlerMaySwapTheController) {
    const bool toNone = GetParam();
    auto& steps = anim->gameObject().AddComponent<Steps>();
    Animator* a = anim;
    anim->BindEvent("Step", steps, [a, toNone] {
        a->SetController(toNone ? nullptr : MakeGraph());  // the animator held the only copy
    });
    anim->SetBool("Idle", false);
    Frames(30);  // into the run, past its first step
    if (toNone) {
        EXPECT_EQ(anim->controller(), nullptr);
    } else {
        ASSERT_NE(anim->controller(), nullptr);
        EXPECT_EQ(anim->currentStateName(), "idle");
    }
    EXPECT_TRUE(IsFinite(arm->localPosition()));
}

INSTANTIATE_TEST_SUITE_P(ToNoneOrAnother, AnimatorSwapTest, ::testing::Bool());

TEST_F(AnimatorTest, TriggerIsConsumedByTheTransitionThatTakesIt) {
    anim->SetTrigger("Attack");
    EXPECT_TRUE(anim->IsTriggerSet("Attack"));
    Frames(1);
    EXPECT_EQ(anim->currentStateName(), "attack");
    EXPECT_FALSE(anim->IsTriggerSet("Attack"));
    Frames(25);  // 0.4 s clip ends, exit-time transition back to idle
    EXPECT_EQ(anim->currentStateName(), "idle");
}

TEST_F(AnimatorTest, DeathFallsAndStaysDownUntilASecondDead) {
    anim->SetTrigger("Dead");
    Frames(1);
    EXPECT_EQ(anim->currentStateName(), "death");
    Frames(100);
    // Lying on its back: the body's up axis points backwards.
    const Vec3 up = body->localRotation() * kUp;
    EXPECT_NEAR(up.z, -1.f, 0.05f);
    // Nothing leaves death on "Attack": the trigger waits, unconsumed.
    anim->SetTrigger("Attack");
    Frames(5);
    EXPECT_EQ(anim->currentStateName(), "death");
    EXPECT_TRUE(anim->IsTriggerSet("Attack"));
    anim->SetTrigger("Dead");
    Frames(1);
    EXPECT_EQ(anim->currentStateName(), "idle");
    Frames(1);  // back on its feet, the waiting trigger is taken at once
    EXPECT_EQ(anim->currentStateName(), "attack");
}

TEST_F(AnimatorTest, UnknownParameterWarnsOnceAndChangesNothing) {
    LogCapture log;
    anim->SetTrigger("Nope");
    anim->SetBool("Nope", true);
    EXPECT_EQ(log.Count("no parameter 'Nope'"), 1);
    EXPECT_FALSE(anim->HasParameter("Nope"));
    Frames(1);
    EXPECT_EQ(anim->currentStateName(), "idle");
}

TEST_F(AnimatorTest, TimeScaleZeroFreezesThePose) {
    anim->SetBool("Idle", false);
    Frames(10);
    Time::SetTimeScale(0.f);
    const float t = anim->normalizedTime();
    const Quat q = arm->localRotation();
    Frames(10);
    EXPECT_EQ(anim->normalizedTime(), t);
    EXPECT_EQ(arm->localRotation(), q);
    Time::SetTimeScale(1.f);
}

}  // namespace
