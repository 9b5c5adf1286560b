#include <gtest/gtest.h>

#include <map>
#include <string>

#include "battle/BattleDifficulty.h"
#include "battle/CamAssistant.h"
#include "battle/EnemyCollectiveController.h"
#include "battle/GameManager.h"
#include "battle/InvisiblePlayer.h"
#include "battle/LvlManager.h"
#include "battle/OffscreenArrows.h"
#include "battle/Q_Timer.h"
#include "battle/UIManager.h"
#include "content/Arenas.h"
#include "content/BattleScene.h"
#include "content/TeamLook.h"
#include "data/AppController.h"
#include "data/Assets.h"
#include "data/LevelList.h"
#include "data/PlayerSelection.h"
#include "data/SaveKeys.h"
#include "engine/ads/AdOverlay.h"
#include "engine/ads/AdService.h"
#include "engine/ads/RewardedAd.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/nav/NavMesh.h"
#include "engine/render/RenderSettings.h"
#include "engine/system/Network.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Picture.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "frontend/ads/AdsManager.h"
#include "frontend/ads/RewardedAdManager.h"
#include "frontend/rewards/RewardAdPanels.h"
#include "progression/CurrencyManager.h"
#include "tests/battle/BattleStatics.h"
#include "tests/support/AdPacingFor.h"
#include "tests/support/TempStore.h"

namespace {

using content::TeamLook;

class BattleSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetConsoleEnabled(false);
        Reset();
        engine::UiSystem::Install(rt);
        engine::AdService::Install(rt, {.fill = 1.0, .latency = 0.05, .showFailure = 0.0});
        LiftAdPacing();
        ASSERT_TRUE(content::LoadBattleAssets().ok());
        ASSERT_TRUE(LevelList::Load(Assets::DataFile(LevelList::kFileName), levels).ok());
        rt.RegisterScene(1, [] { engine::GameObject::Create("menu"); });
        rt.RegisterScene(3, [] { content::BuildBattleScene(); });
    }
    void TearDown() override { Reset(); }
    static void Reset() {
        ResetBattleStatics();
        engine::Time::SetTimeScale(1.f);
    }

    engine::Button* FindButton(const std::string& name) {
        for (engine::Button* b : rt.FindObjectsOfType<engine::Button>())
            if (b->gameObject().name == name) return b;
        return nullptr;
    }

    // Picks a fighter on the choice panel and watches its rewarded ad to the end, as a player;
    // the battle starts 0.1 s after the ad pays.
    bool PickForAnAd(const std::string& name) {
        rt.StepFrames(10, 0.02f);  // the battle's rewarded ad has loaded
        engine::Button* b = FindButton(name);
        if (!b || !engine::UiSystem::Click(*b)) return false;
        engine::AdOverlay& overlay = engine::AdService::TryGet()->overlay();
        if (!overlay.showing()) return false;
        while (!overlay.watched())
            rt.StepFrame(0.1f);
        overlay.Close();
        rt.StepFrames(10, 0.02f);
        return true;
    }

    TempStore temp;
    engine::Runtime rt{std::make_unique<engine::ManualClock>()};
    LevelList levels;
};

TEST_F(BattleSceneTest, SelectedLevelComesUpInItsArenaWithTheChoicePanel) {
    AppController::SelectedLevelId = 7;
    rt.LoadSceneNow(3);
    rt.StepFrames(4, 0.02f);
    ASSERT_TRUE(LvlManager::Instance);
    EXPECT_EQ(LvlManager::Instance->gameObject().name, "Level 7");
    EXPECT_EQ(rt.FindObjectsOfType<LvlManager>(true).size(), 25u);
    EXPECT_EQ(LvlManager::Instance->SpawnPos.size(), levels.Levels[7].SpawnPos.size());
    const int env = levels.Levels[7].SelectEnviornment;
    EXPECT_TRUE(LvlManager::Instance->_enviornments[env]->activeSelf());
    for (int e = 0; e < 5; ++e)
        EXPECT_EQ(LvlManager::Instance->_enviornments[e]->activeSelf(), e == env);
    // The level's own time, as the first map's tier gives it to a defender.
    EXPECT_FLOAT_EQ(Q_Timer::instance->_time,
                    std::round(levels.Levels[7].totaltime * BattleDifficulty::Tier().defendClock));
    EXPECT_TRUE(UIManager::Instance->MaincharImg->activeInHierarchy());
    EXPECT_EQ(UIManager::Instance->LevelNumber->text, "8");
    auto* nav = rt.activeScene().FindSystem<engine::NavMesh>();
    ASSERT_NE(nav, nullptr);
    EXPECT_GT(nav->polygonCount(), 0);
    EXPECT_TRUE(CurrencyManager::instance);  // started here directly: made on the spot
}

