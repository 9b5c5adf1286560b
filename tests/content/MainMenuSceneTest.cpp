/*
 * Builds the real main menu over a temporary save and checks what its buttons, panels, badges and
 * stage do. The fixture clears the static managers, loads the assets and registers the menu as
 * scene 1 with simple scenes for level selection and the battle. A test writes save keys first,
 * then opens the menu, taps objects by name and steps frames where an effect needs time. Tests of
 * daily rewards and spins also fix the wall clock, because those follow the calendar and not the
 * frame time. One test builds a bare canvas without the fixture to check how places and buttons
 * are registered.
 */
#include "content/menu/MainMenuScene.h"

#include <gtest/gtest.h>

#include <tuple>

#include <algorithm>
#include <string>
#include <vector>

#include "content/GameAssets.h"
#include "content/SurvivingManagers.h"
#include "content/menu/MenuBuild.h"
#include "data/AppController.h"
#include "data/SaveKeys.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/system/AddressOpener.h"
#include "engine/system/WallClock.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiCached.h"
#include "engine/ui/UiSystem.h"
#include "frontend/ads/RewardedAdManager.h"
#include "frontend/menu/AvatarsSel.h"
#include "frontend/menu/MainManager.h"
#include "frontend/menu/MainMenuPalyer.h"
#include "frontend/rewards/RewardAdPanels.h"
#include "frontend/rewards/SpinWheel.h"
#include "progression/CurrencyManager.h"
#include "progression/PlayerSelManager.h"
#include "tests/battle/BattleStatics.h"
#include "tests/support/TempStore.h"

using content::menu::MenuButton;
using content::menu::MenuPlace;
using engine::GameObject;

namespace {

// Shared by the menu tests. Unlike a normal start, each test gets a new runtime and an empty save,
// so a test that does not want the first-run name box must set firstTime itself before opening.
class MainMenuSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetConsoleEnabled(false);
        // Managers and battle state live in statics that outlast a test. They are cleared before
        // the new scene is built, so it does not find objects of a runtime that is gone.
        ResetBattleStatics();
        MainManager::Instance.reset();
        engine::UiSystem::Install(rt);
        ASSERT_TRUE(content::LoadGameAssets().ok());
        rt.RegisterScene(1, [] { content::BuildMainMenuScene(); });
        rt.RegisterScene(2, [] { GameObject::Create("level selection"); });
        rt.RegisterScene(3, [] { GameObject::Create("battle"); });
    }
    void TearDown() override {
        ResetBattleStatics();
        MainManager::Instance.reset();
        engine::AddressOpener::ClearRecorded();
    }

    // The managers that outlive scene changes are made before the menu, which uses them while it
    // is built. A test that loads scene 1 again does so directly, as they are already there.
    void Open() {
        content::EnsureSurvivingManagers();
        rt.LoadSceneNow(1);
        rt.StepFrame(0.02f);
    }
    // Also returns hidden objects, so finding something says nothing about whether it can be seen;
    // Shown asks that. The first match wins, and names such as "back" or "amount" occur more than
    // once, so some tests search under a parent instead.
    GameObject* Find(const std::string& name) {
        for (GameObject* go : rt.activeScene().objects())
            if (go->name == name) return go;
        return nullptr;
    }
    bool Shown(const std::string& name) {
        GameObject* go = Find(name);
        return go && go->activeInHierarchy();
    }
    // Goes through the hit test, so a button covered by a box fails to be tapped. No frame is
    // stepped here; callers step where the effect shows only on the next one.
    bool Tap(const std::string& name) {
        GameObject* go = Find(name);
        auto* button = go ? go->GetComponent<engine::Button>() : nullptr;
        return button && engine::UiSystem::Click(*button);
    }

    // Comes before the runtime, so the store is destroyed after the scenes that use it.
    TempStore temp;
    engine::Runtime rt{std::make_unique<engine::ManualClock>()};
};

