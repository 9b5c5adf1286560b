#pragma once

#include <string>
#include <vector>

#include "engine/render/OverlayPass.h"
#include "engine/render/Renderer.h"

namespace engine {

// The developer overlay (F3): frames per second, frame time, draw calls and object count in
// the top-left corner, drawn with a built-in 5x7 pixel font so it works before (and without)
// the UI. Owned by the renderer; needs a current GL context for Init and Draw.
class StatsOverlay : public OverlayPass {
public:
    StatsOverlay() = default;
    ~StatsOverlay() override;
    StatsOverlay(const StatsOverlay&) = delete;
    StatsOverlay& operator=(const StatsOverlay&) = delete;

    bool Init();
    void SetStats(const Renderer::Stats& stats, const char* qualityName);
    void Draw(int fbWidth, int fbHeight) override;

    // The lines it shows, for tests.
    const std::vector<std::string>& lines() const { return lines_; }

private:
    std::vector<std::string> lines_;
    std::vector<float> vertices_;
    unsigned program_ = 0, vao_ = 0, vbo_ = 0;
};

}  // namespace engine
