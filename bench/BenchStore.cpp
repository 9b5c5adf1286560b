#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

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

// The cost of one explicit save: N changed keys written in one fsynced transaction.
void BM_StoreSave(benchmark::State& state) {
    TempDir dir;
    SettingsStore store;
    if (!store.OpenDefault(dir.path())) {
        state.SkipWithError("cannot open a store in the temp dir");
        return;
    }
    const std::vector<std::string> keys = Keys(static_cast<int>(state.range(0)));
    for (int i = 0; i < 200; ++i)
        store.SetInt("filler" + std::to_string(i), i);  // a lived-in file
    store.Save();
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
