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
// The first level with costly parts (per-pixel light, multisampling, the soft shadow filter),
// and what it costs without them: on software GL those cost about 60 %, 40 % and 30 % of its
// frame. They are tried from the cheapest.
constexpr int kFeatured = 2;
constexpr float kBareShare = 0.17f;
constexpr int kFeatureOrder[] = {engine::QualitySettings::kSoftShadows,
                                 engine::QualitySettings::kMultisampling,
                                 engine::QualitySettings::kPixelLighting};
}  // namespace

int StartingQuality::Pick(const Measure& measure) {
    using engine::QualitySettings;
    QualitySettings::SetFeatures(QualitySettings::kAllFeatures);
    float last = measure(0);
    if (last > kBudgetMs) return 0;
    int best = 0;
    for (int level = 1; level < QualitySettings::kLevels; ++level) {
        const bool featured = level == kFeatured;
        float expected = last * kRelativeCost[level] / kRelativeCost[level - 1];
        if (featured) expected *= kBareShare;
        if (expected > kHopeless * kBudgetMs) break;
        if (featured) QualitySettings::SetFeatures(0);
        const float ms = measure(level);
        if (ms > kBudgetMs) {
            // A level too slow here is drawn whole if the player picks it anyway.
            QualitySettings::SetFeatures(QualitySettings::kAllFeatures);
            break;
        }
        best = level;
        last = ms;
        if (!featured) continue;
        // It holds without its costly parts: each is added back where it still holds.
        int kept = 0;
        for (const int feature : kFeatureOrder) {
            QualitySettings::SetFeatures(kept | feature);
            if (const float with = measure(level); with <= kBudgetMs) {
                kept |= feature;
                last = with;
            }
        }
        QualitySettings::SetFeatures(kept);
        if (kept != QualitySettings::kAllFeatures) break;  // the level above needs them all
    }
    return best;
}

int StartingQuality::Settle(const Measure& measure) {
    engine::SettingsStore& store = engine::SettingsStore::Instance();
    if (QualityChoice::HasChoice() || !measure) {
        engine::QualitySettings::SetSlowLevels(store.GetInt(SaveKeys::QualitySlow, 0));
        engine::QualitySettings::SetFeatures(
            store.GetInt(SaveKeys::QualityFeatures, engine::QualitySettings::kAllFeatures));
        return QualityChoice::Restore();
    }
    std::string seen;
    const auto start = std::chrono::steady_clock::now();
    const int level = Pick([&](int l) {
        const float ms = measure(l);
        char part[96];
        const int f = engine::QualitySettings::features();
        std::snprintf(part, sizeof part, "%s %.1f ms at %s%s", seen.empty() ? "" : ",", ms,
                      engine::QualitySettings::Name(l),
                      l < kFeatured || f == engine::QualitySettings::kAllFeatures ? ""
                      : f == 0                                                    ? " bare"
                                                                                  : " in part");
        seen += part;
        return ms;
    });
    const float tookMs =
        std::chrono::duration<float, std::milli>(std::chrono::steady_clock::now() - start).count();
    // Every level above the one picked missed, or would have: the settings tell the player.
    const int slow = ((1 << engine::QualitySettings::kLevels) - 1) & ~((2 << level) - 1);
    engine::QualitySettings::SetSlowLevels(slow);
    store.SetInt(SaveKeys::QualitySlow, slow);
    store.SetInt(SaveKeys::QualityFeatures, engine::QualitySettings::features());
    QualityChoice::Choose(level);
    std::string features;
    if (level >= kFeatured) {
        char part[48];
        std::snprintf(part, sizeof part, " with costly parts %d of %d",
                      engine::QualitySettings::features(), engine::QualitySettings::kAllFeatures);
        features = part;
    }
    std::string line = std::string("quality: ") + engine::QualitySettings::Name(level) + features +
                       " picked (an arena frame took" + seen;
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
