#pragma once

#include <vector>

#include "data/PlayerType.h"
#include "engine/core/Template.h"

// Templates of the computer-controlled fighters of each side. Both lists are authored
// non-empty; a draw from an empty list returns an empty template.
struct EnemyCardList {
    struct EnemyData {
        PlayerType Name = PlayerType::CamSecurity;
        engine::Template Template;
    };

    std::vector<EnemyData> _TVenemyData;
    std::vector<EnemyData> _ZorbulEnemyData;

    // The template of a camera-headed fighter drawn uniformly from _TVenemyData.
    const engine::Template& GetTVenemy() const;
    // The template of a Zorbul fighter drawn uniformly from _ZorbulEnemyData.
    const engine::Template& GetZorbulenemy() const;
};
