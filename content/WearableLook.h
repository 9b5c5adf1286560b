#pragma once

#include <string_view>

#include "data/PlayerType.h"

namespace engine {
class GameObject;
}  // namespace engine
namespace ShopsWork {
class ItemIntililizer;
}  // namespace ShopsWork
struct WearablesData;

// The wearables' low-poly looks, each a named generator that data calls with two colours:
// caps sit on the crown of the head, glasses in front of the lens, gloves on both hands. Each
// camera-headed character has its own head, so each has its own anchors.
class WearableLook {
public:
    // True when `look` names a generator for items of type t (0 caps, 1 glasses, 2 gloves).
    static bool Knows(int t, std::string_view look);

    // Builds every wearable of `wear` on the posed parts of `model` (a camera-headed
    // character's, under `root`), hidden, and puts on `root` the ItemIntililizer that shows
    // them, knowing it is character `type`. Other characters wear nothing and get none.
    static ShopsWork::ItemIntililizer* Dress(engine::GameObject& root, engine::GameObject& model,
                                             PlayerType type, const WearablesData& wear);
};
