/*
 * Draws the canvases' draw list with OpenGL, reusing last frame's work where a marked subtree did
 * not change. Prepare gets the list from UiSystem, compares each marked subtree with its copy in
 * caches_, and fills upload_ with the list's vertices followed by one cover quad per unchanged
 * subtree. Draw then sends upload_ to the one vertex buffer, paints unchanged subtrees into their
 * textures where that is still to be done, and walks the batches in order, showing either the
 * batches or the quad. shown_ links the two steps and points into list_ and caches_, so neither
 * may be altered between Prepare and its Draw.
 */
#include "engine/ui/UiOverlay.h"

#include "engine/render/Gl.h"

#include <cstddef>
#include <cstring>
#include <string>

#include "engine/render/ShaderProgram.h"
#include "engine/ui/Font.h"
#include "engine/ui/Picture.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {

// Positions arrive in window pixels with the origin at the top left and y down, and leave in clip
// space with y up: on a 1920 by 1080 screen (0, 0) becomes (-1, 1) and (1920, 1080) becomes (1,
// -1). The flat outputs take one vertex's value for the whole triangle, so a shape's vertices must
// agree on them. The picture program links this shader too and needs just the position.
const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aHalf;
layout(location = 4) in vec4 aParams;  // mode, radius, thickness, softness
layout(location = 5) in float aExpand;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
flat out vec2 vHalf;
flat out vec4 vParams;
flat out float vExpand;
void main() {
    gl_Position = vec4(aPos.x / uScreen.x * 2.0 - 1.0, 1.0 - aPos.y / uScreen.y * 2.0, 0.0, 1.0);
    vUv = aUv;
    vColor = aColor;
    vHalf = aHalf;
    vParams = aParams;
    vExpand = aExpand;
}
)";

// Shapes are signed distance fields in pixels (negative inside), in a y-up frame centred on
// the rect. Most are the classic exact 2D distance functions. The source is compiled once per
// UiDrawList::Shading, with SHADING set to its number, so each shader carries only its own code.
const char* kFragmentShader = R"(
in vec2 vUv;
in vec4 vColor;
flat in vec2 vHalf;
flat in vec4 vParams;
flat in float vExpand;
uniform sampler2D uTex;
out vec4 fragColor;

float sdBox(vec2 p, vec2 b) {
    vec2 d = abs(p) - b;
    return length(max(d, 0.0)) + min(max(d.x, d.y), 0.0);
}
float sdRound(vec2 p, vec2 b, float r) { return sdBox(p, b - vec2(r)) - r; }

#if SHADING == 3
float shape(int s, vec2 p, vec2 b, float radius, float thick) {
    return sdRound(p, b, s == 1 ? min(radius, min(b.x, b.y)) : 0.0);
}
#endif

#if SHADING == 4
float shape(int s, vec2 p, vec2 b, float radius, float thick) {
    float R = min(b.x, b.y), r = length(p);
    return s == 2 ? r - R : abs(r - (R - thick * 0.5)) - thick * 0.5;
}
#endif

