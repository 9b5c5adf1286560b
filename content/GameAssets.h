#pragma once

#include "data/AssetStatus.h"

class SoundBank;

namespace content {

// Reads and checks every authored data asset (levels, card lists, the sound table and its
// clips). Call once at start; a fault is one line naming the file and the fault, and the game
// does not start.
AssetStatus LoadGameAssets();

// The loaded sound table; empty until LoadGameAssets succeeded.
const SoundBank& Sounds();

}  // namespace content