TEST_F(MainMenuSceneTest, TheFirstRunAsksForANameThenPlayGoesToTheFirstBattle) {
    // A pause in a battle can leave time standing still; opening the menu has to set it running
    // again.
    engine::Time::SetTimeScale(0.f);
    Open();
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.f);
    ASSERT_NE(MainManager::Instance.get(), nullptr);
    EXPECT_TRUE(Shown("name box"));
    EXPECT_TRUE(Shown("start hint")) << "no level won yet";
    EXPECT_FALSE(Tap("play")) << "the name box takes the taps";

    auto* field = Find("name field")->GetComponent<engine::InputField>();
    field->ActivateInputField();
    // The limit counts characters and not bytes: each Ö or ö takes two bytes, so the 16 characters
    // kept are 18 bytes in the save. The cut leaves a space at the end.
    field->TypeText("Ödön \"the lens\" Ross!");  // 21 characters typed, 16 kept
    EXPECT_TRUE(Tap("save name"));
    EXPECT_FALSE(Shown("name box"));
    EXPECT_EQ(temp.store().GetString(SaveKeys::PlayerName), "Ödön \"the lens\" ");
    EXPECT_EQ(Find("name")->GetComponent<engine::Text>()->text, "Ödön \"the lens\" ");
    // Editing again: Return after typing saves and closes, as SAVE does.
    ASSERT_TRUE(Tap("profile"));
    ASSERT_TRUE(Shown("name box"));
    field->ActivateInputField();
    // Removes that trailing space, which makes the second save different from the first and shows
    // that Confirm stored the edit.
    field->Backspace();
    field->Confirm();
    EXPECT_FALSE(Shown("name box"));
    EXPECT_EQ(temp.store().GetString(SaveKeys::PlayerName), "Ödön \"the lens\"");

    // A level left from an earlier battle; with no wins, play has to replace it with level 0.
    AppController::SelectedLevelId = 7;
    EXPECT_TRUE(Shown("levels")) << "level selection one tap away";
    EXPECT_TRUE(Tap("play"));
    // Gives the load up to 40 frames of 0.05 s, two seconds, and leaves the loop as soon as the
    // menu is no longer the active scene.
    for (int i = 0; i < 40 && rt.activeScene().buildIndex() == 1; ++i)
        rt.StepFrame(0.05f);
    EXPECT_EQ(rt.activeScene().buildIndex(), 3) << "straight to the battle's fighter choice";
    EXPECT_EQ(AppController::SelectedEnvironment, 0);
    EXPECT_EQ(AppController::SelectedLevelId, 0);
}

TEST_F(MainMenuSceneTest, LevelsGoesToLevelSelection) {
    // 2 is the value the menu stores once a name is saved. With it the name box stays closed and
    // does not take the tap.
    temp.store().SetInt(SaveKeys::firstTime, 2);
    Open();
    EXPECT_TRUE(Tap("levels"));
    for (int i = 0; i < 40 && rt.activeScene().buildIndex() == 1; ++i)
        rt.StepFrame(0.05f);
    EXPECT_EQ(rt.activeScene().buildIndex(), 2);
}

// The name box takes typing as it opens, and Escape (or B) leaves it: a first run as Guest, a
// later edit without the change.
TEST_F(MainMenuSceneTest, TheNameBoxTypesAtOnceAndEscapeLeavesIt) {
    Open();
    auto* field = Find("name field")->GetComponent<engine::InputField>();
    EXPECT_TRUE(field->isFocused()) << "the box must take typing without a click";
    // One frame with the key down and one with it up. No InputSystem was added to this runtime, so
    // the end of the input frame is signalled by hand; otherwise the press could be seen again in
    // the next frame.
    const auto escape = [&](engine::Key key) {
        engine::Input::FeedKey(key, true);
        rt.StepFrame(0.02f);
        engine::Input::FeedKey(key, false);
        engine::Input::EndFrame();
        rt.StepFrame(0.02f);
    };
    // Typed but not saved, so leaving the box must drop it and store the name Guest.
    field->TypeText("Zed");
    escape(engine::Key::Escape);
    EXPECT_FALSE(Shown("name box"));
    EXPECT_EQ(temp.store().GetString(SaveKeys::PlayerName), "Guest");
    ASSERT_TRUE(Tap("profile"));
    EXPECT_TRUE(field->isFocused());
    // Guest is already saved this time, so Escape or B has to keep it without the added
    // characters.
    field->TypeText("!!");
    escape(engine::Key::GamepadB);
    EXPECT_FALSE(Shown("name box"));
    EXPECT_EQ(temp.store().GetString(SaveKeys::PlayerName), "Guest");
    EXPECT_EQ(Find("name")->GetComponent<engine::Text>()->text, "Guest");
}

