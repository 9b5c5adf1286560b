#include "battle/LvlManager.h"

#include <algorithm>
#include <cmath>

#include "battle/BattleDifficulty.h"
#include "battle/Q_Timer.h"
#include "engine/render/RenderSettings.h"

void LvlManager::Start() {
    Instance = this;
    // Shown at once, so the clock behind the character choice reads this level's time (later
    // maps and harder settings give less of it); the timer's time-up flag stays. The side is
    // known only at the spawn, which sets it again.
    if (Q_Timer::instance) Q_Timer::instance->ShowTime(matchTime(teamtype::isDefender));
    const int env = static_cast<int>(SelectEnviornment);
    if (env >= 0 && env < static_cast<int>(_enviornments.size()) && _enviornments[env])
        _enviornments[env]->SetActive(true);
    const int sky = static_cast<int>(SelectSkybox);
    if (sky >= 0 && sky < static_cast<int>(_skyboxes.size()))
        engine::RenderSettings::SetSky(_skyboxes[sky]);
}

float LvlManager::matchTime(teamtype playerTeam) const {
    const ChallengeTier& tier = BattleDifficulty::Tier();
    float seconds = totaltime * tier.defendClock;
    if (playerTeam == teamtype::isAttacker && tier.huntBase + tier.huntPerDefender > 0.f) {
        // As many AI defenders as the spawner makes: slots 1 to 2L/3 - 1.
        const int defenders = std::max(0, 2 * static_cast<int>(SpawnPos.size()) / 3 - 1);
        seconds = tier.huntBase + tier.huntPerDefender * static_cast<float>(defenders);
    }
    // Whole seconds, so the clock starts on a round number.
    return std::max(1.f, std::round(seconds));
}
