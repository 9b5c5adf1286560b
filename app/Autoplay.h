#pragma once

#include <memory>
#include <random>
#include <string_view>
#include <vector>

#include "app/AutoplayErrands.h"
#include "app/AutoplayShopper.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/System.h"

namespace engine {
class Button;
class ScriptedInput;
}  // namespace engine

class Enemy;

namespace app {

// The --autoplay bot. It taps through the menus like a player (through the UI's own click
// path, so the buttons' wiring is exercised), takes the random pick, then plays: it walks at
// the nearest opponent, strikes when one is in reach, hides as a defender when an attacker
// closes in, declines the revive offer, and goes on through Next or Restart. All its choices
// come from fixed-seeded dice and the frame count, so a headless run repeats. In the main menu
// it first runs its errands (AutoplayErrands), then its shopping (AutoplayShopper).
class Autoplay : public engine::System {
public:
    Autoplay();
    ~Autoplay() override;
    void BeginFrame() override;

private:
    bool WatchAd();
    void Menu(int scene);
    void Battle();
    void Steer(engine::Vec3 worldDirection);
    // Clicks the active button named `name`; false if there is none or it cannot be used.
    bool Tap(std::string_view name);
    // Types `text` into the active input field named `field`; false if there is none.
    bool Type(std::string_view field, std::string_view text);
    // True while an object named `name` is active in the scene.
    bool Shown(std::string_view name);
    bool Waited(double seconds);

    std::unique_ptr<engine::ScriptedInput> input_;
    int sceneLoad_ = -1;
    double sceneStart_ = 0.0;
    double panelSince_ = -1.0;
    long lastStrikeFrame_ = 0;
    // The bot's own dice, fixed-seeded, so it never shifts the game's random sequence.
    std::minstd_rand luck_{7};
    double lastHide_ = -100.0;
    bool endTapped_ = false;   // Next or Restart pressed on this end panel
    bool menuTapped_ = false;  // this screen's last tap made
    double lastMenuTap_ = -100.0;
    bool declined_ = false;     // no-thanks pressed on this revive offer
    bool reviveTried_ = false;  // the revive ad was considered on this offer
    bool adPicked_ = false;     // a fighter was picked for an ad on this choice panel
    double pickedAt_ = 0.0;
    double adSince_ = -1.0;  // when the ad on screen came up
    int adsShown_ = 0;
    std::vector<engine::Ref<Enemy>> fighters_;
    int fightersAtCount_ = -1;  // the runtime's object count when fighters_ was made
    int fightersAtLoad_ = -1;
    AutoplayErrands errands_;
    AutoplayShopper shopper_;
};

}  // namespace app
