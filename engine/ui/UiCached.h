#pragma once

#include "engine/core/Component.h"

namespace engine {

// Marks a UI subtree (a panel) that is drawn from a picture of itself while nothing in it
// changes: the overlay keeps the subtree's pixels in a texture of its own once the subtree's
// geometry has stayed the same for a frame, and shows that texture instead of shading every
// shape and glyph again. A subtree whose geometry changes every frame (a turning wheel) is
// drawn as usual. Marks inside a marked subtree are ignored.
class UiCached : public Component {
public:
    // For a modal panel over a dimmed screen: while it is shown from its picture and nothing
    // drawn over it changes, what lies behind it (the 3D scene, the UI before it) is held
    // still too, and the whole frame is shown again as it was, nothing drawn.
    bool holdsBehind = false;
};

}  // namespace engine
