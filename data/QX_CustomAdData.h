#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/AdData.h"
#include "data/AssetStatus.h"

// The promoted games, in display order, as authored in assets/data/promotions.json, with the
// store's address for a game's page (the package identifier is appended to it):
//
//   { "storeDetailsUrlPrefix": "market://details?id=",
//     "_ads": [ { "_name": "Comet Courier", "_link": "com.pebbleworks.cometcourier",
//                 "_bannerSprite": "comet", "_color": [0.3, 0.6, 1.0, 1.0] }, ... ] }
//
// `_bannerSprite` names the artwork; the painter the loader is given turns the name (and the
// game's accent colour) into a picture. An empty list is allowed: the widgets then show and open
// nothing.
struct QX_CustomAdData {
    static constexpr const char* kFileName = "promotions.json";
    using Painter = std::function<std::shared_ptr<engine::Picture>(const std::string& art,
                                                                   engine::Vec4 colour)>;

    std::string storeDetailsUrlPrefix;
    std::vector<AdData> _ads;

    // Loads and checks `file`: the prefix is an address the game may open, every link is a
    // package identifier (letters, digits, '.' and '_', at least two parts), every colour has
    // four channels in 0..1, and every artwork name is one the painter knows (when a painter is
    // given; without one the pictures stay empty, for tests). On a fault `out` is left untouched.
    static AssetStatus Load(const std::filesystem::path& file, QX_CustomAdData& out,
                            const Painter& painter = {});

    // True for a store package identifier such as "com.studio.game".
    static bool IsPackageId(const std::string& link);
};