#if SHADING == 5
float dot2(vec2 v) { return dot(v, v); }
float sdSeg(vec2 p, vec2 a, vec2 b) {
    vec2 pa = p - a, ba = b - a;
    float h = clamp(dot(pa, ba) / dot(ba, ba), 0.0, 1.0);
    return length(pa - ba * h);
}
float sdTri(vec2 p, vec2 p0, vec2 p1, vec2 p2) {
    vec2 e0 = p1 - p0, e1 = p2 - p1, e2 = p0 - p2;
    vec2 v0 = p - p0, v1 = p - p1, v2 = p - p2;
    vec2 pq0 = v0 - e0 * clamp(dot(v0, e0) / dot(e0, e0), 0.0, 1.0);
    vec2 pq1 = v1 - e1 * clamp(dot(v1, e1) / dot(e1, e1), 0.0, 1.0);
    vec2 pq2 = v2 - e2 * clamp(dot(v2, e2) / dot(e2, e2), 0.0, 1.0);
    float s = sign(e0.x * e2.y - e0.y * e2.x);
    vec2 d = min(min(vec2(dot(pq0, pq0), s * (v0.x * e0.y - v0.y * e0.x)),
                     vec2(dot(pq1, pq1), s * (v1.x * e1.y - v1.y * e1.x))),
                 vec2(dot(pq2, pq2), s * (v2.x * e2.y - v2.y * e2.x)));
    return -sqrt(d.x) * sign(d.y);
}
float sdStar5(vec2 p, float r, float rf) {
    const vec2 k1 = vec2(0.809016994375, -0.587785252292);
    const vec2 k2 = vec2(-k1.x, k1.y);
    p.x = abs(p.x);
    p -= 2.0 * max(dot(k1, p), 0.0) * k1;
    p -= 2.0 * max(dot(k2, p), 0.0) * k2;
    p.x = abs(p.x);
    p.y -= r;
    vec2 ba = rf * vec2(-k1.y, k1.x) - vec2(0, 1);
    float h = clamp(dot(p, ba) / dot(ba, ba), 0.0, r);
    return length(p - ba * h) * sign(p.y * ba.x - p.x * ba.y);
}
float sdHeart(vec2 p) {
    p.x = abs(p.x);
    if (p.y + p.x > 1.0) return sqrt(dot2(p - vec2(0.25, 0.75))) - sqrt(2.0) / 4.0;
    return sqrt(min(dot2(p - vec2(0.0, 1.0)), dot2(p - 0.5 * max(p.x + p.y, 0.0)))) *
           sign(p.x - p.y);
}
float sdArc(vec2 p, vec2 sc, float ra, float rb) {
    p.x = abs(p.x);
    return ((sc.y * p.x > sc.x * p.y) ? length(p - sc * ra) : abs(length(p) - ra)) - rb;
}

float shape(int s, vec2 p, vec2 b, float radius, float thick) {
    float R = min(b.x, b.y);
    if (s == 4) return sdStar5(p + vec2(0.0, 0.095 * R), R * 0.95, 0.45) - 0.04 * R;
    if (s == 5) {
        float k = min(2.0 * b.x / 1.25, 2.0 * b.y / 1.15);
        return sdHeart(p / k + vec2(0.0, 0.55)) * k;
    }
    if (s == 6) {  // lock: body with a keyhole, and a shackle
        float body = sdRound(p - vec2(0.0, -0.3 * R), vec2(0.7 * R, 0.52 * R), 0.14 * R);
        float hole = min(length(p - vec2(0.0, -0.22 * R)) - 0.13 * R,
                         sdBox(p - vec2(0.0, -0.42 * R), vec2(0.05 * R, 0.16 * R)));
        body = max(body, -hole);
        vec2 q = p - vec2(0.0, 0.22 * R);
        float shackle = sdArc(q, vec2(1.0, 0.0), 0.42 * R, 0.11 * R);
        shackle = min(shackle, sdSeg(vec2(abs(q.x), q.y), vec2(0.42 * R, 0.0),
                                     vec2(0.42 * R, -0.3 * R)) - 0.11 * R);
        return min(body, shackle);
    }
    if (s == 7) {  // arrow to the right
        float shaft = sdBox(p - vec2(-0.32 * R, 0.0), vec2(0.5 * R, 0.16 * R));
        float head = sdTri(p, vec2(0.9 * R, 0.0), vec2(0.02 * R, 0.64 * R),
                           vec2(0.02 * R, -0.64 * R));
        return min(shaft, head) - 0.04 * R;
    }
    if (s == 8) return length(p) - R;  // coin: shaded below
    if (s == 9)
        return min(sdSeg(p, vec2(-0.62 * R, 0.02 * R), vec2(-0.2 * R, -0.44 * R)),
                   sdSeg(p, vec2(-0.2 * R, -0.44 * R), vec2(0.64 * R, 0.5 * R))) - 0.13 * R;
    if (s == 10)
        return min(sdSeg(p, vec2(-0.58 * R), vec2(0.58 * R)),
                   sdSeg(p, vec2(-0.58 * R, 0.58 * R), vec2(0.58 * R, -0.58 * R))) - 0.13 * R;
    if (s == 11)
        return min(sdBox(p, vec2(0.7 * R, 0.12 * R)), sdBox(p, vec2(0.12 * R, 0.7 * R))) -
               0.04 * R;
    if (s == 12)
        return sdTri(p, vec2(-0.48 * R, 0.7 * R), vec2(-0.48 * R, -0.7 * R),
                     vec2(0.72 * R, 0.0)) - 0.08 * R;
    if (s == 13) {
        vec2 q = vec2(abs(p.x) - 0.32 * R, p.y);
        return sdRound(q, vec2(0.17 * R, 0.68 * R), 0.07 * R);
    }
    if (s == 14) {  // home
        float roof = sdTri(p, vec2(-0.92 * R, 0.06 * R), vec2(0.92 * R, 0.06 * R),
                           vec2(0.0, 0.9 * R));
        float body = sdBox(p - vec2(0.0, -0.42 * R), vec2(0.62 * R, 0.5 * R));
        float door = sdBox(p - vec2(0.0, -0.62 * R), vec2(0.17 * R, 0.32 * R));
        return max(min(roof, body), -door) - 0.03 * R;
    }
    if (s == 15) {  // restart: an open ring with an arrowhead at the gap
        float ring = sdArc(vec2(p.x, -p.y), vec2(0.5, -0.8660254), 0.6 * R, 0.12 * R);
        vec2 e = 0.6 * R * vec2(0.5, 0.8660254);
        vec2 n = vec2(0.5, 0.8660254), t = vec2(-0.8660254, 0.5);
        float head = sdTri(p, e + t * 0.34 * R, e - t * 0.06 * R + n * 0.3 * R,
                           e - t * 0.06 * R - n * 0.3 * R);
        return min(ring, head);
    }
    if (s == 16) {  // gear: eight teeth and a hole
        float r = length(p);
        float a = atan(p.y, p.x);
        float tooth = smoothstep(-0.25, 0.25, cos(a * 8.0));
        float outer = (r - (0.7 * R + 0.22 * R * tooth)) * 0.7;
        return max(outer, -(r - 0.28 * R));
    }
    return sdBox(p, b);
}
#endif

