#pragma once

#include <memory>
#include <random>
#include <string_view>

#include "app/AutoplayErrands.h"
#include "app/AutoplayFighter.h"
#include "app/AutoplayShopper.h"
#include "engine/core/Math.h"
#include "engine/core/System.h"

namespace engine {
class Button;
class ScriptedInput;
}  // namespace engine

namespace app {

// The --autoplay bot. It taps through the menus like a player (through the UI's own click
// path, so the buttons' wiring is exercised), takes the random pick, then fights as an average
// player would (AutoplayFighter), so it loses now and then; it watches the revive ad until one
// has brought it back, turns the next offer down and takes half of the later ones, and goes on
// through Next or Restart. It plays on the map it has got furthest on, trying a newly opened map
// once. All its choices come from dice seeded with the run's seed, so a headless run repeats. In
// the main menu it first runs its errands (AutoplayErrands), then its shopping (AutoplayShopper).
//
// Besides the errands' and the shop's lines it prints "ad: revive map=M level=ID" when a
// revive ad brought the player back, "ad: double prize coins=+N" when a win's prize was
// doubled for an ad, and "menu: map unlocked map=M" when level selection shows
// a map opened during the run.
class Autoplay : public engine::System {
public:
    explicit Autoplay(unsigned seed = 7,
                      AutoplayFighter::Skill skill = AutoplayFighter::Skill::Average);
    ~Autoplay() override;
    void BeginFrame() override;

private:
    bool WatchAd();
    void Menu(int scene);
    void Battle();
    bool DoublePrize(bool won, double now);
    void Steer(engine::Vec3 worldDirection);
    // Clicks the active button named `name`; false if there is none or it cannot be used.
    bool Tap(std::string_view name);
    // Types `text` into the active input field named `field`; false if there is none.
    bool Type(std::string_view field, std::string_view text);
    // True while an object named `name` is active in the scene.
    bool Shown(std::string_view name);
    bool Waited(double seconds);
    // The map level selection should play: one opened and not tried yet, else the furthest.
    int MapToPlay() const;
    // Prints a line for every map opened since the last look.
    void NoteOpenedMaps();

    std::unique_ptr<engine::ScriptedInput> input_;
    int sceneLoad_ = -1;
    double sceneStart_ = 0.0;
    double panelSince_ = -1.0;
    // The bot's own dice, seeded, so it never shifts the game's random sequence.
    std::mt19937 luck_;
    bool endTapped_ = false;   // Next or Restart pressed on this end panel
    bool menuTapped_ = false;  // this screen's last tap made
    double lastMenuTap_ = -100.0;
    bool declined_ = false;     // no-thanks pressed on this revive offer
    bool reviveTried_ = false;  // the revive ad was considered on this offer
    bool reviveAsked_ = false;  // the revive ad was tapped and has not paid yet
    int revives_ = 0;
    int declinedOffers_ = 0;  // revive offers turned down by choice
    bool adPicked_ = false;   // a fighter was picked for an ad on this choice panel
    double pickedAt_ = 0.0;
    double adSince_ = -1.0;  // when the ad on screen came up
    int rewardedShown_ = 0;
    bool doubleTried_ = false;  // the double-prize offer was considered on this panel
    int doubleFrom_ = -1;       // the balance when the double-prize ad was asked for
    double doubleAt_ = 0.0;
    int openMaps_ = -1;  // a bit a map open at the last look; -1 before the first
    int triedMaps_ = 1;  // a bit a map the bot has played a battle on (map 0 from the start)
    AutoplayFighter fighter_;
    AutoplayErrands errands_;
    AutoplayShopper shopper_;
};

}  // namespace app
