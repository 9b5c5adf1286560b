/*
 * Checks the links that lead from a fighter's colliders back to its controllers. For AI fighters
 * it climbs from a collider to the nearest Redirector, compares the controller found there with
 * the one on the root, then fires the boundary trigger and sees which controller the static death
 * event reports. For the player, the same component has to name a FighterController and no
 * EnemyController.
 */
#include <gtest/gtest.h>

#include <memory>

#include "battle/CheckTrigger.h"
#include "battle/EnemyController.h"
#include "battle/FighterController.h"
#include "battle/GameManager.h"
#include "combat/HitController.h"
#include "combat/Redirector.h"
#include "content/FighterTemplates.h"
#include "data/PlayerType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Template.h"
#include "engine/physics/Collider.h"

namespace {

class FighterRedirectTest : public ::testing::TestWithParam<PlayerType> {
protected:
    void SetUp() override { engine::Log::SetConsoleEnabled(false); }
    engine::Runtime rt{std::make_unique<engine::ManualClock>()};
};

// Every collider of an AI fighter leads to the fighter's own controllers, which is what the
// boundary trigger hands to the battle controller's death event.
TEST_P(FighterRedirectTest, EveryColliderOfAnAiFighterLeadsToItsControllers) {
    engine::GameObject& root = engine::Instantiate(FighterTemplates::Enemy(GetParam()),
                                                   engine::Vec3{0.f}, engine::QuatIdentity());
    auto* controller = root.GetComponent<EnemyController>();
    ASSERT_NE(controller, nullptr);
    const auto colliders = root.GetComponentsInChildren<engine::Collider>(true);
    ASSERT_FALSE(colliders.empty());
    for (engine::Collider* c : colliders) {
        // The search goes up the hierarchy, so a collider deep in the model can share a Redirector
        // placed higher up.
        Redirector* r = c->gameObject().GetComponentInParent<Redirector>();
        ASSERT_NE(r, nullptr) << c->gameObject().name;
        // Pointers are compared, not just tested for null: a link to another fighter's controller
        // would kill the wrong one.
        EXPECT_EQ(r->enemyController.get(), controller);
        EXPECT_TRUE(r->hitController);
        ASSERT_NE(r->Body, nullptr);
        ASSERT_NE(r->Head, nullptr);
        EXPECT_TRUE(r->Head->IsChildOf(*r->Body));
    }

    // And the boundary passes exactly that controller on.
    EnemyController* died = nullptr;
    // OnDie is static and the lambda holds a reference to the local died, so the subscription must
    // be removed before this test returns.
    auto sub = GameManager::OnDie.Add([&](EnemyController* who) { died = who; });
    engine::GameObject& boundary = engine::GameObject::Create("boundary");
    // The trigger handler is called directly, so neither a physics step nor a real overlap is
    // needed.
    boundary.AddComponent<CheckTrigger>().OnTriggerEnter(*colliders.front());
    EXPECT_EQ(died, controller);
    GameManager::OnDie.Remove(sub);
}

INSTANTIATE_TEST_SUITE_P(Fighters, FighterRedirectTest,
                         ::testing::Values(PlayerType::CamTV, PlayerType::ZorbulSimple,
                                           PlayerType::ZorbulSpider));

TEST(FighterRedirect, ThePlayerLeadsToItsFighterController) {
    engine::Log::SetConsoleEnabled(false);
    engine::Runtime rt{std::make_unique<engine::ManualClock>()};
    engine::GameObject& root = engine::Instantiate(FighterTemplates::Player(PlayerType::CamMovie),
                                                   engine::Vec3{0.f}, engine::QuatIdentity());
    Redirector* r = root.GetComponent<Redirector>();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->fighterController.get(), root.GetComponent<FighterController>());
    // An AI controller set here would make the player look like an enemy to code that reads this
    // link.
    EXPECT_FALSE(r->enemyController);
}

}  // namespace
