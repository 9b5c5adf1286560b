#include "battle/BattleLayers.h"

#include "engine/physics/PhysicsWorld.h"
#include "tests/battle/FighterFixture.h"

using namespace fighters_test;

namespace {

// The player stands with an AI fighter inside its strike sphere and a wall through both
// strike spheres. Under the battle's layers the world reports only the pairs a strike may use:
// a strike against a body of the other side, and an attacker's swing against any fighter.
struct PairCase {
    const char* name;
    teamtype player;
    teamtype fighter;
    int contacts;
};

class BattleLayersTest : public FighterFixture, public ::testing::WithParamInterface<PairCase> {
protected:
    engine::PhysicsWorld& world() { return rt.activeScene().GetSystem<engine::PhysicsWorld>(); }
};

TEST_P(BattleLayersTest, StrikesMeetOnlyWhatTheyMayStrike) {
    const PairCase& c = GetParam();
    PlayerController& player = MakePlayer(c.player, Vec3(0.f));
    Enemy& fighter = MakeFighter(c.fighter, Vec3(0.f, 0.f, 1.2f), 1);
    GameObject& wall = GameObject::Create("wall");
    wall.transform().SetPosition(Vec3(1.2f, 1.f, 1.f));
    wall.AddComponent<engine::BoxCollider>(Vec3(0.4f, 2.f, 4.f));
    Step(1);
    EXPECT_EQ(player.gameObject().layer, BattleLayers::Body(c.player));
    EXPECT_EQ(fighter.gameObject().layer, BattleLayers::Body(c.fighter));
    EXPECT_EQ(world().triggerContactCount(), c.contacts);
}

INSTANTIATE_TEST_SUITE_P(
    Sides, BattleLayersTest,
    ::testing::Values(
        // A defender AI fighter carries no strike sphere; the player's does not meet a teammate.
        PairCase{"DefenderMeetsDefender", teamtype::isDefender, teamtype::isDefender, 0},
        // The player's strike meets the attacker, the attacker's swing meets the player.
        PairCase{"DefenderMeetsAttacker", teamtype::isDefender, teamtype::isAttacker, 2},
        PairCase{"AttackerMeetsDefender", teamtype::isAttacker, teamtype::isDefender, 1},
        // An attacker's swing meets every fighter (a teammate's touch swings at nobody).
        PairCase{"AttackerMeetsAttacker", teamtype::isAttacker, teamtype::isAttacker, 1}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
