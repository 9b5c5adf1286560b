/*
 * Builds small UI scenes through the fixture, has UiSystem::BuildDrawList turn them into a
 * UiDrawList, and checks the resulting graphics, vertices and batches without a GPU. A typical
 * test creates canvases and panels, sets their properties, then builds the list, because the list
 * holds the state at the moment of the build. Geometry is judged by small helpers that treat the
 * vertices as separate triangles and ask whether a point is covered or how large a polygon is.
 * Linear fills and picture loading are tested more directly, by calling Image::FillPolygons,
 * Picture::Load and Picture::FromPixels.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/Picture.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiSystem.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;

namespace {

// Joins the names of the drawn graphics in list order. Each name is followed by a space, the last
// one too, so expected strings must end in a space.
std::string Order(const UiDrawList& list) {
    std::string out;
    for (const Graphic* g : list.drawn)
        out += g->gameObject().name + " ";
    return out;
}

TEST_F(UiFixture, DrawOrderFollowsCanvasOrderThenTree) {
    // The canvas with the higher order is created first on purpose: if creation order decided,
    // "t1" would lead the result instead of ending it.
    Canvas& top = MakeCanvas(2, "top");
    Canvas& bottom = MakeCanvas(1, "bottom");
    MakePanel(T(top), "t1", {}, {10, 10});
    Image& parent = MakePanel(T(bottom), "b1", {}, {10, 10});
    MakePanel(&parent.transform(), "b1child", {}, {10, 10});
    MakePanel(T(bottom), "b2", {}, {10, 10});
    // The last two panels must be missing from the list for different reasons: one object is
    // inactive, the other is active but its group alpha is zero.
    Image& hidden = MakePanel(T(bottom), "hidden", {}, {10, 10});
    hidden.gameObject().SetActive(false);
    Image& faded = MakePanel(T(bottom), "faded", {}, {10, 10});
    faded.gameObject().AddComponent<CanvasGroup>().alpha = 0.f;

    UiDrawList list;
    UiSystem::BuildDrawList(list);
    EXPECT_EQ(Order(list), "b1 b1child b2 t1 ");
    // Plain rectangles all: one batch.
    EXPECT_EQ(list.batches.size(), 1u);
}

TEST_F(UiFixture, CanvasGroupAlphaAndDisabledTintReachTheVertices) {
    Canvas& canvas = MakeCanvas();
    auto& groupRoot = RectTransform::Create("group", T(canvas));
    groupRoot.Stretch();
    groupRoot.gameObject().AddComponent<CanvasGroup>().alpha = 0.5f;
    // The button's final alpha is a product of three sources: image colour 0.8, group 0.5 and the
    // disabled tint's own alpha. Red is 1 in the image, so the vertex red must equal the tint's
    // red.
    Button& b = MakeButton(&groupRoot.transform(), "b", {}, {100, 100});
    b.GetComponent<Image>()->color = {1.f, 1.f, 1.f, 0.8f};
    b.SetInteractable(false);

    UiDrawList list;
    UiSystem::BuildDrawList(list);
    ASSERT_FALSE(list.vertices.empty());
    // The group root carries no graphic, so the first vertex comes from the button beneath it.
    const Vec4 c = list.vertices.front().color;
    EXPECT_NEAR(c.a, 0.8f * 0.5f * b.colors.disabledColor.a, 1e-5f);
    EXPECT_NEAR(c.r, b.colors.disabledColor.r, 1e-5f);
}

// --- fills ---------------------------------------------------------------------------------

bool InTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    // The z part of the 3D cross product: its sign tells on which side of u the vector v lies.
    auto cross = [](Vec2 u, Vec2 v) { return u.x * v.y - u.y * v.x; };
    const float d1 = cross(b - a, p - a), d2 = cross(c - b, p - b), d3 = cross(a - c, p - c);
    // A point is outside only when it lies on different sides of two edges. Testing for mixed
    // signs rather than for one sign accepts both windings, and a zero counts as neither, so
    // points on an edge are inside.
    const bool neg = d1 < 0 || d2 < 0 || d3<0, pos = d1> 0 || d2 > 0 || d3 > 0;
    return !(neg && pos);
}

// Tells whether some triangle of the list contains p, in window pixels. Only positions count:
// colour, alpha and what a shader would cut out of the quad are ignored. An empty list covers
// nothing.
bool Covered(const UiDrawList& list, Vec2 p) {
    // Three consecutive vertices make one triangle, with no index buffer. Writing the bound as i +
    // 2 keeps the unsigned arithmetic from wrapping on an empty list.
    for (size_t i = 0; i + 2 < list.vertices.size(); i += 3)
        if (InTriangle(p, list.vertices[i].position, list.vertices[i + 1].position,
                       list.vertices[i + 2].position))
            return true;
    return false;
}

struct RadialCase {
    // Fraction of the full turn that is filled, 0 to 1.
    float amount;
    int origin;  // 0 top, 1 right, 2 bottom, 3 left
    bool clockwise;
};

class RadialFillTest : public UiFixture, public ::testing::WithParamInterface<RadialCase> {};

// Samples a circle of points round the ring's centre: a point is drawn exactly when its angle,
// measured from the origin in the fill's direction, is within amount x 360 degrees.
TEST_P(RadialFillTest, SweepCoversTheRightAngles) {
    const RadialCase c = GetParam();
    Canvas& canvas = MakeCanvas();
    Image& ring = MakePanel(T(canvas), "ring", {}, {300, 300});
    ring.shape = Image::Shape::Ring;
    ring.fillMethod = Image::FillMethod::Radial360;
    ring.fillAmount = c.amount;
    ring.fillOrigin = c.origin;
    ring.fillClockwise = c.clockwise;

    UiDrawList list;
    UiSystem::BuildDrawList(list);
    // W turns reference pixels measured from the canvas centre, y up, into window pixels, y down.
    const Vec2 centre = W({0, 0});
    // Indexed by RadialCase::origin, so the order must match the numbering there.
    const float originDeg[4] = {90.f, 0.f, -90.f, 180.f};  // y-up angles
    // 72 samples, 5 degrees apart and shifted by half a step, run from 2.5 to 357.5. The shift
    // keeps them off the origin direction itself, where a fill begins and ends.
    for (int step = 0; step < 72; ++step) {
        const float along = step * 5.f + 2.5f;  // degrees from the origin, fill direction
        // For amount 0.62 the edge is at 223.2 degrees, so the sample at 222.5 is skipped. For
        // 0.25 the edge is at 90 and the neighbours 87.5 and 92.5 are both tested.
        if (std::abs(along - c.amount * 360.f) < 1.5f) continue;  // on the edge
        // Clockwise means a falling angle when y points up: from the top, 2.5 degrees along gives
        // 90 - 2.5 = 87.5, just right of the top.
        const float deg = originDeg[c.origin] + (c.clockwise ? -along : along);
        const float rad = deg * 3.14159265f / 180.f;
        // A radius of 120 stays inside the panel's half size of 150, so a miss comes from the fill
        // and not from the panel's border.
        const Vec2 p = centre + Vec2{std::cos(rad), -std::sin(rad)} * 120.f;  // window y down
        // With amount 0.25 the samples from 2.5 to 87.5 must be covered, 18 of the 72, and the
        // others must not be.
        EXPECT_EQ(Covered(list, p), along < c.amount * 360.f)
            << "amount " << c.amount << " at " << along << " degrees";
    }
}

// The amounts include empty, full and values on both sides of half a turn; the other origins and
// the counter-clockwise direction get a case or two.
INSTANTIATE_TEST_SUITE_P(Amounts, RadialFillTest,
                         ::testing::Values(RadialCase{0.f, 0, true}, RadialCase{0.1f, 0, true},
                                           RadialCase{0.25f, 0, true}, RadialCase{0.5f, 0, true},
                                           RadialCase{0.62f, 0, true}, RadialCase{0.9f, 0, true},
                                           RadialCase{1.f, 0, true}, RadialCase{0.3f, 1, false},
                                           RadialCase{0.75f, 2, true}, RadialCase{0.55f, 3, false}),
                         [](const ::testing::TestParamInfo<RadialCase>& info) {
                             const RadialCase& c = info.param;
                             // GoogleTest wants unique names without punctuation, so the amount
                             // becomes whole hundredths: {0.75, 2, true} gives
                             // "Amount75Origin2Cw". Two cases that differ only beyond the second
                             // decimal would clash.
                             return "Amount" + std::to_string(int(c.amount * 100)) + "Origin" +
                                    std::to_string(c.origin) + (c.clockwise ? "Cw" : "Ccw");
                         });

// Shoelace formula: the cross products of neighbouring corners add up to twice the signed area.
// The absolute value makes the winding irrelevant, and an empty polygon gives 0.
float Area(const std::vector<Vec2>& poly) {
    float a = 0.f;
    for (size_t i = 0; i < poly.size(); ++i) {
        // The modulo joins the last corner back to the first and so closes the outline.
        const Vec2 p = poly[i], q = poly[(i + 1) % poly.size()];
        a += p.x * q.y - q.x * p.y;
    }
    return std::abs(a) * 0.5f;
}

TEST_F(UiFixture, LinearFillsKeepTheirShareOfTheRect) {
    Image img;
    // Centred on the origin, x from -200 to 200 and y from -20 to 20, so the two sides of each
    // axis differ only in sign.
    const Rect r{-200.f, -20.f, 400.f, 40.f};
    for (auto method : {Image::FillMethod::Horizontal, Image::FillMethod::Vertical})
        for (int origin : {0, 1})
            for (float amount : {0.f, 0.3f, 2.f / 3.f, 1.f}) {
                img.fillMethod = method;
                img.fillOrigin = origin;
                img.fillAmount = amount;
                const auto polys = img.FillPolygons(r);
                float area = 0.f;
                for (const auto& p : polys)
                    area += Area(p);
                // The whole rectangle is 16000 square units, so amount 0.3 must leave 4800. Areas
                // are summed over the pieces, so overlapping pieces would show up as too much.
                EXPECT_NEAR(area, amount * 400.f * 40.f, 0.5f);
                // An empty fill has no side to touch and a full one touches both, so the probe
                // would prove nothing.
                if (amount <= 0.f || amount >= 1.f) continue;
                // The kept part touches the origin side.
                const Vec2 probe = method == Image::FillMethod::Horizontal
                                       ? Vec2{origin == 0 ? -199.f : 199.f, 0.f}
                                       : Vec2{0.f, origin == 0 ? -19.f : 19.f};
                bool inside = false;
                // Cuts the piece into a fan from its first corner: triangle 0-1-2 and, for a quad,
                // 0-2-3. It relies on pieces having at least three corners and looks at no more
                // than four.
                for (const auto& p : polys)
                    inside = inside || (InTriangle(probe, p[0], p[1], p[2]) ||
                                        (p.size() > 3 && InTriangle(probe, p[0], p[2], p[3])));
                EXPECT_TRUE(inside);
            }
}

TEST_F(UiFixture, ShadowAndOutlineDrawUnderTheImage) {
    Canvas& canvas = MakeCanvas();
    Image& img = MakePanel(T(canvas), "panel", {}, {200, 100});
    img.color = {0.2f, 0.4f, 0.9f, 1.f};
    // The softness must stay above the threshold of 10 used below, since that is how shadow
    // vertices are told apart.
    img.gameObject().AddComponent<Shadow>().softness = 12.f;
    img.gameObject().AddComponent<Outline>();
    UiDrawList list;
    UiSystem::BuildDrawList(list);
    // Each vertex belongs to the shadow (black, soft), the outline (grown) or the image; they
    // come in that order, whatever quads each is cut into.
    int last = 0;
    // The order check alone would pass if a part were missing or the list were empty; these flags
    // prove that all three were drawn.
    bool seen[3] = {};
    for (const UiDrawList::Vertex& v : list.vertices) {
        const int part = v.softness > 10.f ? 0 : (v.expand > 1.f ? 1 : 2);
        // Part numbers may repeat but not fall, so a shadow vertex after an outline or image
        // vertex fails here.
        EXPECT_GE(part, last);
        last = part;
        seen[part] = true;
        if (part == 0) {
            EXPECT_EQ(v.color.r, 0.f);
        } else if (part == 2) {
            EXPECT_EQ(v.color, img.color);
        }
    }
    EXPECT_TRUE(seen[0] && seen[1] && seen[2]);
}

}  // namespace

namespace {

// Each batch is drawn by the shader for its kind of geometry: a run of the same kind is one
// batch, and pictures split only where the texture changes.
TEST_F(UiFixture, BatchesSplitWhereTheShaderOrThePictureChanges) {
    Canvas& canvas = MakeCanvas();
    const auto picture = [] {
        // 2 x 2 pixels of four bytes each make the 16 bytes.
        return Picture::FromPixels(2, 2, std::vector<std::uint8_t>(16, 255));
    };
    // The two pictures have equal pixels but are separate objects, so a split between them shows
    // that identity counts, not content.
    const std::shared_ptr<Picture> a = picture(), b = picture();
    MakePanel(T(canvas), "shape", {}, {100, 100});
    MakePanel(T(canvas), "shape2", {}, {100, 100}).shape = Image::Shape::RoundedRect;
    MakePanel(T(canvas), "a1", {}, {100, 100}).sprite = a;
    MakePanel(T(canvas), "a2", {}, {100, 100}).sprite = a;
    MakePanel(T(canvas), "b", {}, {100, 100}).sprite = b;
    RectTransform::Create("label", T(canvas)).gameObject().AddComponent<Text>("Hi");
    MakePanel(T(canvas), "star", {}, {100, 100}).shape = Image::Shape::Star;
    MakePanel(T(canvas), "ring", {}, {100, 100}).shape = Image::Shape::Ring;

    UiDrawList list;
    UiSystem::BuildDrawList(list);
    using S = UiDrawList::Shading;
    // Eight graphics give seven batches, because only "a1" and "a2" are neighbours with the same
    // shading and picture.
    const std::vector<std::pair<S, const Picture*>> want = {
        {S::kSolid, nullptr}, {S::kBox, nullptr},  {S::kPicture, a.get()}, {S::kPicture, b.get()},
        {S::kGlyph, nullptr}, {S::kIcon, nullptr}, {S::kDisc, nullptr}};
    // Must stop the test on a mismatch, as the loop indexes both lists with the same i.
    ASSERT_EQ(list.batches.size(), want.size());
    // Where the following batch has to start. Batches must run on from vertex 0 without gaps or
    // overlaps.
    int next = 0;
    for (size_t i = 0; i < want.size(); ++i) {
        const UiDrawList::Batch& batch = list.batches[i];
        EXPECT_EQ(batch.shading, want[i].first) << "batch " << i;
        EXPECT_EQ(batch.picture, want[i].second) << "batch " << i;
        EXPECT_EQ(batch.firstVertex, next) << "batch " << i;
        for (int v = batch.firstVertex; v < batch.firstVertex + batch.vertexCount; ++v)
            EXPECT_EQ(UiDrawList::ShadingOf(list.vertices[size_t(v)].mode), batch.shading);
        next += batch.vertexCount;
    }
    // Together with the running start, this shows that the batches use up the whole vertex list.
    EXPECT_EQ(size_t(next), list.vertices.size());
    EXPECT_EQ(list.batches[2].vertexCount, 12);  // both quads of the same picture
}

// A crisp rectangle square to the window is drawn as its own quad, with no distance field; a
// turned one keeps its field and a margin to fade out in; a soft one square to the window has
// a plain middle and works out only the frame round it.
TEST_F(UiFixture, ASquareRectangleDrawsItsMiddlePlain) {
    Canvas& canvas = MakeCanvas();
    Image& square = MakePanel(T(canvas), "square", {}, {200, 100});
    Image& turned = MakePanel(T(canvas), "turned", {}, {200, 100});
    turned.transform().SetLocalRotation(QuatFromEuler({0.f, 0.f, 30.f}));
    Image& soft = MakePanel(T(canvas), "soft", {}, {200, 100});
    soft.shape = Image::Shape::RoundedRect;
    soft.cornerRadius = 20.f;
    Shadow& shadow = soft.gameObject().AddComponent<Shadow>();
    shadow.softness = 8.f;
    // With no offset the shadow lies exactly behind the shape, so one pair of bounds can serve for
    // both middles.
    shadow.effectDistance = {0.f, 0.f};
    // A vertex's mode is either the plain one or kShape plus the number of the shape.
    const int solid = UiDrawList::kSolid, field = UiDrawList::kShape + int(Image::Shape::Rect);
    // Activates one panel and hides the other two before building, so the vertex counts belong to
    // that panel and its effects alone.
    const auto build = [&](Image& only) {
        for (Image* i : {&square, &turned, &soft})
            i->gameObject().SetActive(i == &only);
        UiDrawList list;
        UiSystem::BuildDrawList(list);
        return list;
    };
    const auto bounds = [](const UiDrawList& list, int mode, Vec2& lo, Vec2& hi) {
        // Starts inside out so that the first match sets both corners. With no match lo stays
        // above hi, which the inequalities at the end would accept; the count of plain vertices
        // rules that out.
        lo = Vec2{1e9f};
        hi = Vec2{-1e9f};
        for (const UiDrawList::Vertex& v : list.vertices)
            if (int(v.mode) == mode) {
                lo = glm::min(lo, v.position);
                hi = glm::max(hi, v.position);
            }
    };
    Vec2 lo, hi;

    const UiDrawList a = build(square);
    ASSERT_EQ(a.vertices.size(), 6u);
    bounds(a, solid, lo, hi);
    // Window y points down, so the smallest corner is the top left one, at +50 in reference
    // pixels.
    EXPECT_EQ(lo, W({-100, 50}));
    EXPECT_EQ(hi, W({100, -50}));

    const UiDrawList b = build(turned);
    ASSERT_EQ(b.vertices.size(), 6u);
    EXPECT_EQ(int(b.vertices[0].mode), field);

    // The shadow and the shape each: a plain middle inside the corners' reach, and a frame
    // round it that works out the edge.
    const UiDrawList c = build(soft);
    int plain = 0, edge = 0;
    for (const UiDrawList::Vertex& v : c.vertices)
        (int(v.mode) == solid ? plain : edge) += 1;
    // Two parts, shadow and shape, with one quad of six vertices each.
    EXPECT_EQ(plain, 12);
    // 24 for each of the two parts, which is four quads round each middle.
    EXPECT_EQ(edge, 48);
    bounds(c, solid, lo, hi);
    // 20 is the corner radius: the plain middle may not reach into the columns where the corners
    // curve.
    EXPECT_GE(lo.x, W({-100, 0}).x + 20.f);
    EXPECT_LE(hi.x, W({100, 0}).x - 20.f);
}

// A battle's HUD loads the same portraits on every load: the file is decoded once, and each
// load still gets a picture of its own (its own texture, made in whichever context draws it).
TEST_F(UiFixture, APictureLoadedAgainIsAFreshCopyOfTheSamePixels) {
    const std::string file = std::string(ZA_SOURCE_DIR) + "/assets/portraits/CamTV.png";
    const std::shared_ptr<Picture> first = Picture::Load(file);
    ASSERT_NE(first, nullptr);
    const std::shared_ptr<Picture> again = Picture::Load(file);
    ASSERT_NE(again, nullptr);
    // Compares the pointers, so handing out the first object again would fail even though the
    // pixels match.
    EXPECT_NE(first, again);
    EXPECT_EQ(again->width(), first->width());
    EXPECT_EQ(again->height(), first->height());
    EXPECT_EQ(again->pixels(), first->pixels());
    EXPECT_EQ(again->texture, 0u);
    // Has to exist before the failing loads so that it sees their errors.
    LogCapture log;
    EXPECT_EQ(Picture::Load("/nonexistent/portrait.png"), nullptr);
    EXPECT_EQ(Picture::Load("/nonexistent/portrait.png"), nullptr) << "a failure is not kept";
    EXPECT_TRUE(log.Contains(LogLevel::Error, "/nonexistent/portrait.png"));
}

TEST_F(UiFixture, UnreadablePictureIsAClearErrorAndKeepsTheShape) {
    LogCapture log;
    Canvas& canvas = MakeCanvas();
    Image& img = MakePanel(T(canvas), "icon", {}, {100, 100});
    img.shape = Image::Shape::Heart;
    EXPECT_FALSE(img.SetPicture("/nonexistent/heart.png"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "/nonexistent/heart.png"));
    EXPECT_EQ(img.sprite, nullptr);
    // 3 x 3 pixels need 36 bytes; with only 4 the result is null.
    EXPECT_EQ(Picture::FromPixels(3, 3, std::vector<std::uint8_t>(4)), nullptr);  // wrong size
    UiDrawList list;
    UiSystem::BuildDrawList(list);
    ASSERT_FALSE(list.vertices.empty());
    // The failed load must leave the shape drawing as it did, so the mode is still the heart's and
    // not a picture's.
    EXPECT_EQ(int(list.vertices[0].mode), UiDrawList::kShape + int(Image::Shape::Heart));
}

}  // namespace
