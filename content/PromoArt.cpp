/*
 * Paints square pictures in memory from simple shapes, one scene for each known name.
 * PaintPromoArt finds the scene's function, lets it draw on a fresh Canvas and turns the result
 * into a Picture. Shapes are distance functions that Canvas::Paint evaluates at each pixel and
 * blends over what is there, so the order of the calls is the order of the layers. Scenes begin
 * with Gradient, which overwrites the whole canvas. Their coordinates are fixed pixels for a
 * canvas of 256 with y running downwards, so changing kArtSize alone would not scale the art.
 */
#include "content/PromoArt.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/ui/Picture.h"

using engine::Vec2;
using engine::Vec4;

namespace content {
namespace {

// A small painter: shapes are signed distance functions in pixels (negative inside), blended
// over what is there with a one-pixel soft edge, so edges come out anti-aliased.
class Canvas {
public:
    using Sdf = std::function<float(Vec2)>;

    explicit Canvas(int size) : size_(size), px_(static_cast<size_t>(size * size), Vec4(0.f)) {}

    void Gradient(Vec4 top, Vec4 bottom) {
        for (int y = 0; y < size_; ++y) {
            // Runs from 0 in the top row to 1 in the bottom row. The size must be at least 2, or
            // this divides by zero.
            const float t = static_cast<float>(y) / static_cast<float>(size_ - 1);
            for (int x = 0; x < size_; ++x)
                px_[Index(x, y)] = top + (bottom - top) * t;
        }
    }

    void Paint(const Sdf& sdf, Vec4 colour) {
        for (int y = 0; y < size_; ++y)
            for (int x = 0; x < size_; ++x) {
                const float d = sdf({x + 0.5f, y + 0.5f});
                // Distances are measured from the pixel's centre: d = -0.5 or less covers it
                // fully, 0 covers half and 0.5 or more leaves it alone. The colour's alpha then
                // scales the cover.
                const float cover = std::clamp(0.5f - d, 0.f, 1.f) * colour.a;
                if (cover <= 0.f) continue;
                Vec4& p = px_[Index(x, y)];
                // Alpha takes the larger value rather than adding up, so a see-through shape over
                // the opaque gradient leaves the pixel opaque.
                p = Vec4(Vec3Of(p) * (1.f - cover) + Vec3Of(colour) * cover, std::max(p.a, cover));
            }
    }

    std::shared_ptr<engine::Picture> Finish() const {
        // Four bytes per pixel, top row first. Values are clamped before rounding, so a colour
        // mixed beyond 0 to 1 cannot wrap round in a byte.
        std::vector<std::uint8_t> rgba(px_.size() * 4);
        for (size_t i = 0; i < px_.size(); ++i)
            for (int c = 0; c < 4; ++c)
                rgba[i * 4 + c] =
                    static_cast<std::uint8_t>(std::lround(std::clamp(px_[i][c], 0.f, 1.f) * 255.f));
        return engine::Picture::FromPixels(size_, size_, std::move(rgba));
    }

private:
    static engine::Vec3 Vec3Of(Vec4 v) { return {v.r, v.g, v.b}; }
    size_t Index(int x, int y) const { return static_cast<size_t>(y * size_ + x); }
    int size_;
    std::vector<Vec4> px_;
};

Canvas::Sdf Circle(Vec2 c, float r) {
    return [=](Vec2 p) { return glm::length(p - c) - r; };
}

Canvas::Sdf Ellipse(Vec2 c, Vec2 r) {
    // Scaled circle: close enough to a true distance for soft edges at these sizes.
    const float k = std::min(r.x, r.y);
    // Exact along the shorter radius, too small along the longer one. For radii 72 and 54, a point
    // 1 px past the long end gives 54 / 72 = 0.75, so the edge there is only slightly softer.
    return [=](Vec2 p) { return (glm::length((p - c) / r) - 1.f) * k; };
}

Canvas::Sdf Box(Vec2 c, Vec2 half, float radius) {
    return [=](Vec2 p) {
        // The box is shrunk by the radius and the distance is reduced by it again at the end,
        // which rounds the corners. The radius must not exceed the smaller half size; when equal,
        // as with half {18, 4} and radius 4, the ends become half circles.
        const Vec2 q = glm::abs(p - c) - half + Vec2(radius);
        return glm::length(glm::max(q, Vec2(0.f))) + std::min(std::max(q.x, q.y), 0.f) - radius;
    };
}

// A convex polygon, corners in either winding.
Canvas::Sdf Polygon(std::vector<Vec2> v) {
    // Keeps the smallest squared distance to an edge and takes the root once at the end. Needs at
    // least one corner, and neighbouring corners must differ, or an edge of length zero divides by
    // zero.
    return [v](Vec2 p) {
        float d = glm::dot(p - v[0], p - v[0]);
        float s = 1.f;
        for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
            const Vec2 e = v[j] - v[i], w = p - v[i];
            const Vec2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.f, 1.f);
            d = std::min(d, glm::dot(b, b));
            const bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
            // Flips the sign for each edge crossed on one side of the point. An odd number of
            // crossings means inside, so the result turns negative there.
            if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
        }
        return s * std::sqrt(d);
    };
}

