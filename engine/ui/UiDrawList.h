#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Graphic;
class Picture;

// The UI's geometry for one frame, in window pixels: a triangle list and the batches it splits
// into. Built on the CPU (headless too); the overlay uploads it once and draws each batch with
// the shader for its kind of geometry. Shapes carry their distance-field parameters per vertex,
// so a run of panels and buttons is a single draw call.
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
    // The overlay's shader for a batch. A software rasteriser runs every branch of a shader for
    // every pixel, so one shader for all modes would make a dimmed screen pay for the gear
    // icon's trigonometry: each shader knows only its own kind.
    enum class Shading : unsigned char {
        kGlyph,    // kGlyph
        kPicture,  // kPicture
        kSolid,    // kSolid
        kBox,      // rects and rounded rects
        kDisc,     // circles and rings
        kIcon,     // every other shape
    };
    static constexpr int kShadings = 6;
    static Shading ShadingOf(float mode);

    struct Batch {
        const Picture* picture;  // kPicture's texture; nullptr otherwise
        int firstVertex;
        int vertexCount;
        Shading shading;
    };

    // The geometry of a subtree marked UiCached: batches [firstBatch, firstBatch + batchCount),
    // which hold nothing from outside the subtree.
    struct Cached {
        const void* key;  // the marking component
        int firstBatch;
        int batchCount;
        bool holdsBehind;  // UiCached::holdsBehind
    };

    std::vector<Vertex> vertices;
    std::vector<Batch> batches;
    std::vector<Cached> cached;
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
    // What is added between these two calls is the cached subtree `key`; the batches before
    // and after it never run into it. False (and nothing begun) inside another one.
    bool BeginCached(const void* key, bool holdsBehind = false);
    void EndCached();

private:
    void Use(const Picture* picture, int addVertices, float mode);

    bool splitNext_ = false;  // the next geometry starts a batch of its own
    bool inCached_ = false;
};

}  // namespace engine