// Every card of the choice shows its character's rendered portrait, its name and its side.
TEST_F(BattleSceneTest, ChoiceCardsShowPortraitsNamesAndSides) {
    rt.LoadSceneNow(3);
    rt.StepFrames(2, 0.02f);
    for (int t = 0; t < 7; ++t) {
        const auto type = static_cast<PlayerType>(t);
        engine::Button* card = FindButton(std::string(PlayerTypeName(type)));
        ASSERT_NE(card, nullptr);
        auto* portrait = card->transform().Find("portrait");
        ASSERT_NE(portrait, nullptr);
        auto* image = portrait->gameObject().GetComponent<engine::Image>();
        ASSERT_TRUE(image && image->sprite) << PlayerTypeName(type);
        EXPECT_EQ(image->sprite->width(), 256);
        auto* side = card->transform().Find("side")->gameObject().GetComponent<engine::Text>();
        EXPECT_EQ(side->text, IsCameraMan(type) ? "DEFENDS" : "ATTACKS");
        EXPECT_FALSE(card->transform()
                         .Find("name")
                         ->gameObject()
                         .GetComponent<engine::Text>()
                         ->text.empty());
    }
}

// Offline no ad can play: the cards show no AD mark and take no tap, the line above them says
// why, and the random pick, free, still starts the battle.
TEST_F(BattleSceneTest, OfflineTheCardsOfferNoAdAndTheRandomPickStillStarts) {
    struct Online {
        ~Online() { engine::Network::SetReachable(true); }
    } restore;
    engine::Network::SetReachable(false);
    rt.LoadSceneNow(3);
    rt.StepFrames(10, 0.02f);
    for (int t = 1; t < 7; ++t) {  // the starter, owned, is the next test's
        engine::Button* card = FindButton(std::string(PlayerTypeName(static_cast<PlayerType>(t))));
        ASSERT_NE(card, nullptr);
        EXPECT_FALSE(card->transform().Find("ad")->gameObject().activeInHierarchy()) << t;
        EXPECT_FALSE(engine::UiSystem::Click(*card)) << t;
    }
    EXPECT_FALSE(engine::AdService::TryGet()->overlay().showing());
    auto* hint = UIManager::Instance->MaincharImg->transform().Find("card")->Find("hint");
    ASSERT_NE(hint, nullptr);
    EXPECT_NE(hint->gameObject().GetComponent<engine::Text>()->text.find("No network"),
              std::string::npos);
    engine::Button* random = FindButton("random");
    ASSERT_TRUE(random && engine::UiSystem::Click(*random));
    rt.StepFrames(10, 0.02f);
    EXPECT_TRUE(GameManager::Instance->_isGameRunning);
    // Nor is there an ad to revive with: the revive offer says so and its button takes no tap.
    engine::Button* revive = GameManager::Instance->RevBtn->GetComponent<engine::Button>();
    ASSERT_NE(revive, nullptr);
    EXPECT_FALSE(revive->interactable);
    EXPECT_NE(
        revive->transform().Find("hint")->gameObject().GetComponent<engine::Text>()->text.find(
            "No network"),
        std::string::npos);
}