void main() {
    vec4 c = vColor;
#if SHADING == 0
    c.a *= texture(uTex, vUv / vec2(textureSize(uTex, 0))).r;
#elif SHADING == 1
    c *= texture(uTex, vUv);
#elif SHADING == 2
    // The max keeps llvmpipe from taking a plain quad down its linear path, which in a window
    // left some of the 64-pixel tiles a large quad covers whole undrawn.
    c = max(c, vec4(0.0));
#elif SHADING >= 3
    int s = int(vParams.x + 0.5) - 3;
    float soft = max(vParams.w, 1.0);
    float d = shape(s, vUv, vHalf, vParams.y, vParams.z) - vExpand;
    c.a *= 1.0 - smoothstep(-0.5 * soft, 0.5 * soft, d);
#if SHADING == 5
    if (s == 8 && vExpand == 0.0 && soft <= 1.0) {
        // Coin: darker rim, an embossed inner ring, light from the top-left.
        float R = min(vHalf.x, vHalf.y);
        float r = length(vUv);
        float rim = smoothstep(0.83 * R - 0.5, 0.83 * R + 0.5, r);
        float groove = 1.0 - smoothstep(0.035 * R - 0.5, 0.035 * R + 0.5, abs(r - 0.66 * R));
        float light = 0.12 * dot(vUv / R, vec2(-0.6, 0.8));
        c.rgb *= mix(1.0, 0.78, rim) * mix(1.0, 0.8, groove) * (1.0 + light);
    }
#endif
#endif
    fragColor = vec4(c.rgb * c.a, c.a);
}
)";

// A painted subtree, pixel for pixel where it was painted: no filtering, one fetch a pixel.
const char* kPictureShader = R"(#version 330 core
uniform sampler2D uTex;
out vec4 fragColor;
void main() { fragColor = texelFetch(uTex, ivec2(gl_FragCoord.xy), 0); }
)";

