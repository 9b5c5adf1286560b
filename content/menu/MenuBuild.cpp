/*
 * Gives the main menu's panel builders their shared frame: full-screen places to fill, buttons at
 * fixed spots, and common headers, cards and warnings. Tables indexed by the two enums supply
 * names, looks and behaviour. The constructor makes all the places at once, while a button is made
 * on the first request for it. Every closing button made here also joins one list on the canvas,
 * through which Escape reaches the panels.
 */
#include "content/menu/MenuBuild.h"

#include <string>
#include <utility>

#include "content/CoinCounter.h"
#include "content/HudStyle.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiCached.h"
#include "frontend/menu/BackOnEscape.h"

using engine::Image;
using engine::Vec2;
using engine::Vec4;
using namespace content::hud;

namespace content::menu {
namespace {

constexpr Vec2 kButtonSize{400.f, 112.f};

// One button's look and spot on the main panel. The position is an offset from the anchor, so x is
// positive in the left column and negative in the right one, 40 in from either edge.
struct Spot {
    const char* name;
    const char* caption;
    Image::Shape icon;
    Vec4 colour;
    Vec2 anchor;
    Vec2 position;
    // The rows below leave this out and share one size. Their y values step by 160, so buttons 112
    // high stand 48 apart.
    Vec2 size = kButtonSize;
};

constexpr Vec2 kLeft{0.f, 0.5f};
constexpr Vec2 kRight{1.f, 0.5f};

// The left column holds what pays (daily reward, spin, shop) and the quests, the right one the
// player's own things (fighters, settings, awards) and the free-coins offer.
constexpr Spot kSpots[] = {
    {"characters", "FIGHTERS", Image::Shape::Star, kLens, kRight, {-40.f, 170.f}},
    {"shop", "SHOP", Image::Shape::Heart, kAction, kLeft, {40.f, -150.f}},
    {"spin", "SPIN", Image::Shape::Restart, kAction, kLeft, {40.f, 10.f}},
    {"daily reward", "DAILY", Image::Shape::Check, kAction, kLeft, {40.f, 170.f}},
    {"settings", "SETTINGS", Image::Shape::Gear, kQuiet, kRight, {-40.f, 10.f}},
    {"free coins", "FREE COINS", Image::Shape::Coin, kGold, kRight, {-40.f, -150.f}},
    {"quests", "QUESTS", Image::Shape::Check, kGo, kLeft, {40.f, -310.f}},
    {"achievements", "AWARDS", Image::Shape::Star, kQuiet, kRight, {-40.f, -310.f}},
};
// Rows are looked up by enum value, so they must also keep MenuButton's order; this checks only
// that their number agrees.
static_assert(std::size(kSpots) == static_cast<std::size_t>(MenuButton::Count));

// In MenuPlace's order, as is kModal below: an entry moved in one table alone would name or hold
// the wrong place.
constexpr const char* kPlaceNames[] = {"roster",   "shop",   "spin",         "daily reward",
                                       "settings", "quests", "achievements", "reward panels"};
static_assert(std::size(kPlaceNames) == static_cast<std::size_t>(MenuPlace::Count));
// The places whose panels dim the whole menu and wait for the player: the menu behind them is
// held still while they do. The roster and the shop show the fighter on the stage, alive.
constexpr bool kModal[] = {false, false, true, true, true, true, true, false};
static_assert(std::size(kModal) == static_cast<std::size_t>(MenuPlace::Count));

}  // namespace

// Count is not a place, and passing it would read past the table's end.
const char* MenuPlaceName(MenuPlace place) {
    return kPlaceNames[static_cast<int>(place)];
}

const char* MenuButtonName(MenuButton button) {
    return kSpots[static_cast<int>(button)].name;
}

// The main panel must already be under the canvas, so that the places made here come after it and
// draw above it. buttons_ starts out all null, which AddButton and HasButton read as not made yet.
MenuBuild::MenuBuild(MainManager& manager, engine::Transform& canvas, engine::Transform& mainPanel,
                     engine::Transform& stageSpot)
    : manager_(manager),
      canvas_(canvas),
      mainPanel_(mainPanel),
      stageSpot_(stageSpot),
      back_(canvas.gameObject().AddComponent<BackOnEscape>()) {
    // A panel over the menu mostly stands still: each place is shown from its picture while
    // nothing in it moves.
    for (int i = 0; i < static_cast<int>(MenuPlace::Count); ++i) {
        // Only a pointer is kept, since the place itself belongs to the scene under the canvas.
        places_[i] = &Fill(std::string(kPlaceNames[i]) + " place", canvas).transform();
        places_[i]->gameObject().AddComponent<engine::UiCached>().holdsBehind = kModal[i];
    }
}

engine::Transform& MenuBuild::Place(MenuPlace place) {
    return *places_[static_cast<int>(place)];
}

engine::Button& MenuBuild::AddButton(MenuButton which, std::function<void()> onClick) {
    // A reference to the array's entry, so the assignment below is what later calls and HasButton
    // see.
    engine::Button*& slot = buttons_[static_cast<int>(which)];
    if (!slot) {
        const Spot& s = kSpots[static_cast<int>(which)];
        slot = &TextButton(s.name, mainPanel_, s.caption, s.colour, s.anchor, s.position, s.size,
                           s.icon);
    }
    // Added apart from the making, so first and later calls take the same path and handlers add
    // up. An empty function is skipped: the call then just makes or finds the button.
    if (onClick) slot->onClick.Add(std::move(onClick));
    return *slot;
}

bool MenuBuild::HasButton(MenuButton button) const {
    return buttons_[static_cast<int>(button)] != nullptr;
}

void MenuBuild::AddBackButton(engine::Button& button) {
    // Goes in at the front because the list is asked from there: adding A and then B leaves B, A.
    back_.buttons.insert(back_.buttons.begin(), engine::Ref<engine::Button>(button));
}

// Searches depth first, testing the panel itself before its children. An object must have both the
// name and a Button to match.
void MenuBuild::AddBackButton(engine::Transform& panel, const std::string& name) {
    if (auto* button = panel.gameObject().GetComponent<engine::Button>();
        button && panel.gameObject().name == name) {
        AddBackButton(*button);
        // Ends this branch only. The search goes on among the siblings, so if several buttons
        // share the name each is added, the last one found ending up in front.
        return;
    }
    for (engine::Transform* child : panel.children())
        AddBackButton(*child, name);
}

void MenuBuild::AddPanelHeader(engine::Transform& panel, const std::string& title,
                               std::function<void()> onLeave) {
    Label("heading", panel, title, 84, kTop, {0.f, -kPanelHeaderTop + 5.f}, {1000.f, 110.f}, kGold);
    // The home button is registered for Escape as it is made, so a panel using this header needs
    // no AddBackButton call of its own for it.
    AddBackButton(IconButton("back", panel, Image::Shape::Home, kQuiet, kTopLeft,
                             {40.f, -kPanelHeaderTop}, 120.f, std::move(onLeave)));
    CoinCounter(panel, kTopRight, {-40.f, -kPanelHeaderTop});
}

engine::GameObject& MenuBuild::AddCoinsWarning(engine::Transform& panel, engine::Vec2 anchor,
                                               engine::Vec2 position, engine::Vec2 size,
                                               int fontSize, engine::Vec2 textSize) {
    engine::RectTransform& warning = Node("buy warning", panel, anchor, position, size);
    // A corner radius of half the height rounds the ends fully: a banner 80 high gets 40.
    Panel(warning, kStop, size.y * 0.5f);
    Label("text", warning.transform(), "NOT ENOUGH COINS", fontSize, kCenter, {0.f, 0.f}, textSize);
    warning.gameObject().SetActive(false);
    return warning.gameObject();
}

engine::RectTransform& MenuBuild::AddBoardCard(engine::Transform& panel,
                                               const std::string& heading) {
    engine::RectTransform& card = Node("card", panel, kCenter, {0.f, -55.f}, {1640.f, 940.f});
    Panel(card, kPanel);
    Label("heading", card.transform(), heading, 76, kTop, {0.f, -50.f}, {900.f, 100.f}, kGold);
    return card;
}

// The panel is hidden and shown as a whole, so the card must lie under it to go along.
engine::Button& MenuBuild::AddBoardDoors(engine::GameObject& panel, engine::Transform& card,
                                         const std::string& closeName, MenuButton opener) {
    // Both handlers keep their own copy of this reference and test it first, so a tap after the
    // panel is gone does nothing.
    engine::Ref<engine::GameObject> shown(panel);
    AddBackButton(IconButton(closeName, card, Image::Shape::Cross, kStop, kTopRight, {-30.f, -30.f},
                             110.f, [shown] {
                                 if (shown) shown->SetActive(false);
                             }));
    panel.SetActive(false);
    // If the opener was already made, this adds showing the board to what it does.
    return AddButton(opener, [shown] {
        if (shown) shown->SetActive(true);
    });
}

}  // namespace content::menu
