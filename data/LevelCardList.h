#pragma once

#include <string>
#include <vector>

#include "data/PlayerType.h"

// The opponents pictured on the level selection screen, one record per level. Held by the level
// selection screen; nothing reads its entries during play.
struct LevelCardList {
    struct data {
        PlayerType EnemyType = PlayerType::ZorbulSimple;
        std::string PlayersImg;  // name of the picture
    };

    std::vector<data> OneVsOne;
};