TEST_F(MainMenuSceneTest, EveryPlaceIsThereAndNoButtonLeadsNowhere) {
    temp.store().SetInt(SaveKeys::firstTime, 2);
    temp.store().SetInt(SaveKeys::TutorialDone, 1);
    Open();
    EXPECT_FALSE(Shown("name box"));
    EXPECT_FALSE(Shown("start hint"));
    // The places, in drawing order, under the menu canvas, each filled by its panel.
    // Each is shown from its picture while it stands still; those that dim the whole menu and
    // wait for the player hold the menu behind them still, while the roster and the shop keep
    // the fighter on the stage alive and the reward toasts leave it be.
    std::vector<std::string> places;
    // Filled in step with the names, so both vectors can be compared by position.
    std::vector<bool> holding;
    // The ending " place" is six characters long, so the length check leaves out an object with
    // nothing in front of it.
    for (GameObject* go : rt.activeScene().objects())
        if (go->name.size() > 6 && go->name.ends_with(" place")) {
            places.push_back(go->name);
            EXPECT_GT(go->transform().childCount(), 0) << go->name;
            const auto* mark = go->GetComponent<engine::UiCached>();
            EXPECT_NE(mark, nullptr) << go->name;
            // A place without the mark is recorded as false, so the test reports it and goes on
            // instead of following a null pointer.
            holding.push_back(mark && mark->holdsBehind);
        }
    EXPECT_EQ(places,
              (std::vector<std::string>{"roster place", "shop place", "spin place",
                                        "daily reward place", "settings place", "quests place",
                                        "achievements place", "reward panels place"}));
    // In the same order as the names above: roster, shop and reward panels do not hold the menu,
    // the five between them do.
    EXPECT_EQ(holding, (std::vector<bool>{false, false, true, true, true, true, true, false}));
    ASSERT_NE(Find("name box"), nullptr);
    EXPECT_TRUE(Find("name box")->GetComponent<engine::UiCached>()->holdsBehind);
    // Every button is there with its panel: FIGHTERS, SHOP, SPIN, DAILY and SETTINGS open
    // theirs, FREE COINS its ad.
    for (int b = 0; b < static_cast<int>(MenuButton::Count); ++b) {
        // Walks the whole enumeration, so a button added before Count is covered without a change
        // here.
        const auto button = static_cast<MenuButton>(b);
        EXPECT_NE(Find(content::menu::MenuButtonName(button)), nullptr)
            << content::menu::MenuButtonName(button);
    }
    // Each panel is closed again before the next is opened, since an open one would cover the
    // buttons of the menu.
    EXPECT_FALSE(Shown("settings panel"));
    EXPECT_TRUE(Tap("settings"));
    EXPECT_TRUE(Shown("settings panel"));
    EXPECT_TRUE(Tap("close settings"));
    EXPECT_FALSE(Shown("settings panel"));
    EXPECT_FALSE(Shown("spin panel"));
    EXPECT_TRUE(Tap("spin"));
    EXPECT_TRUE(Shown("spin panel"));
    EXPECT_TRUE(Tap("close spin"));
    EXPECT_FALSE(Shown("daily reward panel"));
    EXPECT_TRUE(Tap("daily reward"));
    EXPECT_TRUE(Shown("daily reward panel"));
    EXPECT_TRUE(Tap("close daily"));
    // Both panels go through the same steps, and being hidden again after the first lets the
    // second button be reached.
    for (const auto& [button, panel, close] :
         {std::tuple{"quests", "quests panel", "close quests"},
          std::tuple{"achievements", "achievements panel", "close achievements"}}) {
        EXPECT_FALSE(Shown(panel));
        EXPECT_TRUE(Tap(button));
        EXPECT_TRUE(Shown(panel)) << panel;
        EXPECT_TRUE(Tap(close));
        EXPECT_FALSE(Shown(panel)) << panel;
    }
    for (const char* name : {"play", "rate", "more games", "quit", "profile"})
        EXPECT_TRUE(Shown(name)) << name;

    EXPECT_TRUE(Tap("rate"));
    EXPECT_TRUE(Tap("more games"));
    // The order is the order of the taps, the game's own page first.
    EXPECT_EQ(engine::AddressOpener::Recorded(),
              (std::vector<std::string>{MainManager::Instance->gameStorePageUrl,
                                        MainManager::Instance->developerStorePageUrl}));
    EXPECT_TRUE(Tap("profile"));
    EXPECT_TRUE(Shown("name box"));
}

