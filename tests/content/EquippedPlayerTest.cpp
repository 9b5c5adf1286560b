/*
 * Instantiates the player template of a character, steps one frame so its components can start,
 * and checks that the invisibility and the weapon holder are wired to the right parts of the
 * figure. It then switches the invisibility on and follows the materials of the model's renderers
 * until they are opaque again. The cases are the seven player types listed at the end.
 */
#include <gtest/gtest.h>

#include <memory>

#include "battle/InvisiblePlayer.h"
#include "battle/PlayerCollections.h"
#include "content/FighterTemplates.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

namespace {

class EquippedPlayerTest : public ::testing::TestWithParam<PlayerType> {
protected:
    void SetUp() override { engine::Log::SetConsoleEnabled(false); }
    // The static Instance would outlive the runtime that owns the component, so it is dropped
    // here, before the fixture's members are destroyed.
    void TearDown() override { InvisiblePlayer::Instance.reset(); }
    engine::Runtime rt{std::make_unique<engine::ManualClock>()};
};

// Every playable character comes with a working invisibility and a hand to hold weapons in.
TEST_P(EquippedPlayerTest, CharacterCarriesTheInvisibilityAndTheWeaponHolder) {
    // Capturing starts before the template is instantiated, so complaints from setup and from the
    // first frame are both caught.
    engine::LogCapture log;
    engine::GameObject& player = engine::Instantiate(FighterTemplates::Player(GetParam()));
    rt.StepFrame(0.02f);
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "not assigned"));
    EXPECT_FALSE(log.Contains(engine::LogLevel::Warning, "no parameter"));

    auto* inv = player.GetComponent<InvisiblePlayer>();
    ASSERT_NE(inv, nullptr);
    EXPECT_TRUE(inv->enabled());
    auto* holder = player.GetComponent<PlayerCollections>();
    ASSERT_NE(holder, nullptr);
    ASSERT_NE(holder->handTransform, nullptr);
    EXPECT_EQ(holder->handTransform->parent()->gameObject().name, "ArmR");
    ASSERT_TRUE(holder->Ani);
    EXPECT_TRUE(holder->Ani->HasParameter("Gun"));
    EXPECT_TRUE(holder->Ani->HasParameter("Hammer"));
    EXPECT_FALSE(holder->GunTrigger->activeSelf());
    EXPECT_FALSE(holder->HammerTrigger->activeSelf());

    // The whole figure goes see-through, not only the torso, and comes back.
    auto renderers =
        player.transform().GetChild(0)->gameObject().GetComponentsInChildren<engine::MeshRenderer>(
            true);
    // Guards the loops below: with an empty or tiny list they would pass while proving little.
    ASSERT_GT(renderers.size(), 5u);
    inv->Invisibility();
    for (auto* r : renderers)
        EXPECT_TRUE(r->material->transparent());
    // 410 frames of 0.02 s make 8.2 s of game time, by which the effect must have ended by itself.
    rt.StepFrames(410, 0.02f);
    for (auto* r : renderers)
        EXPECT_FALSE(r->material->transparent());
}

INSTANTIATE_TEST_SUITE_P(Characters, EquippedPlayerTest,
                         ::testing::Values(PlayerType::CamSecurity, PlayerType::CamMovie,
                                           PlayerType::CamTV, PlayerType::CamSpeaker,
                                           PlayerType::CamTitan, PlayerType::ZorbulSimple,
                                           PlayerType::ZorbulSpider),
                         [](const auto& info) { return std::string(PlayerTypeName(info.param)); });

}  // namespace
