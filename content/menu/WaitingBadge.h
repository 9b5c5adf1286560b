#pragma once

#include <functional>

namespace engine {
class Button;
}

namespace content::menu {

// A red dot with "!" at the top-right corner of a menu button, named after it ("spin waiting"),
// shown while `isWaiting` says a reward waits behind the button (asked twice a second).
void AddWaitingBadge(engine::Button& button, std::function<bool()> isWaiting);

}  // namespace content::menu
