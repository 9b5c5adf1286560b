#include <benchmark/benchmark.h>

#include <DetourCrowd.h>
#include <DetourNavMesh.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/nav/NavMeshCache.h"

using namespace engine;

// A 60 m x 60 m arena with 36 crates, and N agents crossing it: every 150 frames each agent is
// sent to the mirror image of where it started, then back. The wrapper runs whole runtime
// frames; the raw version drives a DetourCrowd with the same agents on the same mesh.
namespace {

constexpr float kFrame = 0.02f;
constexpr int kRetargetEvery = 150;

NavMeshBuildInput Arena() {
    NavMeshBuildInput in;
    in.groundBoxes.push_back({{0.f, -0.5f, 0.f}, {60.f, 1.f, 60.f}});
    // Crate centres run from -22.5 to 22.5 in steps of 9 m; a centre at y 1 with height 2 stands
    // on the ground's top at y 0. The size and turn vary with the indices: i = 2, j = 1 gives a 3
    // by 2.5 m crate turned 45 degrees.
    for (int i = 0; i < 6; ++i)
        for (int j = 0; j < 6; ++j)
            in.obstacles.push_back(
                {{-22.5f + 9.f * static_cast<float>(i), 1.f, -22.5f + 9.f * static_cast<float>(j)},
                 {2.f + 0.5f * static_cast<float>(i % 3), 2.f,
                  2.f + 0.5f * static_cast<float>(j % 2)},
                 static_cast<float>(15 * (i + j))});
    return in;
}

// Start points on a grid between the crates, snapped to the mesh.
std::vector<Vec3> Starts(const NavMesh& mesh, int n) {
    std::vector<Vec3> out;
    // Here i counts candidates, while out.size() counts those that hit the mesh, so points inside
    // crates are skipped and the loop runs on until n are found. Candidate 43 is x = -25.7, z =
    // -24.4. The grid has 42 * 21 = 882 candidates and then repeats, so a larger n would reuse
    // positions.
    for (int i = 0; static_cast<int>(out.size()) < n; ++i) {
        const Vec3 p{-27.f + 1.3f * static_cast<float>(i % 42), 0.f,
                     -27.f + 2.6f * static_cast<float>((i / 42) % 21)};
        NavMeshHit hit;
        if (mesh.Sample(p, 1.f, hit)) out.push_back(hit.position);
    }
    return out;
}
// The outward goal negates x and z, so (10, 0, 5) aims at (-10, 0, -5). When no mesh is found near
// the target, the agent is sent to its start instead, which is already on the mesh.
Vec3 Goal(const NavMesh& mesh, Vec3 start, bool back) {
    NavMeshHit hit;
    const Vec3 target = back ? start : Vec3(-start.x, start.y, -start.z);
    return mesh.Sample(target, 3.f, hit) ? hit.position : start;
}

void BM_CrowdUpdate(benchmark::State& state) {
    Runtime rt{std::make_unique<ManualClock>()};
    const int n = static_cast<int>(state.range(0));
    NavMesh& mesh = rt.activeScene().GetSystem<NavMesh>();
    mesh.Build(Arena());
    const std::vector<Vec3> starts = Starts(mesh, n);
    std::vector<NavMeshAgent*> agents;
    for (const Vec3& p : starts) {
        GameObject& go = GameObject::Create("agent");
        go.transform().SetPosition(p);
        agents.push_back(&go.AddComponent<NavMeshAgent>());
    }
    int frame = 0;
    bool back = false;
    for (auto _ : state) {
        // The post-increment makes frame 0 a retarget frame, so agents have a goal from the first
        // timed step. Path requests are therefore part of the measured time.
        if (frame++ % kRetargetEvery == 0) {
            for (int i = 0; i < n; ++i)
                agents[i]->SetDestination(Goal(mesh, starts[i], back));
            back = !back;
        }
        rt.StepFrame(kFrame);
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_CrowdUpdate)->Arg(10)->Arg(100)->Arg(500)->Unit(benchmark::kMicrosecond);

void BM_RawCrowdUpdate(benchmark::State& state) {
    Runtime rt{std::make_unique<ManualClock>()};
    const int n = static_cast<int>(state.range(0));
    NavMesh& mesh = rt.activeScene().GetSystem<NavMesh>();
    mesh.Build(Arena());
    const std::vector<Vec3> starts = Starts(mesh, n);

    dtCrowd* crowd = dtAllocCrowd();
    crowd->init(512, 2.f, mesh.detourMesh());
    // The settings the wrapper's crowd takes at this size.
    const bool crowded = n > NavMesh::kCrowdedAgents;
    NavMesh::SetAvoidance(*crowd, crowded);
    dtCrowdAgentParams params{};
    params.radius = 0.5f;
    params.height = 2.f;
    params.maxAcceleration = 8.f;
    params.maxSpeed = 3.5f;
    params.collisionQueryRange = NavMesh::QueryRange(params.radius, crowded);
    params.pathOptimizationRange = params.radius * 30.f;
    params.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS |
                         DT_CROWD_OPTIMIZE_TOPO | DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
    params.separationWeight = 2.f;
    std::vector<int> ids;
    for (const Vec3& p : starts)
        ids.push_back(crowd->addAgent(&p.x, &params));

    const dtQueryFilter* filter = crowd->getFilter(0);
    const float* ext = crowd->getQueryHalfExtents();
    int frame = 0;
    bool back = false;
    for (auto _ : state) {
        if (frame++ % kRetargetEvery == 0) {
            for (int i = 0; i < n; ++i) {
                const Vec3 g = Goal(mesh, starts[i], back);
                dtPolyRef ref = 0;
                float nearest[3];
                crowd->getNavMeshQuery()->findNearestPoly(&g.x, ext, filter, &ref, nearest);
                if (ref) crowd->requestMoveTarget(ids[i], ref, nearest);
            }
            back = !back;
        }
        crowd->update(kFrame, nullptr);
    }
    state.SetItemsProcessed(state.iterations() * n);
    dtFreeCrowd(crowd);
}
BENCHMARK(BM_RawCrowdUpdate)->Arg(10)->Arg(100)->Arg(500)->Unit(benchmark::kMicrosecond);

// A Recast build of the arena's mesh, what every battle load paid before the cache.
void BM_NavMeshBuild(benchmark::State& state) {
    const NavMeshBuildInput in = Arena();
    std::vector<unsigned char> data;
    for (auto _ : state)
        benchmark::DoNotOptimize(NavMeshBuilder::Build(in, data));
    state.counters["bytes"] = double(data.size());
}
BENCHMARK(BM_NavMeshBuild)->Unit(benchmark::kMillisecond);

// What a repeated battle load pays for its mesh: the cache's copy (range 0: from memory;
// 1: from the file under the save folder) loaded into a fresh scene's mesh with its crowd.
void BM_NavMeshCachedLoad(benchmark::State& state) {
    const bool fromDisk = state.range(0) == 1;
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "za-bench-navcache";
    NavMeshCache::SetFolder(dir);
    // Drops copies left by an earlier run, so the warm-up Get below also has to put the mesh in
    // the folder just set.
    NavMeshCache::ClearMemory();
    const NavMeshBuildInput in = Arena();
    std::vector<unsigned char> warm;
    NavMeshCache::Get(in, warm);
    Runtime rt{std::make_unique<ManualClock>()};
    int polygons = 0;
    for (auto _ : state) {
        // Without this, only the first iteration would read the file, as later ones would find the
        // mesh in memory.
        if (fromDisk) NavMeshCache::ClearMemory();
        NavMesh mesh(rt.activeScene());
        benchmark::DoNotOptimize(mesh.Build(in));
        polygons = mesh.polygonCount();
    }
    state.counters["polygons"] = polygons;
    // The folder is unset before it is deleted, so benchmarks that run afterwards do not use it.
    NavMeshCache::SetFolder({});
    NavMeshCache::ClearMemory();
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_NavMeshCachedLoad)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
