#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Graphic;
class Picture;

// The UI's geometry for one frame, in window pixels: a triangle list and the texture batches
// it splits into. Built on the CPU (headless too); the overlay uploads and draws it in one pass
// of one shader. Shapes carry their distance-field parameters per vertex, so a whole panel of
// shapes and text is a single draw call unless a picture comes between.
class UiDrawList {
public:
    // How the fragment shader colours a vertex's triangle.
    enum Mode : int {
        kGlyph = 0,    // alpha from the glyph atlas
        kPicture = 1,  // RGBA from the batch's picture
        kSolid = 2,    // plain colour
        kShape = 3,    // kShape + Image::Shape: a distance-field shape
    };

    struct Vertex {
        Vec2 position;    // window pixels
        Vec2 uv;          // texture coordinate, or shape-local pixels from the shape's centre
        Vec4 color;       // straight alpha
        Vec2 halfSize;    // shape's half extent in pixels
        float mode;       // Mode
        float radius;     // corner radius / thickness in pixels
        float thickness;  // ring and stroke thickness in pixels
        float softness;   // edge blur in pixels (about 1 for crisp anti-aliasing)
        float expand;     // grows the shape by this many pixels (outlines)
    };
    struct Batch {
        const Picture* picture;  // nullptr: the glyph atlas
        int firstVertex;
        int vertexCount;
        bool samples;  // some vertex in it reads the texture
    };

    std::vector<Vertex> vertices;
    std::vector<Batch> batches;
    // Every graphic that emitted geometry, in the order it was drawn (tests read this).
    std::vector<const Graphic*> drawn;

    void Clear();
    // Appends one triangle using the batch's texture.
    void AddTriangle(const Vertex& a, const Vertex& b, const Vertex& c, const Picture* picture);
    // A quad from four corners given in order around it.
    void AddQuad(const Vertex& a, const Vertex& b, const Vertex& c, const Vertex& d,
                 const Picture* picture);
    // A convex polygon as a fan.
    void AddConvex(const Vertex* corners, int count, const Picture* picture);

private:
    void Use(const Picture* picture, int addVertices, bool samples);
};

}  // namespace engine