// The window rectangle a subtree's geometry covers, as two triangles for the picture shader.
void CoverQuad(const UiDrawList::Vertex* v, int count, int width, int height,
               std::vector<UiDrawList::Vertex>& out) {
    // The box starts inside out and clamped to the window, so geometry wholly off one side ends up
    // with no width or height. With a width of 1920 and vertices from x 2000 to 2100, lo.x stays
    // 1920 and hi.x is cut back to 1920 below.
    Vec2 lo{float(width), float(height)}, hi{0.f, 0.f};
    for (int i = 0; i < count; ++i) {
        lo = glm::min(lo, v[i].position);
        hi = glm::max(hi, v[i].position);
    }
    // Rounded outwards to whole pixels so that partly covered edge pixels are shown too: a span
    // from 10.4 to 50.2 becomes 10 to 51.
    lo = glm::max(glm::floor(lo), Vec2{0.f});
    hi = glm::min(glm::ceil(hi), Vec2{float(width), float(height)});
    // The other fields stay zero because the picture shader finds its texel from the pixel's own
    // place in the window, not from a texture coordinate.
    UiDrawList::Vertex c{};
    const auto at = [&c](float x, float y) {
        c.position = {x, y};
        return c;
    };
    // Six vertices per quad, the number Draw passes to glDrawArrays for a cached subtree.
    out.insert(out.end(), {at(lo.x, lo.y), at(hi.x, lo.y), at(hi.x, hi.y), at(lo.x, lo.y),
                           at(hi.x, hi.y), at(lo.x, hi.y)});
}

}  // namespace

// Deletes the GL objects but keeps the copied geometry. The names are zeroed so that a second call
// does nothing and Paint knows to make new ones. A painted cache needs the GL context current
// here.
void UiOverlay::FreeCache(Cache& cache) {
    if (cache.texture) glDeleteTextures(1, &cache.texture);
    if (cache.fbo) glDeleteFramebuffers(1, &cache.fbo);
    cache.texture = cache.fbo = 0;
    cache.painted = false;
}

// Also the clean-up for an Init that stopped half way, so each name is checked before it is
// deleted. With programs_[0].id back at 0 the next Draw runs Init again. It empties caches_, which
// shown_ points into, so call it between frames and not between Prepare and Draw.
void UiOverlay::ReleaseGl() {
    for (auto& [key, cache] : caches_)
        FreeCache(cache);
    caches_.clear();
    if (picture_.id) glDeleteProgram(picture_.id);
    picture_ = {};
    for (Program& p : programs_) {
        if (p.id) glDeleteProgram(p.id);
        p = {};
    }
    // Init makes the vertex array, the buffer and the atlas together, after all programs have
    // linked, so one test answers for the three.
    if (!vao_) return;  // nothing else was made
    glDeleteBuffers(1, &vbo_);
    glDeleteVertexArrays(1, &vao_);
    glDeleteTextures(1, &atlas_);
    vao_ = vbo_ = atlas_ = 0;
    // A new atlas texture has no storage. Forgetting the height sends the next atlas upload
    // through glTexImage2D, which allocates it, instead of glTexSubImage2D, which needs it to be
    // there.
    atlasGeneration_ = 0;
    atlasHeight_ = 0;
    // Picture textures stay with their pictures; they go when the context goes.
}

