#include "battle/LvlManager.h"

#include "battle/Q_Timer.h"
#include "engine/render/RenderSettings.h"

void LvlManager::Start() {
    Instance = this;
    // A plain write: the timer's label catches up on its next refresh, its time-up flag stays.
    if (Q_Timer::instance) Q_Timer::instance->_time = totaltime;
    const int env = static_cast<int>(SelectEnviornment);
    if (env >= 0 && env < static_cast<int>(_enviornments.size()) && _enviornments[env])
        _enviornments[env]->SetActive(true);
    const int sky = static_cast<int>(SelectSkybox);
    if (sky >= 0 && sky < static_cast<int>(_skyboxes.size()))
        engine::RenderSettings::SetSky(_skyboxes[sky]);
}
