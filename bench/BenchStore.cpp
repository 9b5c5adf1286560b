#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/StoreFlush.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/store/SettingsStore.h"

using engine::SettingsStore;
namespace fs = std::filesystem;

namespace {

// A fresh folder under the system temp dir, removed at the end of the benchmark.
class TempDir {
public:
    TempDir() {
        std::string tmpl = (fs::temp_directory_path() / "zorbul-bench-store-XXXXXX").string();
        if (mkdtemp(tmpl.data())) path_ = tmpl;
    }
    ~TempDir() {
        std::error_code ec;
        if (!path_.empty()) fs::remove_all(path_, ec);
    }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

std::vector<std::string> Keys(int n) {
    std::vector<std::string> keys;
    for (int i = 0; i < n; ++i)
        keys.push_back("Item" + std::to_string(i) + "isUnlocked");
    return keys;
}

// A store opened in `dir` with 200 saved keys, a lived-in file; false (and the
// benchmark skipped) when it cannot be opened.
bool OpenLivedIn(SettingsStore& store, const TempDir& dir, benchmark::State& state) {
    if (!store.OpenDefault(dir.path())) {
        state.SkipWithError("cannot open a store in the temp dir");
        return false;
    }
    for (int i = 0; i < 200; ++i)
        store.SetInt("filler" + std::to_string(i), i);
    store.Save();
    return true;
}

// The cost of one explicit save: N changed keys written in one fsynced transaction.
void BM_StoreSave(benchmark::State& state) {
    TempDir dir;
    SettingsStore store;
    if (!OpenLivedIn(store, dir, state)) return;
    const std::vector<std::string> keys = Keys(static_cast<int>(state.range(0)));
    int round = 0;
    for (auto _ : state) {
        ++round;
        for (const std::string& k : keys)
            store.SetInt(k, round);
        if (!store.Save()) {
            state.SkipWithError("save failed");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_StoreSave)->Arg(10)->Unit(benchmark::kMicrosecond);

// What the main loop pays for a periodic flush of N changed keys: the hand-over to the writer
// thread (the commit itself is waited for outside the timing, once per iteration).
void BM_StoreSaveInBackground(benchmark::State& state) {
    TempDir dir;
    SettingsStore store;
    if (!store.OpenDefault(dir.path())) {
        state.SkipWithError("cannot open a store in the temp dir");
        return;
    }
    const std::vector<std::string> keys = Keys(static_cast<int>(state.range(0)));
    for (int i = 0; i < 200; ++i)
        store.SetInt("filler" + std::to_string(i), i);
    store.Save();
    int round = 0;
    for (auto _ : state) {
        ++round;
        for (const std::string& k : keys)
            store.SetInt(k, round);
        store.SaveInBackground();
        state.PauseTiming();
        store.WaitForBackgroundSaves();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_StoreSaveInBackground)->Arg(10)->Iterations(300)->Unit(benchmark::kMicrosecond);

// Reads are what the game does every frame; they must stay map lookups.
void BM_StoreGetInt(benchmark::State& state) {
    TempDir dir;
    SettingsStore store;
    store.OpenDefault(dir.path());
    const std::vector<std::string> keys = Keys(64);
    for (size_t i = 0; i < keys.size(); ++i)
        store.SetInt(keys[i], static_cast<int>(i));
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(store.GetInt(keys[i]));
        i = (i + 1) & 63;
    }
}
BENCHMARK(BM_StoreGetInt);

}  // namespace

namespace {

// The store as the game runs it during play: the app's StoreFlush on a runtime with an empty
// scene, so a frame's time is the store's work plus an empty frame's. Every frame a battle may
// set a value (here one every quarter second, coins or a count going up); every few seconds of
// play the periodic flush hands the dirty values to the writer thread. The frames run far
// faster than the game's clock, so each flush is handed over while the writer may still be
// committing the one before: the main thread never waits for it. Manual time: one frame each.
void BM_StorePlayFrames(benchmark::State& state) {
    TempDir dir;
    SettingsStore& store = SettingsStore::Instance();
    if (!OpenLivedIn(store, dir, state)) return;
    engine::Runtime rt{std::make_unique<engine::ManualClock>()};
    rt.AddSystem(std::make_unique<app::StoreFlush>());
    rt.RegisterScene(3, [] { engine::GameObject::Create("battle"); });
    rt.LoadSceneNow(3);
    const std::vector<std::string> keys = Keys(8);
    double worst = 0.0, worstFlush = 0.0;
    int frame = 0, flushes = 0;
    for (auto _ : state) {
        ++frame;
        const auto start = std::chrono::steady_clock::now();
        if (frame % 12 == 0) store.SetInt(keys[(frame / 12) % keys.size()], frame);
        const bool wasDirty = store.IsDirty();
        rt.StepFrame(0.02f);
        const double s =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(s);
        worst = std::max(worst, s);
        if (wasDirty && !store.IsDirty()) {  // this frame handed a flush over
            ++flushes;
            worstFlush = std::max(worstFlush, s);
        }
    }
    store.WaitForBackgroundSaves();
    state.counters["worst_frame_ms"] = worst * 1e3;
    state.counters["worst_flush_frame_ms"] = worstFlush * 1e3;
    state.counters["flushes"] = flushes;
    store.Close();
}
BENCHMARK(BM_StorePlayFrames)->Iterations(6000)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The flush before a scene change, as the app makes it: a battle ends with its values dirty
// (range: how many) and the next scene is loaded; timed, the load of an empty scene with the
// flush handed to the writer. The commit itself is waited for outside the timing.
void BM_StoreSceneChangeFlush(benchmark::State& state) {
    TempDir dir;
    SettingsStore& store = SettingsStore::Instance();
    if (!OpenLivedIn(store, dir, state)) return;
    engine::Runtime rt{std::make_unique<engine::ManualClock>()};
    rt.AddSystem(std::make_unique<app::StoreFlush>());
    rt.RegisterScene(1, [] { engine::GameObject::Create("menu"); });
    const std::vector<std::string> keys = Keys(static_cast<int>(state.range(0)));
    int round = 0;
    double worst = 0.0;
    for (auto _ : state) {
        ++round;
        for (const std::string& k : keys)
            store.SetInt(k, round);
        const auto start = std::chrono::steady_clock::now();
        rt.LoadSceneNow(1);
        const double s =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(s);
        worst = std::max(worst, s);
        store.WaitForBackgroundSaves();
    }
    state.counters["worst_ms"] = worst * 1e3;
    store.Close();
}
BENCHMARK(BM_StoreSceneChangeFlush)
    ->Arg(20)
    ->Iterations(200)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace
