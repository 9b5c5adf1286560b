#pragma once

#include "data/teamtype.h"
#include "engine/core/Math.h"
#include "engine/ui/Image.h"

namespace content {

// How the two sides are told apart at a glance, by shape as well as by colour, so a player who
// cannot tell the hues apart still can: the camera side's mark is a ring, the Zorbul side's a
// star, and the Zorbul player's ring carries a crown of spikes. The side's colours also differ
// in lightness (cyan against porcelain), which survives red-green colour blindness. The HUD's
// team counts, the off-screen arrows and the player's ring all take their look from here.
struct TeamLook {
    engine::Vec4 colour;
    engine::Image::Shape mark;  // beside the side's count, and on arrows toward its fighters
    int ringSpikes;             // spikes round the player's ring when the player is on this side

    static const TeamLook& For(teamtype team);
};

}  // namespace content
