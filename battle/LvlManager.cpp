#include "battle/LvlManager.h"

#include "battle/Q_Timer.h"
#include "engine/render/RenderSettings.h"

void LvlManager::Start() {
    Instance = this;
    // Shown at once, so the clock behind the character choice reads this level's time; the
    // timer's time-up flag stays.
    if (Q_Timer::instance) Q_Timer::instance->ShowTime(totaltime);
    const int env = static_cast<int>(SelectEnviornment);
    if (env >= 0 && env < static_cast<int>(_enviornments.size()) && _enviornments[env])
        _enviornments[env]->SetActive(true);
    const int sky = static_cast<int>(SelectSkybox);
    if (sky >= 0 && sky < static_cast<int>(_skyboxes.size()))
        engine::RenderSettings::SetSky(_skyboxes[sky]);
}
