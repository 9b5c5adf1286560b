#include "engine/input/InputEvents.h"

#include <SDL.h>

namespace engine {

void InputEvents::Handle(const SDL_Event& e) {
    // Translation into Input state lands with the Input facade; until then events are ignored.
    (void)e.type;
}

}  // namespace engine
