#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class RectTransform;
class UiDrawList;
struct UiDrawContext;

// Base of everything the UI draws (Text, Image). A graphic fills its RectTransform's rectangle,
// tinted by `color` (RGBA, 0..1). With raycastTarget it also takes taps: the topmost raycast
// target under a finger decides who gets it, so a panel's background blocks the buttons behind
// it. A graphic is drawn and hit only while its object is active and the component enabled.
class Graphic : public Component {
public:
    Vec4 color{1.f};
    bool raycastTarget = true;

    RectTransform& rectTransform() const;

    void Awake() override;

    // Appends this graphic's quads (and those of its Shadow/Outline effects) to `list`.
    virtual void Populate(UiDrawList& list, const UiDrawContext& ctx) const = 0;
};

}  // namespace engine
