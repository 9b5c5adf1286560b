#pragma once

#include "data/ArenaLayout.h"

namespace content {

// The arenas' named generators: dressing made of many similar shapes spread by a rule, called
// by name from assets/data/arenas.json ("skyline", "tree rings", "racking"). Adds the pieces of
// `call` to `out`; false when no generator has that name.
bool RunArenaGenerator(const ArenaGeneratorCall& call, ArenaLayout& out);

}  // namespace content
