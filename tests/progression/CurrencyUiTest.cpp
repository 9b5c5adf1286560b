/*
 * Checks that a coin counter shows the stored balance and follows the static coin event, also
 * after being hidden and when it has no label. The fixture builds a manager and a counter in one
 * runtime and steps a frame, so each test starts from a label already filled in.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Text.h"
#include "progression/CurrencyManager.h"
#include "progression/CurrencyUi.h"
#include "tests/support/TempStore.h"

using namespace engine;

namespace {

class CurrencyUiTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetConsoleEnabled(false);
        CurrencyManager::instance.reset();
        CurrencyManager::coinsChangedEvent.Clear();
        CurrencyManager::gemsChangedEvent.Clear();
        temp.store().SetInt("firstTimeUpdate", 1);  // no grant: the coin key stays absent
        rt.BeginBuild();
        cm = &GameObject::Create("currency").AddComponent<CurrencyManager>();
        cm->_CoinDefaultValue = 500;
        GameObject& counter = GameObject::Create("counter");
        ui = &counter.AddComponent<CurrencyUi>();
        text = &counter.AddComponent<Text>();
        // Wired before EndBuild, so the counter has its label by the time it wakes.
        ui->_coinsText = *text;
        rt.EndBuild();
        rt.StepFrame(0.02f);
    }
    void TearDown() override { CurrencyManager::coinsChangedEvent.Clear(); }

    TempStore temp;
    Runtime rt{std::make_unique<ManualClock>()};
    CurrencyManager* cm = nullptr;
    CurrencyUi* ui = nullptr;
    Text* text = nullptr;
};

// The counter reads the absent key as 0, whereas the manager falls back to its default of 500; the
// two agree after the first change writes the key.
TEST_F(CurrencyUiTest, AbsentBalanceShowsZeroWhileTheOwnerReadsItsDefault) {
    EXPECT_EQ(text->text, "0");
    EXPECT_TRUE(ui->_updatedOnce);
    EXPECT_EQ(cm->GetCoins(), 500);
}

TEST_F(CurrencyUiTest, FollowsCoinChangesButNotGemChanges) {
    cm->AddCoins(25);  // 500 assumed + 25
    EXPECT_EQ(text->text, "525");
    // A marker text: any refresh would overwrite it, so its survival proves that none ran.
    text->text = "untouched";
    cm->AddGems(3);
    EXPECT_EQ(text->text, "untouched");
    ui->gameObject().SetActive(false);
    cm->AddCoins(1);
    EXPECT_EQ(text->text, "untouched");  // a hidden counter is unsubscribed
    ui->gameObject().SetActive(true);
    EXPECT_EQ(text->text, "526") << "shown again, it reads the balance it missed";
}

TEST_F(CurrencyUiTest, WithoutALabelNothingHappens) {
    GameObject& bare = GameObject::Create("bare");
    auto& lonely = bare.AddComponent<CurrencyUi>();
    rt.StepFrame(0.02f);
    cm->AddCoins(5);
    // The flag stays false although a frame and a coin change have passed, since there was no
    // label to write to.
    EXPECT_FALSE(lonely._updatedOnce);
}

}  // namespace
