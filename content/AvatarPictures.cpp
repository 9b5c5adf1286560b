/*
 * Draws a round avatar badge in memory, layer by layer, and hands the pixels over as a Picture.
 * AvatarPicture picks the colours and paints from back to front on a float Canvas. The shape
 * functions return signed distances, which Canvas::Paint turns into soft-edged coverage and blends
 * over what is already there. Bytes rounds to 8 bits once, at the end, so rounding errors don't
 * build up between layers.
 */
#include "content/AvatarPictures.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "content/HudStyle.h"
#include "engine/ui/Picture.h"

namespace content {
namespace {

// The shapes in AvatarPicture are placed in pixels around the centre (64, 64), so a new size here
// needs new coordinates there.
constexpr int kSize = 128;

struct Canvas {
    std::vector<float> rgba = std::vector<float>(kSize * kSize * 4, 0.f);

    // Paints `colour` over every pixel by the coverage that `distance` (negative inside, in
    // pixels) gives it: one pixel of anti-aliasing at the edge.
    template <class Distance>
    void Paint(engine::Vec4 colour, Distance distance) {
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) {
                const float d = distance(x + 0.5f, y + 0.5f);
                const float a = std::clamp(0.5f - d, 0.f, 1.f) * colour.a;
                // Besides saving work, this keeps an untouched pixel from dividing by zero below,
                // where `out` would be 0.
                if (a <= 0.f) continue;
                float* p = &rgba[static_cast<std::size_t>((y * kSize + x) * 4)];
                // "Over" on straight (not premultiplied) alpha.
                const float under = p[3] * (1.f - a), out = a + under;
                for (int c = 0; c < 3; ++c)
                    p[c] = (colour[c] * a + p[c] * under) / out;
                p[3] = out;
            }
    }

    std::vector<std::uint8_t> Bytes() const {
        std::vector<std::uint8_t> out(rgba.size());
        for (std::size_t i = 0; i < rgba.size(); ++i)
            out[i] = static_cast<std::uint8_t>(std::lround(std::clamp(rgba[i], 0.f, 1.f) * 255.f));
        return out;
    }
};

auto Circle(float cx, float cy, float r) {
    return [=](float x, float y) { return std::hypot(x - cx, y - cy) - r; };
}

// hx and hy are half sizes that include the rounded corners. For Box(64, 58, 34, 28, 9), the point
// (98, 58) gives qx 9 and qy -19, so 9 + 0 - 9 = 0, right on the edge; the centre gives -19 - 9 =
// -28, well inside.
auto Box(float cx, float cy, float hx, float hy, float radius) {
    return [=](float x, float y) {
        const float qx = std::abs(x - cx) - hx + radius, qy = std::abs(y - cy) - hy + radius;
        return std::hypot(std::max(qx, 0.f), std::max(qy, 0.f)) + std::min(std::max(qx, qy), 0.f) -
               radius;
    };
}

// An ellipse's distance, close enough near its edge for anti-aliasing.
auto Ellipse(float cx, float cy, float rx, float ry) {
    return [=](float x, float y) {
        // k is 1 on the outline and 0 at the centre; the smaller radius turns it into rough
        // pixels, so a 44 by 16 ellipse gives -16 at its centre.
        const float k = std::hypot((x - cx) / rx, (y - cy) / ry);
        return (k - 1.f) * std::min(rx, ry);
    };
}

engine::Vec4 Scaled(engine::Vec4 c, float f) {
    return {c.r * f, c.g * f, c.b * f, c.a};
}

}  // namespace

std::shared_ptr<engine::Picture> AvatarPicture(const MenuSettings::Avatar& avatar) {
    Canvas canvas;
    const engine::Vec4 ground{avatar.background.r, avatar.background.g, avatar.background.b, 1.f};
    const engine::Vec4 tint = hud::CharacterColour(avatar.character);
    // y grows downwards in the picture.
    canvas.Paint(Scaled(ground, 0.7f), Circle(64.f, 64.f, 63.f));
    // Six pixels smaller than the darker disc below it, which stays visible as a rim.
    canvas.Paint(ground, Circle(64.f, 64.f, 57.f));
    if (IsZorbul(avatar.character)) {
        const engine::Vec4 trim{0.35f, 0.8f, 0.4f, 1.f};
        canvas.Paint(hud::kPorcelain, Ellipse(64.f, 84.f, 40.f, 30.f));  // the bowl
        canvas.Paint(trim, Ellipse(64.f, 56.f, 44.f, 16.f));             // its rim
        canvas.Paint(Scaled(tint, 0.55f), Ellipse(64.f, 56.f, 36.f, 11.f));
        canvas.Paint(hud::kInk, Circle(50.f, 86.f, 6.f));  // two eyes on the bowl
        canvas.Paint(hud::kInk, Circle(78.f, 86.f, 6.f));
    } else {
        const engine::Vec4 suit{0.12f, 0.13f, 0.18f, 1.f};
        canvas.Paint(suit, Ellipse(64.f, 122.f, 46.f, 30.f));                // shoulders
        canvas.Paint(Scaled(tint, 0.8f), Box(64.f, 58.f, 34.f, 28.f, 9.f));  // the camera head
        canvas.Paint(suit, Circle(64.f, 58.f, 21.f));                        // lens barrel
        canvas.Paint(hud::kLens, Circle(64.f, 58.f, 14.f));                  // lit glass
        canvas.Paint(hud::kInk, Circle(64.f, 58.f, 7.f));
        canvas.Paint(engine::Vec4(1.f, 1.f, 1.f, 0.9f), Circle(59.f, 53.f, 3.f));
        canvas.Paint(hud::kStop, Circle(90.f, 38.f, 4.f));  // the recording light
    }
    return engine::Picture::FromPixels(kSize, kSize, canvas.Bytes());
}

}  // namespace content
