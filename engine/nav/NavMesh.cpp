#include "engine/nav/NavMesh.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/DebugDraw.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/nav/NavMeshAgent.h"

namespace engine {

namespace {

constexpr unsigned short kWalkFlag = 1;
constexpr int kMaxNodes = 2048;
constexpr int kMaxPath = 256;

// Geometry gathered for Recast: vertices, triangles and one area per triangle.
struct Soup {
    std::vector<float> verts;
    std::vector<int> tris;
    std::vector<unsigned char> areas;
    float bmin[3] = {1e30f, 1e30f, 1e30f};
    float bmax[3] = {-1e30f, -1e30f, -1e30f};

    int AddVertex(Vec3 v) {
        verts.insert(verts.end(), {v.x, v.y, v.z});
        for (int i = 0; i < 3; ++i) {
            bmin[i] = std::min(bmin[i], v[i]);
            bmax[i] = std::max(bmax[i], v[i]);
        }
        return static_cast<int>(verts.size() / 3) - 1;
    }
    Vec3 Vertex(int i) const { return {verts[i * 3], verts[i * 3 + 1], verts[i * 3 + 2]}; }
    // Recast walks on triangles whose normal points up; `up` orders each one that way.
    void AddTriangle(int a, int b, int c, unsigned char area, bool faceUp) {
        const Vec3 n = glm::cross(Vertex(b) - Vertex(a), Vertex(c) - Vertex(a));
        if (faceUp && n.y < 0.f) std::swap(b, c);
        tris.insert(tris.end(), {a, b, c});
        areas.push_back(area);
    }
    void AddBox(const NavMeshBuildInput::Box& box, unsigned char area) {
        const Quat r = QuatYaw(box.yawDegrees);
        const Vec3 h = glm::abs(box.size) * 0.5f;
        int v[8];
        for (int i = 0; i < 8; ++i) {
            const Vec3 corner{(i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z};
            v[i] = AddVertex(box.center + r * corner);
        }
        // Each face as two triangles, wound so the normal points out of the box.
        static const int faces[6][4] = {{0, 1, 3, 2}, {4, 6, 7, 5}, {0, 4, 5, 1},
                                        {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 5, 7, 3}};
        for (const auto& f : faces) {
            const Vec3 a = Vertex(v[f[0]]), b = Vertex(v[f[1]]), c = Vertex(v[f[2]]);
            const Vec3 centre = (a + c) * 0.5f;
            const bool outward = glm::dot(glm::cross(b - a, c - a), centre - box.center) > 0.f;
            int q[4] = {v[f[0]], v[f[1]], v[f[2]], v[f[3]]};
            if (!outward) std::swap(q[1], q[3]);
            tris.insert(tris.end(), {q[0], q[1], q[2], q[0], q[2], q[3]});
            areas.insert(areas.end(), {area, area});
        }
    }
};

bool FiniteBox(const NavMeshBuildInput::Box& b) {
    return IsFinite(b.center) && IsFinite(b.size) && std::isfinite(b.yawDegrees);
}

// Everything Recast allocates during one build, freed on every path out.
struct RecastScratch {
    rcHeightfield* hf = rcAllocHeightfield();
    rcCompactHeightfield* chf = rcAllocCompactHeightfield();
    rcContourSet* cset = rcAllocContourSet();
    rcPolyMesh* pmesh = rcAllocPolyMesh();
    rcPolyMeshDetail* dmesh = rcAllocPolyMeshDetail();
    ~RecastScratch() {
        rcFreeHeightField(hf);
        rcFreeCompactHeightfield(chf);
        rcFreeContourSet(cset);
        rcFreePolyMesh(pmesh);
        rcFreePolyMeshDetail(dmesh);
    }
};

bool BuildFailed(const std::string& step) {
    Log::Error("navigation mesh: " + step + " failed; the previous mesh is kept");
    return false;
}

}  // namespace

NavMesh::NavMesh(Scene& scene) : scene_(scene) {}

NavMesh::~NavMesh() {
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
    const dtNavMesh& nav = *navMesh_;
    const dtMeshTile* tile = nav.getTile(0);
    return tile && tile->header ? tile->header->polyCount : 0;
}

// --- build -------------------------------------------------------------------------------------

// Medium-quality adaptive avoidance for every agent type.
void NavMesh::SetAvoidance(dtCrowd& crowd) {
    dtObstacleAvoidanceParams avoid = *crowd.getObstacleAvoidanceParams(0);
    avoid.velBias = 0.5f;
    avoid.adaptiveDivs = 5;
    avoid.adaptiveRings = 2;
    avoid.adaptiveDepth = 2;
    for (int i = 0; i < DT_CROWD_MAX_OBSTAVOIDANCE_PARAMS; ++i)
        crowd.setObstacleAvoidanceParams(i, &avoid);
}

bool NavMesh::Build(const NavMeshBuildInput& in) {
    // Check everything before touching the current mesh.
    if (in.groundIndices.size() % 3 != 0) {
        Log::Error("navigation mesh: the ground index list must hold whole triangles");
        return false;
    }
    for (int i : in.groundIndices)
        if (i < 0 || i >= static_cast<int>(in.groundVertices.size())) {
            Log::Error("navigation mesh: ground index " + std::to_string(i) + " is outside the " +
                       std::to_string(in.groundVertices.size()) + " vertices");
            return false;
        }
    for (const Vec3& v : in.groundVertices)
        if (!IsFinite(v)) {
            Log::Error("navigation mesh: a ground vertex is not finite");
            return false;
        }
    for (const auto* list : {&in.groundBoxes, &in.obstacles})
        for (const auto& b : *list)
            if (!FiniteBox(b)) {
                Log::Error("navigation mesh: a box is not finite");
                return false;
            }
    if (in.groundIndices.empty() && in.groundBoxes.empty()) {
        Log::Error("navigation mesh: no walkable ground was given");
        return false;
    }
    if (!(in.agentRadius > 0.f) || !(in.agentHeight > 0.f) || !(in.cellHeight > 0.f) ||
        !(in.cellSize >= 0.f) || !(in.agentMaxClimb >= 0.f) || !std::isfinite(in.agentMaxSlope)) {
        Log::Error("navigation mesh: agent radius, height and cell sizes must be positive");
        return false;
    }

    // Ground first, then the obstacles as unwalkable: where the two meet in a column, the
    // obstacle's top wins and nothing can stand on it.
    Soup soup;
    for (const Vec3& v : in.groundVertices)
        soup.AddVertex(v);
    for (size_t t = 0; t + 2 < in.groundIndices.size(); t += 3)
        soup.AddTriangle(in.groundIndices[t], in.groundIndices[t + 1], in.groundIndices[t + 2],
                         RC_WALKABLE_AREA, true);
    for (const auto& b : in.groundBoxes)
        soup.AddBox(b, RC_WALKABLE_AREA);
    const int groundTris = static_cast<int>(soup.tris.size() / 3);
    for (const auto& b : in.obstacles)
        soup.AddBox(b, RC_NULL_AREA);

    rcConfig cfg{};
    cfg.cs = in.cellSize > 0.f ? in.cellSize : in.agentRadius / 2.5f;
    cfg.ch = in.cellHeight;
    cfg.walkableSlopeAngle = in.agentMaxSlope;
    cfg.walkableHeight = static_cast<int>(std::ceil(in.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(in.agentMaxClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(in.agentRadius / cfg.cs));
    cfg.maxEdgeLen = static_cast<int>(12.f / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    cfg.minRegionArea = 8 * 8;
    cfg.mergeRegionArea = 20 * 20;
    cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
    cfg.detailSampleDist = cfg.cs * 6.f;
    cfg.detailSampleMaxError = cfg.ch;
    rcVcopy(cfg.bmin, soup.bmin);
    rcVcopy(cfg.bmax, soup.bmax);
    // Recast rounds span tops up to the next cell. With the grid's base just above a multiple
    // of the cell height, ground at such a height (y = 0 above all) comes out at its true
    // height instead of one cell above it.
    cfg.bmin[1] = (std::floor(soup.bmin[1] / cfg.ch) - 1.f) * cfg.ch + 0.001f;
    cfg.bmax[1] += in.agentHeight;  // room above the highest ground
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
    if (static_cast<long>(cfg.width) * cfg.height > 4000L * 4000L)
        return BuildFailed("the level is too large for its cell size; sizing");

    rcContext ctx(false);
    RecastScratch s;
    const int nv = static_cast<int>(soup.verts.size() / 3);
    const int nt = static_cast<int>(soup.tris.size() / 3);
    // Ground steeper than the agents can walk is not walkable.
    std::vector<unsigned char> slopeAreas(soup.areas.begin(), soup.areas.begin() + groundTris);
    std::fill(slopeAreas.begin(), slopeAreas.end(), 0);
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, soup.verts.data(), nv, soup.tris.data(),
                            groundTris, slopeAreas.data());
    std::copy(slopeAreas.begin(), slopeAreas.end(), soup.areas.begin());

    if (!rcCreateHeightfield(&ctx, *s.hf, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs,
                             cfg.ch))
        return BuildFailed("heightfield");
    if (!rcRasterizeTriangles(&ctx, soup.verts.data(), nv, soup.tris.data(), soup.areas.data(), nt,
                              *s.hf, cfg.walkableClimb))
        return BuildFailed("rasterising");
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *s.hf);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *s.hf);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *s.hf);
    if (!rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *s.hf, *s.chf))
        return BuildFailed("compact heightfield");
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *s.chf)) return BuildFailed("erosion");
    if (!rcBuildDistanceField(&ctx, *s.chf)) return BuildFailed("distance field");
    if (!rcBuildRegions(&ctx, *s.chf, 0, cfg.minRegionArea, cfg.mergeRegionArea))
        return BuildFailed("regions");
    if (!rcBuildContours(&ctx, *s.chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *s.cset))
        return BuildFailed("contours");
    if (!rcBuildPolyMesh(&ctx, *s.cset, cfg.maxVertsPerPoly, *s.pmesh))
        return BuildFailed("polygon mesh");
    if (!rcBuildPolyMeshDetail(&ctx, *s.pmesh, *s.chf, cfg.detailSampleDist,
                               cfg.detailSampleMaxError, *s.dmesh))
        return BuildFailed("detail mesh");
    if (s.pmesh->npolys == 0) return BuildFailed("finding walkable ground (none is left)");
    for (int i = 0; i < s.pmesh->npolys; ++i)
        s.pmesh->flags[i] = s.pmesh->areas[i] == RC_WALKABLE_AREA ? kWalkFlag : 0;

    dtNavMeshCreateParams params{};
    params.verts = s.pmesh->verts;
    params.vertCount = s.pmesh->nverts;
    params.polys = s.pmesh->polys;
    params.polyAreas = s.pmesh->areas;
    params.polyFlags = s.pmesh->flags;
    params.polyCount = s.pmesh->npolys;
    params.nvp = s.pmesh->nvp;
    params.detailMeshes = s.dmesh->meshes;
    params.detailVerts = s.dmesh->verts;
    params.detailVertsCount = s.dmesh->nverts;
    params.detailTris = s.dmesh->tris;
    params.detailTriCount = s.dmesh->ntris;
    params.walkableHeight = in.agentHeight;
    params.walkableRadius = in.agentRadius;
    params.walkableClimb = in.agentMaxClimb;
    rcVcopy(params.bmin, s.pmesh->bmin);
    rcVcopy(params.bmax, s.pmesh->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    int dataSize = 0;
    if (!dtCreateNavMeshData(&params, &data, &dataSize)) return BuildFailed("Detour mesh data");

    dtNavMesh* nav = dtAllocNavMesh();
    if (!nav || dtStatusFailed(nav->init(data, dataSize, DT_TILE_FREE_DATA))) {
        dtFree(data);
        dtFreeNavMesh(nav);
        return BuildFailed("Detour mesh");
    }
    dtNavMeshQuery* query = dtAllocNavMeshQuery();
    dtCrowd* crowd = dtAllocCrowd();
    if (!query || dtStatusFailed(query->init(nav, kMaxNodes)) || !crowd ||
        !crowd->init(std::max(1, maxAgents), std::max(2.f, in.agentRadius * 4.f), nav)) {
        dtFreeCrowd(crowd);
        dtFreeNavMeshQuery(query);
        dtFreeNavMesh(nav);
        return BuildFailed("Detour query and crowd");
    }
    SetAvoidance(*crowd);

    // Swap in the new mesh; agents move over to it.
    for (NavMeshAgent* a : agents_)
        a->crowdIndex_ = -1;
    dtFreeCrowd(crowd_);
    dtFreeNavMeshQuery(query_);
    dtFreeNavMesh(navMesh_);
    navMesh_ = nav;
    query_ = query;
    crowd_ = crowd;
    agentRadius_ = in.agentRadius;
    agentHeight_ = in.agentHeight;
    debugLines_.clear();
    CollectDebugLines(debugLines_);
    for (NavMeshAgent* a : agents_)
        if (a->isActiveAndEnabled()) Place(*a, a->transform().position());
    return true;
}

