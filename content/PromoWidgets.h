#pragma once

#include <memory>

#include "engine/core/Math.h"

namespace engine {
class Transform;
}

class QX_CustomAdManager;
class QX_CustomIconAdManager;
struct QX_CustomAdData;

namespace content {

// The promotion banner: the game's artwork in a frame tinted with its colour, its name on a
// coloured plate and a "PLAY FREE" tag, 640 x 170 reference pixels. Tapping it opens the game's
// store page.
QX_CustomAdManager& PromoBanner(engine::Transform& parent, engine::Vec2 anchor,
                                engine::Vec2 position, std::shared_ptr<const QX_CustomAdData> ads);

// The promotion icon: one game's artwork in a round-cornered frame with a "MORE GAMES" caption,
// `size` reference pixels square; `index` outside the list shows a random game. The caller binds
// the tap to the icon's Button (level selection binds it to ADZorbul).
QX_CustomIconAdManager& PromoIcon(engine::Transform& parent, engine::Vec2 anchor,
                                  engine::Vec2 position, float size,
                                  std::shared_ptr<const QX_CustomAdData> ads, int index = -1);

}  // namespace content
