#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Outline.h"
#include "engine/ui/Picture.h"
#include "engine/ui/UiDrawContext.h"
#include "engine/ui/UiDrawList.h"

namespace engine {

namespace {

using Polygon = std::vector<Vec2>;

// Keeps the part of a convex polygon where dot(n, p) >= c (Sutherland-Hodgman, one plane).
Polygon Clip(const Polygon& in, Vec2 n, float c) {
    Polygon out;
    for (size_t i = 0; i < in.size(); ++i) {
        const Vec2 a = in[i], b = in[(i + 1) % in.size()];
        const float da = glm::dot(n, a) - c, db = glm::dot(n, b) - c;
        if (da >= 0.f) out.push_back(a);
        if ((da >= 0.f) != (db >= 0.f)) out.push_back(a + (b - a) * (da / (da - db)));
    }
    return out;
}

// The axis-aligned rectangle from corner `lo` to corner `hi`.
Polygon Quad(Vec2 lo, Vec2 hi) {
    return {lo, {hi.x, lo.y}, hi, {lo.x, hi.y}};
}

Vec2 Dir(float radians) {
    return {std::cos(radians), std::sin(radians)};
}

// The wedge from angle a0 counter-clockwise to a1 (a1 - a0 at most pi) around `centre`.
Polygon ClipWedge(const Polygon& in, Vec2 centre, float a0, float a1) {
    const Vec2 d0 = Dir(a0), d1 = Dir(a1);
    // Inside: left of d0 and right of d1 (normals point into the wedge).
    Polygon p = Clip(in, Vec2{-d0.y, d0.x}, glm::dot(Vec2{-d0.y, d0.x}, centre));
    return Clip(p, Vec2{d1.y, -d1.x}, glm::dot(Vec2{d1.y, -d1.x}, centre));
}

}  // namespace

bool Image::SetPicture(const std::string& path) {
    auto p = Picture::Load(path);
    if (!p) return false;
    sprite = std::move(p);
    return true;
}

std::vector<Polygon> Image::FillPolygons(const Rect& r, float margin) const {
    const Polygon quad = Quad(r.min() - Vec2{margin}, r.max() + Vec2{margin});
    if (fillMethod == FillMethod::None || fillAmount >= 1.f) return {quad};
    const float amount = std::clamp(fillAmount, 0.f, 1.f);
    if (amount <= 0.f || !std::isfinite(fillAmount)) return {};
    switch (fillMethod) {
        case FillMethod::Horizontal:
            if (fillOrigin == 1) return {Clip(quad, {1.f, 0.f}, r.max().x - amount * r.width)};
            return {Clip(quad, {-1.f, 0.f}, -(r.x + amount * r.width))};
        case FillMethod::Vertical:
            if (fillOrigin == 1) return {Clip(quad, {0.f, 1.f}, r.max().y - amount * r.height)};
            return {Clip(quad, {0.f, -1.f}, -(r.y + amount * r.height))};
        case FillMethod::Radial360: {
            constexpr float kPi = 3.14159265358979f;
            static constexpr float kOriginAngle[4] = {kPi / 2, 0.f, -kPi / 2, kPi};  // top, right..
            const float start = kOriginAngle[std::clamp(fillOrigin, 0, 3)];
            const float sweep = amount * 2.f * kPi;
            // Counter-clockwise interval [a0, a0 + sweep] in y-up angles.
            const float a0 = fillClockwise ? start - sweep : start;
            const Vec2 c = r.center();
            std::vector<Polygon> out;
            // Wedges wider than half a turn are not convex; split them.
            const float half = std::min(sweep, kPi);
            out.push_back(ClipWedge(quad, c, a0, a0 + half));
            if (sweep > kPi) out.push_back(ClipWedge(quad, c, a0 + kPi, a0 + sweep));
            return out;
        }
        case FillMethod::None:
            break;
    }
    return {quad};
}

void Image::Emit(UiDrawList& list, const UiDrawContext& ctx, Vec2 offset, Vec4 top, Vec4 bottom,
                 float expandPx, float softPx) const {
    const Rect& r = ctx.rect;
    const float kx = glm::length(Vec2(ctx.toWindow[0])), ky = glm::length(Vec2(ctx.toWindow[1]));
    const float k = std::max(std::min(kx, ky), 1e-6f);
    const Picture* pic = sprite.get();

    UiDrawList::Vertex base{};
    base.halfSize = r.size() * 0.5f * Vec2{kx, ky};
    base.radius = std::min(cornerRadius * k, std::min(base.halfSize.x, base.halfSize.y));
    base.thickness = thickness * k;
    base.softness = std::max(softPx, 1.f);
    base.expand = expandPx;
    base.mode = pic ? float(UiDrawList::kPicture) : float(UiDrawList::kShape + int(shape));
    // A crisp rectangle square to the window is its own quad: the distance field would only
    // soften the half pixel along its edges, and costs a software rasteriser on every pixel
    // (a dimmed screen is one).
    const bool square = ctx.toWindow[0][1] == 0.f && ctx.toWindow[1][0] == 0.f;
    const bool plain = !pic && shape == Shape::Rect && expandPx <= 0.f && softPx <= 1.f && square;
    if (plain) base.mode = float(UiDrawList::kSolid);

    // Pictures keep their aspect inside the rect when asked.
    Rect area = r;
    if (pic && preserveAspect && pic->width() > 0 && pic->height() > 0) {
        const float aspect = float(pic->width()) / float(pic->height());
        if (r.width / r.height > aspect) {
            area.width = r.height * aspect;
            area.x = r.x + (r.width - area.width) * 0.5f;
        } else {
            area.height = r.width / aspect;
            area.y = r.y + (r.height - area.height) * 0.5f;
        }
    }
    const float margin = pic || plain ? 0.f : (expandPx + base.softness + 1.f) / k;
    const Vec2 c = area.center();
    const auto emit = [&](const Polygon& poly, float mode) {
        if (poly.size() < 3) return;
        std::vector<UiDrawList::Vertex> v(poly.size(), base);
        for (size_t i = 0; i < poly.size(); ++i) {
            const Vec2 p = poly[i];
            v[i].position = Vec2(ctx.toWindow * glm::vec3(p + offset, 1.f));
            if (pic) {
                const Vec2 t = (p - area.min()) / area.size();
                v[i].uv = {t.x, 1.f - t.y};  // pictures are stored top row first
            } else {
                v[i].uv = (p - c) * Vec2{kx, ky};
            }
            const float f = std::clamp((p.y - area.y) / std::max(area.height, 1e-6f), 0.f, 1.f);
            v[i].color = glm::mix(bottom, top, f);
            v[i].mode = mode;
        }
        list.AddConvex(v.data(), static_cast<int>(v.size()), pic);
    };
    // A whole rectangle or rounded rectangle square to the window: its middle, where the shape
    // covers every pixel, is a plain quad, and only the frame round it works out the edge. The
    // middle runs along the longer side between the corners' arcs (most of a pill button).
    const bool whole = fillMethod == FillMethod::None || fillAmount >= 1.f;
    if (!pic && !plain && square && whole &&
        (shape == Shape::Rect || shape == Shape::RoundedRect)) {
        const float radius = shape == Shape::RoundedRect ? base.radius : 0.f;
        const float edge = std::max(0.f, base.softness * 0.5f - expandPx) + 1.f;
        const float across = edge / k, along = std::max(radius, edge) / k;
        const Vec2 inset = area.width >= area.height ? Vec2{along, across} : Vec2{across, along};
        const Vec2 lo = area.min() - Vec2{margin}, hi = area.max() + Vec2{margin};
        const Vec2 in0 = area.min() + inset, in1 = area.max() - inset;
        if (in0.x < in1.x && in0.y < in1.y) {
            emit(Quad(in0, in1), float(UiDrawList::kSolid));
            emit(Quad(lo, {in0.x, hi.y}), base.mode);
            emit(Quad({in1.x, lo.y}, hi), base.mode);
            emit(Quad({in0.x, lo.y}, {in1.x, in0.y}), base.mode);
            emit(Quad({in0.x, in1.y}, {in1.x, hi.y}), base.mode);
            return;
        }
    }
    for (const Polygon& poly : FillPolygons(area, margin))
        emit(poly, base.mode);
}

void Image::Populate(UiDrawList& list, const UiDrawContext& ctx) const {
    if (ctx.rect.width <= 0.f || ctx.rect.height <= 0.f) return;
    const float alpha = ctx.alpha;
    const Vec4 top = color * ctx.tint * Vec4{1.f, 1.f, 1.f, alpha};
    const Vec4 bottom = (gradient ? gradientColor : color) * ctx.tint * Vec4{1.f, 1.f, 1.f, alpha};
    if (top.a <= 0.f && bottom.a <= 0.f) return;
    const float k = glm::length(Vec2(ctx.toWindow[0]));

    // Effects sit under the image: shadows first, then outlines.
    const auto effects = gameObject().GetComponents<Shadow>();
    for (int pass = 0; pass < 2; ++pass)
        for (const Shadow* e : effects) {
            if (!e->enabled() || e->isOutline() != (pass == 1)) continue;
            Vec4 ec = e->effectColor * ctx.tint;
            ec.a = e->effectColor.a * std::max(top.a, bottom.a);
            if (!e->isOutline()) {
                Emit(list, ctx, e->effectDistance, ec, ec, 0.f, e->softness * k);
            } else if (sprite) {
                const float d = e->effectDistance.x;
                for (Vec2 o : {Vec2{d, d}, Vec2{-d, d}, Vec2{d, -d}, Vec2{-d, -d}})
                    Emit(list, ctx, o, ec, ec, 0.f, 1.f);
            } else {
                Emit(list, ctx, Vec2{0.f}, ec, ec, e->effectDistance.x * k, 1.f);
            }
        }
    Emit(list, ctx, Vec2{0.f}, top, bottom, 0.f, 1.f);
}

}  // namespace engine
