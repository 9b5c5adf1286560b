/*
 * Drives a frame: Render first asks the overlays through ShowHeldFrame whether the kept picture
 * will do, and otherwise sizes the targets for the quality level, collects the draw lists, runs
 * the passes in a fixed order and may keep a copy with KeepFrame. The finished pixels lie in the
 * window's back buffer or in gpu_->final, and frameInWindow_, frameW_ and frameH_ tell ReadPixels
 * which and how large. Without GL gpu_ is null: lists and statistics are still built, but nothing
 * is drawn.
 */
#include "engine/render/Renderer.h"

#include "engine/render/Gl.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <string>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include "engine/render/PngFile.h"
#pragma GCC diagnostic pop

#include "engine/core/DebugDraw.h"
#include "engine/core/Log.h"
#include "engine/render/DrawSurface.h"
#include "engine/render/FrameCollector.h"
#include "engine/render/GpuResources.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderPasses.h"
#include "engine/render/StatsOverlay.h"

namespace engine {

Renderer::Renderer(DrawSurface& surface)
    : surface_(surface), frame_(std::make_unique<FrameCollector>()) {
    current_ = this;
    if (!surface_.hasGl()) return;
    gpu_ = std::make_unique<GpuResources>();
    statsOverlay_ = std::make_unique<StatsOverlay>();
    // Either failure drops both objects, so a set gpu_ means a set statsOverlay_; Render relies on
    // that when it draws the statistics.
    if (!gpu_->Init() || !statsOverlay_->Init()) {
        Log::Error("renderer: GL set-up failed; drawing nothing");
        statsOverlay_.reset();
        gpu_.reset();
    }
}

Renderer::~Renderer() {
    statsOverlay_.reset();
    gpu_.reset();
    // A renderer made later may have taken current_ over; it must not be cleared then.
    if (current_ == this) current_ = nullptr;
}

bool Renderer::hasGl() const {
    return gpu_ != nullptr;
}

void Renderer::AddOverlayPass(OverlayPass* pass) {
    // Null and duplicates are ignored. The pointers aren't owned, so a pass must be removed before
    // it is destroyed.
    if (pass && std::find(overlays_.begin(), overlays_.end(), pass) == overlays_.end())
        overlays_.push_back(pass);
}

void Renderer::RemoveOverlayPass(OverlayPass* pass) {
    std::erase(overlays_, pass);
}

void Renderer::Collect(int viewportWidth, int viewportHeight) {
    // Without GL the lists are still built, so statistics and benchmarks see the same work.
    FrameCollector& g = *frame_;
    g.Collect(viewportWidth, viewportHeight);
    stats_.objects = g.objectCount;
    stats_.triangles = g.triangleCount;
    stats_.batches = g.batchCount;
    stats_.particles = int(g.additive.size() + g.blended.size());
}

void Renderer::Render() {
    if (!drawing) return;
    using Clock = std::chrono::steady_clock;
    const double now = std::chrono::duration<double>(Clock::now().time_since_epoch()).count();
    if (lastFrameTime_ >= 0.0) {
        const float ms = float((now - lastFrameTime_) * 1000.0);
        // Each frame moves the average a tenth of the way: 16 ms followed by a frame of 26 ms
        // gives 17. The first measure is taken whole.
        stats_.frameMs = stats_.frameMs <= 0.f ? ms : glm::mix(stats_.frameMs, ms, 0.1f);
        stats_.fps = stats_.frameMs > 0.f ? 1000.f / stats_.frameMs : 0.f;
    }
    lastFrameTime_ = now;

    // A surface of size zero still counts as one pixel, which keeps the sizes derived from it
    // above zero.
    const int fullW = std::max(surface_.width(), 1), fullH = std::max(surface_.height(), 1);
    // In a window the frame is drawn straight into the window's buffer; off-screen it needs a
    // target of its own to be read back from.
    const bool inWindow = surface_.onScreen();
    // Comes before Collect, so a held frame costs no collecting and leaves the object counts of
    // the last collected one in the statistics.
    if (ShowHeldFrame(fullW, fullH, inWindow)) return;
    const int level = QualitySettings::GetQualityLevel();
    const float scale = QualitySettings::renderScale(level);
    // Shown in whole blocks, the scene is rounded up to cover the frame; the frame then shows
    // its lower left part, less than a block short of the whole.
    const int block =
        QualitySettings::wholePixels(level) ? std::max(1, int(std::lround(1.f / scale))) : 0;
    // A scale of 0.25 gives blocks of 4, and 1366 pixels then need (1366 + 3) / 4 = 342 scene
    // pixels. Without blocks, 0.75 of 1280 is simply 960.
    const int sceneW =
        block ? (fullW + block - 1) / block : std::max(1, int(std::lround(fullW * scale)));
    const int sceneH =
        block ? (fullH + block - 1) / block : std::max(1, int(std::lround(fullH * scale)));
    Collect(sceneW, sceneH);
    if (!gpu_) {
        stats_.drawCalls = 0;
        return;
    }
    GpuResources& gl = *gpu_;
    PassFrame f{*frame_, gl};
    f.level = level;
    f.sceneW = sceneW;
    f.sceneH = sceneH;
    f.fullW = fullW;
    f.fullH = fullH;
    f.block = block;
    f.samples = QualitySettings::msaaSamples(level);
    if (inWindow && gl.final.fbo) GpuResources::DeleteTarget(gl.final);
    // A target that can't be made ends the frame here, before anything is drawn.
    if (!inWindow && !GpuResources::MakeTarget(gl.final, fullW, fullH, 0, false, true)) return;
    f.frameFbo = inWindow ? 0 : gl.final.fbo;
    if (!GpuResources::MakeTarget(gl.scene, sceneW, sceneH, f.samples, true, f.samples == 0))
        return;
    if (f.samples > 0 && !GpuResources::MakeTarget(gl.resolve, sceneW, sceneH, 0, false, true))
        return;
    if (f.samples == 0 && gl.resolve.fbo) GpuResources::DeleteTarget(gl.resolve);
    f.shadowSize = QualitySettings::shadowMapSize(level);
    // The map is made only if the light casts shadows and the level has a size for it; if making
    // it fails, the frame is drawn without shadows.
    f.shadows = frame_->lightShadows && f.shadowSize > 0 && gl.MakeShadowMap(f.shadowSize);

    RenderPasses::UploadInstances(f);
    RenderPasses::ShadowMap(f);
    RenderPasses::BeginScene(f);
    RenderPasses::Opaque(f);
    RenderPasses::DebugLines(f);
    RenderPasses::Sky(f);
    RenderPasses::Transparent(f);
    RenderPasses::Particles(f);
    RenderPasses::Composite(f);
    const std::vector<OverlayPass*> passes = overlays_;  // a pass may remove itself
    RenderPasses::Overlays(f, passes);
    // The statistics overlay shows the count without its own draw, which is added afterwards and
    // stored at the end.
    stats_.drawCalls = f.drawCalls;
    if (statsVisible_) {
        RenderPasses::OverlayState(f);
        statsOverlay_->SetStats(stats_, QualitySettings::Name(level));
        statsOverlay_->Draw(fullW, fullH);
        ++f.drawCalls;
    }
    // The copy kept earlier is out of date once a new frame is drawn; only a successful KeepFrame
    // sets the flag again.
    frameHeld_ = false;
    if (keepFrame_) KeepFrame(fullW, fullH, f.frameFbo);
    // The main loop shows the window's buffer with Window::Present.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glUseProgram(0);
    haveFrame_ = true;
    frameInWindow_ = inWindow;
    frameW_ = fullW;
    frameH_ = fullH;
    stats_.drawCalls = f.drawCalls;
    // Held frames return earlier and don't count towards the 600.
    if (++framesSincePrune_ >= 600) {
        framesSincePrune_ = 0;
        gl.PruneMeshes();
    }
}

bool Renderer::ShowHeldFrame(int fullW, int fullH, bool inWindow) {
    using Hold = OverlayPass::Hold;
    keepFrame_ = false;
    stats_.held = false;
    if (!gpu_) return false;
    // Every pass is asked, each before its frame: it learns what it will draw.
    Hold hold = overlays_.empty() ? Hold::kNone : Hold::kSame;
    const std::vector<OverlayPass*> passes = overlays_;
    // The lowest answer wins, so one pass that refuses is enough to have the frame drawn; this
    // needs the enum to run from kNone up to kSame.
    for (OverlayPass* pass : passes)
        hold = std::min(hold, pass->Prepare(fullW, fullH));
    if (statsVisible_) hold = Hold::kNone;  // the statistics change every frame
    // Set even when this frame must be drawn, so that Render keeps a copy: the first still frame
    // is drawn and kept, and the next one, if the answer is kSame, is shown from that copy.
    keepFrame_ = hold != Hold::kNone;
    GpuResources& gl = *gpu_;
    if (hold != Hold::kSame || !frameHeld_ || gl.held.w != fullW || gl.held.h != fullH)
        return false;
    if (!inWindow && !GpuResources::MakeTarget(gl.final, fullW, fullH, 0, false, true))
        return false;
    // A copy, no shading: on a software rasteriser it costs a fraction of any full-screen pass.
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, gl.held.fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, inWindow ? 0 : gl.final.fbo);
    glBlitFramebuffer(0, 0, fullW, fullH, 0, 0, fullW, fullH, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    haveFrame_ = true;
    frameInWindow_ = inWindow;
    frameW_ = fullW;
    frameH_ = fullH;
    stats_.drawCalls = 1;
    stats_.held = true;
    return true;
}

void Renderer::KeepFrame(int fullW, int fullH, unsigned frameFbo) {
    GpuResources& gl = *gpu_;
    if (!GpuResources::MakeTarget(gl.held, fullW, fullH, 0, false, false)) return;
    // A blit obeys the scissor test, which an overlay may have left on.
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, frameFbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, gl.held.fbo);
    glBlitFramebuffer(0, 0, fullW, fullH, 0, 0, fullW, fullH, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    frameHeld_ = true;
}

float Renderer::TimedFrame() {
    if (!gpu_) return -1.f;
    const auto start = std::chrono::steady_clock::now();
    // The time includes collecting the lists; if Render shows the held frame, it is the time of a
    // copy.
    Render();
    glFinish();
    return std::chrono::duration<float, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

void Renderer::EndFrame() {
    DebugDraw::Clear();
}

std::vector<unsigned char> Renderer::ReadPixels(int& width, int& height) {
    width = height = 0;
    // Width and height stay zero on this path, so the caller gets an empty size with the empty
    // pixels.
    if (!gpu_ || !haveFrame_ || (!frameInWindow_ && !gpu_->final.fbo)) return {};
    width = frameW_;
    height = frameH_;
    std::vector<unsigned char> px(size_t(width) * height * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, frameInWindow_ ? 0 : gpu_->final.fbo);
    if (frameInWindow_) glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // GL's rows run bottom up; images run top down.
    const size_t row = size_t(width) * 4;
    std::vector<unsigned char> tmp(row);
    // Swaps rows from both ends inwards; with a height of 5, rows 0 and 4, then 1 and 3, change
    // places and the middle row stays.
    for (int y = 0; y < height / 2; ++y) {
        unsigned char* a = &px[size_t(y) * row];
        unsigned char* b = &px[size_t(height - 1 - y) * row];
        std::memcpy(tmp.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, tmp.data(), row);
    }
    // The frame is opaque whatever the overlays wrote into alpha.
    for (size_t i = 3; i < px.size(); i += 4)
        px[i] = 255;
    return px;
}

bool Renderer::Screenshot(const std::string& path) {
    int w = 0, h = 0;
    const std::vector<unsigned char> px = ReadPixels(w, h);
    if (px.empty()) {
        Log::Warning("screenshot: no rendered frame to save (" + path + ")");
        return false;
    }
    if (!PngFile::Write(path, w, h, px)) return false;
    Log::Info("screenshot: " + path + " (" + std::to_string(w) + "x" + std::to_string(h) + ")");
    return true;
}

}  // namespace engine