// No button of the menu lies over another at any window shape a player can make, down to the
// smallest window, so none hides a part of another or takes its clicks.
TEST_F(MainMenuSceneTest, NoTwoMenuButtonsOverlapAtAnyWindowShape) {
    temp.store().SetInt(SaveKeys::firstTime, 2);
    temp.store().SetInt(SaveKeys::TutorialDone, 1);
    // Remembers the window size when created and puts it back when the scope is left, also when an
    // assertion ends the test early. The size is global and would otherwise change the layout in
    // later tests.
    struct Restore {
        engine::Vec2 size = engine::UiSystem::screenSize();
        ~Restore() { engine::UiSystem::SetScreenSize(size); }
    } restore;
    for (const engine::Vec2 size :
         {engine::Vec2{1280.f, 720.f}, engine::Vec2{800.f, 450.f}, engine::Vec2{1920.f, 1080.f},
          engine::Vec2{1280.f, 450.f}, engine::Vec2{800.f, 900.f}}) {
        // Set before the menu is opened, so each shape gets a layout built for it.
        engine::UiSystem::SetScreenSize(size);
        Open();
        std::vector<std::pair<std::string, engine::Rect>> buttons;
        // Looks at direct children of the panel that are visible and can be pressed. The inner rt
        // is a rectangle and hides the fixture's runtime of the same name for that statement.
        for (engine::Transform* child : Find("main menu panel")->transform().children())
            if (child->gameObject().activeInHierarchy() &&
                child->gameObject().GetComponent<engine::Button>())
                if (auto* rt = child->gameObject().GetComponent<engine::RectTransform>())
                    buttons.emplace_back(child->gameObject().name, rt->windowRect());
        // Guards against a lookup that finds few or no buttons, in which case the pair loops would
        // pass without checking anything.
        ASSERT_GE(buttons.size(), 10u);
        for (std::size_t i = 0; i < buttons.size(); ++i)
            for (std::size_t j = i + 1; j < buttons.size(); ++j) {
                const engine::Rect& a = buttons[i].second;
                const engine::Rect& b = buttons[j].second;
                // Two rectangles are apart if one ends before the other begins on either axis.
                // Touching edges count as apart: a button from x 0 to 100 and one starting at 100
                // do not overlap.
                const bool apart = a.x + a.width <= b.x || b.x + b.width <= a.x ||
                                   a.y + a.height <= b.y || b.y + b.height <= a.y;
                EXPECT_TRUE(apart) << buttons[i].first << " and " << buttons[j].first << " at "
                                   << size.x << "x" << size.y;
            }
    }
}

// The settings' text-size row steps every label of the menu at once and keeps the step; its
// caption names the step in force.
TEST_F(MainMenuSceneTest, TheTextSizeRowGrowsTheMenusTextAtOnce) {
    temp.store().SetInt(SaveKeys::firstTime, 2);
    Open();
    ASSERT_TRUE(Tap("settings"));
    // The plus, minus and value objects are looked up under this row, so they cannot be mixed up
    // with those of another row.
    GameObject* row = Find("text size");
    ASSERT_NE(row, nullptr);
    engine::Transform* plus = row->transform().Find("plus");
    engine::Transform* minus = row->transform().Find("minus");
    engine::Transform* value = row->transform().Find("value");
    ASSERT_TRUE(plus && minus && value);
    auto* caption = value->gameObject().GetComponent<engine::Text>();
    EXPECT_EQ(caption->text, "NORMAL");
    // A label outside the settings panel, used to show that the step reaches the rest of the menu
    // and not just the row itself.
    ASSERT_NE(Find("edit hint"), nullptr);
    auto* hint = Find("edit hint")->GetComponent<engine::Text>();
    // The effective size includes the text-size step, so it can be compared before and after
    // without knowing the factor.
    const int before = hint->EffectiveFontSize();

    ASSERT_TRUE(engine::UiSystem::Click(*plus->gameObject().GetComponent<engine::Button>()));
    rt.StepFrame(0.02f);
    EXPECT_EQ(temp.store().GetString(SaveKeys::TextSize), "LARGE");
    EXPECT_EQ(caption->text, "LARGE");
    EXPECT_GT(hint->EffectiveFontSize(), before);
    ASSERT_TRUE(engine::UiSystem::Click(*minus->gameObject().GetComponent<engine::Button>()));
    rt.StepFrame(0.02f);
    EXPECT_EQ(caption->text, "NORMAL");
    // Stepping up and down again has to give exactly the old size; a step applied to the already
    // scaled value would drift.
    EXPECT_EQ(hint->EffectiveFontSize(), before);
}

