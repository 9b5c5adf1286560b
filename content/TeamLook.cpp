/*
 * Picks one of two fixed looks by side; any value other than isDefender gets the attackers' look.
 */
#include "content/TeamLook.h"

#include "content/HudStyle.h"

namespace content {

const TeamLook& TeamLook::For(teamtype team) {
    static const TeamLook defenders{hud::kLens, engine::Image::Shape::Ring, 0};
    static const TeamLook attackers{hud::kPorcelain, engine::Image::Shape::Star, 8};
    return team == teamtype::isDefender ? defenders : attackers;
}

}  // namespace content
