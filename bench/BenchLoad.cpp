#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "content/BattleScene.h"
#include "data/AppController.h"
#include "engine/ads/AdService.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/nav/NavMeshCache.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/UiSystem.h"

namespace fs = std::filesystem;

namespace {

// The game's services with a save in a temporary folder (its navigation meshes under it, as the
// game keeps them), and the battle scene registered as the game registers it.
struct LoadSetup {
    LoadSetup() {
        engine::Log::SetConsoleEnabled(false);
        std::string tmpl = (fs::temp_directory_path() / "zorbul-bench-load-XXXXXX").string();
        if (mkdtemp(tmpl.data())) dir = tmpl;
        engine::SettingsStore::Instance().OpenDefault(dir);
        engine::NavMeshCache::SetFolder(dir / "navmesh");
        engine::NavMeshCache::ClearMemory();
        engine::UiSystem::Install(rt);
        engine::AdService::Install(rt, {.fill = 1.0, .latency = 0.05, .showFailure = 0.0});
        ok = content::LoadBattleAssets().ok();
        rt.RegisterScene(3, [] { content::BuildBattleScene(); });
    }
    ~LoadSetup() {
        engine::SettingsStore::Instance().Close();
        engine::NavMeshCache::SetFolder({});
        engine::NavMeshCache::ClearMemory();
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    // The load the player waits for: the scene built and its first frame (every Awake and
    // Start) run.
    void Load() {
        rt.LoadSceneNow(3);
        rt.StepFrame(0.02f);
    }

    fs::path dir;
    bool ok = false;
    engine::Runtime rt{std::make_unique<engine::ManualClock>()};
};

// A battle loaded again (Restart, Next on the same map): the main thread's whole load, the
// previous battle's teardown included. Range: the level (its map follows from it). Range 1
// of 1: the mesh from the file under the save folder instead of memory (a battle after a
// restart of the game).
void BM_BattleLoadAgain(benchmark::State& state) {
    LoadSetup setup;
    if (!setup.ok) {
        state.SkipWithError("the battle's assets did not load");
        return;
    }
    AppController::SelectedLevelId = static_cast<int>(state.range(0));
    const bool fromDisk = state.range(1) == 1;
    setup.Load();  // the first load builds and keeps the arena's mesh
    for (auto _ : state) {
        if (fromDisk) {
            state.PauseTiming();
            engine::NavMeshCache::ClearMemory();
            state.ResumeTiming();
        }
        setup.Load();
    }
    AppController::SelectedLevelId = 0;
}
BENCHMARK(BM_BattleLoadAgain)
    ->ArgsProduct({{0, 12, 24}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
