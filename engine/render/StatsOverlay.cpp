/*
 * Turns the renderer's statistics into lines of text and draws them as small coloured squares.
 * SetStats rebuilds the lines without touching GL, and Draw turns them into vertices, uploads
 * these and issues a single draw call. The lines stay until the next SetStats, so Draw can repeat
 * them frame after frame. Init must have succeeded first; until then Draw returns at once.
 */
#include "engine/render/StatsOverlay.h"

#include "engine/render/Gl.h"

#include <cctype>
#include <cstdio>
#include <cstring>

#include "engine/render/ShaderProgram.h"

namespace engine {

namespace {

// 5x7 glyphs, one byte per row, bit 4 the leftmost pixel.
struct Glyph {
    char c;
    unsigned char rows[7];
};
// Letters are stored as capitals because the lookup converts to upper case first; an entry under a
// small letter would never be found.
constexpr Glyph kFont[] = {
    {'0', {0x0E, 0x11, 0x13, 0x15, 0x19, 0x11, 0x0E}},
    {'1', {0x04, 0x0C, 0x04, 0x04, 0x04, 0x04, 0x0E}},
    {'2', {0x0E, 0x11, 0x01, 0x02, 0x04, 0x08, 0x1F}},
    {'3', {0x1F, 0x02, 0x04, 0x02, 0x01, 0x11, 0x0E}},
    {'4', {0x02, 0x06, 0x0A, 0x12, 0x1F, 0x02, 0x02}},
    {'5', {0x1F, 0x10, 0x1E, 0x01, 0x01, 0x11, 0x0E}},
    {'6', {0x06, 0x08, 0x10, 0x1E, 0x11, 0x11, 0x0E}},
    {'7', {0x1F, 0x01, 0x02, 0x04, 0x08, 0x08, 0x08}},
    {'8', {0x0E, 0x11, 0x11, 0x0E, 0x11, 0x11, 0x0E}},
    {'9', {0x0E, 0x11, 0x11, 0x0F, 0x01, 0x02, 0x0C}},
    {'A', {0x0E, 0x11, 0x11, 0x11, 0x1F, 0x11, 0x11}},
    {'B', {0x1E, 0x11, 0x11, 0x1E, 0x11, 0x11, 0x1E}},
    {'C', {0x0E, 0x11, 0x10, 0x10, 0x10, 0x11, 0x0E}},
    {'D', {0x1C, 0x12, 0x11, 0x11, 0x11, 0x12, 0x1C}},
    {'E', {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x1F}},
    {'F', {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x10}},
    {'G', {0x0E, 0x11, 0x10, 0x17, 0x11, 0x11, 0x0F}},
    {'H', {0x11, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11}},
    {'I', {0x0E, 0x04, 0x04, 0x04, 0x04, 0x04, 0x0E}},
    {'J', {0x07, 0x02, 0x02, 0x02, 0x02, 0x12, 0x0C}},
    {'K', {0x11, 0x12, 0x14, 0x18, 0x14, 0x12, 0x11}},
    {'L', {0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x1F}},
    {'M', {0x11, 0x1B, 0x15, 0x15, 0x11, 0x11, 0x11}},
    {'N', {0x11, 0x11, 0x19, 0x15, 0x13, 0x11, 0x11}},
    {'O', {0x0E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}},
    {'P', {0x1E, 0x11, 0x11, 0x1E, 0x10, 0x10, 0x10}},
    {'Q', {0x0E, 0x11, 0x11, 0x11, 0x15, 0x12, 0x0D}},
    {'R', {0x1E, 0x11, 0x11, 0x1E, 0x14, 0x12, 0x11}},
    {'S', {0x0F, 0x10, 0x10, 0x0E, 0x01, 0x01, 0x1E}},
    {'T', {0x1F, 0x04, 0x04, 0x04, 0x04, 0x04, 0x04}},
    {'U', {0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}},
    {'V', {0x11, 0x11, 0x11, 0x11, 0x11, 0x0A, 0x04}},
    {'W', {0x11, 0x11, 0x11, 0x15, 0x15, 0x15, 0x0A}},
    {'X', {0x11, 0x11, 0x0A, 0x04, 0x0A, 0x11, 0x11}},
    {'Y', {0x11, 0x11, 0x11, 0x0A, 0x04, 0x04, 0x04}},
    {'Z', {0x1F, 0x01, 0x02, 0x04, 0x08, 0x10, 0x1F}},
    {'.', {0x00, 0x00, 0x00, 0x00, 0x00, 0x0C, 0x0C}},
    {':', {0x00, 0x0C, 0x0C, 0x00, 0x0C, 0x0C, 0x00}},
    {'/', {0x00, 0x01, 0x02, 0x04, 0x08, 0x10, 0x00}},
    {'-', {0x00, 0x00, 0x00, 0x1F, 0x00, 0x00, 0x00}},
};

// Returns null for a character without a glyph. The space is one of these: Draw leaves its cell
// empty but still advances.
const unsigned char* GlyphRows(char c) {
    // Passing a negative char to toupper is undefined, hence the cast to unsigned char.
    const char u = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    for (const Glyph& g : kFont)
        if (g.c == u) return g.rows;
    return nullptr;
}

// Maps pixels with the origin at the top left to clip space. On a 1920x1080 frame (0, 0) becomes
// (-1, 1) and (1920, 1080) becomes (1, -1); the negative factor turns y upside down.
const char* kVs = R"(#version 330 core
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec4 aColor;
uniform vec2 uScreen;
out vec4 vColor;
void main() {
    vColor = aColor;
    gl_Position = vec4(aPos / uScreen * vec2(2.0, -2.0) + vec2(-1.0, 1.0), 0.0, 1.0);
}
)";
const char* kFs = R"(#version 330 core
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

// Appends two triangles without indices: 6 vertices of x, y and RGBA, 36 floats in all. Init's
// attribute layout and the vertex count in Draw rely on these 6 floats per vertex.
void Quad(std::vector<float>& v, float x, float y, float w, float h, const float c[4]) {
    const float pts[6][2] = {{x, y}, {x + w, y},     {x + w, y + h},
                             {x, y}, {x + w, y + h}, {x, y + h}};
    for (const auto& p : pts) {
        v.insert(v.end(), {p[0], p[1]});
        v.insert(v.end(), c, c + 4);
    }
}

}  // namespace

