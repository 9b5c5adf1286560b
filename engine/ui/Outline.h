#pragma once

#include "engine/ui/Shadow.h"

namespace engine {

// An outline around the object's Text or Image, effectDistance thick (x used for both axes on
// shapes; text uses eight offset copies).
class Outline : public Shadow {
public:
    Outline() {
        effectColor = {0.f, 0.f, 0.f, 1.f};
        effectDistance = {2.f, 2.f};
    }
    bool isOutline() const override { return true; }
};

}  // namespace engine