// On a fresh save, before the roster was ever opened, the starter fighter is the player's own:
// its card says PLAY and starts the battle with no ad, online or not.
TEST_F(BattleSceneTest, TheStarterPlaysAtOnceOnAFreshSave) {
    for (const bool online : {true, false}) {
        Reset();
        engine::Network::SetReachable(online);
        rt.LoadSceneNow(3);
        rt.StepFrames(10, 0.02f);
        engine::Button* card = FindButton("CamSecurity");
        ASSERT_NE(card, nullptr);
        auto* mark = card->transform().Find("play");
        ASSERT_NE(mark, nullptr) << online;
        EXPECT_TRUE(mark->gameObject().activeInHierarchy()) << online;
        ASSERT_TRUE(engine::UiSystem::Click(*card)) << online;
        EXPECT_FALSE(engine::AdService::TryGet()->overlay().showing()) << online;
        rt.StepFrames(10, 0.02f);
        ASSERT_TRUE(GameManager::Instance->_isGameRunning) << online;
        EXPECT_EQ(GameManager::Instance->spawnedCharacter(), PlayerType::CamSecurity);
    }
    engine::Network::SetReachable(true);
}

// On a keyboard or a pad, HIDE's key presses the HIDE button while it is up, and not while
// the pause panel lies over it.
TEST_F(BattleSceneTest, TheHideKeyPressesHideWhileItIsUpAndNotUnderThePause) {
    rt.LoadSceneNow(3);
    rt.StepFrames(10, 0.02f);
    engine::Button* starter = FindButton("CamSecurity");
    ASSERT_TRUE(starter && engine::UiSystem::Click(*starter));
    rt.StepFrames(30, 0.02f);
    ASSERT_TRUE(GameManager::Instance->_isGameRunning);
    ASSERT_TRUE(UIManager::Instance->InvisibleBtn->activeInHierarchy());
    ASSERT_TRUE(InvisiblePlayer::Instance);
    const auto press = [&](engine::Key key) {
        engine::Input::FeedKey(key, true);
        rt.StepFrame(0.02f);
        engine::Input::FeedKey(key, false);
        rt.StepFrame(0.02f);
    };
    UIManager::Instance->Pausebtn();
    press(engine::Key::E);
    EXPECT_FALSE(InvisiblePlayer::Instance->isInVisible) << "pressed under the pause";
    UIManager::Instance->resume();
    press(engine::Key::E);
    EXPECT_TRUE(InvisiblePlayer::Instance->isInVisible);
}

TEST_F(BattleSceneTest, CharacterButtonStartsTheBattleWithThatCharacter) {
    rt.LoadSceneNow(3);
    rt.StepFrames(4, 0.02f);
    ASSERT_TRUE(PickForAnAd("CamTV"));
    ASSERT_TRUE(GameManager::Instance->_isGameRunning) << "the watched ad's reward starts it";
    EXPECT_EQ(GameManager::Instance->spawnedCharacter(), PlayerType::CamTV);
    EXPECT_FALSE(UIManager::Instance->MaincharImg->activeSelf());
    rt.StepFrames(60, 0.02f);
    const int L = static_cast<int>(levels.Levels[0].SpawnPos.size());
    const int D = 2 * L / 3;
    EXPECT_EQ(EnemyCollectiveController::Instance->Defender, D - 1);
    EXPECT_EQ(EnemyCollectiveController::Instance->Attacker, L - D);
}

// A left-button drag on the right half turns the view at a desktop rate (0.1 to 0.3 degrees a
// pixel); one on the left half is the joystick's and turns nothing.
TEST_F(BattleSceneTest, MouseDragOnTheRightHalfTurnsTheView) {
    rt.AddSystem(std::make_unique<engine::InputSystem>());
    engine::Input::SetScreenSize(1280, 720);
    rt.LoadSceneNow(3);
    rt.StepFrames(4, 0.02f);
    ASSERT_TRUE(PickForAnAd("CamTV"));
    const engine::Transform& pivot = GameManager::Instance->CameraAssist->transform();
    auto yaw = [&] { return engine::YawOf(pivot.forward()); };
    auto drag = [&](float x0, float pixels) {
        engine::Input::FeedMouseButton(0, true, {x0, 300.f});
        rt.StepFrame(0.02f);
        for (int i = 1; i <= 10; ++i) {
            engine::Input::FeedMouseMove({x0 + pixels * i / 10.f, 300.f});
            rt.StepFrame(0.02f);
        }
        engine::Input::FeedMouseButton(0, false, {x0 + pixels, 300.f});
        rt.StepFrame(0.02f);
    };
    const float before = yaw();
    drag(900.f, 100.f);
    const float perPixel = std::abs(yaw() - before) / 100.f;
    EXPECT_GE(perPixel, 0.1f);
    EXPECT_LE(perPixel, 0.3f);
    const float after = yaw();
    drag(200.f, 100.f);
    EXPECT_NEAR(yaw(), after, 1e-3f);
}

