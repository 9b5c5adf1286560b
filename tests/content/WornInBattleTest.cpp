/*
 * Writes a selected character and its items into a temporary save, starts the battle scene from
 * it, and checks who spawned and which wearables are visible. A test fills the save first and then
 * calls Spawn, which loads the scene, takes a side and returns the GameManager. The outcome is
 * read from the live objects: the active player's ItemIntililizer and the scene's object list.
 */
#include <gtest/gtest.h>

#include <string>

#include "battle/GameManager.h"
#include "battle/UIManager.h"
#include "combat/AudioManager.h"
#include "content/BattleScene.h"
#include "content/GameAssets.h"
#include "data/PlayerSelection.h"
#include "data/SaveKeys.h"
#include "data/WearablesData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/ui/UiSystem.h"
#include "progression/ItemIntililizer.h"
#include "tests/battle/BattleStatics.h"
#include "tests/support/TempStore.h"

namespace {

// A battle started straight from the save (a restart, or --scene 3): the stored character
// plays, and wears its own stored items.
class WornInBattleTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetConsoleEnabled(false);
        ResetBattleStatics();
        AudioManager::instance.reset();
        engine::UiSystem::Install(rt);
        ASSERT_TRUE(content::LoadGameAssets().ok());
        // The lambda is just stored here; Spawn's load of scene 3 needs it, and by then the test
        // has filled the save.
        rt.RegisterScene(3, [] { content::BuildBattleScene(); });
    }
    // Runs before the fixture's members are destroyed, so the statics are reset while rt still
    // exists.
    void TearDown() override { ResetBattleStatics(); }

    // Starts the battle on the defending side with the selected character.
    GameManager& Spawn() {
        // The load has to come first: GameManager::Instance is dereferenced below without a null
        // check.
        rt.LoadSceneNow(3);
        rt.StepFrames(4, 0.02f);
        GameManager& gm = *GameManager::Instance;
        gm.GetSelectedCameraMan(-1);
        rt.StepFrames(2, 0.02f);
        return gm;
    }

    // Walks the whole list for type t and keeps the last index whose object is active in the
    // hierarchy. The result is -1 when nothing of that type shows; were two items active, the
    // higher index would win.
    static int WornShown(const ShopsWork::ItemIntililizer& dress, int t) {
        int shown = -1;
        const auto& items = dress.ItemTypes[t].Item;
        for (int i = 0; i < static_cast<int>(items.size()); ++i)
            if (items[i].ItemObject->activeInHierarchy()) shown = i;
        return shown;
    }

    // Declared ahead of rt, so the temporary store exists before the runtime is built and outlives
    // it.
    TempStore temp;
    engine::Runtime rt{std::make_unique<engine::ManualClock>()};
};

TEST_F(WornInBattleTest, StoredCharacterPlaysInItsOwnItems) {
    temp.store().SetInt(SaveKeys::SelectedPlayer, 3);
    // Marks character 3 as owned. The test below leaves this entry out for its character and gets
    // character 0 instead.
    temp.store().SetInt(SaveKeys::Cars(3), 1);
    temp.store().SetInt(SaveKeys::Item(3, 0), 2);  // character 3 wears cap 2 and glove 1
    temp.store().SetInt(SaveKeys::Item(3, 2), 1);
    temp.store().SetInt(SaveKeys::Item(0, 1), 0);  // character 0's glasses are not 3's
    GameManager& gm = Spawn();
    EXPECT_EQ(PlayerSelection::selectedPlayer, 3);
    EXPECT_EQ(gm.spawnedCharacter(), PlayerType::CamSpeaker);
    ASSERT_TRUE(gm.ActivePlayer);
    auto* dress = gm.ActivePlayer->GetComponent<ShopsWork::ItemIntililizer>();
    ASSERT_NE(dress, nullptr);
    EXPECT_EQ(dress->character, 3);
    const WearablesData& wear = content::WearablesAssets();
    // Equal list lengths are asserted before the fixed index into the glove list further down.
    for (int t = 0; t < 3; ++t)
        ASSERT_EQ(dress->ItemTypes[t].Item.size(), wear.types[t].size());
    EXPECT_EQ(WornShown(*dress, 0), 2);
    EXPECT_EQ(WornShown(*dress, 1), -1);
    EXPECT_EQ(WornShown(*dress, 2), 1);
    // Both gloves of the pair are on.
    const auto& glove = dress->ItemTypes[2].Item[1].ItemObject;
    // ItemObject leads to one glove only, so the pair is counted by the name its objects share
    // across the scene.
    int gloves = 0;
    for (auto* go : rt.activeScene().objects())
        if (go->name == glove->name && go->activeInHierarchy()) ++gloves;
    EXPECT_EQ(gloves, 2);
}

// Character 4 is selected but no Cars(4) entry is stored, so the selection alone must not be
// enough to play it.
TEST_F(WornInBattleTest, StoredCharacterNotOwnedFallsBackToCharacterZero) {
    temp.store().SetInt(SaveKeys::SelectedPlayer, 4);
    GameManager& gm = Spawn();
    EXPECT_EQ(gm.spawnedCharacter(), PlayerType::CamSecurity);
}

}  // namespace
