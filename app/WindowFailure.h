#pragma once

#include <string>

namespace engine {
class Window;
}

namespace app {

// What to tell a player whose window could not open: no display (as over ssh) and no GL are
// named apart, each with what to do instead. Empty when the window opened or none was asked for.
std::string WindowFailure(const engine::Window& window);

}  // namespace app