Vec4 Mix(Vec4 a, Vec4 b, float t) {
    return a + (b - a) * t;
}
Vec4 Shade(Vec4 c, float k) {
    return {c.r * k, c.g * k, c.b * k, c.a};
}

constexpr Vec4 kWhite{1.f, 1.f, 1.f, 1.f};
constexpr Vec4 kInk{0.08f, 0.09f, 0.14f, 1.f};

// A comet with its tail over a night sky and a ringed planet.
void Comet(Canvas& c, Vec4 accent) {
    c.Gradient({0.05f, 0.06f, 0.2f, 1.f}, {0.2f, 0.12f, 0.38f, 1.f});
    const Vec2 stars[] = {{30, 40},   {200, 30}, {120, 70}, {60, 190}, {230, 150},
                          {170, 210}, {90, 120}, {20, 110}, {240, 80}};
    for (const Vec2 s : stars)
        c.Paint(Circle(s, 2.2f), {1.f, 1.f, 0.9f, 0.9f});
    c.Paint(Circle({190, 190}, 44), Mix(accent, kWhite, 0.2f));
    c.Paint(Ellipse({190, 190}, {70, 12}), {1.f, 1.f, 1.f, 0.35f});
    c.Paint(Circle({178, 178}, 14), Shade(accent, 0.8f));
    // Painted from the far tip towards the head: i = 6 gives radius 12 at (40, 40), i = 1 about
    // 23.7 at (73, 73). The solid head comes last and covers the near end.
    for (int i = 6; i >= 1; --i) {
        const float t = i / 6.f;
        c.Paint(Circle({80.f - 40.f * t, 80.f - 40.f * t}, 26.f - 14.f * t),
                {1.f, 0.85f, 0.5f, 0.25f + 0.1f * (1.f - t)});
    }
    c.Paint(Circle({86, 86}, 26), {1.f, 0.95f, 0.75f, 1.f});
    c.Paint(Circle({86, 86}, 15), kWhite);
}

// A round fish among bubbles under water.
void Reef(Canvas& c, Vec4 accent) {
    c.Gradient({0.2f, 0.75f, 0.9f, 1.f}, {0.02f, 0.22f, 0.42f, 1.f});
    // The weeds reach below the picture's edge at 256, so their rounded feet are cut off and only
    // the tops, at 216 or 200, show.
    for (int i = 0; i < 5; ++i)
        c.Paint(Box({28.f + i * 52.f, 246}, {18.f, 30.f + (i % 2) * 16.f}, 16.f),
                Mix(accent, {0.1f, 0.5f, 0.3f, 1.f}, 0.6f));
    // The tail comes before the body, whose right end at x = 196 hides the tail's tip at 178.
    c.Paint(Polygon({{178, 128}, {232, 92}, {232, 164}}), Shade(accent, 0.8f));
    c.Paint(Ellipse({124, 128}, {72, 54}), accent);
    c.Paint(Ellipse({116, 146}, {48, 22}), Mix(accent, kWhite, 0.45f));
    c.Paint(Polygon({{108, 78}, {150, 66}, {140, 92}}), Shade(accent, 0.75f));
    c.Paint(Circle({84, 116}, 13), kWhite);
    c.Paint(Circle({80, 116}, 7), kInk);
    const Vec2 bubbles[] = {{50, 50}, {70, 28}, {200, 40}, {214, 64}};
    for (const Vec2 b : bubbles) {
        // The smaller disc painted over this one leaves a pale rim 3 px wide.
        c.Paint(Circle(b, 9), {1.f, 1.f, 1.f, 0.55f});
        c.Paint(Circle(b, 6), {0.4f, 0.8f, 0.95f, 0.6f});
    }
}

