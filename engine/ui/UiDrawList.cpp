/*
 * Collects a frame's triangles into one vertex array and cuts it into batches. The add calls go
 * through Use, which extends the last batch or opens another before the vertices are appended,
 * since a new batch starts at the array's current size. Cached subtrees are recorded as batch
 * ranges, with a forced split at both ends.
 */
#include "engine/ui/UiDrawList.h"

namespace engine {

void UiDrawList::Clear() {
    vertices.clear();
    batches.clear();
    drawn.clear();
    cached.clear();
    splitNext_ = inCached_ = false;
}

UiDrawList::Shading UiDrawList::ShadingOf(float mode) {
    // Rounds to nearest, so 2.9997 still reads as 3.
    const int m = int(mode + 0.5f);
    if (m == kGlyph) return Shading::kGlyph;
    if (m == kPicture) return Shading::kPicture;
    if (m == kSolid) return Shading::kSolid;
    // Rect, RoundedRect, Circle and Ring come first among the shapes.
    if (m - kShape <= 1) return Shading::kBox;
    return m - kShape <= 3 ? Shading::kDisc : Shading::kIcon;
}

void UiDrawList::Use(const Picture* picture, int addVertices, float mode) {
    const Shading shading = ShadingOf(mode);
    // Dropped so that differing pointers don't split glyph or shape runs.
    if (shading != Shading::kPicture) picture = nullptr;
    if (splitNext_ || batches.empty() || batches.back().shading != shading ||
        batches.back().picture != picture)
        batches.push_back({picture, static_cast<int>(vertices.size()), 0, shading});
    splitNext_ = false;
    batches.back().vertexCount += addVertices;
}

bool UiDrawList::BeginCached(const void* key, bool holdsBehind) {
    if (inCached_) return false;
    inCached_ = true;
    splitNext_ = true;
    // The forced split makes the next geometry open exactly this batch index.
    cached.push_back({key, static_cast<int>(batches.size()), 0, holdsBehind});
    return true;
}

// Call only after a BeginCached that returned true; otherwise it would close the outer subtree
// early.
void UiDrawList::EndCached() {
    inCached_ = false;
    splitNext_ = true;
    Cached& c = cached.back();
    c.batchCount = static_cast<int>(batches.size()) - c.firstBatch;
    if (c.batchCount == 0) cached.pop_back();  // drew nothing
}

void UiDrawList::AddTriangle(const Vertex& a, const Vertex& b, const Vertex& c,
                             const Picture* picture) {
    Use(picture, 3, a.mode);
    vertices.push_back(a);
    vertices.push_back(b);
    vertices.push_back(c);
}

void UiDrawList::AddQuad(const Vertex& a, const Vertex& b, const Vertex& c, const Vertex& d,
                         const Picture* picture) {
    Use(picture, 6, a.mode);
    vertices.insert(vertices.end(), {a, b, c, a, c, d});
}

void UiDrawList::AddConvex(const Vertex* corners, int count, const Picture* picture) {
    if (count < 3) return;
    // Five corners give 3 triangles, 9 vertices: (0,1,2), (0,2,3), (0,3,4).
    Use(picture, 3 * (count - 2), corners[0].mode);
    for (int i = 1; i + 1 < count; ++i)
        vertices.insert(vertices.end(), {corners[0], corners[i], corners[i + 1]});
}

}  // namespace engine
