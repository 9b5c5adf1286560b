#pragma once

#include <memory>
#include <string>

#include "engine/core/Math.h"

namespace engine {
class Picture;
}

namespace content {

// The artwork of our studio's promoted games, painted at start from a name the promotion data
// gives ("comet", "reef", "tower", "kart"), with the game's accent colour. Square, kArtSize
// pixels. Unknown names give nullptr.
inline constexpr int kArtSize = 256;
std::shared_ptr<engine::Picture> PaintPromoArt(const std::string& art, engine::Vec4 accent);

}  // namespace content
