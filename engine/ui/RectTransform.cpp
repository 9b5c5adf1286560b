/*
 * Computes UI layout on demand, with nothing cached. ComputeLayout recurses to the outermost
 * ancestor that has a RectTransform, then applies Resolve once per level on the way back down,
 * each level taking its parent's matrix and rect. The public queries use that result directly or
 * multiply it by the window matrix, which scales by the canvas factor and flips y. Each query
 * therefore walks the whole ancestor chain again.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {

// The defaults, an identity matrix and an empty rect, stand in for the parent when no ancestor has
// a RectTransform.
struct Layout {
    glm::mat3 toCanvas{1.f};
    Rect rect;
};

// glm matrices are column-major, so the offset goes in the third column.
glm::mat3 Translate(Vec2 t) {
    glm::mat3 m(1.f);
    m[2] = glm::vec3(t, 1.f);
    return m;
}

// Rotation about Z and scale from the object's Transform, applied about the pivot.
glm::mat3 RotateScale(const Transform& t) {
    const Vec3 s = t.localScale();
    const Vec3 e = glm::radians(t.localEulerAngles());
    const float c = std::cos(e.z), sn = std::sin(e.z);
    glm::mat3 m(1.f);
    m[0] = glm::vec3(c * s.x, sn * s.x, 0.f);
    m[1] = glm::vec3(-sn * s.y, c * s.y, 0.f);
    return m;
}

// Skips ancestors without a RectTransform, so plain grouping objects in between do not affect the
// layout.
RectTransform* ParentRectOf(const GameObject& go) {
    for (Transform* t = go.transform().parent(); t; t = t->parent())
        if (auto* r = t->gameObject().GetComponent<RectTransform>()) return r;
    return nullptr;
}

Layout ComputeLayout(const RectTransform& rt) {
    GameObject& go = rt.gameObject();
    Layout parent;
    if (RectTransform* p = ParentRectOf(go)) parent = ComputeLayout(*p);
    Layout out;
    rt.Resolve(parent.toCanvas, parent.rect, out.toCanvas, out.rect);
    return out;
}

// Transforms all four corners because rotation can make any of them the extreme: a 100 by 100
// square turned 45 degrees has bounds about 141 wide.
Rect Bounds(const glm::mat3& m, const Rect& r) {
    Vec2 lo{1e30f}, hi{-1e30f};
    for (Vec2 c : {r.min(), Vec2{r.x + r.width, r.y}, r.max(), Vec2{r.x, r.y + r.height}}) {
        const Vec2 p = Vec2(m * glm::vec3(c, 1.f));
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return Rect::FromMinMax(lo, hi);
}

glm::mat3 WindowMatrixOf(const RectTransform& rt) {
    const Canvas* canvas = rt.canvas();
    return RectTransform::CanvasToWindow(canvas ? canvas->scaleFactor() : 1.f);
}

}  // namespace

// Maps y to screen height minus scale * y. At scale 2 on a 1000 pixel high window, canvas point
// (10, 100) becomes (20, 800).
glm::mat3 RectTransform::CanvasToWindow(float scale) {
    glm::mat3 m(1.f);
    m[0] = glm::vec3(scale, 0.f, 0.f);
    m[1] = glm::vec3(0.f, -scale, 0.f);
    m[2] = glm::vec3(0.f, UiSystem::screenSize().y, 1.f);
    return m;
}

RectTransform& RectTransform::Create(std::string name, Transform* parent) {
    GameObject& go = GameObject::Create(std::move(name), parent);
    return go.AddComponent<RectTransform>();
}

void RectTransform::Place(Vec2 anchor, Vec2 position, Vec2 size) {
    anchorMin = anchorMax = pivot = anchor;
    anchoredPosition = position;
    sizeDelta = size;
}

void RectTransform::Stretch(float inset) {
    anchorMin = Vec2{0.f};
    anchorMax = Vec2{1.f};
    anchoredPosition = Vec2{0.f};
    // sizeDelta is added to the anchor span: an inset of 10 in a parent 400 wide gives 400 - 20 =
    // 380, with 10 left on each side at the default pivot of 0.5.
    sizeDelta = Vec2{-2.f * inset};
}

void RectTransform::Resolve(const glm::mat3& parentToCanvas, const Rect& P, glm::mat3& toCanvas,
                            Rect& localRect) const {
    // A canvas with no RectTransform above it takes its size from the Canvas and ignores its own
    // anchors. Its rect is centred on the origin, and the half-size shift puts the canvas's
    // bottom-left corner at (0, 0).
    if (auto* c = GetComponent<Canvas>(); c && !ParentRectOf(gameObject())) {
        const Vec2 size = c->size();
        localRect = Rect{-size.x * 0.5f, -size.y * 0.5f, size.x, size.y};
        toCanvas = Translate(size * 0.5f);
        return;
    }
    const Vec2 aMin = P.min() + anchorMin * P.size();
    const Vec2 aMax = P.min() + anchorMax * P.size();
    const Vec2 size = (aMax - aMin) + sizeDelta;
    // With a parent spanning x from -200 to 200, anchors at 0 and 1, pivot 0.5, position 30 and
    // sizeDelta -100, the width is 300 and the pivot sits at x = 30.
    const Vec2 pivotPos = aMin + (aMax - aMin) * pivot + anchoredPosition;
    localRect = Rect{-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
    // Applied right to left: rotate and scale about the pivot, which is the local origin, then
    // move to the pivot's place in the parent, then apply the parent's matrix. Swapping the last
    // two factors would rotate and scale the offset as well.
    toCanvas = parentToCanvas * Translate(pivotPos) * RotateScale(gameObject().transform());
}

Rect RectTransform::rect() const {
    return ComputeLayout(*this).rect;
}

glm::mat3 RectTransform::localToCanvas() const {
    return ComputeLayout(*this).toCanvas;
}

Rect RectTransform::canvasRect() const {
    const Layout l = ComputeLayout(*this);
    return Bounds(l.toCanvas, l.rect);
}

Rect RectTransform::windowRect() const {
    const Layout l = ComputeLayout(*this);
    return Bounds(WindowMatrixOf(*this) * l.toCanvas, l.rect);
}

Vec2 RectTransform::LocalToWindow(Vec2 local) const {
    return Vec2(WindowMatrixOf(*this) * localToCanvas() * glm::vec3(local, 1.f));
}

Vec2 RectTransform::WindowToLocal(Vec2 window) const {
    return Vec2(glm::inverse(WindowMatrixOf(*this) * localToCanvas()) * glm::vec3(window, 1.f));
}

bool RectTransform::ContainsWindowPoint(Vec2 windowPoint) const {
    const Layout l = ComputeLayout(*this);
    const glm::mat3 m = WindowMatrixOf(*this) * l.toCanvas;
    // A zero scale makes the matrix singular, and inverting it would divide by zero.
    if (std::abs(glm::determinant(m)) < 1e-12f) return false;  // scaled to nothing
    return l.rect.Contains(Vec2(glm::inverse(m) * glm::vec3(windowPoint, 1.f)));
}

Canvas* RectTransform::canvas() const {
    Canvas* found = nullptr;
    for (Transform* t = &gameObject().transform(); t; t = t->parent())
        if (auto* c = t->gameObject().GetComponent<Canvas>()) found = c;  // the root-most one
    return found;
}

RectTransform* RectTransform::parentRect() const {
    return ParentRectOf(gameObject());
}

}  // namespace engine
