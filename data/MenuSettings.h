#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "data/AssetStatus.h"
#include "data/PlayerType.h"
#include "engine/core/Math.h"

// The main menu's authored settings (assets/data/menu.json): the two store-page addresses that
// Rate and More games open, and the avatars a player can choose from, each a portrait of one
// character on a coloured ground. The addresses must be http, https or market addresses.
struct MenuSettings {
    static constexpr const char* kFileName = "menu.json";

    struct Avatar {
        PlayerType character = PlayerType::CamSecurity;
        engine::Vec3 background{0.3f};
    };

    std::string gameStorePageUrl;
    std::string developerStorePageUrl;
    std::vector<Avatar> avatars;  // at least one

    // On a fault `out` is left untouched and the status names the file and the field.
    static AssetStatus Load(const std::filesystem::path& file, MenuSettings& out);
};
