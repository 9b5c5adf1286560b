/*
 * Times whole runtime frames in which a large set of components, or of coroutines, each perform
 * one increment, so the result is mainly the engine's cost per item. Both cases create their
 * objects before the timed loop and report iterations times n as items, which turns the frame time
 * into a rate per component or routine.
 */
#include <benchmark/benchmark.h>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

using namespace engine;

namespace {

struct Tick : Component {
    int ticks = 0;
    void Update() override { ++ticks; }
};

// One frame of N components whose Update does trivial work.
void BM_UpdateDispatch(benchmark::State& state) {
    Runtime rt{std::make_unique<ManualClock>()};
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i)
        GameObject::Create("t").AddComponent<Tick>();
    rt.StepFrame(0.001f);  // Start everything
    for (auto _ : state)
        rt.StepFrame(0.001f);
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_UpdateDispatch)->Arg(10000)->Unit(benchmark::kMicrosecond);

struct Waiter : Component {};

// Never returns, so routines started once serve any number of timed frames.
Routine Forever(int* counter) {
    for (;;) {
        co_await NextFrame();
        ++*counter;
    }
}

// One frame resuming N routines that each wait a frame.
void BM_RoutineResume(benchmark::State& state) {
    Runtime rt{std::make_unique<ManualClock>()};
    const int n = static_cast<int>(state.range(0));
    int counter = 0;
    auto& host = GameObject::Create("w").AddComponent<Waiter>();
    for (int i = 0; i < n; ++i)
        host.StartRoutine(Forever(&counter));
    for (auto _ : state)
        rt.StepFrame(0.001f);
    // Keeps the compiler from treating the increments as unused work.
    benchmark::DoNotOptimize(counter);
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_RoutineResume)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