TEST_F(MainMenuSceneTest, TheCoinCounterFollowsTheBalanceAndHoldsTenDigitsBesideItsIcon) {
    Open();
    GameObject* coins = Find("coins");
    ASSERT_NE(coins, nullptr);
    engine::Text* amount = nullptr;
    engine::RectTransform* icon = nullptr;
    // Matches the parent as well as the name, so a number or icon of another panel is not taken
    // for the counter's.
    for (GameObject* go : rt.activeScene().objects()) {
        if (go->transform().parent() != &coins->transform()) continue;
        if (go->name == "amount") amount = go->GetComponent<engine::Text>();
        if (go->name == "coin icon") icon = go->GetComponent<engine::RectTransform>();
    }
    ASSERT_TRUE(amount && icon);
    EXPECT_EQ(amount->text, "500");  // the starting grant
    // No frame is stepped between the change and the check, so the label has to be updated by the
    // change itself: 500 + 250 = 750, then 750 - 700 = 50.
    CurrencyManager::instance->AddCoins(250);
    EXPECT_EQ(amount->text, "750");
    CurrencyManager::instance->SubtractCoins(700);
    EXPECT_EQ(amount->text, "50");

    // 50 + 2147483647 does not fit a 32-bit int. The balance must stop at the top instead of
    // wrapping to a negative one, and this is also the longest number the box has to hold.
    CurrencyManager::instance->AddCoins(2147483647);  // stops at the largest balance
    EXPECT_EQ(amount->text, "2147483647");
    auto* box = amount->GetComponent<engine::RectTransform>();
    // Both rectangles are taken in canvas space, since the two objects' own rectangles would not
    // share an origin.
    EXPECT_GE(box->canvasRect().x, icon->canvasRect().max().x)
        << "the number never covers the coin";
    EXPECT_GE(amount->EffectiveFontSize(), 40) << "ten digits fit at a readable size";
    // The preferred width is measured at the full font size, so it is scaled by the size really
    // used: text shrunk from 50 to 40 would take 0.8 of it. That width has to fit the box.
    EXPECT_LE(amount->PreferredSize().x * amount->EffectiveFontSize() / amount->fontSize,
              box->rect().width);
}

// Follows the chosen fighter from the save to the stage, then its idle effect, then what happens
// to the opponent behind the roster and the shop.
TEST_F(MainMenuSceneTest, TheSelectedFighterStandsOnTheStageWithSparksOnHalfItsIdle) {
    temp.store().SetInt(SaveKeys::firstTime, 2);
    temp.store().SetInt(SaveKeys::SelectedPlayer, 3);
    temp.store().SetInt(SaveKeys::Cars(3), 1);  // only an owned choice counts
    Open();
    MainManager& m = *MainManager::Instance;
    ASSERT_TRUE(m.PlayerManager && m.PlayerManager->CurrentPlayer);
    engine::GameObject& shown = *m.PlayerManager->CurrentPlayer;
    EXPECT_EQ(shown.name, "menu model CamSpeaker");
    EXPECT_TRUE(shown.activeInHierarchy());
    auto* fighter = shown.GetComponentInChildren<MainMenuPalyer>();
    ASSERT_TRUE(fighter && fighter->_particle);
    int on = 0, switches = 0;
    bool was = fighter->_particle->activeSelf();
    // 132 frames at 30 per second are 4.4 s, two full cycles.
    for (int frame = 0; frame < 132; ++frame) {  // two idle cycles of 2.2 s
        rt.StepFrame(1.f / 30.f);
        const bool now = fighter->_particle->activeSelf();
        on += now;
        // Counts changes from one frame to the next; two cycles with one on and one off each come
        // to about four, and three allows for where the cycle starts.
        switches += now != was;
        was = now;
    }
    EXPECT_GE(switches, 3) << "the idle cycle switches the sparks on and off";
    // Sparks must be on for more than 20 frames and off for more than 20, as 132 - 20 = 112. This
    // leaves room for the timing but rejects an effect that hardly ever shows or hardly ever
    // stops.
    EXPECT_GT(on, 20);
    EXPECT_LT(on, 112);
    // Called directly, because the animation normally makes these calls and a frame stepped here
    // could switch the sparks again.
    fighter->DeActiveBullets();
    EXPECT_FALSE(fighter->_particle->activeSelf());
    fighter->ActiveBullets();
    EXPECT_TRUE(fighter->_particle->activeSelf());

    // The opponent steps away while a fighter is chosen or dressed, and is back on the stage
    // when the roster or the shop closes.
    EXPECT_TRUE(m.SpawnPoint->activeSelf());
    // Presses the first button of that name under the given parent, or anywhere if it is null. The
    // roster and the shop both have a "back", so a search by name alone could press the wrong one.
    const auto press = [&](const std::string& name, engine::Transform* under) {
        for (GameObject* go : rt.activeScene().objects())
            if (auto* b = go->GetComponent<engine::Button>();
                b && go->name == name && (!under || go->transform().IsChildOf(*under)))
                return engine::UiSystem::Click(*b);
        return false;
    };
    for (const MenuButton button : {MenuButton::Characters, MenuButton::Shop}) {
        const std::string name = content::menu::MenuButtonName(button);
        ASSERT_TRUE(press(name, nullptr)) << name;
        EXPECT_FALSE(m.SpawnPoint->activeSelf()) << name;
        // The button's name and the place's name are different things, so the place is chosen here
        // to find the panel that holds the right "back".
        const MenuPlace place = button == MenuButton::Shop ? MenuPlace::Shop : MenuPlace::Roster;
        GameObject* panel = Find(std::string(content::menu::MenuPlaceName(place)) + " place");
        ASSERT_NE(panel, nullptr);
        ASSERT_TRUE(press("back", &panel->transform())) << name;
        EXPECT_TRUE(m.SpawnPoint->activeInHierarchy()) << "back from " << name;
        EXPECT_TRUE(m.MainMenuPanel->activeInHierarchy());
    }
}

