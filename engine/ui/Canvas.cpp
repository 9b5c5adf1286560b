/*
 * Keeps a registry of enabled canvases and works out how each maps reference units to window
 * pixels. OnEnable registers a canvas and stamps a serial, OnDisable and the destructor unregister
 * it, and Sorted() filters and orders the registry on each call. Scale and size are computed from
 * the current window size each time, so a resize needs no notification.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {
std::vector<Canvas*>& Registry() {
    static std::vector<Canvas*> canvases;
    return canvases;
}
long nextSerial = 0;
}  // namespace

float Canvas::scaleFactor() const {
    const Vec2 screen = UiSystem::screenSize();
    if (referenceResolution.x <= 0.f || referenceResolution.y <= 0.f) return 1.f;
    const float w = std::log2(screen.x / referenceResolution.x);
    const float h = std::log2(screen.y / referenceResolution.y);
    if (expand) return std::exp2(std::min(w, h));
    const float m = std::clamp(matchWidthOrHeight, 0.f, 1.f);
    // For a 2560x1080 window, the 1920x1080 reference and m = 0.5, w is 0.415 and h is 0, giving
    // about 1.155; expand would give 1.
    return std::exp2(w + (h - w) * m);
}

Vec2 Canvas::size() const {
    return UiSystem::screenSize() / scaleFactor();
}

RectTransform& Canvas::rectTransform() {
    if (auto* r = GetComponent<RectTransform>()) return *r;
    return gameObject().AddComponent<RectTransform>();
}

void Canvas::Awake() {
    rectTransform();
}

void Canvas::OnEnable() {
    // Re-enabling takes a new serial, so the canvas moves above others of equal sortingOrder.
    enableSerial_ = ++nextSerial;
    auto& r = Registry();
    if (std::find(r.begin(), r.end(), this) == r.end()) r.push_back(this);
}

void Canvas::OnDisable() {
    std::erase(Registry(), this);
}

Canvas::~Canvas() {
    std::erase(Registry(), this);
}

std::vector<Canvas*> Canvas::Sorted() {
    std::vector<Canvas*> out;
    for (Canvas* c : Registry()) {
        if (!c->isActiveAndEnabled()) continue;
        const Transform* parent = c->transform().parent();
        if (parent && parent->gameObject().GetComponentInParent<Canvas>()) continue;  // nested
        out.push_back(c);
    }
    std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        return a->enableSerial_ < b->enableSerial_;
    });
    return out;
}

}  // namespace engine
