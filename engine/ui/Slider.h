#pragma once

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/Selectable.h"

namespace engine {

class RectTransform;

// A horizontal slider, left = minValue. Pressing anywhere on it and dragging sets the value
// from the finger's x. fillRect (stretched from the left to the value) and handleRect (placed
// at the value) follow the value whenever it changes. onValueChanged fires only when the
// value really changes.
class Slider : public Selectable {
public:
    float minValue = 0.f;
    float maxValue = 1.f;
    bool wholeNumbers = false;
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    Event<float> onValueChanged;

    float value() const { return value_; }
    float normalizedValue() const;
    void SetValue(float v);  // clamps, updates the visuals, notifies on change
    void SetValueWithoutNotify(float v);

    void Awake() override;
    void OnPointerDown(Vec2 windowPos) override;
    void OnDrag(Vec2 windowPos) override;

private:
    void Apply(float v, bool notify);
    void UpdateVisuals();
    void SetFromPointer(Vec2 windowPos);
    float value_ = 0.f;
};

}  // namespace engine