// The name box comes back until a name is saved: a quit at the box leaves it due.
TEST_F(MainMenuSceneTest, TheNameBoxComesBackUntilANameIsSaved) {
    Open();
    ASSERT_TRUE(Shown("name box"));
    // The mark is written only when the box is completed. Written on opening, it would keep the
    // box from returning after a quit.
    EXPECT_FALSE(temp.store().HasKey(SaveKeys::firstTime)) << "offered, not yet done";
    temp.Reopen();  // the player quits at the box
    // Loads the menu directly, as the managers from the first opening still exist.
    rt.LoadSceneNow(1);
    rt.StepFrame(0.02f);
    ASSERT_TRUE(Shown("name box")) << "it comes back";
    auto* field = Find("name field")->GetComponent<engine::InputField>();
    field->ActivateInputField();
    field->TypeText("Vera");
    ASSERT_TRUE(Tap("save name"));
    // Nothing is left unsaved after the tap. Two separate saves could be split by a quit, leaving
    // a name without its mark or a mark without its name.
    EXPECT_FALSE(temp.store().IsDirty()) << "the name and its mark in one save";
    temp.Reopen();
    EXPECT_EQ(temp.store().GetString(SaveKeys::PlayerName), "Vera");
    EXPECT_EQ(temp.store().GetInt(SaveKeys::firstTime), 2);
    rt.LoadSceneNow(1);
    rt.StepFrame(0.02f);
    EXPECT_FALSE(Shown("name box"));
}

// A panel registering with the menu gets its place and its button at its own spot.
TEST(MenuBuild, APanelsButtonExistsOnceItRegisters) {
    engine::Runtime rt{std::make_unique<engine::ManualClock>()};
    // Objects are put together between BeginBuild and EndBuild, and the button is pressed only
    // after the build is closed.
    rt.BeginBuild();
    auto& canvas = engine::RectTransform::Create("canvas", nullptr);
    canvas.gameObject().AddComponent<engine::Canvas>();
    auto& panel = engine::RectTransform::Create("main panel", &canvas.transform());
    MainManager& manager = GameObject::Create("MainManager").AddComponent<MainManager>();
    auto& spot = GameObject::Create("stage spot");
    content::menu::MenuBuild menu(manager, canvas.transform(), panel.transform(), spot.transform());
    EXPECT_EQ(menu.Place(MenuPlace::Settings).gameObject().name, "settings place");
    // Making a place does not bring its button with it; a button appears only when a panel asks
    // for one, so none can lead nowhere.
    EXPECT_FALSE(menu.HasButton(MenuButton::Settings));
    int taps = 0;
    engine::Button& button = menu.AddButton(MenuButton::Settings, [&taps] { ++taps; });
    // Asking again returns the button that exists. Its empty handler must not replace the first
    // one or add to it, which the single counted tap below confirms.
    EXPECT_EQ(&menu.AddButton(MenuButton::Settings, {}), &button);
    EXPECT_TRUE(menu.HasButton(MenuButton::Settings));
    EXPECT_EQ(button.gameObject().name, "settings");
    EXPECT_EQ(button.transform().parent(), &panel.transform());
    rt.EndBuild();
    button.Press();
    EXPECT_EQ(taps, 1);
}

}  // namespace