// Makes every GL object that does not depend on the frame's content. On a failed link it frees
// what was already made and returns false, and Draw then gives up on the overlay for good.
bool UiOverlay::Init() {
    for (int i = 0; i < UiDrawList::kShadings; ++i) {
        // GLSL wants #version ahead of everything but comments and blank space, so it is put in
        // front here together with the SHADING define, and kFragmentShader itself must not carry
        // one.
        const std::string source =
            "#version 330 core\n#define SHADING " + std::to_string(i) + "\n" + kFragmentShader;
        const unsigned id = ShaderProgram::Link(kVertexShader, source.c_str(), "ui overlay");
        if (!id) {
            ReleaseGl();
            return false;
        }
        programs_[i] = {id, glGetUniformLocation(id, "uScreen"), glGetUniformLocation(id, "uTex")};
    }
    // Sharing the vertex shader lets the cover quads sit in the same buffer, and use the same
    // attribute layout, as all other geometry.
    picture_.id = ShaderProgram::Link(kVertexShader, kPictureShader, "ui overlay picture");
    if (!picture_.id) {
        ReleaseGl();
        return false;
    }
    picture_.screen = glGetUniformLocation(picture_.id, "uScreen");
    picture_.texture = glGetUniformLocation(picture_.id, "uTex");

    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    using V = UiDrawList::Vertex;
    // glVertexAttribPointer records the buffer bound at that moment in the vertex array, so vbo_
    // has to be bound first. Draw later refills that same buffer and need not set the layout
    // again. The indices must match the layout locations in kVertexShader.
    const auto attrib = [](GLuint index, GLint size, std::size_t offset) {
        glEnableVertexAttribArray(index);
        glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, sizeof(V),
                              reinterpret_cast<const void*>(offset));
    };
    attrib(0, 2, offsetof(V, position));
    attrib(1, 2, offsetof(V, uv));
    attrib(2, 4, offsetof(V, color));
    attrib(3, 2, offsetof(V, halfSize));
    attrib(4, 4, offsetof(V, mode));  // mode, radius, thickness, softness are consecutive
    attrib(5, 1, offsetof(V, expand));
    glBindVertexArray(0);

    // No storage yet: Draw allocates it when it first uploads the font's atlas. The filter has to
    // be set because the default one expects mipmaps, and a texture without them would count as
    // incomplete.
    glGenTextures(1, &atlas_);
    glBindTexture(GL_TEXTURE_2D, atlas_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return true;
}

// Null stands for the glyph atlas. A picture is uploaded the first time it is drawn and the name
// is kept in the picture itself, so later calls return at once without looking at the pixels
// again. The const_cast is for storing that name; the image is left as it is.
unsigned UiOverlay::TextureFor(const Picture* picture) {
    if (!picture) return atlas_;
    auto* p = const_cast<Picture*>(picture);
    if (p->texture) return p->texture;
    GLuint tex = 0;
    glGenTextures(1, &tex);
    glBindTexture(GL_TEXTURE_2D, tex);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, p->width(), p->height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 p->pixels().data());
    // Mipmaps are built from the full image just uploaded, so that a picture drawn much smaller
    // than its size does not shimmer. The minifying filter below relies on them.
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    p->texture = tex;
    return tex;
}

// Compares the subtree's vertices byte for byte with the copy, then its batches field by field.
// The window size counts as well, because the painted texture is as large as the window. It needs
// at least one batch in `c`, since the last one marks where the vertices end.
bool UiOverlay::Unchanged(const UiDrawList::Cached& c, Cache& cache, int width, int height) {
    const UiDrawList::Batch& first = list_.batches[size_t(c.firstBatch)];
    const UiDrawList::Batch& last = list_.batches[size_t(c.firstBatch + c.batchCount - 1)];
    const auto* v = list_.vertices.data() + first.firstVertex;
    const size_t count = size_t(last.firstVertex + last.vertexCount - first.firstVertex);
    // The vertex count is tested before memcmp, so the comparison never reads past the shorter of
    // the two.
    bool same = cache.width == width && cache.height == height && cache.vertices.size() == count &&
                cache.batches.size() == size_t(c.batchCount) &&
                std::memcmp(cache.vertices.data(), v, count * sizeof(UiDrawList::Vertex)) == 0;
    for (int i = 0; same && i < c.batchCount; ++i) {
        const UiDrawList::Batch& b = list_.batches[size_t(c.firstBatch + i)];
        const UiDrawList::Batch& k = cache.batches[size_t(i)];
        // First vertices are compared relative to the subtree, because its place in the list moves
        // when something drawn earlier gains or loses vertices. If the subtree starts at 540, its
        // batch at 600 is stored as 60, and still matches when next frame they are at 546 and 606.
        same = b.picture == k.picture && b.shading == k.shading &&
               b.firstVertex - first.firstVertex == k.firstVertex && b.vertexCount == k.vertexCount;
    }
    if (same) return true;
    cache.vertices.assign(v, v + count);
    cache.batches.assign(list_.batches.begin() + c.firstBatch,
                         list_.batches.begin() + c.firstBatch + c.batchCount);
    for (UiDrawList::Batch& b : cache.batches)
        b.firstVertex -= first.firstVertex;
    cache.width = width;
    cache.height = height;
    // The texture still holds the old look. It is kept for reuse, but must be painted again before
    // it is shown.
    cache.painted = false;
    return false;
}

