/*
 * Lifts its rect from the position remembered in Awake() and back along a cosine, so the turns are
 * smooth.
 */
#include "progression/HintBob.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"

void HintBob::Awake() {
    if (auto* rt = GetComponent<engine::RectTransform>()) rest_ = rt->anchoredPosition;
}

void HintBob::Update() {
    auto* rt = GetComponent<engine::RectTransform>();
    if (!rt || period <= 0.f) return;
    phase_ = std::fmod(phase_ + engine::Time::unscaledDeltaTime() / period, 1.0);
    // Runs from 0 at phase 0 to 1 at 0.5 and back: height 18 gives 9 at phase 0.25.
    const float lift = 0.5f * (1.f - std::cos(static_cast<float>(phase_) * 6.2831853f));
    rt->anchoredPosition = rest_ + engine::Vec2(0.f, height * lift);
}
