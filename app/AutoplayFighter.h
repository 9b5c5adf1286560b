#pragma once

#include <functional>
#include <optional>
#include <random>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"

class Collectible;
class Enemy;
class GameManager;

namespace app {

// How the autoplay bot fights once a battle is live: like an average player, not a perfect one.
// It knows only what it sees: opponents in front of the camera and not too far, or right beside
// it; with none in sight it roams the arena looking, turning the camera as it goes. It looks
// again only every few tenths of a second (a reaction time), so it acts on where an opponent
// was; it steers with an aiming error, chases one opponent at a time and overruns a moving one;
// now and then it looks away for a moment (at the HUD, at its thumbs) and stands or runs on
// blind; it does not run into a hole in the floor it sees (it goes along the edge instead; a
// plate that drops away under it still takes it down); it taps HIT when an opponent seems close;
// as a defender it goes for a weapon lying near when no Zorbul is close, and turns invisible when
// one is, if it notices in time.
//
// That is the average bot. The idle one never moves or strikes (a player who puts the phone
// down); the good one sees the whole arena, looks again every frame, aims true, strikes whenever
// an opponent is in reach, hides whenever a Zorbul comes near and steps out of a strike it sees
// winding up that its own would not beat.
//
// The dice are the bot's own, seeded from the run's seed, so a headless run repeats.
class AutoplayFighter {
public:
    enum class Skill { Idle, Average, Good };
    // "idle", "average" or "good"; nullopt for anything else.
    static std::optional<Skill> ParseSkill(std::string_view text);

    using Steer = std::function<void(engine::Vec3)>;
    using Swipe = std::function<void(float)>;  // the "Mouse X" axis, held until changed
    using Hit = std::function<void()>;
    using Tap = std::function<bool(std::string_view)>;

    // Seconds between two looks at the arena (a reaction time, drawn anew each look).
    static constexpr double kLookMin = 0.25;
    static constexpr double kLookMax = 0.55;
    // Aiming error of each look, degrees either side.
    static constexpr float kAimError = 18.f;
    // The chance that a look is a lapse, and how long one lasts (seconds).
    static constexpr float kLapseChance = 0.06f;
    static constexpr double kLapseMin = 0.5;
    static constexpr double kLapseMax = 1.3;
    // Where it stops short of its opponent and taps HIT, metres between the two.
    static constexpr float kStopAt = 1.3f;
    static constexpr float kHitReach = 2.6f;
    static constexpr float kHitChance = 0.5f;
    // A defender hides when a Zorbul comes this near, when it notices; once per this long.
    static constexpr float kHideDistance = 5.f;
    static constexpr float kHideChance = 0.5f;
    static constexpr double kHideEvery = 12.0;
    // A defender with empty hands fetches a weapon lying this near, when no Zorbul is close.
    static constexpr float kFetchDistance = 25.f;
    // An opponent keeps the bot's attention until another is this much nearer (a share).
    static constexpr float kSwitchShare = 0.6f;
    // What it sees: within this half-angle of the camera's view and this far, or this near.
    static constexpr float kViewHalfAngle = 50.f;
    static constexpr float kSightDistance = 16.f;
    static constexpr float kNearDistance = 3.5f;
    // A hidden (see-through) defender is noticed only this near.
    static constexpr float kGhostDistance = 6.f;
    // With nothing in sight it heads somewhere new this often (seconds), within this far of the
    // arena's middle.
    static constexpr double kRoamMin = 1.0;
    static constexpr double kRoamMax = 2.5;
    static constexpr float kRoamRadius = 12.f;
    // The good bot steps out of a Zorbul's strike it sees winding up this near.
    static constexpr float kDodgeDistance = 3.6f;
    // How far ahead it looks for a hole in the floor, metres.
    static constexpr float kHoleLook = 1.2f;
    // How fast its thumb turns the camera toward where it runs, degrees a second.
    static constexpr float kTurnSpeed = 120.f;

    explicit AutoplayFighter(unsigned seed, Skill skill = Skill::Average)
        : luck_(seed), skill_(skill) {}
    Skill skill() const { return skill_; }

    // One frame of a live battle. `now` is the bot's clock (seconds).
    void Play(GameManager& gm, double now, const Steer& steer, const Swipe& swipe, const Hit& hit,
              const Tap& tap);
    // A new battle: forget the last one's opponent and timers.
    void Reset();
    // The opponent it is after, if it sees one.
    const Enemy* target() const { return target_.get(); }

private:
    void Look(GameManager& gm, double now, const Tap& tap);
    // The nearest opponent it can see from `me`, or none.
    // The nearest living opponent in sight, or anywhere when `inSightOnly` is false (where the
    // off-screen arrows point).
    const Enemy* Nearest(const GameManager& gm, engine::Vec3 me, float& distance,
                         bool inSightOnly = true);
    // Makes the lists of fighters and weapons again when objects have come or gone.
    void RefreshLists();
    bool Sees(engine::Vec3 me, engine::Vec3 other) const;
    // A hidden defender too far off for it to make out (the good bot makes out every one).
    bool LostGhost(const Enemy& e, engine::Vec3 me) const;
    // An opponent near `me` whose strike is winding up and would land before the player's own.
    const Enemy* WindingUpAt(const GameManager& gm, engine::Vec3 me) const;
    // `heading`, or along the edge of a hole it would run into, or none.
    static engine::Vec3 AroundHoles(engine::Vec3 me, engine::Vec3 heading);
    float Roll() { return engine::Random::Float(luck_, 0.f, 1.f); }
    double Between(double a, double b) { return engine::Random::Double(luck_, a, b); }

    bool good() const { return skill_ == Skill::Good; }

    std::mt19937 luck_;
    Skill skill_;
    double nextLook_ = 0.0;
    double lapseUntil_ = -1.0;
    double lastHide_ = -100.0;
    double nextRoam_ = 0.0;
    engine::Vec3 roamTo_{0.f};
    engine::Vec3 heading_{0.f};
    bool hitNow_ = false;
    engine::Ref<Enemy> target_;
    std::vector<engine::Ref<Enemy>> fighters_;
    std::vector<engine::Ref<Collectible>> weapons_;
    int listsAtCount_ = -1;  // the runtime's object count when the lists were made
    int listsAtLoad_ = -1;
};

}  // namespace app
