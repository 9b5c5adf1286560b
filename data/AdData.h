#pragma once

#include <memory>
#include <string>

#include "engine/core/Math.h"

namespace engine {
class Picture;
}

// One game of our own studio that the promotion widgets advertise.
struct AdData {
    std::string _name;                               // shown on the banner
    std::string _link;                               // the game's package identifier in the store
    std::shared_ptr<engine::Picture> _bannerSprite;  // the banner or icon artwork
    engine::Vec4 _color{1.f};                        // the game's accent colour
};
