#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>

#include "combat/Q_ObjectPooler.h"
#include "content/PoolTemplates.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

// Every allocation of the program goes through these while the benchmarks run; only those made
// while `g_counting` is set are counted, so the timed loop's can be told apart from set-up's.
namespace {
std::atomic<long> g_allocations{0};
std::atomic<bool> g_counting{false};

void* Allocate(std::size_t size, std::size_t alignment) {
    if (g_counting.load(std::memory_order_relaxed))
        g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (size == 0) size = 1;
    void* p = alignment > alignof(std::max_align_t)
                  ? std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment)
                  : std::malloc(size);
    if (!p) throw std::bad_alloc();
    return p;
}
}  // namespace

void* operator new(std::size_t size) {
    return Allocate(size, 0);
}
void* operator new[](std::size_t size) {
    return Allocate(size, 0);
}
void* operator new(std::size_t size, std::align_val_t a) {
    return Allocate(size, static_cast<std::size_t>(a));
}
void* operator new[](std::size_t size, std::align_val_t a) {
    return Allocate(size, static_cast<std::size_t>(a));
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return Allocate(size, 0);
    } catch (...) {
        return nullptr;
    }
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}

namespace {

// Requests to the battle scene's pools, with the game's own templates (balls with rigid bodies
// and colliders, effects with particles and destroyMe), round all three tags.
//   put_away 0: copies are still out when their turn comes (the ring hands out active copies).
//   put_away 1: every copy is put away right after it is handed out, as destroyMe and the
//               boundary do later, so every request activates its copy and enables its
//               components; a frame runs (untimed, uncounted) after every three requests, as
//               in a battle, where the runtime tidies what the enabling left.
//   log 0: without the "SpawnFromPool" warning line.
void BM_SpawnFromPool(benchmark::State& state) {
    const bool putAway = state.range(0) != 0;
    engine::Runtime rt{std::make_unique<engine::ManualClock>()};
    rt.BeginBuild();
    Q_ObjectPooler& pooler = content::PoolTemplates::BuildPooler();
    pooler.logRequests = state.range(1) != 0;
    rt.EndBuild();
    rt.StepFrame(0.02f);  // builds the pools
    const char* tags[] = {"ball", "Explosion", "CoinsTick"};

    long requests = 0;
    auto request = [&] {
        engine::GameObject* copy = pooler.SpawnFromPool(
            tags[requests % 3], engine::Vec3(float(requests % 7), 1.f, 2.f), engine::QuatYaw(30.f));
        if (putAway && copy) copy->SetActive(false);
        benchmark::DoNotOptimize(copy);
        ++requests;
    };
    // One full round first: lists that grow on a first activation have their room by then.
    for (int i = 0; i < 3 * 16; ++i)
        request();

    g_allocations = 0;
    g_counting = true;
    for (auto _ : state) {
        request();
        if (putAway && requests % 3 == 0) {
            state.PauseTiming();
            g_counting = false;
            rt.StepFrame(0.02f);
            g_counting = true;
            state.ResumeTiming();
        }
    }
    g_counting = false;

    state.counters["allocs_per_request"] = benchmark::Counter(
        static_cast<double>(g_allocations.load()) / static_cast<double>(state.iterations()));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SpawnFromPool)
    ->ArgsProduct({{0, 1}, {1, 0}})
    ->ArgNames({"put_away", "log"})
    ->Unit(benchmark::kNanosecond);

}  // namespace