// Draws the subtree's batches into a texture the size of the window, so each pixel has the same
// coordinates there as on the frame and the picture shader can fetch it directly. It relies on
// Draw having set the viewport, blending and vertex array, turned the scissor test off and
// uploaded the vertices.
bool UiOverlay::Paint(const UiDrawList::Cached& c, Cache& cache, int width, int height,
                      int outFbo) {
    if (!cache.texture) {
        glGenTextures(1, &cache.texture);
        glGenFramebuffers(1, &cache.fbo);
    }
    glBindTexture(GL_TEXTURE_2D, cache.texture);
    // Storage is given anew on every paint, which also fits the texture to a changed window size.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // With a single level and no mipmaps the texture needs a filter that does not ask for them.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, cache.fbo);
    glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, cache.texture,
                           0);
    const bool ok = glCheckFramebufferStatus(GL_DRAW_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (ok) {
        // Premultiplied over transparent black: showing it with the same blend gives what
        // drawing the shapes straight onto the frame would.
        glClearColor(0.f, 0.f, 0.f, 0.f);
        glClear(GL_COLOR_BUFFER_BIT);
        // Starts with no program known, whatever was in use before.
        int bound = -1;
        DrawBatches(c.firstBatch, c.batchCount, width, height, bound);
    }
    // Restored on failure too, or the rest of the frame would land in the cache's framebuffer.
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, GLuint(outFbo));
    // After a failure the cache stays unpainted: Draw shows the subtree from its batches this
    // time, and a later frame in which it is unchanged tries again.
    cache.painted = ok;
    return ok;
}

// Draws a run of the list's batches. Their first vertices can be used as they are, because upload_
// begins with the list's own vertices in the same order. `bound` carries the shading whose program
// is in use from one call to the next, so neighbours of one kind skip the switch; -1 means not
// known.
void UiOverlay::DrawBatches(int first, int count, int width, int height, int& bound) {
    for (int i = first; i < first + count; ++i) {
        const UiDrawList::Batch& b = list_.batches[size_t(i)];
        if (b.vertexCount == 0) continue;
        const int shading = int(b.shading);
        if (shading != bound) {
            const Program& p = programs_[shading];
            glUseProgram(p.id);
            glUniform2f(p.screen, float(width), float(height));
            glUniform1i(p.texture, 0);
            bound = shading;
        }
        // The other shadings sample no texture, so whatever is bound does not matter to them.
        if (b.shading == UiDrawList::Shading::kGlyph || b.shading == UiDrawList::Shading::kPicture)
            glBindTexture(GL_TEXTURE_2D, TextureFor(b.picture));
        glDrawArrays(GL_TRIANGLES, b.firstVertex, b.vertexCount);
        ++drawCalls_;
    }
}