namespace {

TEST_F(MainMenuSceneTest, DailyWearsABadgeWhileADayCanBeClaimed) {
    // Fixes the calendar, so the result does not depend on the day the test runs.
    engine::ScopedWallClock clock(*engine::DateTime::FromCivil(2026, 3, 10, 9, 0, 0));
    temp.store().SetInt(SaveKeys::firstTime, 2);
    Open();
    EXPECT_FALSE(Shown("daily reward panel")) << "it waits behind its button";
    EXPECT_TRUE(Shown("daily reward waiting"));
    EXPECT_TRUE(Tap("daily reward"));
    rt.StepFrame(0.02f);
    EXPECT_TRUE(Tap("claim daily"));
    // 60 frames of 0.02 s are 1.2 s for the claim to finish and the badge to go.
    for (int i = 0; i < 60; ++i)
        rt.StepFrame(0.02f);
    EXPECT_FALSE(Shown("daily reward waiting"));
    // Moves the calendar a full day while hardly any frame time passes, so the badge has to follow
    // the wall clock. The menu stays open, and 0.6 s of frames must be enough for it to notice.
    clock.Advance(24 * 3600.0);
    for (int i = 0; i < 30; ++i)
        rt.StepFrame(0.02f);
    EXPECT_TRUE(Shown("daily reward waiting")) << "the next day comes by itself";
}

TEST_F(MainMenuSceneTest, SpinWearsABadgeWhileAFreeSpinWaits) {
    engine::ScopedWallClock clock(*engine::DateTime::FromCivil(2026, 3, 10, 9, 0, 0));
    temp.store().SetInt(SaveKeys::firstTime, 2);
    Open();
    EXPECT_TRUE(Shown("spin waiting")) << "the first run has a free spin";
    EXPECT_TRUE(Tap("spin"));
    rt.StepFrame(0.02f);
    EXPECT_TRUE(Tap("free spin"));
    for (int i = 0; i < 60; ++i)
        rt.StepFrame(0.02f);
    EXPECT_FALSE(Shown("spin waiting"));
    // One second past the eight hours, so the check does not sit exactly on the end of the wait.
    clock.Advance(8 * 3600.0 + 1.0);
    for (int i = 0; i < 30; ++i)
        rt.StepFrame(0.02f);
    EXPECT_TRUE(Shown("spin waiting")) << "eight hours later it is back";
}

}  // namespace