// Turning the view a full turn sweeps every opponent's arrow round the screen's edge; none
// ever lands on the joystick, HIT, HIDE or the top bar.
TEST_F(BattleSceneTest, OffscreenArrowsKeepOffTheControls) {
    rt.AddSystem(std::make_unique<engine::InputSystem>());
    engine::Input::SetScreenSize(1280, 720);
    AppController::SelectedLevelId = 12;  // five Zorbuls
    rt.LoadSceneNow(3);
    rt.StepFrames(4, 0.02f);
    ASSERT_TRUE(PickForAnAd("CamTV"));
    rt.StepFrames(60, 0.02f);  // every fighter in
    auto* arrows = rt.FindObjectOfType<OffscreenArrows>();
    ASSERT_NE(arrows, nullptr);
    ASSERT_GE(arrows->KeepClear.size(), 5u);  // joystick, HIT, HIDE and the top bar
    engine::Transform& pivot = GameManager::Instance->CameraAssist->transform();
    int shown = 0, onControl = 0;
    for (int degrees = 0; degrees < 360; degrees += 3) {
        pivot.SetRotation(engine::Quat(glm::radians(engine::Vec3(0.f, degrees, 0.f))));
        rt.StepFrame(0.02f);
        for (const auto& arrow : arrows->Arrows) {
            if (!arrow->gameObject().activeSelf()) continue;
            ++shown;
            const engine::Vec2 at = arrow->canvasRect().center();
            const float half = arrow->sizeDelta.x * 0.5f;  // the picture, turned any way
            for (const auto& control : arrows->KeepClear) {
                if (!control || !control->gameObject().activeInHierarchy()) continue;
                const engine::Rect r = control->canvasRect();
                if (glm::distance(at, glm::clamp(at, r.min(), r.max())) < half) ++onControl;
            }
        }
    }
    EXPECT_GT(shown, 200);
    EXPECT_EQ(onControl, 0);
}

// Each side's count wears its side's mark, and an arrow toward an opponent out of view wears
// the opponent's: the sides differ there by shape, not only by colour.
TEST_F(BattleSceneTest, CountsAndArrowsWearTheMarkOfTheirSide) {
    rt.AddSystem(std::make_unique<engine::InputSystem>());
    engine::Input::SetScreenSize(1280, 720);
    AppController::SelectedLevelId = 12;
    rt.LoadSceneNow(3);
    rt.StepFrames(4, 0.02f);
    ASSERT_TRUE(PickForAnAd("CamTV"));  // a defender: the arrows point at Zorbuls
    rt.StepFrames(60, 0.02f);
    const TeamLook& defenders = TeamLook::For(teamtype::isDefender);
    const TeamLook& attackers = TeamLook::For(teamtype::isAttacker);
    std::map<std::string, const engine::Image*> marks;
    for (const engine::Image* image : rt.FindObjectsOfType<engine::Image>())
        marks[image->gameObject().name] = image;
    ASSERT_TRUE(marks["defenders mark"] && marks["attackers mark"]);
    EXPECT_EQ(marks["defenders mark"]->shape, defenders.mark);
    EXPECT_EQ(marks["attackers mark"]->shape, attackers.mark);

    auto* arrows = rt.FindObjectOfType<OffscreenArrows>();
    ASSERT_NE(arrows, nullptr);
    ASSERT_EQ(arrows->Marks.size(), arrows->Arrows.size());
    engine::Transform& pivot = GameManager::Instance->CameraAssist->transform();
    int shown = 0;
    for (int degrees = 0; degrees < 360; degrees += 10) {
        pivot.SetRotation(engine::Quat(glm::radians(engine::Vec3(0.f, degrees, 0.f))));
        rt.StepFrame(0.02f);
        for (size_t i = 0; i < arrows->Arrows.size(); ++i) {
            if (!arrows->Arrows[i]->gameObject().activeSelf()) continue;
            ++shown;
            EXPECT_EQ(arrows->Marks[i]->shape, attackers.mark);
            EXPECT_NE(arrows->Marks[i]->shape, defenders.mark);
        }
    }
    EXPECT_GT(shown, 20);
}

