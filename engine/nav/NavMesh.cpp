/*
 * Turns Detour tile bytes into a live mesh, query and crowd, answers nearest-point and path-length
 * questions on them, and carries the scene's agents through each crowd step. Build gets the bytes
 * and passes them to Load, which makes the Detour objects in locals and swaps them in only when
 * all have succeeded. Agents sit in one flat list and each stores its own slot there, plus a crowd
 * index that is -1 while it is not in the crowd. Place and Remove keep that index in step with the
 * crowd. Queries and area switching read tile 0 only, so the mesh has to be a single tile.
 */
#include "engine/nav/NavMesh.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/DebugDraw.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/nav/NavMeshCache.h"
#include "engine/nav/NavMeshData.h"

namespace engine {

namespace {

constexpr int kMaxNodes = 2048;
// Caps both the polygons of a corridor and the corner points of a straight path in PathLength.
constexpr int kMaxPath = 256;

// Every area, walkable polygons that are not switched off.
const dtQueryFilter& WalkFilter() {
    // Built on the first call and shared from then on. A polygon passes when it has the walk flag
    // and lacks the off flag, so one whose flags are 0 is never found.
    static const dtQueryFilter filter = [] {
        dtQueryFilter f;
        f.setIncludeFlags(NavMeshBuilder::kWalkFlag);
        f.setExcludeFlags(NavMeshBuilder::kOffFlag);
        return f;
    }();
    return filter;
}

bool BuildFailed(const std::string& step) {
    Log::Error("navigation mesh: " + step + " failed; the previous mesh is kept");
    return false;
}

}  // namespace

NavMesh::NavMesh(Scene& scene) : scene_(scene) {}

NavMesh::~NavMesh() {
    // Agents may outlive the mesh, so their links back to it are cut before the crowd they index
    // is freed.
    for (NavMeshAgent* a : agents_) {
        a->mesh_ = nullptr;
        a->meshIndex_ = -1;
        a->crowdIndex_ = -1;
    }
    dtFreeCrowd(crowd_);
    dtFreeNavMeshQuery(query_);
    dtFreeNavMesh(navMesh_);
}

NavMesh* NavMesh::Active() {
    Runtime* rt = Runtime::TryGet();
    return rt ? rt->activeScene().FindSystem<NavMesh>() : nullptr;
}

bool NavMesh::SamplePosition(Vec3 point, float maxDistance, NavMeshHit& hit) {
    NavMesh* mesh = Active();
    if (!mesh) {
        hit = NavMeshHit{};
        return false;
    }
    return mesh->Sample(point, maxDistance, hit);
}

int NavMesh::polygonCount() const {
    if (!navMesh_) return 0;
    // The const reference matters: Detour's non-const getTile is private, so calling it through
    // the plain pointer would not compile.
    const dtNavMesh& nav = *navMesh_;
    const dtMeshTile* tile = nav.getTile(0);
    return tile && tile->header ? tile->header->polyCount : 0;
}

// --- build -------------------------------------------------------------------------------------

// Medium-quality adaptive avoidance for every agent type; a crowded mesh refines its samples
// once instead of twice, as each agent then sees only its nearest few neighbours anyway and the
// sampling is the crowd's largest cost.
void NavMesh::SetAvoidance(dtCrowd& crowd, bool crowded) {
    // Starts from the crowd's own settings, so fields not set below keep their values. Every field
    // that is changed is assigned outright, which makes repeated calls give the same result.
    dtObstacleAvoidanceParams avoid = *crowd.getObstacleAvoidanceParams(0);
    avoid.velBias = 0.5f;
    avoid.adaptiveDivs = 5;
    avoid.adaptiveRings = 2;
    avoid.adaptiveDepth = crowded ? 1 : 2;
    // All slots get the same settings, so the avoidance type an agent carries makes no difference.
    for (int i = 0; i < DT_CROWD_MAX_OBSTAVOIDANCE_PARAMS; ++i)
        crowd.setObstacleAvoidanceParams(i, &avoid);
}

float NavMesh::QueryRange(float radius, bool crowded) {
    // For a radius of 0.5 this gives 6 normally and 2 in a crowd.
    return radius * (crowded ? 4.f : 12.f);
}

bool NavMesh::Build(const NavMeshBuildInput& in) {
    // The same arena gives the same input: its mesh is built once and then kept.
    std::vector<unsigned char> data;
    if (!NavMeshCache::Get(in, data)) return false;
    return Load(data, in.agentRadius, in.agentHeight);
}

bool NavMesh::Load(const std::vector<unsigned char>& bytes, float agentRadius, float agentHeight) {
    std::string why;
    if (!NavMeshData::Check(bytes, why)) return BuildFailed("Detour mesh data (" + why + ")");
    // Detour owns and frees the tile's memory, so it gets its own copy.
    auto* data = static_cast<unsigned char*>(dtAlloc(int(bytes.size()), DT_ALLOC_PERM));
    if (!data || bytes.empty()) {
        dtFree(data);
        return BuildFailed("Detour mesh data");
    }
    std::copy(bytes.begin(), bytes.end(), data);
    const int dataSize = int(bytes.size());
    dtNavMesh* nav = dtAllocNavMesh();
    // With DT_TILE_FREE_DATA the mesh takes over the bytes once init succeeds. Only on this
    // failure path are they freed by hand; later failures release them through dtFreeNavMesh.
    if (!nav || dtStatusFailed(nav->init(data, dataSize, DT_TILE_FREE_DATA))) {
        dtFree(data);
        dtFreeNavMesh(nav);
        return BuildFailed("Detour mesh");
    }
    dtNavMeshQuery* query = dtAllocNavMeshQuery();
    dtCrowd* crowd = dtAllocCrowd();
    // The crowd's size is fixed here, so a later change of maxAgents waits for the next load. The
    // second argument is the largest agent radius the crowd plans for: a radius of 0.5 gives 2,
    // and 0.75 gives 3.
    if (!query || dtStatusFailed(query->init(nav, kMaxNodes)) || !crowd ||
        !crowd->init(std::max(1, maxAgents), std::max(2.f, agentRadius * 4.f), nav)) {
        dtFreeCrowd(crowd);
        dtFreeNavMeshQuery(query);
        dtFreeNavMesh(nav);
        return BuildFailed("Detour query and crowd");
    }
    SetAvoidance(*crowd);
    *crowd->getEditableFilter(0) = WalkFilter();
    // Must match the avoidance just set, since UpdateCrowd switches settings only when this flag
    // differs from the new count's verdict.
    crowded_ = false;

    // Swap in the new mesh; agents move over to it.
    for (NavMeshAgent* a : agents_)
        a->crowdIndex_ = -1;
    // The crowd indices had to be cleared first: Place begins with Remove, which would otherwise
    // use an index of the old crowd on the new one.
    dtFreeCrowd(crowd_);
    dtFreeNavMeshQuery(query_);
    dtFreeNavMesh(navMesh_);
    navMesh_ = nav;
    query_ = query;
    crowd_ = crowd;
    agentRadius_ = agentRadius;
    agentHeight_ = agentHeight;
    // CollectDebugLines appends, so the old mesh's edges have to go first.
    debugLines_.clear();
    CollectDebugLines(debugLines_);
    for (NavMeshAgent* a : agents_)
        if (a->isActiveAndEnabled()) Place(*a, a->transform().position());
    return true;
}

// --- queries -----------------------------------------------------------------------------------

bool NavMesh::FindNearest(Vec3 point, Vec3 halfExtents, unsigned& ref, Vec3& nearest) const {
    // On failure ref stays 0 and nearest is left as the caller had it.
    ref = 0;
    if (!query_ || !IsFinite(point) || !IsFinite(halfExtents)) return false;
    const dtQueryFilter& filter = WalkFilter();
    dtPolyRef found = 0;
    float out[3];
    const dtStatus status = query_->findNearestPoly(&point.x, &halfExtents.x, &filter, &found, out);
    // A success with no polygon means "nothing near"; the reference is what counts.
    if (dtStatusFailed(status) || found == 0 || !navMesh_->isValidPolyRef(found)) return false;
    ref = found;
    nearest = Vec3(out[0], out[1], out[2]);
    return true;
}

bool NavMesh::Sample(Vec3 point, float maxDistance, NavMeshHit& hit) const {
    hit = NavMeshHit{};
    // A distance of 0 is accepted and then matches only a point lying exactly on the mesh.
    if (!IsFinite(point) || !std::isfinite(maxDistance) || maxDistance < 0.f) {
        Log::Warning("navigation mesh: sample with a non-finite point or distance");
        return false;
    }
    const dtNavMesh* nav = navMesh_;
    const dtMeshTile* tile = nav ? nav->getTile(0) : nullptr;
    if (!query_ || !tile || !tile->header) return false;
    // Detour walks a query box cell by cell and quantises it, so a box far larger than the mesh,
    // or far from it, finds nothing or takes for ever. Only the part of the reach that overlaps
    // the mesh is queried, and each polygon found is measured from the point itself.
    const Vec3 meshLo(tile->header->bmin[0], tile->header->bmin[1], tile->header->bmin[2]);
    const Vec3 meshHi(tile->header->bmax[0], tile->header->bmax[1], tile->header->bmax[2]);
    // With the point at x = 0, a reach of 1000 and a mesh from -10 to 10, the box runs from -10.1
    // to 10.1. A sum that overflows to infinity is cut back the same way. The 0.1 margin keeps the
    // box from being flat on a level mesh.
    const Vec3 lo = glm::max(point - Vec3(maxDistance), meshLo - Vec3(0.1f));
    const Vec3 hi = glm::min(point + Vec3(maxDistance), meshHi + Vec3(0.1f));
    // No overlap on some axis means that the whole mesh is out of reach.
    if (lo.x > hi.x || lo.y > hi.y || lo.z > hi.z) return false;
    const Vec3 centre = (lo + hi) * 0.5f, half = (hi - lo) * 0.5f;

    thread_local std::vector<dtPolyRef> polys;
    // Room for every polygon of the tile, so the query cannot cut its result short. The buffer is
    // kept per thread and reused between calls.
    polys.resize(static_cast<size_t>(std::max(1, polygonCount())));
    const dtQueryFilter& filter = WalkFilter();
    int count = 0;
    if (dtStatusFailed(query_->queryPolygons(&centre.x, &half.x, &filter, polys.data(), &count,
                                             static_cast<int>(polys.size()))))
        return false;
    float best = std::numeric_limits<float>::infinity();
    Vec3 nearest(0.f);
    for (int i = 0; i < count; ++i) {
        Vec3 onPoly;
        if (!nav->isValidPolyRef(polys[i]) ||
            dtStatusFailed(query_->closestPointOnPoly(polys[i], &point.x, &onPoly.x, nullptr)))
            continue;
        const float d = glm::distance(point, onPoly);
        if (d < best) {
            best = d;
            nearest = onPoly;
        }
    }
    // The box reaches further at its corners than maxDistance: with a reach of 1 a corner is about
    // 1.73 away. The true distance is therefore tested here. If no polygon was measured, best is
    // still infinite and fails against any finite reach.
    if (!(best <= maxDistance)) return false;
    hit.position = nearest;
    hit.distance = best;
    hit.hit = true;
    return true;
}

float NavMesh::PathLength(Vec3 from, Vec3 to) const {
    unsigned startRef = 0, endRef = 0;
    Vec3 start, end;
    // Each end may be snapped by up to 2 units sideways and 4 up or down. The length is measured
    // between the snapped points, so the gap to the given ones is not included.
    const Vec3 ext{2.f, 4.f, 2.f};
    if (!FindNearest(from, ext, startRef, start) || !FindNearest(to, ext, endRef, end)) return -1;
    const dtQueryFilter& filter = WalkFilter();
    dtPolyRef path[kMaxPath];
    int count = 0;
    const dtStatus status =
        query_->findPath(startRef, endRef, &start.x, &end.x, &filter, path, &count, kMaxPath);
    // A partial result is a success status in Detour: the search got as near as it could. The last
    // polygon is compared as well, because a corridor cut off at kMaxPath also counts as a success
    // but ends short of the goal.
    if (dtStatusFailed(status) || count == 0 || (status & DT_PARTIAL_RESULT) ||
        path[count - 1] != endRef)
        return -1;
    float points[kMaxPath * 3];
    int n = 0;
    // Pulls the polygon corridor tight into corner points. When both ends lie in one polygon, this
    // leaves the straight line between them.
    if (dtStatusFailed(query_->findStraightPath(&start.x, &end.x, path, count, points, nullptr,
                                                nullptr, &n, kMaxPath)))
        return -1;
    float length = 0.f;
    for (int i = 1; i < n; ++i)
        length += dtVdist(&points[(i - 1) * 3], &points[i * 3]);
    return length;
}

int NavMesh::SetAreaEnabled(Vec3 center, Vec3 size, bool enabled) {
    if (!navMesh_ || !IsFinite(center) || !IsFinite(size)) return 0;
    const dtMeshTile* tile = static_cast<const dtNavMesh*>(navMesh_)->getTile(0);
    if (!tile || !tile->header) return 0;
    // The absolute value lets a negative size describe the same box as a positive one.
    const Vec3 half = glm::abs(size) * 0.5f;
    const unsigned short flags = enabled ? NavMeshBuilder::kWalkFlag : NavMeshBuilder::kOffFlag;
    // A polygon reference is the tile's base with the polygon's index in the low bits, so the base
    // is worked out once and the index is or-ed in below.
    const dtPolyRef base = navMesh_->getPolyRefBase(tile);
    int changed = 0;
    for (int p = 0; p < tile->header->polyCount; ++p) {
        const dtPoly& poly = tile->polys[p];
        // Plain ground can never be switched, and polygons already in the wanted state are passed
        // over, so repeating a call returns 0.
        if (poly.getType() != DT_POLYTYPE_GROUND || poly.getArea() == NavMeshBuilder::kGroundArea ||
            poly.flags == 0 || poly.flags == flags)
            continue;
        Vec3 middle(0.f);
        for (int j = 0; j < poly.vertCount; ++j) {
            const float* v = &tile->verts[poly.verts[j] * 3];
            middle += Vec3(v[0], v[1], v[2]);
        }
        middle /= float(poly.vertCount);
        // Height is tested too: a box with size.y of 0 takes only polygons whose middle is exactly
        // at center.y. A middle on the box's edge counts as inside.
        if (glm::any(glm::greaterThan(glm::abs(middle - center), half))) continue;
        navMesh_->setPolyFlags(base | dtPolyRef(p), flags);
        ++changed;
    }
    // Switching on needs no pass over the agents. Those that lost their ground earlier are not put
    // back here.
    if (enabled || changed == 0 || !crowd_) return changed;
    // Whoever stood on a polygon just switched off is left where it is, off the crowd: the crowd
    // itself would slide it onto the nearest polygon still on.
    for (NavMeshAgent* a : agents_) {
        if (a->crowdIndex_ < 0) continue;
        // The first polygon of an agent's corridor is the one it is standing on.
        const dtPolyRef under = crowd_->getAgent(a->crowdIndex_)->corridor.getFirstPoly();
        unsigned short f = 0;
        if (under && dtStatusSucceed(navMesh_->getPolyFlags(under, &f)) &&
            (f & NavMeshBuilder::kOffFlag)) {
            Remove(*a);
            a->lostGround_ = true;
        }
    }
    return changed;
}

// --- crowd -------------------------------------------------------------------------------------

void NavMesh::Register(NavMeshAgent& agent) {
    agent.mesh_ = this;
    // The slot is stored in the agent so that Unregister can find it without a search.
    agent.meshIndex_ = static_cast<int>(agents_.size());
    agents_.push_back(&agent);
    // Without a crowd the agent just waits in the list, and Load places it if it is active by
    // then.
    if (crowd_) Place(agent, agent.transform().position());
}

void NavMesh::Unregister(NavMeshAgent& agent) {
    if (agent.mesh_ != this) return;
    Remove(agent);
    const int i = agent.meshIndex_;
    // The last agent fills the gap: removing A from [A, B, C] leaves [C, B], and C's index becomes
    // 0. If the agent is itself the last, it is briefly given its old index again, so its own
    // fields must be reset after this, not before.
    agents_[i] = agents_.back();
    agents_[i]->meshIndex_ = i;
    agents_.pop_back();
    agent.mesh_ = nullptr;
    agent.meshIndex_ = -1;
}

void NavMesh::Remove(NavMeshAgent& agent) {
    if (crowd_ && agent.crowdIndex_ >= 0) crowd_->removeAgent(agent.crowdIndex_);
    agent.crowdIndex_ = -1;
}

bool NavMesh::Place(NavMeshAgent& agent, Vec3 position) {
    Remove(agent);
    // The version is stored before the search, so a failed attempt still counts as made from this
    // pose.
    agent.syncedVersion_ = agent.transform().worldVersion();  // tried from here, even if it fails
    if (!crowd_) return false;
    unsigned ref = 0;
    // For a radius of 0.5 the first search reaches 0.5 * 2 + 1 = 2 units sideways and agentHeight_
    // up and down. Only if that finds nothing is the box of 100 units each way tried.
    Vec3 nearest;
    // Close by first; an agent far off the mesh still goes to its nearest polygon.
    if (!FindNearest(position, {agent.radius * 2.f + 1.f, agentHeight_, agent.radius * 2.f + 1.f},
                     ref, nearest) &&
        !FindNearest(position, {100.f, 100.f, 100.f}, ref, nearest)) {
        Log::Warning("navigation agent on '" + agent.gameObject().name +
                     "': no navigation mesh near it");
        return false;
    }
    // Zeroed, so the query filter type is 0, the slot into which Load put the walk filter.
    dtCrowdAgentParams params{};
    params.radius = agent.radius;
    params.height = agent.height;
    params.maxAcceleration = agent.acceleration;
    params.maxSpeed = agent.speed;
    params.collisionQueryRange = QueryRange(agent.radius, crowded_);
    params.pathOptimizationRange = agent.radius * 30.f;
    params.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS |
                         DT_CROWD_OPTIMIZE_TOPO | DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
    params.obstacleAvoidanceType = 0;
    params.separationWeight = 2.f;
    params.userData = &agent;
    // The crowd takes the snapped point, not the requested one, and returns -1 when no slot is
    // free.
    const int idx = crowd_->addAgent(&nearest.x, &params);
    if (idx < 0) {
        Log::Warning("navigation agent on '" + agent.gameObject().name + "': the crowd is full (" +
                     std::to_string(maxAgents) + " agents)");
        return false;
    }
    agent.crowdIndex_ = idx;
    // These copies record what the crowd was just given and so have to be updated together with
    // the params above.
    agent.appliedSpeed_ = agent.speed;
    agent.appliedAcceleration_ = agent.acceleration;
    agent.appliedRadius_ = agent.radius;
    agent.appliedHeight_ = agent.height;
    agent.appliedStopped_ = agent.isStopped;
    if (glm::distance(nearest, agent.transform().position()) > 1e-4f)
        agent.transform().SetPosition(nearest);
    // Read again because SetPosition above may have changed it; the agent's own snap should not
    // look like a teleport.
    agent.syncedVersion_ = agent.transform().worldVersion();
    agent.lostGround_ = false;
    agent.targetRequested_ = false;
    // A new crowd slot knows no target, so a journey that was under way is requested again. An
    // agent that has arrived or is stopped is left without one.
    if (agent.hasDestination_ && !agent.arrived_ && !agent.isStopped) agent.RequestTarget();
    return true;
}

void NavMesh::SetCrowded(bool crowded) {
    crowded_ = crowded;
    // Needs a crowd; UpdateCrowd has checked for one before it calls this.
    SetAvoidance(*crowd_, crowded);
    for (NavMeshAgent* a : agents_) {
        if (a->crowdIndex_ < 0) continue;
        // The crowd takes a whole parameter set, so the current one is copied and only the range
        // is changed. Agents placed later get the right range from crowded_ in Place.
        dtCrowdAgentParams p = crowd_->getAgent(a->crowdIndex_)->params;
        p.collisionQueryRange = QueryRange(p.radius, crowded);
        crowd_->updateAgentParameters(a->crowdIndex_, &p);
    }
}

void NavMesh::AfterUpdate() {
    // A frame of 0.5 s moves the agents by only 0.1 s at the default limit.
    const float dt = std::min(Time::deltaTime(), maxDeltaTime);
    if (dt > 0.f) UpdateCrowd(dt);
}

void NavMesh::UpdateCrowd(float dt) {
    // Written as a negation so that a NaN step is refused too.
    if (!crowd_ || !(dt > 0.f)) return;
    dt = std::min(dt, maxDeltaTime);
    int placed = 0;
    for (size_t i = 0; i < agents_.size(); ++i) {
        agents_[i]->ApplyParams();
        if (agents_[i]->crowdIndex_ >= 0) ++placed;
    }
    // 48 placed agents still get the full avoidance and the 49th brings the cheaper one. Settings
    // are rewritten only when that line is crossed.
    if (const bool crowded = placed > kCrowdedAgents; crowded != crowded_) SetCrowded(crowded);
    // Parameters have to be applied before this step, and agents read their results after it.
    crowd_->update(dt, nullptr);
    for (size_t i = 0; i < agents_.size(); ++i)
        agents_[i]->AfterCrowdUpdate(dt);
}

void NavMesh::LateFrame() {
    if (DebugDraw::visible()) DebugDraw::Lines(debugLines_);
}

void NavMesh::CollectDebugLines(DebugLines& out) const {
    if (!navMesh_) return;
    const dtNavMesh& nav = *navMesh_;
    const Vec3 color{0.2f, 0.8f, 1.f};
    const Vec3 lift{0.f, 0.05f, 0.f};  // just above the ground so it is not hidden
    for (int t = 0; t < nav.getMaxTiles(); ++t) {
        const dtMeshTile* tile = nav.getTile(t);
        if (!tile || !tile->header) continue;
        for (int p = 0; p < tile->header->polyCount; ++p) {
            const dtPoly& poly = tile->polys[p];
            if (poly.getType() != DT_POLYTYPE_GROUND) continue;
            for (int j = 0; j < poly.vertCount; ++j) {
                // Shared edges are drawn once, by the polygon with the lower index.
                const unsigned short nei = poly.neis[j];
                // Neighbour numbers are 1-based, with 0 for an outer edge. For the edge between
                // polygons 2 and 5, polygon 5 stores 3 and skips it as 3 - 1 < 5, while polygon 2
                // stores 6 and draws it.
                if (nei != 0 && !(nei & DT_EXT_LINK) && nei - 1 < p) continue;
                const float* a = &tile->verts[poly.verts[j] * 3];
                // The modulo joins the last corner back to the first.
                const float* b = &tile->verts[poly.verts[(j + 1) % poly.vertCount] * 3];
                out.push_back(
                    {Vec3(a[0], a[1], a[2]) + lift, Vec3(b[0], b[1], b[2]) + lift, color});
            }
        }
    }
}

}  // namespace engine