namespace {

// Reward 10 spins the menu's own wheel for free, and the spin panel's ad button asks for it.
TEST_F(MainMenuSceneTest, TheFreeSpinRewardTurnsTheMenusWheel) {
    engine::ScopedWallClock clock(*engine::DateTime::FromCivil(2026, 3, 10, 9, 0, 0));
    temp.store().SetInt(SaveKeys::firstTime, 2);
    Open();
    EXPECT_TRUE(Tap("spin"));
    rt.StepFrame(0.02f);
    EXPECT_TRUE(Tap("free spin"));
    // Passing true includes hidden objects, so the wheel is found whether or not its panel is
    // open.
    auto* wheel = rt.FindObjectOfType<SpinWheel>(true);
    ASSERT_NE(wheel, nullptr);
    // Ends when the wheel stops; the bound of 800 frames is 16 s, so a wheel that never lands
    // fails at the next tap instead of hanging.
    for (int i = 0; i < 800 && wheel->spinning; ++i)
        rt.StepFrame(0.02f);
    EXPECT_TRUE(Tap("collect prize"));
    rt.StepFrame(0.02f);
    ASSERT_TRUE(Shown("ad spin")) << "offered while the free spin cools down";
    EXPECT_TRUE(Tap("ad spin"));
    ASSERT_NE(RewardedAdManager::instance.get(), nullptr);
    EXPECT_EQ(RewardedAdManager::instance->rewardNum, RewardAdPanels::FreeSpinReward);

    // Taken after the first prize was collected, so a later difference could only come from the
    // price of this spin.
    const int coins = CurrencyManager::instance->GetCoins();
    ASSERT_NE(RewardAdPanels::instance.get(), nullptr);
    // Grants the reward directly in place of a finished ad, so the test does not depend on an ad
    // being shown.
    RewardAdPanels::instance->CheckAndGiveReward(RewardAdPanels::FreeSpinReward);
    EXPECT_TRUE(wheel->spinning);
    EXPECT_EQ(CurrencyManager::instance->GetCoins(), coins) << "the spin was not paid for";
}

// SPIN, then Escape at once: the wheel lands and pays, and spins again when reopened.
TEST_F(MainMenuSceneTest, EscapeMidSpinPaysThePrizeAndTheWheelStillWorks) {
    engine::ScopedWallClock clock(*engine::DateTime::FromCivil(2026, 3, 10, 9, 0, 0));
    temp.store().SetInt(SaveKeys::firstTime, 2);
    temp.store().SetInt(SaveKeys::TutorialDone, 1);
    // The wheel's panel is to be closed by the key, so input is processed by the runtime itself
    // here.
    rt.AddSystem(std::make_unique<engine::InputSystem>());
    Open();
    auto* wheel = rt.FindObjectOfType<SpinWheel>(true);
    ASSERT_NE(wheel, nullptr);
    ASSERT_TRUE(Tap("spin"));
    rt.StepFrame(0.02f);
    ASSERT_TRUE(Tap("free spin"));
    rt.StepFrame(0.02f);
    ASSERT_TRUE(wheel->spinning);
    // The prize is stored as soon as the wheel starts, before it is shown, so it is not lost if
    // the spin is cut short. The key goes away once it is paid.
    EXPECT_TRUE(temp.store().HasKey(SaveKeys::PendingSpinPrize));
    engine::Input::FeedKey(engine::Key::Escape, true);
    rt.StepFrame(0.02f);
    engine::Input::FeedKey(engine::Key::Escape, false);
    rt.StepFrame(0.02f);
    EXPECT_FALSE(Shown("spin panel"));
    EXPECT_FALSE(wheel->spinning);
    EXPECT_FALSE(temp.store().HasKey(SaveKeys::PendingSpinPrize)) << "paid";

    // Read after the payout but before the prize is collected. The final balance is lower by
    // exactly one spin, so collecting must not pay the prize a second time.
    const int coins = CurrencyManager::instance->GetCoins();
    ASSERT_TRUE(Tap("spin"));
    rt.StepFrame(0.02f);
    EXPECT_TRUE(Shown("prize panel")) << "what it paid";
    ASSERT_TRUE(Tap("collect prize"));
    rt.StepFrame(0.02f);
    // The free spin is used up, so this one costs coins. It also shows that the interrupted spin
    // left the wheel ready to turn.
    ASSERT_TRUE(Tap("paid spin")) << "not jammed";
    EXPECT_TRUE(wheel->spinning);
    EXPECT_EQ(CurrencyManager::instance->GetCoins(), coins - SpinWheel::kSpinPrice);
}

}  // namespace

namespace {

// The menu's rewarded offers reach their targets: the wheel for the free spin, the roster for
// the unlock step; FREE COINS asks for reward 2.
TEST_F(MainMenuSceneTest, TheMenusRewardPanelsKnowTheWheelAndTheRoster) {
    temp.store().SetInt(SaveKeys::firstTime, 2);
    Open();
    RewardAdPanels* panels = RewardAdPanels::instance.get();
    ASSERT_NE(panels, nullptr);
    // Compares addresses, so the panels must hold the very wheel in this scene. The separate null
    // check matters because two null pointers would be equal too.
    EXPECT_EQ(panels->Wheel.get(), rt.FindObjectOfType<SpinWheel>(true));
    EXPECT_NE(panels->Wheel.get(), nullptr);
    // The roster waits hidden (its own instance is set once it opens): the panels hold it anyway.
    EXPECT_EQ(panels->_playerSelManager.get(), rt.FindObjectOfType<PlayerSelManager>(true));
    EXPECT_NE(panels->_playerSelManager.get(), nullptr);
    ASSERT_TRUE(RewardedAdManager::instance);
    EXPECT_TRUE(Tap("free coins"));
    // Tapping only records which reward was asked for; no coins are expected before an ad has been
    // watched.
    EXPECT_EQ(RewardedAdManager::instance->rewardNum, RewardAdPanels::FreeCoinsMenu);
}

}  // namespace
