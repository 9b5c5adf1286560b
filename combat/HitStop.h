#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

// Holds the battle's time for a few frames when a strike lands, so the hit reads as one beat:
// game time all but stops (the impact's sound and burst start on the held frame), then runs on.
// Real time decides the end, so the hold lasts the same whatever it holds. A pause that comes
// during a hold keeps the game paused; the hold just ends.
class HitStop : public engine::Component {
public:
    static inline engine::Ref<HitStop> Instance;

    // The time scale of a hold: not zero, so a routine waiting on game time still sees the
    // frames go by.
    static constexpr float kHeldScale = 0.02f;
    static constexpr double kStrike = 0.07;    // about 4 frames at 60 fps
    static constexpr double kKnockOut = 0.12;  // the player's own knock-out, the longest

    // Holds time for `seconds` of real time, or longer if a hold already runs past that. With
    // no HitStop in the scene nothing happens.
    static void Freeze(double seconds);
    bool holding() const { return until_ > 0.0; }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    double until_ = 0.0;
};
