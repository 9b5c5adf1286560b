#pragma once

#include <array>
#include <functional>
#include <string>

#include "engine/core/Math.h"

namespace engine {
class Button;
class GameObject;
class RectTransform;
class Transform;
}  // namespace engine
class BackOnEscape;
class MainManager;

namespace content::menu {

// The places on the main menu that the game's other panels fill. Each is an empty,
// full-screen parent under the menu canvas, named "<name> place" ("roster place"), made in
// this order, so a later place draws above an earlier one (reward panels above everything).
enum class MenuPlace {
    Roster,
    Shop,
    Spin,
    DailyReward,
    Settings,
    Quests,
    Achievements,
    RewardPanels,
    Count
};

// The main panel's buttons that open another part's panel, each with its own spot and look.
// A button is made only when its panel adds it, so the menu never shows one that leads nowhere.
enum class MenuButton {
    Characters,
    Shop,
    Spin,
    DailyReward,
    Settings,
    FreeCoins,
    Quests,
    Achievements,
    Count
};

const char* MenuPlaceName(MenuPlace place);
const char* MenuButtonName(MenuButton button);  // the button object's name ("daily reward")

// What a panel's builder is handed while the main menu is built: the menu's MainManager (to
// set its panel references), the places, the main panel, the button spots and the
// stage spot.
// Everything it makes wakes together with the rest of the scene, after the build.
class MenuBuild {
public:
    MenuBuild(MainManager& manager, engine::Transform& canvas, engine::Transform& mainPanel,
              engine::Transform& stageSpot);

    MainManager& manager() { return manager_; }
    engine::Transform& canvas() { return canvas_; }
    engine::Transform& mainPanel() { return mainPanel_; }
    // Where the player's fighter stands on the 3D stage; the roster shows its model here.
    engine::Transform& stageSpot() { return stageSpot_; }
    engine::Transform& Place(MenuPlace place);

    // Makes `button` at its spot on the main panel, calling `onClick` when tapped. A second
    // call for the same button returns the first one (with `onClick` added to it).
    engine::Button& AddButton(MenuButton button, std::function<void()> onClick);
    bool HasButton(MenuButton button) const;
    // `button` closes a panel: Escape presses it while it can take a tap. Panels built later
    // draw above, so the one added last is asked first.
    void AddBackButton(engine::Button& button);
    // The same for the button called `name` anywhere under `panel`; none found, none added.
    void AddBackButton(engine::Transform& panel, const std::string& name);

    // How far below the screen's top a full-screen panel's header sits: clear of the banner ad.
    static constexpr float kPanelHeaderTop = 130.f;
    // A full-screen panel's header: its title, a home button calling `onLeave` (Escape presses
    // it) and the coin counter.
    void AddPanelHeader(engine::Transform& panel, const std::string& title,
                        std::function<void()> onLeave);
    // Not enough coins: a red banner over `panel`, hidden until a purchase is refused; the
    // caption is `fontSize` points in a box of `textSize`. Returns the banner.
    static engine::GameObject& AddCoinsWarning(engine::Transform& panel, engine::Vec2 anchor,
                                               engine::Vec2 position, engine::Vec2 size,
                                               int fontSize, engine::Vec2 textSize);
    // A board that opens over the menu (the quests, the achievements): the card on `panel`
    // with its heading, for the board's own rows.
    engine::RectTransform& AddBoardCard(engine::Transform& panel, const std::string& heading);
    // The board's cross `closeName` at the card's corner, which Escape presses too, and the
    // main panel's `opener`, which shows the board again; the board starts hidden. The opener.
    engine::Button& AddBoardDoors(engine::GameObject& panel, engine::Transform& card,
                                  const std::string& closeName, MenuButton opener);

private:
    MainManager& manager_;
    engine::Transform& canvas_;
    engine::Transform& mainPanel_;
    engine::Transform& stageSpot_;
    std::array<engine::Transform*, static_cast<int>(MenuPlace::Count)> places_{};
    std::array<engine::Button*, static_cast<int>(MenuButton::Count)> buttons_{};
    BackOnEscape& back_;
};

}  // namespace content::menu
