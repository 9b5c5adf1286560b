#pragma once

#include <string>
#include <vector>

#include "data/multiReward.h"

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

// The reward box: shown with a type and an amount, it counts the amount up from zero on its
// counter, adds it to its tally and offers OK. Whoever shows the box sets `mRewardType` and
// `Cashtogive` in the same frame; the box reads them at the end of that frame.
//
// A coin reward is paid into the coin balance through CurrencyManager, and the box's own
// "coins" tally is kept as well; the tally alone would leave the player's balance untouched.
// Counting waits are game time: 0.1 s before and after the count, 0.01 s (at least a frame)
// between counter values, each value with a tick of `tickSound`.
//
// The amount is kept in the save (PendingReward, "PendingRewardBox") from the frame the box
// starts until the count ends, when it is paid: an opener that saves it with what earned it
// (the daily claim) loses nothing to a kill at any moment. A box put away mid-count pays at once.
class RewardBox : public engine::Component {
public:
    enum class RewardType { xp = 0, coins = 1, card = 2 };

    RewardType mRewardType = RewardType::coins;
    engine::Ref<engine::Text> cardsFoundText;  // the running counter
    engine::Ref<engine::GameObject> CharacterCard;
    engine::Ref<engine::GameObject> CoinsCard;
    engine::Ref<engine::GameObject> XpCard;
    engine::Ref<engine::Text> TotalCashText;        // the coin balance
    engine::Ref<engine::Text> TotalCashText2;       // "+" and the amount
    engine::Ref<engine::GameObject> highlightCash;  // may be absent
    int Cashtogive = 0;
    engine::Ref<engine::GameObject> OkBtn;
    bool Rewarded = false;
    std::string tickSound = "CoinPickUP";

    // The counter's next value after `shown` on the way to `target`: big steps while far off,
    // single steps for the last ten, never past the target while below it.
    static int NextCount(int shown, int target);
    // What a box of `type` pays for `amount`: coins into the balance and the box's own tally,
    // experience into "Xp"; a card box pays nothing.
    static std::vector<multiReward> Payout(RewardType type, int amount);

    void OnEnable() override;
    void OnDisable() override;
    void OK();

private:
    engine::Routine Show();
    engine::Routine CoinCountUp();
    engine::Routine XpCountUp();
    engine::Routine Count();
};