// Builds the list and decides how each marked subtree will be shown, but draws nothing. It may
// delete textures of subtrees that have gone, so a GL context must be current once something has
// been painted.
OverlayPass::Hold UiOverlay::Prepare(int width, int height) {
    prepared_ = true;
    // Cleared before the early return, so that a frame without a size or after a failed Init
    // leaves nothing for Draw to show.
    shown_.clear();
    upload_.clear();
    if (failed_ || width <= 0 || height <= 0) return Hold::kNone;
    UiSystem::SetScreenSize({float(width), float(height)});
    UiSystem::BuildDrawList(list_);

    // Which marked subtrees show their picture: those that drew the same as last frame. Their
    // cover quads go after the list's own vertices in the one upload.
    upload_.assign(list_.vertices.begin(), list_.vertices.end());
    for (const UiDrawList::Cached& c : list_.cached) {
        // A key met for the first time gets an empty cache, which cannot match, so a new subtree
        // is drawn as usual. References into an unordered_map survive later insertions, which is
        // why shown_ may keep a pointer to the entry.
        Cache& cache = caches_[c.key];
        cache.seen = true;
        int quad = -1;
        if (Unchanged(c, cache, width, height)) {
            // The index where the quad is about to be added. With 900 vertices in the list the
            // first unchanged subtree gets 900 and the second 906.
            quad = int(upload_.size());
            CoverQuad(cache.vertices.data(), int(cache.vertices.size()), width, height, upload_);
        }
        shown_.push_back({&c, &cache, quad});
    }
    // Sweeps out the caches whose subtree was not in this frame's list, and clears the flag on the
    // others for the next frame. Entries in shown_ were all marked seen above, so their pointers
    // stay good.
    for (auto it = caches_.begin(); it != caches_.end();) {
        if (it->second.seen) {
            it->second.seen = false;
            ++it;
        } else {
            FreeCache(it->second);
            it = caches_.erase(it);
        }
    }
    return HoldFor();
}

// Says whether the frame behind a subtree can be held. For a dialog that appears and then stands
// still: the first frame is new and gives kNone, the second matches its cache and gives kKeep, and
// the third gives kSame if nothing drawn over it changed. What lies below the subtree in the list
// is not compared, so changes there do not end the hold.
OverlayPass::Hold UiOverlay::HoldFor() {
    // The topmost subtree that holds what lies behind it, if it stands still...
    const Shown* holder = nullptr;
    for (const Shown& s : shown_)
        if (s.cached->holdsBehind) holder = &s;
    // A holder that changed this frame has no quad. Dropping held_ and the copies makes the next
    // hold begin with kKeep again.
    if (!holder || holder->quadFirst < 0) {
        held_ = false;
        overBatches_.clear();
        overVertices_.clear();
        return Hold::kNone;
    }
    // ...and everything drawn over it stands still too.
    const int after = holder->cached->firstBatch + holder->cached->batchCount;
    // If the holder's batches are the last in the list, nothing lies over it: the start is the end
    // of the vertices and both counts are 0, which compares as equal once held_ is set.
    const int firstVertex = after < int(list_.batches.size())
                                ? list_.batches[size_t(after)].firstVertex
                                : int(list_.vertices.size());
    const size_t vertexCount = list_.vertices.size() - size_t(firstVertex);
    const UiDrawList::Vertex* v = list_.vertices.data() + firstVertex;
    bool same = held_ && overVertices_.size() == vertexCount &&
                overBatches_.size() == list_.batches.size() - size_t(after) &&
                std::memcmp(overVertices_.data(), v, vertexCount * sizeof(UiDrawList::Vertex)) == 0;
    for (size_t i = 0; same && i < overBatches_.size(); ++i) {
        const UiDrawList::Batch& b = list_.batches[size_t(after) + i];
        const UiDrawList::Batch& k = overBatches_[i];
        same = b.picture == k.picture && b.shading == k.shading &&
               b.firstVertex - firstVertex == k.firstVertex && b.vertexCount == k.vertexCount;
    }
    // The copy is replaced when it differs, so the next frame is compared with this one. First
    // vertices are made relative, as in Unchanged, so that a shift caused by something lower down
    // is not taken for a change.
    if (!same) {
        overVertices_.assign(v, v + vertexCount);
        overBatches_.assign(list_.batches.begin() + after, list_.batches.end());
        for (UiDrawList::Batch& b : overBatches_)
            b.firstVertex -= firstVertex;
    }
    held_ = true;
    return same ? Hold::kSame : Hold::kKeep;
}

