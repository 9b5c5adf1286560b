#include "engine/ui/UiDrawList.h"

namespace engine {

void UiDrawList::Clear() {
    vertices.clear();
    batches.clear();
    drawn.clear();
}

void UiDrawList::Use(const Picture* picture, int addVertices, bool samples) {
    // Shapes and solid quads sample nothing, so they join whatever batch is open; a batch that
    // has sampled nothing yet can still take on any texture.
    if (batches.empty()) batches.push_back({picture, 0, 0, false});
    Batch* b = &batches.back();
    if (samples && b->picture != picture) {
        if (b->samples) {
            batches.push_back({picture, static_cast<int>(vertices.size()), 0, false});
            b = &batches.back();
        } else {
            b->picture = picture;
        }
    }
    b->samples = b->samples || samples;
    b->vertexCount += addVertices;
}

void UiDrawList::AddTriangle(const Vertex& a, const Vertex& b, const Vertex& c,
                             const Picture* picture) {
    Use(picture, 3, a.mode < float(kSolid));
    vertices.push_back(a);
    vertices.push_back(b);
    vertices.push_back(c);
}

void UiDrawList::AddQuad(const Vertex& a, const Vertex& b, const Vertex& c, const Vertex& d,
                         const Picture* picture) {
    Use(picture, 6, a.mode < float(kSolid));
    vertices.insert(vertices.end(), {a, b, c, a, c, d});
}

void UiDrawList::AddConvex(const Vertex* corners, int count, const Picture* picture) {
    if (count < 3) return;
    Use(picture, 3 * (count - 2), corners[0].mode < float(kSolid));
    for (int i = 1; i + 1 < count; ++i)
        vertices.insert(vertices.end(), {corners[0], corners[i], corners[i + 1]});
}

}  // namespace engine