// The win panel offers the prize once more for a rewarded ad, only while one is ready; the ad
// pays it once and the offer goes.
TEST_F(BattleSceneTest, AWinOffersToDoubleThePrizeForAnAdAndPaysItOnce) {
    rt.LoadSceneNow(3);
    rt.StepFrames(4, 0.02f);
    PlayerSelection::selectedPlayer = 1;
    engine::Random::Seed(2);
    UIManager::Instance->GetSpecificPlayer(1);
    UIManager::Instance->AdSuccessfulGiveReward(true);
    Q_Timer::instance->_time = 1.f;
    rt.StepFrames(static_cast<int>(8.0 / 0.02), 0.02f);
    ASSERT_TRUE(UIManager::Instance->LevelCompletePanel->activeSelf());
    const int prize = GameManager::Instance->TotalCoins;
    const int coins = CurrencyManager::instance->GetCoins();
    RewardedAdManager* ads = RewardedAdManager::instance.get();
    ASSERT_TRUE(ads && ads->rewardedAd && ads->rewardedAd->IsLoaded());
    engine::Button* twice = FindButton("double prize");
    ASSERT_NE(twice, nullptr) << "offered while an ad is ready";

    ads->rewardedAd.reset();  // no ad ready: no offer
    rt.StepFrame(0.02f);
    EXPECT_EQ(FindButton("double prize"), nullptr);
    ads->CreateRewardedAd();
    rt.StepFrames(10, 0.02f);
    twice = FindButton("double prize");
    ASSERT_NE(twice, nullptr);

    ASSERT_TRUE(engine::UiSystem::Click(*twice));
    engine::AdOverlay& overlay = engine::AdService::TryGet()->overlay();
    ASSERT_TRUE(overlay.showing());
    EXPECT_EQ(overlay.format(), engine::AdFormat::Rewarded);
    while (!overlay.watched())
        overlay.Step(0.5f);
    overlay.Close();
    rt.StepFrames(10, 0.02f);
    EXPECT_EQ(CurrencyManager::instance->GetCoins(), coins + prize);
    EXPECT_EQ(UIManager::Instance->TotalPrizeText->text, std::to_string(2 * prize));
    EXPECT_FALSE(temp.store().HasKey(SaveKeys::DoublePrizeOffer));
    EXPECT_EQ(FindButton("double prize"), nullptr) << "paid once";
}