// --- queries -----------------------------------------------------------------------------------

bool NavMesh::FindNearest(Vec3 point, Vec3 halfExtents, unsigned& ref, Vec3& nearest) const {
    ref = 0;
    if (!query_ || !IsFinite(point) || !IsFinite(halfExtents)) return false;
    dtQueryFilter filter;  // every area, every walkable polygon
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
    if (!IsFinite(point) || !std::isfinite(maxDistance) || maxDistance < 0.f) {
        Log::Warning("navigation mesh: sample with a non-finite point or distance");
        return false;
    }
    unsigned ref = 0;
    Vec3 nearest;
    if (!FindNearest(point, Vec3(maxDistance), ref, nearest)) return false;
    const float d = glm::distance(point, nearest);
    if (d > maxDistance) return false;
    hit.position = nearest;
    hit.distance = d;
    hit.hit = true;
    return true;
}

float NavMesh::PathLength(Vec3 from, Vec3 to) const {
    unsigned startRef = 0, endRef = 0;
    Vec3 start, end;
    const Vec3 ext{2.f, 4.f, 2.f};
    if (!FindNearest(from, ext, startRef, start) || !FindNearest(to, ext, endRef, end)) return -1;
    dtQueryFilter filter;
    dtPolyRef path[kMaxPath];
    int count = 0;
    const dtStatus status =
        query_->findPath(startRef, endRef, &start.x, &end.x, &filter, path, &count, kMaxPath);
    if (dtStatusFailed(status) || count == 0 || (status & DT_PARTIAL_RESULT) ||
        path[count - 1] != endRef)
        return -1;
    float points[kMaxPath * 3];
    int n = 0;
    if (dtStatusFailed(query_->findStraightPath(&start.x, &end.x, path, count, points, nullptr,
                                                nullptr, &n, kMaxPath)))
        return -1;
    float length = 0.f;
    for (int i = 1; i < n; ++i)
        length += dtVdist(&points[(i - 1) * 3], &points[i * 3]);
    return length;
}

