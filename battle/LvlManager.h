#pragma once

#include <vector>

#include "data/SpawnPoint.h"
#include "data/teamtype.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/render/SkyMaterial.h"

// One level object of the battle scene: its spawn points, match time, prize, arena and sky.
// Before its first frame it registers itself, hands its time to the match timer and switches
// on its arena and sky.
class LvlManager : public engine::Component {
public:
    enum class Enviornment : int {
        Enviornment1 = 0,
        Enviornment2 = 1,
        Enviornment3 = 2,
        Enviornment4 = 3,
        Enviornment5 = 4,
    };
    enum class Skybox : int { Skybox1 = 0, Skybox2 = 1, Skybox3 = 2, Skybox4 = 3 };

    std::vector<SpawnPoint> SpawnPos;  // element 0 is the player's
    std::vector<engine::Ref<engine::GameObject>> _enviornments;
    std::vector<engine::SkyMaterial> _skyboxes;
    Enviornment SelectEnviornment = Enviornment::Enviornment1;
    Skybox SelectSkybox = Skybox::Skybox1;
    int LevelPrize = 0;
    float totaltime = 100.f;
    static inline engine::Ref<LvlManager> Instance;

    // The clock a battle on this level starts with for a player on `playerTeam`: for a
    // defender `totaltime` scaled by the challenge tier, for an attacker the tier's hunting
    // time for the level's AI defenders.
    float matchTime(teamtype playerTeam) const;

    void Start() override;
};