// A wobbling tower of toast slices on a sunny sky.
void Tower(Canvas& c, Vec4 accent) {
    c.Gradient(Mix(accent, kWhite, 0.55f), Mix(accent, kWhite, 0.15f));
    c.Paint(Circle({210, 54}, 30), {1.f, 0.95f, 0.6f, 1.f});
    c.Paint(Box({128, 240}, {140, 24}, 0), {0.45f, 0.3f, 0.2f, 1.f});
    const float shifts[] = {0.f, 10.f, -8.f, 14.f, -4.f};
    // Slices are 32 px tall and 34 apart, leaving a 2 px gap. The count must match the entries in
    // shifts.
    for (int i = 0; i < 5; ++i) {
        const Vec2 centre{118.f + shifts[i], 204.f - i * 34.f};
        c.Paint(Box(centre, {62, 16}, 10), {0.62f, 0.38f, 0.16f, 1.f});
        c.Paint(Box(centre + Vec2(0, -2), {54, 10}, 8), {0.98f, 0.82f, 0.5f, 1.f});
    }
    c.Paint(Box({132, 52}, {24, 8}, 6), {1.f, 0.95f, 0.55f, 1.f});  // butter on top
}

// A kart on rolling hills.
void Kart(Canvas& c, Vec4 accent) {
    c.Gradient({0.55f, 0.82f, 1.f, 1.f}, {0.85f, 0.95f, 1.f, 1.f});
    // The hills are circles centred below the picture, so only their caps show, rising to y = 150
    // and 160.
    c.Paint(Circle({60, 300}, 150), Shade({0.35f, 0.7f, 0.3f, 1.f}, 0.85f));
    c.Paint(Circle({230, 320}, 160), {0.35f, 0.7f, 0.3f, 1.f});
    c.Paint(Box({128, 150}, {84, 28}, 18), accent);
    c.Paint(Polygon({{90, 122}, {150, 122}, {136, 88}, {104, 88}}), Shade(accent, 0.8f));
    c.Paint(Circle({120, 96}, 16), {1.f, 0.85f, 0.7f, 1.f});
    c.Paint(Box({120, 84}, {18, 8}, 6), kInk);                  // helmet
    c.Paint(Box({198, 134}, {8, 22}, 3), Shade(accent, 0.6f));  // spoiler
    for (const float x : {72.f, 184.f}) {
        c.Paint(Circle({x, 184}, 24), kInk);
        c.Paint(Circle({x, 184}, 10), {0.8f, 0.8f, 0.85f, 1.f});
    }
    c.Paint(Box({40, 150}, {18, 4}, 4), {1.f, 1.f, 1.f, 0.7f});  // speed lines
    c.Paint(Box({30, 166}, {14, 4}, 4), {1.f, 1.f, 1.f, 0.6f});
}

}  // namespace

std::shared_ptr<engine::Picture> PaintPromoArt(const std::string& art, Vec4 accent) {
    using Painter = void (*)(Canvas&, Vec4);
    static const std::pair<const char*, Painter> kArt[] = {
        {"comet", Comet}, {"reef", Reef}, {"tower", Tower}, {"kart", Kart}};
    // Names must match exactly, including case. The picture is painted anew on each call, so
    // callers should keep the result.
    for (const auto& [name, paint] : kArt) {
        if (art != name) continue;
        Canvas canvas(kArtSize);
        paint(canvas, accent);
        return canvas.Finish();
    }
    return nullptr;
}

}  // namespace content
