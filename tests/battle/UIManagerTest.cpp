/*
 * Drives the battle's screen and reads back its labels, panels, time scale and active scene. Most
 * tests build a battle through BattleFixture, often pick a fighter, then call UIManager or game
 * manager methods, or feed the Escape key, and step frames until the effect shows. Scenes are
 * registered under their build index before anything loads them. The reason and arrow tests need
 * no battle, as they call static functions with plain values.
 */
#include "battle/BattleHints.h"
#include "battle/InvisiblePlayer.h"
#include "battle/OffscreenArrows.h"
#include "combat/PlayerAttack.h"
#include "data/SaveKeys.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "frontend/menu/Loading.h"
#include "frontend/settings/SettingsBtn.h"
#include "tests/battle/BattleFixture.h"

namespace {

class UIManagerTest : public BattleFixture {};

TEST_F(UIManagerTest, ObjectiveBarReadsDefendersFirstAndFillsWithTheirShare) {
    Build();
    // The fill is defenders over both sides together: 6 / (6 + 3) = 2/3. With 2.5 and 0 it is
    // full, and with two zeros the division has no value, so the bar must read empty.
    s.ui->UpdateObjectiveBar(6.f, 3.f);
    EXPECT_EQ(s.ui->BarText->text, "6 / 3");
    EXPECT_NEAR(s.ui->KillBar->fillAmount, 2.f / 3.f, 1e-6f);
    s.ui->UpdateObjectiveBar(2.5f, 0.f);
    EXPECT_EQ(s.ui->BarText->text, "2.5 / 0");
    EXPECT_FLOAT_EQ(s.ui->KillBar->fillAmount, 1.f);
    s.ui->UpdateObjectiveBar(0.f, 0.f);
    EXPECT_EQ(s.ui->KillBar->fillAmount, 0.f);  // not NaN
}

// Nine spawn points: five AI Cameramen and three AI Zorbuls, and the player on its side.
TEST_F(UIManagerTest, SpawningNineStartsTheBarWithThePlayerOnItsSide) {
    Build(3, 9);
    // Pick 5 joins the attackers, so the three AI Zorbuls and the player make 4. Pick 1 on the
    // same nine points gives 6 to 3, as a later test expects.
    Pick(5);
    EXPECT_EQ(s.ui->BarText->text, "5 / 4");
}

TEST_F(UIManagerTest, AttackerCountsKillsDefenderShowsNoCounter) {
    Build();
    Pick(5);
    EXPECT_TRUE(s.ui->MainKillImg->activeSelf());
    EXPECT_EQ(s.ui->KillCount->text, "0 Kills");
    s.gm->AddPlayerKills(3);
    EXPECT_EQ(s.ui->KillCount->text, "3 Kills");
    // Each call adds to the running total instead of replacing it: 3 and then 1 reads 4.
    s.gm->AddPlayerKills(1);
    EXPECT_EQ(s.ui->KillCount->text, "4 Kills");
    EXPECT_EQ(s.gm->playerKills(), 4);
}

TEST_F(UIManagerTest, DefenderKillsAreNotCounted) {
    Build();
    Pick(1);
    s.gm->AddPlayerKills(3);
    EXPECT_FALSE(s.ui->MainKillImg->activeSelf());
    // Two counts are kept: the screen's own stays at 0 for a defender, while the game manager's
    // goes up for either side.
    EXPECT_EQ(s.ui->Kills, 0);
    EXPECT_EQ(s.gm->playerKills(), 3);  // the summary counts them all the same
    EXPECT_EQ(s.ui->KillCount->text, "");
}

TEST_F(UIManagerTest, InviBtnShowsOnlyForDefenders) {
    Build();
    s.ui->InviBtn(teamtype::isDefender);
    EXPECT_TRUE(s.ui->InvisibleBtn->activeSelf());
    // Called after the button has been shown, so this proves that it is switched off and was not
    // merely off from the start.
    s.ui->InviBtn(teamtype::isAttacker);
    EXPECT_FALSE(s.ui->InvisibleBtn->activeSelf());
}

TEST_F(UIManagerTest, PauseStopsGameTimeAndResumeGoesOnFromTheSameTime) {
    Build();
    Pick(2);
    StepSeconds(1.0);
    s.ui->Pausebtn();
    EXPECT_EQ(engine::Time::timeScale(), 0.f);
    const float t = s.timer->_time;
    // Frames still run here, but at scale 0 they add no game time, so the clock must read exactly
    // the same.
    StepSeconds(10.0);
    EXPECT_FLOAT_EQ(s.timer->_time, t);
    s.ui->resume();
    EXPECT_EQ(engine::Time::timeScale(), 1.f);
    StepSeconds(1.0);
    EXPECT_NEAR(s.timer->_time, t - 1.f, 0.03f);
}

// Next after winning level id 4 reloads the battle scene, which switches on level object 5.
TEST_F(UIManagerTest, NextLoadsTheFollowingLevelThroughTheLoadingScreen) {
    // The id counts from 0 and the label from 1, so id 4 reads as level 5.
    AppController::SelectedLevelId = 4;
    rt.RegisterScene(3, [this] {
        // This builder runs twice, for the load below and again after Next. Clearing the fixture's
        // pointers first keeps the new battle from mixing with objects of the scene that was left.
        s = {};
        Build(8, 9);
        auto& holder = engine::GameObject::Create("loading");
        s.ui->_loading = holder.AddComponent<Loading>();
    });
    rt.LoadSceneNow(3);
    Step(3);
    EXPECT_EQ(s.ui->LevelNumber->text, "5");
    engine::Time::SetTimeScale(0.f);  // a win never leaves the game paused; Next keeps the scale
    engine::Time::SetTimeScale(1.f);
    s.ui->NextBtn();
    // The id moves on at once, but the scene follows through the loading screen, hence the second
    // and the extra frames before the new level is checked.
    EXPECT_EQ(AppController::SelectedLevelId, 5);
    StepSeconds(1.0);
    Step(3);
    ASSERT_TRUE(LvlManager::Instance);
    EXPECT_EQ(LvlManager::Instance.get(), s.levels[5]);
    EXPECT_TRUE(s.levels[5]->gameObject().activeSelf());
    EXPECT_EQ(s.ui->LevelNumber->text, "6");
}

// Both of the pause panel's ways out let time run again before the next scene loads.
struct LeaveCase {
    const char* name;
    // A plain function pointer is enough, since the lambdas in the table capture nothing.
    void (*press)(UIManager&);
    int scene;
};

// gtest finds this by argument lookup, so it has to stay in the namespace of LeaveCase. Without it
// a failing row would be printed as raw bytes.
void PrintTo(const LeaveCase& c, std::ostream* os) {
    *os << c.name;
}

class LeaveTest : public UIManagerTest, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(LeaveTest, RestartAndHomeUnpauseBeforeLoading) {
    const LeaveCase& c = GetParam();
    Build();
    rt.RegisterScene(1, [] { engine::GameObject::Create("menu"); });
    rt.RegisterScene(3, [] { engine::GameObject::Create("battle again"); });
    s.ui->Pausebtn();
    ASSERT_EQ(engine::Time::timeScale(), 0.f);
    c.press(*s.ui);
    // Read before any frame is stepped, so the press itself must restore the scale. The scene
    // index is checked after two frames, when the load has gone through.
    EXPECT_EQ(engine::Time::timeScale(), 1.f) << c.name;
    Step(2);
    EXPECT_EQ(rt.activeScene().buildIndex(), c.scene) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, LeaveTest,
    ::testing::Values(LeaveCase{"RESTART", [](UIManager& ui) { ui.RestartBtn(); }, 3},
                      LeaveCase{"HOME", [](UIManager& ui) { ui.HomeBtn(); }, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// Escape (and the pad's B, Back and Start, which Input folds into "Cancel") does what the top
// panel's own buttons do, and pauses a live battle.
class BackKeyTest : public UIManagerTest {
protected:
    void SetUp() override {
        UIManagerTest::SetUp();
        // The input system has to be in place before a test feeds a key, so that the key reaches
        // the screen as a press.
        rt.AddSystem(std::make_unique<engine::InputSystem>());
        rt.RegisterScene(1, [] { engine::GameObject::Create("menu"); });
    }
    void Escape() {
        // One full press: down for a frame, then up for a frame. The release lets the next call
        // count as a new press, which the tests that press Escape several times rely on.
        engine::Input::FeedKey(engine::Key::Escape, true);
        Step(1);
        engine::Input::FeedKey(engine::Key::Escape, false);
        Step(1);
    }
};

// The pause panel's switch flips the difficulty, keeps it in the save and says which it is.
TEST_F(UIManagerTest, PausePanelSwitchesTheDifficulty) {
    Build();
    // The label is attached after Build, so Start is called by hand below to fill it in.
    s.ui->DifficultyText = Label("difficulty", &s.ui->transform());
    Step(1);
    s.ui->Start();  // shows the stored one (a fresh save: Normal)
    EXPECT_EQ(s.ui->DifficultyText->text, "DIFFICULTY: NORMAL");
    // The switch goes round Normal, Hard, Easy and back to Normal, stored as 0, 1, 2 and 0. The
    // numbers are therefore not in order of difficulty. The -1 passed to GetInt would show up if
    // nothing had been stored.
    s.ui->ToggleDifficulty();
    EXPECT_EQ(s.ui->DifficultyText->text, "DIFFICULTY: HARD");
    EXPECT_EQ(temp.store().GetInt(SaveKeys::Difficulty, -1), 1);
    s.ui->ToggleDifficulty();
    EXPECT_EQ(s.ui->DifficultyText->text, "DIFFICULTY: EASY");
    EXPECT_EQ(temp.store().GetInt(SaveKeys::Difficulty, -1), 2);
    s.ui->ToggleDifficulty();
    EXPECT_EQ(s.ui->DifficultyText->text, "DIFFICULTY: NORMAL");
    EXPECT_EQ(temp.store().GetInt(SaveKeys::Difficulty, -1), 0);
}

TEST_F(BackKeyTest, PausesAndResumesALiveBattle) {
    Build();
    Pick(2);
    Step(2);
    Escape();
    EXPECT_TRUE(s.ui->_pausePanel->activeSelf());
    EXPECT_EQ(engine::Time::timeScale(), 0.f);
    Escape();
    EXPECT_FALSE(s.ui->_pausePanel->activeSelf());
    EXPECT_EQ(engine::Time::timeScale(), 1.f);
}

TEST_F(BackKeyTest, ClosesTheSettingsOverThePausePanelFirst) {
    Build();
    Pick(2);
    Step(2);
    engine::GameObject& panel = engine::GameObject::Create("settings panel");
    panel.SetActive(false);
    SettingsBtn& settings = engine::GameObject::Create("gear").AddComponent<SettingsBtn>();
    settings._panel = panel;
    // The screen knows the settings through this field, which lets Escape close them before it
    // touches the pause panel.
    s.ui->_settingsBtn = settings;
    // Three presses undo the layers from the top: this one pauses, the second closes the settings
    // and leaves the time scale at 0, and the third resumes.
    Escape();
    settings.OnSettingsBtn();  // the gear on the pause panel
    ASSERT_TRUE(panel.activeSelf());
    Escape();
    EXPECT_FALSE(panel.activeSelf());
    EXPECT_FALSE(settings.isPanelActive);
    EXPECT_TRUE(s.ui->_pausePanel->activeSelf()) << "still paused under the settings";
    EXPECT_EQ(engine::Time::timeScale(), 0.f);
    Escape();
    EXPECT_FALSE(s.ui->_pausePanel->activeSelf());
    EXPECT_EQ(engine::Time::timeScale(), 1.f);
}

TEST_F(BackKeyTest, DeclinesTheReviveOnlyOnceNoThanksShows) {
    Build();
    Pick(2);
    s.gm->RevPanel();
    // Long enough for the offer to open, too short for its no-thanks button. Escape must then do
    // nothing at all: neither decline the offer nor open the pause panel over it.
    StepSeconds(1.5);
    ASSERT_TRUE(s.revivePanel->activeSelf());
    Escape();  // the no-thanks button is not up yet
    EXPECT_EQ(s.gm->outcome(), GameManager::Outcome::Undecided);
    EXPECT_FALSE(s.ui->_pausePanel->activeSelf());
    StepSeconds(1.0);
    Escape();
    EXPECT_EQ(s.gm->outcome(), GameManager::Outcome::Lost);
    EXPECT_EQ(s.gm->endReason(), EndReason::KnockedOut);
}

TEST_F(BackKeyTest, EndPanelAndCharacterChoiceGoHome) {
    Build();
    Escape();  // on the character choice
    EXPECT_EQ(rt.activeScene().buildIndex(), 1);

    // The Escape above left the battle for the menu, so the old pointers are dropped before a new
    // battle is built. The builder registered here does not clear them itself.
    s = {};
    rt.RegisterScene(3, [this] { Build(); });
    rt.LoadSceneNow(3);
    Step(3);
    Pick(2);
    s.gm->LvlFailed(EndReason::OutOfBounds);
    // The failed panel opens with a delay after the battle is lost, so Escape is pressed once it
    // is up.
    StepSeconds(1.1);
    ASSERT_TRUE(s.ui->LevelFailedPanel->activeSelf());
    Escape();
    EXPECT_EQ(rt.activeScene().buildIndex(), 1);
}

// The end panels say why the battle ended and what it came to.
TEST_F(UIManagerTest, EndPanelsSayWhyAndShowTheBattle) {
    Build(3, 9);
    s.ui->WonReasonText = Label("won reason", &s.ui->transform());
    s.ui->WonStatsText = Label("won stats", &s.ui->transform());
    s.ui->LostReasonText = Label("lost reason", &s.ui->transform());
    Pick(5);
    // The summary shows whole seconds of play, so 1.5 s reads 0:01, and the six seconds stepped
    // after the win must not add to it.
    StepSeconds(1.5);
    s.gm->AddPlayerKills(3);
    // Brings the defenders down through the counter alone, which wins the battle. These falls are
    // not credited to the player, so the summary still says 3 kills although five defenders went
    // down.
    while (s.ecc->Defender > 0)
        s.ecc->DefenderKilled();
    StepSeconds(6.0);
    EXPECT_EQ(s.ui->WonReasonText->text, "Every Cameraman is down");
    // The coin figure is read from the game manager, so a change of reward does not break this
    // text.
    EXPECT_EQ(s.ui->WonStatsText->text,
              "3 kills   \u00b7   0:01   \u00b7   +" + std::to_string(s.gm->TotalCoins) + " coins");
    EXPECT_EQ(s.ui->LostReasonText->text, "");
}

struct ReasonCase {
    bool won;
    teamtype team;
    EndReason reason;
    const char* text;
};
class ReasonTest : public ::testing::TestWithParam<ReasonCase> {};
TEST_P(ReasonTest, SaysWhy) {
    BattleResult r;
    r.won = GetParam().won;
    r.team = GetParam().team;
    r.reason = GetParam().reason;
    EXPECT_EQ(UIManager::ReasonText(r), GetParam().text);
}
// The same reason reads differently by side: with the opponents down, a defender is told of
// Zorbuls and an attacker of Cameramen. Time running out is a win for defenders and a loss for
// attackers.
INSTANTIATE_TEST_SUITE_P(
    Table, ReasonTest,
    ::testing::Values(
        ReasonCase{true, teamtype::isDefender, EndReason::AllOpponentsDown, "Every Zorbul is down"},
        ReasonCase{true, teamtype::isAttacker, EndReason::AllOpponentsDown,
                   "Every Cameraman is down"},
        ReasonCase{true, teamtype::isDefender, EndReason::TimeUp, "You outlasted the clock"},
        ReasonCase{false, teamtype::isAttacker, EndReason::TimeUp,
                   "Time ran out before the Cameramen fell"},
        ReasonCase{false, teamtype::isDefender, EndReason::KnockedOut, "You were knocked out"},
        ReasonCase{false, teamtype::isAttacker, EndReason::OutOfBounds,
                   "You fell out of the arena"}));

TEST_F(UIManagerTest, BarCountsStandByTheirNamesAndHideCountsDown) {
    Build(3, 9);
    s.ui->DefendersText = Label("defenders", &s.ui->transform());
    s.ui->AttackersText = Label("attackers", &s.ui->transform());
    s.ui->InvisibleText = Label("hide", &s.ui->transform());
    Pick(1);
    // The name comes before the count for defenders and after it for attackers. Pick 1 adds the
    // player to the five AI Cameramen, which makes 6.
    EXPECT_EQ(s.ui->DefendersText->text, "CAMERAMEN 6");
    EXPECT_EQ(s.ui->AttackersText->text, "3 ZORBULS");
    s.ui->UpdateObjectiveBar(1.f, 1.f);  // one of each reads in the singular
    EXPECT_EQ(s.ui->DefendersText->text, "CAMERAMAN 1");
    EXPECT_EQ(s.ui->AttackersText->text, "1 ZORBUL");
    s.ui->UpdateObjectiveBar(6.f, 3.f);
    Step(1);
    EXPECT_EQ(s.ui->InvisibleText->text, "HIDE");
    // Hiding is set up by hand: the component goes on the active player, becomes the shared
    // instance the label reads, and has its routine started directly.
    auto& hide = s.gm->ActivePlayer->AddComponent<InvisiblePlayer>();
    InvisiblePlayer::Instance = &hide;
    hide.StartRoutine(hide.ToggleInvisibility());
    // The label carries the seconds left while the player is hidden, 6 at this point, and must be
    // the bare word again by 8.5 s.
    StepSeconds(2.5);
    EXPECT_EQ(s.ui->InvisibleText->text, "HIDE 6");
    StepSeconds(6.0);
    EXPECT_EQ(s.ui->InvisibleText->text, "HIDE");
    // The instance is static and would outlive this test, so it is cleared here.
    InvisiblePlayer::Instance.reset();
}

// The first battles' hints, one at a time, each gone once the player does what it asks.
TEST_F(UIManagerTest, FirstBattleHintsFollowThePlayerAndStopOnceTheTutorialIsDone) {
    Build();
    auto& hints = engine::GameObject::Create("hints").AddComponent<BattleHints>();
    auto& panel = engine::GameObject::Create("hint panel");
    // The panel and label are set before the first frame, so the hints have them from their first
    // update.
    hints.HintPanel = panel;
    hints.HintText = Label("hint", &panel.transform());
    Step(1);
    EXPECT_FALSE(panel.activeSelf());  // nothing over the character choice
    Pick(2);
    // The attack component sits on a child of the player, so the hints have to look below the
    // player's own object to notice a strike.
    auto& model = engine::GameObject::Create("model", &s.gm->ActivePlayer->transform());
    auto& attack = model.AddComponent<PlayerAttack>();
    Step(2);
    EXPECT_TRUE(panel.activeSelf());
    EXPECT_EQ(hints.step(), BattleHints::Step::Side);
    EXPECT_NE(hints.HintText->text.find("Cameraman"), std::string::npos);
    // The first hint passes with time alone. The next ones wait for a deed: a move, a strike, then
    // hiding.
    StepSeconds(BattleHints::kSideSeconds + 0.1);
    EXPECT_EQ(hints.step(), BattleHints::Step::Move);
    StepSeconds(2.0);
    EXPECT_EQ(hints.step(), BattleHints::Step::Move);  // waits for the player
    // Moving the transform is enough to count as walking; no stick input is fed.
    s.gm->ActivePlayer->transform().SetPosition(s.gm->ActivePlayer->transform().position() +
                                                engine::Vec3(3.f, 0.f, 0.f));
    Step(1);
    EXPECT_EQ(hints.step(), BattleHints::Step::Strike);
    attack.Attack();
    Step(1);
    EXPECT_EQ(hints.step(), BattleHints::Step::Hide);
    auto& hide = s.gm->ActivePlayer->AddComponent<InvisiblePlayer>();
    InvisiblePlayer::Instance = &hide;
    hide.StartRoutine(hide.ToggleInvisibility());
    Step(1);
    EXPECT_EQ(hints.step(), BattleHints::Step::Done);
    EXPECT_FALSE(panel.activeSelf());
    InvisiblePlayer::Instance.reset();

    // After the first win the next battle starts without them.
    temp.store().SetInt(SaveKeys::TutorialDone, 1);
    auto& later = engine::GameObject::Create("later hints").AddComponent<BattleHints>();
    later.HintPanel = panel;
    Step(2);
    EXPECT_EQ(later.step(), BattleHints::Step::Done);
    EXPECT_FALSE(panel.activeSelf());
}

}  // namespace

namespace {

// Opponents out of view get an arrow on the inset ellipse pointing their way.
struct ArrowCase {
    // Position in the view: x and y run from 0 to 1 across the screen with 0.5 as the centre, and
    // a negative z lies behind the camera.
    engine::Vec3 vp;
    bool shown;
    // Counted from the right, anticlockwise: 90 is up and -135 is down to the left.
    float degrees;
};
class ArrowTest : public ::testing::TestWithParam<ArrowCase> {};
TEST_P(ArrowTest, PointsAtWhatIsOutOfView) {
    engine::Vec2 at;
    float degrees = 0.f;
    const engine::Vec2 inset{0.8f, 0.6f};
    ASSERT_EQ(OffscreenArrows::Place(GetParam().vp, inset, at, degrees), GetParam().shown);
    if (!GetParam().shown) return;
    EXPECT_NEAR(degrees, GetParam().degrees, 0.5f);
    // On the ellipse.
    EXPECT_NEAR(at.x * at.x / (inset.x * inset.x) + at.y * at.y / (inset.y * inset.y), 1.f, 1e-3f);
}
// The second row lies outside the inset ellipse but is still in view, so it gets no arrow. In the
// last row the offset from the centre is (0.3, -0.1); behind the camera it is turned round to
// (-0.3, 0.1), which points at 180 - 18.43 = 161.57 degrees.
INSTANTIATE_TEST_SUITE_P(Table, ArrowTest,
                         ::testing::Values(ArrowCase{{0.5f, 0.5f, 5.f}, false, 0.f},
                                           ArrowCase{{0.9f, 0.1f, 5.f}, false, 0.f},
                                           ArrowCase{{1.6f, 0.5f, 5.f}, true, 0.f},
                                           ArrowCase{{0.5f, 2.f, 5.f}, true, 90.f},
                                           ArrowCase{{-0.5f, -0.5f, 5.f}, true, -135.f},
                                           // behind the camera, projected to the right: left
                                           ArrowCase{{0.8f, 0.4f, -3.f}, true, 161.57f}));

}  // namespace

namespace {

// An arrow that would sit on a control slides along the ellipse just far enough to clear it;
// one in the clear stays where it is.
TEST(ArrowClearTest, SlidesAlongTheEllipseOffAControl) {
    const engine::Vec2 axes{800.f, 400.f};
    // The square covers x from -760 to -460 and y from -460 to -160, measured from the screen's
    // centre.
    const std::vector<engine::Rect> controls{{-760.f, -460.f, 300.f, 300.f}};  // lower left
    const engine::Vec2 free{0.f, 400.f};
    EXPECT_EQ(OffscreenArrows::Clear(free, axes, 40.f, controls), free);
    const float t = glm::radians(-150.f);
    // At -150 degrees the point is about (-693, -200), which is inside the control, so it has to
    // move.
    const engine::Vec2 onIt{axes.x * std::cos(t), axes.y * std::sin(t)};
    const engine::Vec2 moved = OffscreenArrows::Clear(onIt, axes, 40.f, controls);
    EXPECT_NEAR(moved.x * moved.x / (axes.x * axes.x) + moved.y * moved.y / (axes.y * axes.y), 1.f,
                1e-3f);
    const engine::Rect& r = controls[0];
    // Clamping gives the point of the control nearest to the arrow, so this measures the true gap,
    // corners included. It must be at least the 40 asked for, less a little rounding.
    EXPECT_GE(glm::distance(moved, glm::clamp(moved, r.min(), r.max())), 40.f - 1e-3f);
    EXPECT_LT(glm::distance(moved, onIt), 500.f) << "the nearest clear place, not the far side";
}

}  // namespace