TEST_F(BattleSceneTest, DefenderOutlastingTheClockWinsUnlocksAndPays) {
    rt.LoadSceneNow(3);
    rt.StepFrames(4, 0.02f);
    PlayerSelection::selectedPlayer = 1;
    engine::Random::Seed(2);  // the random pick lands on the camera-headed side
    UIManager::Instance->GetSpecificPlayer(1);
    UIManager::Instance->AdSuccessfulGiveReward(true);
    const int coins = CurrencyManager::instance->GetCoins();
    Q_Timer::instance->_time = 1.f;
    rt.StepFrames(static_cast<int>(8.0 / 0.02), 0.02f);
    EXPECT_TRUE(UIManager::Instance->LevelCompletePanel->activeSelf());
    EXPECT_EQ(temp.store().GetInt("uLevels0"), 1);
    EXPECT_EQ(CurrencyManager::instance->GetCoins(), coins + GameManager::Instance->TotalCoins);
    EXPECT_EQ(UIManager::Instance->TotalPrizeText->text,
              std::to_string(GameManager::Instance->TotalCoins));

    // Next shows the interstitial, then goes through the loading screen to the following
    // level once the player closes it.
    engine::Button* next = FindButton("next");
    ASSERT_NE(next, nullptr);
    ASSERT_TRUE(engine::UiSystem::Click(*next));
    engine::AdOverlay& overlay = engine::AdService::TryGet()->overlay();
    ASSERT_TRUE(overlay.showing());
    EXPECT_EQ(overlay.format(), engine::AdFormat::Interstitial);
    rt.StepFrames(40, 0.02f);
    EXPECT_EQ(LvlManager::Instance->gameObject().name, "Level 0");  // held while the ad is up
    overlay.Close();
    rt.StepFrames(40, 0.02f);
    ASSERT_TRUE(LvlManager::Instance);
    EXPECT_EQ(LvlManager::Instance->gameObject().name, "Level 1");
}

TEST_F(BattleSceneTest, LastLevelHasNoNextButton) {
    AppController::SelectedLevelId = 24;
    rt.LoadSceneNow(3);
    rt.StepFrames(4, 0.02f);
    UIManager::Instance->LevelCompletePanel->SetActive(true);
    rt.StepFrame(0.02f);  // the panel hides Next on its first frame
    engine::Button* next = FindButton("next");
    EXPECT_EQ(next, nullptr);
    EXPECT_NE(FindButton("restart"), nullptr);
}

// A defender who stands still outlives the clock at Normal, where nobody hunts, and mostly
// loses at Hard, where the Zorbuls that see it come for it.
TEST_F(BattleSceneTest, AtHardADefenderWhoStandsStillMostlyLoses) {
    int hardLosses = 0, normalLosses = 0;
    constexpr int kBattles = 8;
    for (BattleDifficulty::Level level :
         {BattleDifficulty::Level::Normal, BattleDifficulty::Level::Hard}) {
        BattleDifficulty::SetOverride(level);
        for (int seed = 1; seed <= kBattles; ++seed) {
            engine::Random::Seed(seed);
            AppController::SelectedLevelId = seed * 3;
            rt.LoadSceneNow(3);
            rt.StepFrames(4, 0.02f);
            UIManager::Instance->GetSpecificPlayer(2);
            UIManager::Instance->AdSuccessfulGiveReward(true);
            GameManager* gm = GameManager::Instance.get();
            // Up to the longest clock a level has (180 s): a defender still standing wins then.
            for (int f = 0; f < 180 * 50 && gm->outcome() == GameManager::Outcome::Undecided; ++f) {
                rt.StepFrame(0.02f);
                if (gm->RevivePanel->activeInHierarchy()) gm->NoThanks();
            }
            ASSERT_NE(gm->outcome(), GameManager::Outcome::Undecided);
            const bool lost = gm->outcome() == GameManager::Outcome::Lost;
            (level == BattleDifficulty::Level::Hard ? hardLosses : normalLosses) += lost;
        }
    }
    BattleDifficulty::SetOverride(std::nullopt);
    RecordProperty("normal_losses", normalLosses);
    RecordProperty("hard_losses", hardLosses);
    EXPECT_GT(hardLosses, kBattles / 2);
    EXPECT_LT(normalLosses, hardLosses);
}

}  // namespace

