#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/Arenas.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/Renderer.h"

namespace {

// A runtime with a window-less renderer: the frame's lists are built, nothing is drawn.
struct Collecting {
    engine::Runtime rt{std::make_unique<engine::ManualClock>()};
    engine::Renderer* renderer = nullptr;
    Collecting() {
        engine::Log::SetConsoleEnabled(false);
        engine::Window::Options o;
        o.mode = engine::Window::Mode::Null;
        auto& window = rt.AddSystem(std::make_unique<engine::Window>(o));
        renderer = &rt.AddSystem(std::make_unique<engine::Renderer>(window));
    }
};

// Arena `e` seen from high above its middle, so the scenery beyond the walls is in view too.
void LoadOverview(engine::Runtime& rt, int e) {
    rt.RegisterScene(e, [e] {
        content::BuildArena(e, nullptr).SetActive(true);
        engine::GameObject& cam = engine::GameObject::Create("Main Camera");
        cam.tag = "MainCamera";
        cam.transform().SetPosition({0.f, 120.f, -1.f});
        cam.transform().LookAt({0.f, 0.f, 0.f});
        cam.AddComponent<engine::Camera>().fieldOfView = 90.f;
    });
    rt.LoadSceneNow(e);
}

struct DetailCase {
    int level;
    bool drawn;  // the scenery beyond the walls
};

class ArenaDetail : public ::testing::TestWithParam<DetailCase> {
protected:
    void TearDown() override { engine::QualitySettings::SetQualityLevel(2); }
};

// Each arena from above: the objects drawn with and without its marked renderers switched off.
TEST_P(ArenaDetail, MarkedSceneryDrawsOnlyAboveLow) {
    Collecting c;
    engine::Runtime& rt = c.rt;
    engine::Renderer& renderer = *c.renderer;
    // Set after a first frame at another level: a change in the settings shows at once.
    engine::QualitySettings::SetQualityLevel(GetParam().level == 0 ? 2 : 0);
    for (int e = 0; e < content::kArenaCount; ++e) {
        const std::string name = content::ArenaLayoutFor(e).name;
        LoadOverview(rt, e);
        renderer.Collect(1280, 720);
        engine::QualitySettings::SetQualityLevel(GetParam().level);
        renderer.Collect(1280, 720);
        const int all = renderer.stats().objects;
        std::vector<engine::MeshRenderer*> marked;
        for (engine::MeshRenderer* r : engine::MeshRenderer::active())
            if (r->detail) marked.push_back(r);
        EXPECT_GT(marked.size(), 0u) << name << " marks no scenery";
        for (engine::MeshRenderer* r : marked)
            r->SetEnabled(false);
        renderer.Collect(1280, 720);
        const int without = renderer.stats().objects;
        if (GetParam().drawn)
            EXPECT_GT(all, without) << name;
        else
            EXPECT_EQ(all, without) << name;
        EXPECT_GT(without, 100) << name << ": the walls, floor and play area still draw";
        engine::QualitySettings::SetQualityLevel(GetParam().level == 0 ? 2 : 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, ArenaDetail,
                         ::testing::Values(DetailCase{0, false}, DetailCase{1, true},
                                           DetailCase{2, true}, DetailCase{3, true}),
                         [](const auto& info) {
                             return std::string(engine::QualitySettings::Name(info.param.level));
                         });

// With the scenery beyond the walls out of the picture, Low draws the same objects as Medium
// but fewer triangles: its round shapes have fewer facets.
TEST(ArenaShapes, LowDrawsTheSameObjectsWithFewerTriangles) {
    Collecting c;
    engine::Runtime& rt = c.rt;
    engine::Renderer& renderer = *c.renderer;
    for (int e = 0; e < content::kArenaCount; ++e) {
        LoadOverview(rt, e);
        for (engine::MeshRenderer* r : engine::MeshRenderer::active())
            if (r->detail) r->SetEnabled(false);
        engine::QualitySettings::SetQualityLevel(1);
        renderer.Collect(1280, 720);
        const auto medium = renderer.stats();
        engine::QualitySettings::SetQualityLevel(0);
        renderer.Collect(1280, 720);
        const auto low = renderer.stats();
        const std::string name = content::ArenaLayoutFor(e).name;
        EXPECT_EQ(low.objects, medium.objects) << name;
        EXPECT_LT(low.triangles, medium.triangles * 9 / 10) << name;
        engine::QualitySettings::SetQualityLevel(2);
    }
}

}  // namespace
