/*
 * Turns the lists collected for one frame into GL draws: instance data goes up first, then depth
 * seen from the light, then the 3D scene in its own target, and last a scaled copy of that scene
 * into the frame, under the overlays. The mesh passes draw ranges of the instance buffer that
 * UploadInstances fills, so it must run before them. Transparent reuses the uniforms, shadow
 * texture and winding that Opaque set, so Opaque must run before it in the same frame.
 */
#include "engine/render/RenderPasses.h"

#include "engine/render/Gl.h"

#include <algorithm>

#include "engine/render/FrameCollector.h"
#include "engine/render/GpuResources.h"
#include "engine/render/OverlayPass.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSettings.h"

namespace engine {

namespace {

// Decodes a display colour to linear light with a plain 2.2 power: 0.5 becomes about 0.218.
// Negative parts are raised to zero first, since a fractional power of a negative number is
// undefined.
Vec3 Srgb(Vec3 c) {
    return glm::pow(glm::max(c, Vec3(0.f)), Vec3(2.2f));
}

// Draws count instances starting at first in the shared instance buffer. The draw call has no
// parameter for a starting instance, so the offset goes in through PointInstances, after the
// mesh's vertex array is bound.
void DrawBatch(PassFrame& f, const Batch& b, int first, int count) {
    GpuResources::GpuMesh& m = f.gpu.Upload(b.mesh);
    glBindVertexArray(m.vao);
    f.gpu.PointInstances(first);
    glDrawElementsInstanced(GL_TRIANGLES, m.indexCount, GL_UNSIGNED_INT, nullptr, count);
    ++f.drawCalls;
}

// What the sky draws below the horizon, encoded as its shader encodes it.
Vec3 SkyGroundOut(const SkyMaterial& sky) {
    const Vec3 c = Srgb(sky.groundColor);
    // The division flattens bright values and the root encodes the result: a linear 1 gives sqrt(1
    // / 1.12), about 0.945.
    return glm::sqrt(c / (1.f + 0.12f * c));
}

// The part of the picture that can show sky: the pixels looking above a line a little below
// the horizon, found on a grid over the screen and widened by a cell. Below it the scene's
// ground is taken to cover the picture, and anything it leaves shows the clear colour, the
// sky's ground colour. The sky is drawn last over the whole screen only to fill gaps, yet a
// software rasteriser pays for every pixel it covers; looking down at an arena, none is sky.
// False when no pixel can show sky.
bool SkyRect(const Mat4& invViewProj, int w, int h, int rect[4]) {
    constexpr int kCells = 16;
    constexpr float kBelowHorizon = 0.26f;  // sine of 15 degrees
    // The bounds start inside out, so the first point that passes sets all four, and x1 stays at
    // -1 when none does.
    int x0 = kCells + 1, y0 = kCells + 1, x1 = -1, y1 = -1;
    for (int j = 0; j <= kCells; ++j)
        for (int i = 0; i <= kCells; ++i) {
            const float x = -1.f + 2.f * i / kCells, y = -1.f + 2.f * j / kCells;
            const Vec4 nearPoint = invViewProj * Vec4(x, y, -1.f, 1.f);
            const Vec4 farPoint = invViewProj * Vec4(x, y, 1.f, 1.f);
            const Vec3 d = Vec3(farPoint) / farPoint.w - Vec3(nearPoint) / nearPoint.w;
            // Compares against the length instead of normalising d: a ray of length 100 is dropped
            // once it falls by more than 26.
            if (d.y < -kBelowHorizon * glm::length(d)) continue;
            x0 = std::min(x0, i);
            x1 = std::max(x1, i);
            y0 = std::min(y0, j);
            y1 = std::max(y1, j);
        }
    if (x1 < 0) return false;
    const auto edge = [](int cell, int size) { return std::clamp(cell * size / kCells, 0, size); };
    // The sky's edge can lie between two grid points, hence the extra cell on each side; edge
    // clamps what runs off the screen. With w = 1280, x0 = 4 and x1 = 16, the rectangle starts at
    // 3 * 1280 / 16 = 240 and ends at 1280, so it is 1040 wide.
    rect[0] = edge(x0 - 1, w);
    rect[1] = edge(y0 - 1, h);
    rect[2] = edge(x1 + 1, w) - rect[0];
    rect[3] = edge(y1 + 1, h) - rect[1];
    return rect[2] > 0 && rect[3] > 0;
}

}  // namespace

void RenderPasses::UploadInstances(PassFrame& f) {
    const auto& instances = f.lists.instances;
    const auto bytes = GLsizeiptr(instances.size() * sizeof(Instance));
    glBindBuffer(GL_ARRAY_BUFFER, f.gpu.instanceBuffer);
    // Allocating anew before the copy lets the driver give fresh storage while draws of the frame
    // before still read the old one.
    BufferData(GL_ARRAY_BUFFER, bytes, nullptr, GL_STREAM_DRAW);
    BufferSubData(GL_ARRAY_BUFFER, 0, bytes, instances.data());
    // The scissor box limits glClear, and the colour mask limits what a clear or draw writes, so
    // values left over from earlier drawing would spoil the passes that follow.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_STENCIL_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
}

void RenderPasses::ShadowMap(PassFrame& f) {
    if (!f.shadows) return;
    GpuResources& gl = f.gpu;
    glBindFramebuffer(GL_FRAMEBUFFER, gl.shadowFbo);
    glViewport(0, 0, f.shadowSize, f.shadowSize);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
    glClear(GL_DEPTH_BUFFER_BIT);
    glDisable(GL_BLEND);
    // Faces turned from the sun lie behind the lit ones in the map: rasterising them would
    // double its cost for nothing.
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depth away from the light, more on steep faces, so that a lit surface
    // doesn't shadow itself through rounding.
    glPolygonOffset(1.5f, 2.f);
    glUseProgram(gl.shadow.id);
    glUniformMatrix4fv(gl.shadow.lightViewProj, 1, GL_FALSE, &f.lists.lightViewProj[0][0]);
    for (const Batch& b : f.lists.batches)
        if (b.shadowCount > 0) DrawBatch(f, b, b.shadowFirst, b.shadowCount);
    glDisable(GL_POLYGON_OFFSET_FILL);
}

void RenderPasses::BeginScene(PassFrame& f) {
    glBindFramebuffer(GL_FRAMEBUFFER, f.gpu.scene.fbo);
    glViewport(0, 0, f.sceneW, f.sceneH);
    // A depth clear obeys the depth mask, so writes must be on before glClear.
    glDepthMask(GL_TRUE);
    const Vec3 ground = SkyGroundOut(RenderSettings::sky());
    glClearColor(ground.r, ground.g, ground.b, 1.f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void RenderPasses::Opaque(PassFrame& f) {
    const FrameCollector& g = f.lists;
    const MeshProgram& p = f.gpu.MeshFor(f.level, f.shadows);
    const SkyMaterial& sky = RenderSettings::sky();
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // Y up, +Z forward, +X right is a left-handed frame: outward faces wind clockwise on screen.
    glFrontFace(GL_CW);
    glDisable(GL_BLEND);
    glUseProgram(p.id);
    glUniformMatrix4fv(p.viewProj, 1, GL_FALSE, &g.viewProj[0][0]);
    glUniformMatrix4fv(p.lightViewProj, 1, GL_FALSE, &g.lightViewProj[0][0]);
    // World size of one shadow texel, the map spanning twice the extent: an extent of 40 and 2048
    // texels give about 0.039, and a normal offset of 0.059. The max avoids a division by zero
    // when the size is 0.
    const float texelWorld = 2.f * g.shadowExtent / float(std::max(f.shadowSize, 1));
    glUniform1f(p.normalOffset, texelWorld * 1.5f);
    glUniform3fv(p.lightDir, 1, &g.lightDir[0]);
    glUniform3fv(p.lightColor, 1, &g.lightColor[0]);
    const float amb = RenderSettings::ambientIntensity;
    const Vec3 ambSky = Srgb(glm::mix(sky.horizonColor, sky.zenithColor, 0.5f)) * amb;
    const Vec3 ambGround = Srgb(sky.groundColor) * amb * 0.6f;
    glUniform3fv(p.ambientSky, 1, &ambSky[0]);
    glUniform3fv(p.ambientGround, 1, &ambGround[0]);
    glUniform3fv(p.cameraPos, 1, &g.cameraPos[0]);
    const Vec3 fogColor = RenderSettings::fogColor();
    glUniform3fv(p.fogColor, 1, &fogColor[0]);
    const Vec3 fogLinear = Srgb(fogColor);
    glUniform3fv(p.fogLinear, 1, &fogLinear[0]);
    // The end is kept at least 0.01 past the start, so the fog range can't be zero or negative: 35
    // and 20 become 35 and 35.01.
    glUniform3f(p.fog, RenderSettings::fogStart,
                std::max(RenderSettings::fogEnd, RenderSettings::fogStart + 0.01f),
                RenderSettings::fog ? 1.f : 0.f);
    glUniform1i(p.shadowsOn, f.shadows ? 1 : 0);
    glUniform1i(p.shadowRadius, QualitySettings::shadowFilterRadius(f.level));
    glUniform1f(p.shadowTexel, 1.f / float(std::max(f.shadowSize, 1)));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, f.shadows ? f.gpu.shadowMap : 0);
    for (const Batch& b : g.batches)
        if (b.mainCount > 0) DrawBatch(f, b, b.mainFirst, b.mainCount);
}

// Sets no depth state, so the lines are tested and written with Opaque's settings. The depth they
// write keeps the sky from covering them.
void RenderPasses::DebugLines(PassFrame& f) {
    const auto& lines = f.lists.lines;
    if (lines.empty()) return;
    GpuResources& gl = f.gpu;
    glUseProgram(gl.line.id);
    glUniformMatrix4fv(gl.line.viewProj, 1, GL_FALSE, &f.lists.viewProj[0][0]);
    glBindVertexArray(gl.lineVao);
    glBindBuffer(GL_ARRAY_BUFFER, gl.lineBuffer);
    BufferData(GL_ARRAY_BUFFER, GLsizeiptr(lines.size() * sizeof(LineVertex)), lines.data(),
               GL_STREAM_DRAW);
    glDrawArrays(GL_LINES, 0, GLsizei(lines.size()));
    ++f.drawCalls;
}

void RenderPasses::Sky(PassFrame& f) {
    const SkyProgram& p = f.gpu.sky;
    const SkyMaterial& sky = RenderSettings::sky();
    const Mat4 inv = glm::inverse(f.lists.viewProj);
    int rect[4];
    if (!SkyRect(inv, f.sceneW, f.sceneH, rect)) return;
    glEnable(GL_SCISSOR_TEST);
    glScissor(rect[0], rect[1], rect[2], rect[3]);
    // The sky's triangle lies on the far plane: it fills only what the scene left empty.
    glEnable(GL_DEPTH_TEST);
    // The cleared depth and the sky's own are both the far value, so GL_LESS would reject the sky.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glUseProgram(p.id);
    glUniformMatrix4fv(p.invViewProj, 1, GL_FALSE, &inv[0][0]);
    const Vec3 zenith = Srgb(sky.zenithColor), horizon = Srgb(sky.horizonColor);
    const Vec3 ground = Srgb(sky.groundColor), sunColor = Srgb(sky.sunColor);
    glUniform3fv(p.zenith, 1, &zenith[0]);
    glUniform3fv(p.horizon, 1, &horizon[0]);
    glUniform3fv(p.ground, 1, &ground[0]);
    glUniform1f(p.sharpness, std::max(sky.horizonSharpness, 0.1f));
    const Vec3 sun = glm::length(sky.sunDirection) > 1e-4f ? glm::normalize(sky.sunDirection) : kUp;
    glUniform3fv(p.sunDir, 1, &sun[0]);
    glUniform3fv(p.sunColor, 1, &sunColor[0]);
    // Held between a tiny disc and 1.5 radians, short of a right angle, so both cosines stay
    // positive. The second is for 80% of the angle and is thus the larger: a size of 0.05 gives
    // 0.99875 and 0.9992.
    const float sunSize = std::min(std::max(sky.sunSize, 1e-4f), 1.5f);
    glUniform2f(p.sunCos, std::cos(sunSize), std::cos(sunSize * 0.8f));
    glUniform1f(p.sunGlow, sky.sunGlow);
    glBindVertexArray(f.gpu.emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++f.drawCalls;
    // Transparent and Particles set no depth function, and Composite's blit obeys the scissor, so
    // both are put back here.
    glDepthFunc(GL_LESS);
    glDisable(GL_SCISSOR_TEST);
}

void RenderPasses::Transparent(PassFrame& f) {
    if (f.lists.transparentRuns.empty()) return;
    // The opaque pass's program, whose uniforms it set.
    glUseProgram(f.gpu.MeshFor(f.level, f.shadows).id);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // See-through faces are still hidden by nearer opaque ones but leave no depth, so they don't
    // cut out others drawn after them.
    glDepthMask(GL_FALSE);
    for (const Batch& b : f.lists.transparentRuns)
        DrawBatch(f, b, b.mainFirst, b.mainCount);
}

void RenderPasses::Particles(PassFrame& f) {
    const FrameCollector& g = f.lists;
    if (!g.additive.empty() || !g.blended.empty()) {
        const ParticleProgram& p = f.gpu.particle;
        glEnable(GL_DEPTH_TEST);
        glEnable(GL_BLEND);
        glDepthMask(GL_FALSE);
        glDisable(GL_CULL_FACE);
        glUseProgram(p.id);
        glUniformMatrix4fv(p.viewProj, 1, GL_FALSE, &g.viewProj[0][0]);
        glUniform3fv(p.camRight, 1, &g.cameraRight[0]);
        glUniform3fv(p.camUp, 1, &g.cameraUp[0]);
        glBindVertexArray(f.gpu.particleVao);
        glBindBuffer(GL_ARRAY_BUFFER, f.gpu.particleBuffer);
        // Pass 0 draws the blended list and pass 1 the additive one, and the same number tells the
        // shader which.
        for (int pass = 0; pass < 2; ++pass) {
            const auto& list = pass == 0 ? g.blended : g.additive;
            if (list.empty()) continue;
            if (pass == 0)
                glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            else
                glBlendFunc(GL_ONE, GL_ONE);
            glUniform1i(p.additive, pass);
            BufferData(GL_ARRAY_BUFFER, GLsizeiptr(list.size() * sizeof(ParticleInstance)),
                       list.data(), GL_STREAM_DRAW);
            glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, GLsizei(list.size()));
            ++f.drawCalls;
        }
    }
    // Runs even with no particles, since Transparent leaves blending on and depth writes off.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glBindVertexArray(0);
}

void RenderPasses::Composite(PassFrame& f) {
    GpuResources& gl = f.gpu;
    unsigned source = gl.scene.color;
    // A multisampled colour buffer can't be read through an ordinary 2D sampler, so it is first
    // resolved into a plain target of the same size.
    if (f.samples > 0) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, gl.scene.fbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, gl.resolve.fbo);
        glBlitFramebuffer(0, 0, f.sceneW, f.sceneH, 0, 0, f.sceneW, f.sceneH, GL_COLOR_BUFFER_BIT,
                          GL_NEAREST);
        source = gl.resolve.color;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, f.frameFbo);
    glViewport(0, 0, f.fullW, f.fullH);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glUseProgram(gl.composite.id);
    // Rounded up to whole blocks, the scene is a little larger than the frame it fills.
    const float coverW = f.block ? float(f.fullW) / float(f.sceneW * f.block) : 1.f;
    // A frame 766 high in blocks of 4 has a scene of 192 rows covering 768, so coverH is 766 / 768
    // and the top two rows fall outside the frame.
    const float coverH = f.block ? float(f.fullH) / float(f.sceneH * f.block) : 1.f;
    glUniform2f(gl.composite.cover, coverW, coverH);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, source);
    // A bound sampler overrides the texture's own filtering; it is removed after the draw so that
    // later textures on unit 0 keep theirs.
    if (f.block) glBindSampler(0, gl.blockSampler);
    glBindVertexArray(gl.emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    if (f.block) glBindSampler(0, 0);
    ++f.drawCalls;
}

void RenderPasses::OverlayState(PassFrame& f) {
    glBindFramebuffer(GL_FRAMEBUFFER, f.frameFbo);
    glViewport(0, 0, f.fullW, f.fullH);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

void RenderPasses::Overlays(PassFrame& f, const std::vector<OverlayPass*>& passes) {
    for (OverlayPass* pass : passes) {
        OverlayState(f);
        pass->Draw(f.fullW, f.fullH);
    }
}

}  // namespace engine
