#pragma once

#include <vector>

#include "data/PlayerType.h"
#include "engine/core/Template.h"

// The playable characters' templates. Entry i of CameraManData is the character with PlayerType
// i; entry i of ZorbulData the one with PlayerType 5 + i. The battle reads only `Template`;
// prices and locks shown by the roster live in the roster's own data.
struct PlayerCardList {
    struct PlayerData {
        PlayerType Name = PlayerType::CamSecurity;
        float Price = 0.f;
        bool isUnlocked = false;
        engine::Template Template;
    };

    std::vector<PlayerData> CameraManData;
    std::vector<PlayerData> ZorbulData;
};