// --- crowd -------------------------------------------------------------------------------------

void NavMesh::Register(NavMeshAgent& agent) {
    agent.mesh_ = this;
    agent.meshIndex_ = static_cast<int>(agents_.size());
    agents_.push_back(&agent);
    if (crowd_) Place(agent, agent.transform().position());
}

void NavMesh::Unregister(NavMeshAgent& agent) {
    if (agent.mesh_ != this) return;
    Remove(agent);
    const int i = agent.meshIndex_;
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
    agent.syncedVersion_ = agent.transform().version();  // tried from here, even if it fails
    if (!crowd_) return false;
    unsigned ref = 0;
    Vec3 nearest;
    // Close by first; an agent far off the mesh still goes to its nearest polygon.
    if (!FindNearest(position, {agent.radius * 2.f + 1.f, agentHeight_, agent.radius * 2.f + 1.f},
                     ref, nearest) &&
        !FindNearest(position, {100.f, 100.f, 100.f}, ref, nearest)) {
        Log::Warning("navigation agent on '" + agent.gameObject().name +
                     "': no navigation mesh near it");
        return false;
    }
    dtCrowdAgentParams params{};
    params.radius = agent.radius;
    params.height = agent.height;
    params.maxAcceleration = agent.acceleration;
    params.maxSpeed = agent.speed;
    params.collisionQueryRange = agent.radius * 12.f;
    params.pathOptimizationRange = agent.radius * 30.f;
    params.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS |
                         DT_CROWD_OPTIMIZE_TOPO | DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
    params.obstacleAvoidanceType = 0;
    params.separationWeight = 2.f;
    params.userData = &agent;
    const int idx = crowd_->addAgent(&nearest.x, &params);
    if (idx < 0) {
        Log::Warning("navigation agent on '" + agent.gameObject().name + "': the crowd is full (" +
                     std::to_string(maxAgents) + " agents)");
        return false;
    }
    agent.crowdIndex_ = idx;
    agent.appliedSpeed_ = agent.speed;
    agent.appliedAcceleration_ = agent.acceleration;
    agent.appliedRadius_ = agent.radius;
    agent.appliedHeight_ = agent.height;
    agent.appliedStopped_ = agent.isStopped;
    if (glm::distance(nearest, agent.transform().position()) > 1e-4f)
        agent.transform().SetPosition(nearest);
    agent.syncedVersion_ = agent.transform().version();
    agent.targetRequested_ = false;
    if (agent.hasDestination_ && !agent.arrived_ && !agent.isStopped) agent.RequestTarget();
    return true;
}

void NavMesh::AfterUpdate() {
    const float dt = std::min(Time::deltaTime(), maxDeltaTime);
    if (dt > 0.f) UpdateCrowd(dt);
}

void NavMesh::UpdateCrowd(float dt) {
    if (!crowd_ || !(dt > 0.f)) return;
    dt = std::min(dt, maxDeltaTime);
    for (size_t i = 0; i < agents_.size(); ++i)
        agents_[i]->ApplyParams();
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
                if (nei != 0 && !(nei & DT_EXT_LINK) && nei - 1 < p) continue;
                const float* a = &tile->verts[poly.verts[j] * 3];
                const float* b = &tile->verts[poly.verts[(j + 1) % poly.vertCount] * 3];
                out.push_back(
                    {Vec3(a[0], a[1], a[2]) + lift, Vec3(b[0], b[1], b[2]) + lift, color});
            }
        }
    }
}

}  // namespace engine
