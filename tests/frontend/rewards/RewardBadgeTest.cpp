/*
 * Steps a reward badge through a little over half a second of frames to check that it follows its
 * waiting callback but reads it no more than twice a second.
 */
#include <gtest/gtest.h>

#include "frontend/rewards/RewardBadge.h"
#include "tests/frontend/rewards/RewardsFixture.h"

using engine::GameObject;

namespace {

TEST_F(RewardsFixture, ABadgeShowsWhileARewardWaitsAndAsksTwiceASecond) {
    bool waiting = true;
    int asked = 0;
    GameObject& button = GameObject::Create("daily button");
    RewardBadge& badge = button.AddComponent<RewardBadge>();
    badge.badge = GameObject::Create("badge", &button.transform());
    badge.isWaiting = [&] {
        ++asked;
        return waiting;
    };
    Step();
    EXPECT_TRUE(badge.badge->activeSelf());
    waiting = false;
    Step(24);  // 0.48 s: not asked again yet
    EXPECT_TRUE(badge.badge->activeSelf());
    // These frames reach 0.52 s since the first ask, so the callback is read again.
    Step(2);
    EXPECT_FALSE(badge.badge->activeSelf());
    EXPECT_EQ(asked, 2);
}

}  // namespace