namespace {

// Reward 11 starts the battle 0.1 s of game time after it is granted, not while paused, and
// never a second time.
TEST_F(BattleSceneTest, TheChosenFighterComesInAFifthOfASecondAfterTheRewardAndOnlyOnce) {
    rt.LoadSceneNow(3);
    rt.StepFrames(4, 0.02f);
    RewardAdPanels* panels = RewardAdPanels::instance.get();
    ASSERT_NE(panels, nullptr);
    UIManager::Instance->GetSpecificPlayer(static_cast<int>(PlayerType::CamMovie));
    engine::Time::SetTimeScale(0.f);
    panels->CheckAndGiveReward(RewardAdPanels::ChosenCharacter);
    rt.StepFrames(50, 0.02f);
    EXPECT_FALSE(GameManager::Instance->_isGameRunning);
    engine::Time::SetTimeScale(1.f);
    rt.StepFrames(4, 0.02f);
    EXPECT_FALSE(GameManager::Instance->_isGameRunning);
    rt.StepFrames(2, 0.02f);
    EXPECT_TRUE(GameManager::Instance->_isGameRunning);
    EXPECT_EQ(GameManager::Instance->spawnedCharacter(), PlayerType::CamMovie);

    // A late second grant (the choice is gone) spawns no second player.
    const engine::GameObject* player = GameManager::Instance->ActivePlayer.get();
    panels->CheckAndGiveReward(RewardAdPanels::ChosenCharacter);
    rt.StepFrames(10, 0.02f);
    EXPECT_EQ(GameManager::Instance->ActivePlayer.get(), player);
}

TEST_F(BattleSceneTest, TheReviveRewardRevivesOnlyWhileTheOfferIsUp) {
    rt.LoadSceneNow(3);
    rt.StepFrames(4, 0.02f);
    UIManager::Instance->AdSuccessfulGiveReward(false);
    rt.StepFrames(2, 0.02f);
    RewardAdPanels* panels = RewardAdPanels::instance.get();
    GameManager& gm = *GameManager::Instance;
    panels->CheckAndGiveReward(RewardAdPanels::Revive);  // nothing to revive
    EXPECT_FALSE(gm.RevivePanel->activeSelf());
    gm.RevivePanel->SetActive(true);
    gm._isGameRunning = false;
    panels->CheckAndGiveReward(RewardAdPanels::Revive);
    EXPECT_FALSE(gm.RevivePanel->activeSelf());
    EXPECT_TRUE(gm._isGameRunning);
}

// The menu's banner is closed as the battle starts, and no other banner is made meanwhile.
TEST_F(BattleSceneTest, NoBannerIsUpDuringABattle) {
    rt.LoadSceneNow(3);
    rt.StepFrames(4, 0.02f);
    AdsManager* ads = AdsManager::instance.get();
    ASSERT_NE(ads, nullptr);
    EXPECT_FALSE(ads->bShowBannerAtStart);
    engine::AdOverlay& overlay = engine::AdService::TryGet()->overlay();
    ads->BannerShowed = true;  // as the menu leaves it
    ads->ShowBanner();
    rt.StepFrames(10, 0.02f);
    EXPECT_EQ(overlay.bannerCount(), 1);
    rt.LoadScene(3);
    rt.StepFrames(10, 0.02f);
    EXPECT_EQ(overlay.bannerCount(), 0);
    EXPECT_FALSE(ads->BannerShowed);
}

// Each level comes up under its own sky, whichever sky the level before it had.
class LevelSkyTest : public BattleSceneTest, public ::testing::WithParamInterface<int> {};

TEST_P(LevelSkyTest, TheLevelsSkyIsTheScenes) {
    const int id = GetParam();
    const engine::SkyMaterial want = content::SkyFor(levels.Levels[id].SelectSkybox);
    engine::RenderSettings::SetSky(content::SkyFor(levels.Levels[id].SelectSkybox + 1));
    AppController::SelectedLevelId = id;
    rt.LoadSceneNow(3);
    rt.StepFrames(4, 0.02f);
    const engine::SkyMaterial& sky = engine::RenderSettings::sky();
    EXPECT_EQ(sky.name, want.name) << "level " << id;
    EXPECT_EQ(sky.zenithColor, want.zenithColor) << "level " << id;
    EXPECT_EQ(sky.sunDirection, want.sunDirection) << "level " << id;
    engine::RenderSettings::Reset();
}

// One level under each of the four skies.
INSTANTIATE_TEST_SUITE_P(Levels, LevelSkyTest, ::testing::Values(0, 1, 2, 3, 8, 13));

}  // namespace
