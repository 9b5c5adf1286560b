#include "frontend/promo/BannerTransition.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"

void BannerTransition::Awake() {
    // Before the first change only the current artwork shows.
    if (to) to->color.a = 0.f;
    if (from) from->color.a = 1.f;
}

void BannerTransition::SetTrigger(std::string_view name) {
    if (name != "animate") return;
    elapsed_ = 0.f;
    Pose(0.f);
}

void BannerTransition::Update() {
    if (elapsed_ < 0.f) return;
    elapsed_ += engine::Time::unscaledDeltaTime();
    const float t = duration > 0.f ? std::min(elapsed_ / duration, 1.f) : 1.f;
    Pose(t);
    if (t >= 1.f) elapsed_ = -1.f;
}

// t runs 0..1 through the transition. The end pose stays: the banner then shows the next
// artwork on top, which is what the current one becomes at the change that follows.
void BannerTransition::Pose(float t) {
    const float ease = t * t * (3.f - 2.f * t);
    if (to) {
        to->color.a = ease;
        const float s = 0.85f + 0.15f * ease;
        to->transform().SetLocalScale({s, s, 1.f});
    }
    if (from) from->color.a = 1.f - ease;
}
