#include "app/StartingQuality.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "content/Arenas.h"
#include "data/SaveKeys.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/store/SettingsStore.h"
#include "frontend/settings/QualityChoice.h"

namespace app {

namespace {
constexpr int kWarmupFrames = 2;
constexpr int kMeasuredFrames = 5;
// An arena frame drawn unseen within this leaves a windowed battle (its fighters, HUD and the
// buffer swap on top) under 33 ms.
constexpr float kBudgetMs = 20.f;
// A level expected to take more than this many budgets is not tried at all.
constexpr float kHopeless = 2.f;
// What an arena frame costs at each level relative to the lowest, on software GL (Mesa
// llvmpipe, one core: BM_ArenaSubmit over BM_GlFloor 2.0-2.2, 4.5-5.6, 80-115, 111-173); only
// used to skip a level that cannot hold.
constexpr float kRelativeCost[engine::QualitySettings::kLevels] = {1.f, 2.4f, 50.f, 72.f};
}  // namespace

int StartingQuality::Pick(const Measure& measure) {
    using engine::QualitySettings;
    float last = measure(0);
    if (last > kBudgetMs) return 0;
    int best = 0;
    for (int level = 1; level < QualitySettings::kLevels; ++level) {
        const float expected = last * kRelativeCost[level] / kRelativeCost[level - 1];
        if (expected > kHopeless * kBudgetMs) break;
        const float ms = measure(level);
        if (ms > kBudgetMs) break;
        best = level;
        last = ms;
    }
    return best;
}

int StartingQuality::Settle(const Measure& measure) {
    engine::SettingsStore& store = engine::SettingsStore::Instance();
    if (QualityChoice::HasChoice() || !measure) {
        engine::QualitySettings::SetSlowLevels(store.GetInt(SaveKeys::QualitySlow, 0));
        return QualityChoice::Restore();
    }
    std::vector<float> seen;
    const auto start = std::chrono::steady_clock::now();
    const int level = Pick([&](int l) {
        const float ms = measure(l);
        seen.resize(std::max<size_t>(seen.size(), size_t(l) + 1), -1.f);
        seen[size_t(l)] = ms;
        return ms;
    });
    const float tookMs =
        std::chrono::duration<float, std::milli>(std::chrono::steady_clock::now() - start).count();
    // Every level above the one picked missed, or would have: the settings tell the player.
    const int slow = ((1 << engine::QualitySettings::kLevels) - 1) & ~((2 << level) - 1);
    engine::QualitySettings::SetSlowLevels(slow);
    store.SetInt(SaveKeys::QualitySlow, slow);
    QualityChoice::Choose(level);
    std::string line = std::string("quality: ") + engine::QualitySettings::Name(level) +
                       " picked (an arena frame took";
    for (size_t l = 0; l < seen.size(); ++l) {
        char part[64];
        std::snprintf(part, sizeof part, "%s %.1f ms at %s", l ? "," : "", seen[l],
                      engine::QualitySettings::Name(static_cast<int>(l)));
        line += part;
    }
    char took[48];
    std::snprintf(took, sizeof took, "; measured in %.0f ms)", tookMs);
    engine::Log::Info(line + took);
    return level;
}

StartingQuality::Measure StartingQuality::ArenaProbe(engine::Runtime& runtime,
                                                     engine::Renderer& renderer, int probeScene) {
    return [&runtime, &renderer, probeScene](int level) {
        if (runtime.activeScene().buildIndex() != probeScene) {
            // The first battle's arena under its sky, from high over its floor: the widest
            // view a battle has.
            runtime.RegisterScene(probeScene, [] {
                content::BuildArena(0, nullptr).SetActive(true);
                const engine::SkyMaterial sky = content::SkyFor(0);
                engine::RenderSettings::SetSky(sky);
                engine::GameObject& sun = engine::GameObject::Create("Sun");
                sun.transform().LookAt(-sky.sunDirection);
                sun.AddComponent<engine::Light>();
                engine::GameObject& cam = engine::GameObject::Create("Main Camera");
                cam.tag = "MainCamera";
                cam.transform().SetPosition({0.f, 21.f, -31.f});
                cam.transform().LookAt({0.f, 0.f, 2.f});
                cam.AddComponent<engine::Camera>().fieldOfView = 55.f;
            });
            runtime.LoadSceneNow(probeScene);
        }
        const int before = engine::QualitySettings::GetQualityLevel();
        engine::QualitySettings::SetQualityLevel(level);
        std::vector<float> ms;
        for (int i = 0; i < kWarmupFrames + kMeasuredFrames; ++i) {
            const float frame = renderer.TimedFrame();
            if (i >= kWarmupFrames) ms.push_back(frame);
        }
        engine::QualitySettings::SetQualityLevel(before);
        std::nth_element(ms.begin(), ms.begin() + kMeasuredFrames / 2, ms.end());
        return ms[kMeasuredFrames / 2];
    };
}

}  // namespace app
