#pragma once

#include <filesystem>
#include <functional>

#include "data/AssetStatus.h"
#include "data/EnemyCardList.h"
#include "data/LevelCardList.h"
#include "data/PlayerCardList.h"

// The three card lists as authored in assets/data/cards.json. The file names characters; the
// templates they stand for are looked up through the resolvers the scene builder passes in.
//
//   { "PlayerCardList": { "CameraManData": [ { "Name": "CamSecurity", "Price": 0,
//                                              "isUnlocked": true }, ... ],
//                         "ZorbulData": [ ... ] },
//     "EnemyCardList": { "_TVenemyData": [ { "Name": "CamTV" }, ... ],
//                        "_ZorbulEnemyData": [ { "Name": "ZorbulSimple" }, ... ] },
//     "LevelCardList": { "OneVsOne": [ { "EnemyType": "ZorbulSimple", "PlayersImg": "..." } ] } }
struct CardLists {
    static constexpr const char* kFileName = "cards.json";
    using Resolver = std::function<engine::Template(PlayerType)>;

    PlayerCardList players;
    EnemyCardList enemies;
    LevelCardList levels;

    // Loads and checks `file`: CameraManData holds exactly the five camera-headed characters in
    // PlayerType order, ZorbulData the Zorbul ones in order, both enemy lists are non-empty and
    // hold only their own side. A resolver left empty leaves the templates empty (tests). On a
    // fault `out` is left untouched.
    static AssetStatus Load(const std::filesystem::path& file, CardLists& out,
                            const Resolver& playerTemplate = {},
                            const Resolver& enemyTemplate = {});
};
