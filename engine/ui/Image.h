#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/Rect.h"

namespace engine {

class Picture;

// A coloured picture or procedural shape filling the RectTransform's rectangle. Shapes are
// drawn from distance fields at the window's pixel size: crisp and anti-aliased at any scale.
// With a fill method, only fillAmount (0..1) of it is drawn: Horizontal from the left
// (fillOrigin 1: from the right), Vertical from the bottom (1: from the top), Radial360 as a
// sweep from the top (fillOrigin 0 top, 1 right, 2 bottom, 3 left) clockwise unless
// fillClockwise is false, which is how countdown rings are made.
class Image : public Graphic {
public:
    enum class Shape : unsigned char {
        Rect,
        RoundedRect,  // cornerRadius
        Circle,       // inscribed in the rect
        Ring,         // circle outline of `thickness`
        Star,         // five-pointed
        Heart,
        Lock,
        Arrow,  // pointing right; rotate the Transform for other directions
        Coin,   // gold disc with a rim and an embossed inner ring (tinted by color)
        Check,  // tick mark
        Cross,  // X
        Plus,
        Play,     // right-pointing triangle
        Pause,    // two bars
        Home,     // house
        Restart,  // circular arrow
        Gear,
    };
    enum class FillMethod : unsigned char { None, Horizontal, Vertical, Radial360 };

    Image() = default;
    explicit Image(Vec4 c, Shape s = Shape::Rect) : shape(s) { color = c; }

    Shape shape = Shape::Rect;
    float cornerRadius = 24.f;  // RoundedRect, reference pixels
    float thickness = 12.f;     // Ring, reference pixels (icons keep their own proportions)
    // When set, the colour fades from `color` at the top to `gradientColor` at the bottom.
    bool gradient = false;
    Vec4 gradientColor{1.f};

    std::shared_ptr<Picture> sprite;  // drawn instead of the shape when set
    bool preserveAspect = false;

    FillMethod fillMethod = FillMethod::None;
    float fillAmount = 1.f;
    int fillOrigin = 0;
    bool fillClockwise = true;

    // Loads a PNG as the sprite; false (with an error line) when it cannot be read.
    bool SetPicture(const std::string& path);

    void Populate(UiDrawList& list, const UiDrawContext& ctx) const override;

    // The convex pieces (local coordinates) the fill leaves of `r` grown by `margin`: one for
    // no fill or a linear fill, up to two for a radial sweep; none when empty.
    std::vector<std::vector<Vec2>> FillPolygons(const Rect& r, float margin = 0.f) const;

private:
    void Emit(UiDrawList& list, const UiDrawContext& ctx, Vec2 offset, Vec4 top, Vec4 bottom,
              float expandPx, float softPx) const;
};

}  // namespace engine