StatsOverlay::~StatsOverlay() {
    // The zero checks let an overlay whose Init never ran be destroyed without a GL call.
    if (program_) glDeleteProgram(program_);
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

bool StatsOverlay::Init() {
    program_ = ShaderProgram::Link(kVs, kFs, "statistics overlay");
    if (!program_) return false;
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    // The buffer must be bound before the attribute pointers are set, since they record the buffer
    // bound at that moment. Position starts at byte 0 and colour at byte 8 of a 24-byte vertex.
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, 6 * sizeof(float),
                          reinterpret_cast<void*>(2 * sizeof(float)));
    glBindVertexArray(0);
    return true;
}

void StatsOverlay::SetStats(const Renderer::Stats& s, const char* qualityName) {
    // snprintf cuts a line at 63 characters, so a long quality name is shortened rather than
    // overrunning the buffer.
    char buf[64];
    lines_.clear();
    std::snprintf(buf, sizeof buf, "FPS %.1f", s.fps);
    lines_.emplace_back(buf);
    std::snprintf(buf, sizeof buf, "FRAME %.2f MS", s.frameMs);
    lines_.emplace_back(buf);
    std::snprintf(buf, sizeof buf, "DRAW CALLS %d", s.drawCalls);
    lines_.emplace_back(buf);
    std::snprintf(buf, sizeof buf, "OBJECTS %d", s.objects);
    lines_.emplace_back(buf);
    std::snprintf(buf, sizeof buf, "PARTICLES %d", s.particles);
    lines_.emplace_back(buf);
    std::snprintf(buf, sizeof buf, "QUALITY %s", qualityName);
    lines_.emplace_back(buf);
}

void StatsOverlay::Draw(int fbWidth, int fbHeight) {
    if (!program_ || lines_.empty()) return;
    const float px = float(fbHeight >= 1080 ? 3 : 2);
    const float margin = 8.f * px / 2.f;
    size_t longest = 0;
    for (const auto& l : lines_)
        longest = std::max(longest, l.size());
    vertices_.clear();
    const float panel[4] = {0.05f, 0.07f, 0.1f, 0.62f};
    const float ink[4] = {0.86f, 1.f, 0.72f, 1.f};
    const float lineH = 9.f * px;
    // The panel goes in first so that the text, later in the same draw call, lands on top. The
    // padding is 3 font pixels at each side and 2 above and below: at px = 2, six lines of at most
    // 14 characters give 180 by 116.
    Quad(vertices_, margin, margin, float(longest) * 6.f * px + 2.f * px * 3.f,
         float(lines_.size()) * lineH + 2.f * px * 2.f, panel);
    for (size_t li = 0; li < lines_.size(); ++li) {
        float x = margin + 3.f * px;
        const float y = margin + 2.f * px + float(li) * lineH;
        for (char c : lines_[li]) {
            if (const unsigned char* rows = GlyphRows(c))
                for (int r = 0; r < 7; ++r)
                    for (int b = 0; b < 5; ++b)
                        if (rows[r] & (0x10 >> b))
                            Quad(vertices_, x + float(b) * px, y + float(r) * px, px, px, ink);
            x += 6.f * px;
        }
    }
    // Blending, depth test and culling stay as the caller set them. The panel needs alpha blending
    // to be see-through, and the quads wind clockwise on screen.
    glUseProgram(program_);
    glUniform2f(glGetUniformLocation(program_, "uScreen"), float(fbWidth), float(fbHeight));
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    BufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices_.size() * sizeof(float)), vertices_.data(),
               GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, GLsizei(vertices_.size() / 6));
    glBindVertexArray(0);
}

}  // namespace engine
