#pragma once

#include <string>
#include <vector>

namespace engine {

// Checks the data of one Detour navigation mesh tile before Detour reads it. Detour trusts every
// count and index in the tile: a count that runs past the data, or a polygon that names a vertex,
// neighbour or detail triangle it does not have, makes it read out of bounds. Tiles come from our
// own builder, but also from cache files that anyone could have written.
class NavMeshData {
public:
    // True when the header's counts add up to exactly the data's size and every index inside
    // stays in its array; otherwise false and `why` names the first fault.
    static bool Check(const std::vector<unsigned char>& data, std::string& why);
};

}  // namespace engine
