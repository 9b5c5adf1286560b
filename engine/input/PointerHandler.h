#pragma once

#include "engine/core/Math.h"

namespace engine {

// Something that can take a pointer (finger or mouse) when it goes down. The handler that
// returns true from PointerDown owns that pointer until it goes up: it alone then gets the
// pointer's moves and its up. Positions are window pixels, origin top-left.
class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    virtual bool PointerDown(int id, Vec2 position) = 0;
    virtual void PointerMove(int /*id*/, Vec2 /*position*/) {}
    virtual void PointerUp(int /*id*/, Vec2 /*position*/) {}
    // The pointer was taken away without an up (focus lost, handler disabled, input reset).
    virtual void PointerCancel(int id) { PointerUp(id, Vec2{-1.f}); }
};

}  // namespace engine
