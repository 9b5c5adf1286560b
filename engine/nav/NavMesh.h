#pragma once

#include <memory>
#include <vector>

#include "engine/core/DebugLine.h"
#include "engine/core/Math.h"
#include "engine/core/System.h"
#include "engine/nav/NavMeshBuildInput.h"
#include "engine/nav/NavMeshHit.h"

class dtCrowd;
class dtNavMesh;
class dtNavMeshQuery;

namespace engine {

class NavMeshAgent;
class Scene;

// The navigation mesh of one scene, built by NavMeshBuilder (Recast), queried by Detour, with a
// DetourCrowd for the scene's NavMeshAgents: `scene.GetSystem<NavMesh>()`.
//
// The crowd moves once per frame, in AfterUpdate (after the Update hooks, before routines and
// LateUpdate), by the frame's game delta clamped to maxDeltaTime; a paused game (time scale 0)
// does not move agents. Agents write their Transform there, so LateUpdate sees this frame's
// positions and the destinations set in Update are already being followed.
//
// Every query checks the returned polygon reference, not only the status.
class NavMesh : public System {
public:
    explicit NavMesh(Scene& scene);
    ~NavMesh() override;
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    // Builds (or rebuilds) the mesh, through NavMeshCache: input seen before is not built
    // again. Bad input or a failed build logs an error, returns false and keeps the previous
    // mesh. Agents already enabled are placed on the new mesh.
    bool Build(const NavMeshBuildInput& input);
    // Takes Detour mesh data as NavMeshBuilder makes it, with the agents' size it was built
    // for; false (and the previous mesh kept) if Detour refuses it.
    bool Load(const std::vector<unsigned char>& data, float agentRadius, float agentHeight);
    bool built() const { return navMesh_ != nullptr; }
    int polygonCount() const;

    // The nearest point of the mesh within maxDistance of `point`, over all areas. Any
    // maxDistance works, up to the largest float; a negative or non-finite one finds nothing.
    bool Sample(Vec3 point, float maxDistance, NavMeshHit& hit) const;
    // The same on the active scene's mesh; false when it has none.
    static bool SamplePosition(Vec3 point, float maxDistance, NavMeshHit& hit);
    // The active scene's mesh, if one was made.
    static NavMesh* Active();

    // Length of the shortest path between two points on the mesh, or -1 when there is none.
    float PathLength(Vec3 from, Vec3 to) const;

    // Switches off (or back on) the polygons of the marked areas (NavMeshBuildInput::areas)
    // whose middle lies in the box `center` ± `size` / 2: samples, paths and the crowd go
    // round switched-off polygons. An agent standing on one leaves the crowd where it is and
    // reports lostGround(); what becomes of it is its owner's. Returns how many polygons
    // changed. A rebuilt or reloaded mesh starts with every polygon on.
    int SetAreaEnabled(Vec3 center, Vec3 size, bool enabled);

    float maxDeltaTime = 0.1f;
    int maxAgents = 512;  // read when the mesh is built

    void AfterUpdate() override;
    // One crowd update of dt seconds (what AfterUpdate does with the frame's delta).
    void UpdateCrowd(float dt);

    // The debug view: the edges of every polygon, appended to `out`. While the debug view is
    // on (F4, DebugDraw::visible()) the mesh hands them to DebugDraw in LateFrame.
    void CollectDebugLines(DebugLines& out) const;
    void LateFrame() override;

    // For benchmarks that compare with DetourCrowd alone.
    dtNavMesh* detourMesh() const { return navMesh_; }
    // The obstacle avoidance the mesh's own crowd uses, for a crowd made by hand; `crowded`
    // gives the cheaper one used above kCrowdedAgents placed agents.
    static void SetAvoidance(dtCrowd& crowd, bool crowded = false);
    static constexpr int kCrowdedAgents = 48;
    // How far an agent of `radius` looks for neighbours and walls to avoid, and keeps its
    // distance from them. Each agent avoids at most its six nearest neighbours, which in a
    // crowd stand close by: there it looks a third as far, so it weighs fewer walls and is not
    // pushed about by agents it could never meet (the full look jams a crowd that samples
    // coarsely, and costs more the denser the crowd).
    static float QueryRange(float radius, bool crowded = false);

private:
    friend class NavMeshAgent;

    void Register(NavMeshAgent& agent);
    void Unregister(NavMeshAgent& agent);
    bool Place(NavMeshAgent& agent, Vec3 position);
    void Remove(NavMeshAgent& agent);
    void SetCrowded(bool crowded);
    bool FindNearest(Vec3 point, Vec3 halfExtents, unsigned& ref, Vec3& nearest) const;

    Scene& scene_;
    dtNavMesh* navMesh_ = nullptr;
    dtNavMeshQuery* query_ = nullptr;
    dtCrowd* crowd_ = nullptr;
    float agentRadius_ = 0.5f;
    float agentHeight_ = 2.f;
    std::vector<NavMeshAgent*> agents_;
    DebugLines debugLines_;  // the mesh's edges, made once per build
    bool crowded_ = false;   // the crowd's avoidance is the cheaper one
};

}  // namespace engine