// Shows the frame Prepare described. The order matters: programs and atlas must exist, the glyphs
// and vertices must be uploaded, and the subtrees painted, before the batches are walked.
void UiOverlay::Draw(int width, int height) {
    drawCalls_ = 0;
    cachedDraws_ = 0;
    if (!prepared_) Prepare(width, height);
    // Each prepared list serves one Draw; a further Draw without a Prepare builds a fresh one.
    prepared_ = false;
    if (failed_ || width <= 0 || height <= 0) return;
    if (!programs_[0].id && !Init()) {
        failed_ = true;  // logged once; the game runs on without its overlay
        return;
    }
    // Done ahead of the empty-list return, so that these textures are freed even in frames that
    // draw no UI.
    for (unsigned tex : Picture::TakeOrphanedTextures())
        glDeleteTextures(1, &tex);
    if (upload_.empty()) return;

    // Glyphs added while the list was built are uploaded before drawing.
    Font& font = Font::Get();
    glActiveTexture(GL_TEXTURE0);
    if (font.generation() != atlasGeneration_) {
        glBindTexture(GL_TEXTURE_2D, atlas_);
        // The atlas has one byte per pixel. With the default alignment of 4, GL would expect
        // padded rows: a width of 510 would be read as 512 bytes a row and the glyphs would come
        // out skewed.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        // A new height needs new storage; otherwise the existing storage is overwritten in place.
        if (font.atlasHeight() != atlasHeight_) {
            glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, font.atlasWidth(), font.atlasHeight(), 0, GL_RED,
                         GL_UNSIGNED_BYTE, font.atlasPixels().data());
            atlasHeight_ = font.atlasHeight();
        } else {
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, font.atlasWidth(), font.atlasHeight(), GL_RED,
                            GL_UNSIGNED_BYTE, font.atlasPixels().data());
        }
        atlasGeneration_ = font.generation();
    }

    // The frame may be going to a framebuffer other than the window's, so the current one is noted
    // for Paint to return to.
    GLint outFbo = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &outFbo);
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);  // the shaders write premultiplied colour
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // One upload holds the list's vertices and the cover quads. It has to come before Paint, which
    // draws from the same buffer.
    BufferData(GL_ARRAY_BUFFER, GLsizeiptr(upload_.size() * sizeof(UiDrawList::Vertex)),
               upload_.data(), GL_STREAM_DRAW);
    // A subtree seen the same twice is painted once, before the frame's own drawing.
    for (Shown& s : shown_)
        if (s.quadFirst >= 0 && !s.cache->painted &&
            !Paint(*s.cached, *s.cache, width, height, outFbo))
            s.quadFirst = -1;

    // Paint may have left another program in use, so the walk starts with none known.
    int bound = -1;
    size_t next = 0;  // the next marked subtree, in batch order
    // The step is taken inside the loop because a marked subtree advances by all its batches at
    // once. shown_ is in batch order, so a single cursor is enough to find the next one.
    for (int i = 0; i < int(list_.batches.size());) {
        if (next < shown_.size() && shown_[next].cached->firstBatch == i) {
            const Shown& s = shown_[next++];
            if (s.quadFirst < 0) {
                DrawBatches(i, s.cached->batchCount, width, height, bound);
            } else {
                glUseProgram(picture_.id);
                glUniform2f(picture_.screen, float(width), float(height));
                glUniform1i(picture_.texture, 0);
                glBindTexture(GL_TEXTURE_2D, s.cache->texture);
                glDrawArrays(GL_TRIANGLES, s.quadFirst, 6);
                // The picture program is now in use, so the next DrawBatches has to set its own
                // again, even for the shading it used last.
                bound = -1;
                ++drawCalls_;
                ++cachedDraws_;
            }
            // Skips the batches that were drawn or replaced by the quad: a subtree at batch 4 with
            // 3 batches continues at 7.
            i += s.cached->batchCount;
            continue;
        }
        DrawBatches(i, 1, width, height, bound);
        ++i;
    }
    // Unbinds the vertex array and program and turns blending off. The depth test, face culling
    // and scissor test stay disabled after Draw.
    glBindVertexArray(0);
    glUseProgram(0);
    glDisable(GL_BLEND);
}

}  // namespace engine
