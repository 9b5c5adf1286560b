#pragma once

#include <memory>

#include "data/MenuSettings.h"

namespace engine {
class Picture;
}

namespace content {

// A profile picture drawn from an avatar record: a round badge in the avatar's colour with the
// character's head on it (a camera head with its lit lens, or a porcelain Zorbul bowl).
// Transparent outside the badge, so it sits on any panel.
std::shared_ptr<engine::Picture> AvatarPicture(const MenuSettings::Avatar& avatar);

}  // namespace content
