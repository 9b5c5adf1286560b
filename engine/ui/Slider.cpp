/*
 * Converts pointer positions and direct calls into a clamped value and keeps the fill and handle
 * anchors in step with it. Both public setters go through Apply, which stores the value, moves the
 * visuals and then raises the event. Presses and drags arrive there through SetFromPointer, so
 * they notify too.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.h"

namespace engine {

float Slider::normalizedValue() const {
    if (maxValue <= minValue) return 0.f;
    return (value_ - minValue) / (maxValue - minValue);
}

void Slider::SetValue(float v) {
    Apply(v, true);
}

void Slider::SetValueWithoutNotify(float v) {
    Apply(v, false);
}

void Slider::Apply(float v, bool notify) {
    // NaN would pass through std::clamp and never compare equal to the stored value.
    if (!std::isfinite(v)) return;
    const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    if (wholeNumbers) v = std::round(v);
    const bool changed = v != value_;
    // Stored before the event is raised, so a handler that calls value() reads the new value.
    value_ = v;
    UpdateVisuals();
    if (changed && notify) onValueChanged.Raise(value_);
}

void Slider::UpdateVisuals() {
    const float t = normalizedValue();
    if (RectTransform* fill = fillRect.get()) {
        fill->anchorMin = {0.f, fill->anchorMin.y};
        fill->anchorMax = {t, fill->anchorMax.y};
    }
    if (RectTransform* handle = handleRect.get()) {
        handle->anchorMin = {t, handle->anchorMin.y};
        handle->anchorMax = {t, handle->anchorMax.y};
    }
}

void Slider::Awake() {
    Selectable::Awake();
    UpdateVisuals();
}

void Slider::SetFromPointer(Vec2 windowPos) {
    auto* rt = GetComponent<RectTransform>();
    if (!rt) return;
    const Rect r = rt->rect();
    if (r.width <= 0.f) return;
    // With r.x = -100 and r.width = 200, a local x of -50 gives t = 0.25.
    const float t = std::clamp((rt->WindowToLocal(windowPos).x - r.x) / r.width, 0.f, 1.f);
    SetValue(minValue + t * (maxValue - minValue));
}

void Slider::OnPointerDown(Vec2 windowPos) {
    Selectable::OnPointerDown(windowPos);
    SetFromPointer(windowPos);
}

void Slider::OnDrag(Vec2 windowPos) {
    // A slider keeps following the finger wherever it goes, so it stays pressed-looking.
    if (pressed_ && IsInteractable()) SetFromPointer(windowPos);
}

}  // namespace engine
