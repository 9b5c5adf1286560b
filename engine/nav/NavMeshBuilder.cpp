/*
 * Build checks the whole input, gathers ground and obstacles into one triangle soup, fits a grid
 * around it and takes that through Recast, then packs the polygons with Detour. The Recast steps
 * hand their results on through RecastScratch, so their order is fixed. Ground triangles lead the
 * soup, because the slope test covers just that leading run. The caller's vector is written on
 * success alone, which is what lets BuildFailed report that the previous mesh is kept.
 */
#include "engine/nav/NavMeshBuilder.h"

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"

namespace engine {

namespace {

// The header holds this as a plain number without including Recast; a mismatch would leave its
// users testing for the wrong ground area.
static_assert(NavMeshBuilder::kGroundArea == RC_WALKABLE_AREA);
// Patch i gets area i + 1, so 62 patches use 1 to 62, between Recast's null area 0 and the
// ground's 63.
static_assert(NavMeshBuildInput::kMaxAreas < RC_WALKABLE_AREA);

// Geometry gathered for Recast: vertices, triangles and one area per triangle.
struct Soup {
    std::vector<float> verts;
    std::vector<int> tris;
    std::vector<unsigned char> areas;
    // The bounds start inside out, so the first vertex sets both ends on each axis.
    float bmin[3] = {1e30f, 1e30f, 1e30f};
    float bmax[3] = {-1e30f, -1e30f, -1e30f};

    // Appends without merging equal points, so ground vertices added first keep the indices the
    // level gave them.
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
        // Y is up: (0,0,0), (1,0,0), (0,0,1) gives a normal with y = -1, so b and c trade places.
        // A vertical triangle has y = 0 and stays as it is.
        const Vec3 n = glm::cross(Vertex(b) - Vertex(a), Vertex(c) - Vertex(a));
        if (faceUp && n.y < 0.f) std::swap(b, c);
        tris.insert(tris.end(), {a, b, c});
        areas.push_back(area);
    }
    void AddBox(const NavMeshBuildInput::Box& box, unsigned char area) {
        const Quat r = QuatYaw(box.yawDegrees);
        const Vec3 h = glm::abs(box.size) * 0.5f;
        int v[8];
        // The bits of i choose the signs of x, y and z: corner 5 is +x, -y, +z.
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
            // The middle of the diagonal a-c is the face's centre, so its direction from the box
            // centre tells which side is outside. The top face 2, 3, 7, 6 is listed facing down;
            // swapping its second and fourth corners gives 2, 6, 7, 3, which faces up. Left facing
            // down, a ground box's top would fail the slope test.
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

// Returns false so that a failing step can log and leave Build in one statement.
bool BuildFailed(const std::string& step) {
    Log::Error("navigation mesh: " + step + " failed; the previous mesh is kept");
    return false;
}

}  // namespace

bool NavMeshBuilder::Build(const NavMeshBuildInput& in, std::vector<unsigned char>& out) {
    // Check everything before touching the current mesh.
    if (in.groundIndices.size() % 3 != 0) {
        Log::Error("navigation mesh: the ground index list must hold whole triangles");
        return false;
    }
    // Checked here because the soup looks vertices up by these indices without a range check.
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
    if (in.areas.size() > static_cast<size_t>(NavMeshBuildInput::kMaxAreas)) {
        Log::Error("navigation mesh: " + std::to_string(in.areas.size()) +
                   " marked areas; at most " + std::to_string(NavMeshBuildInput::kMaxAreas));
        return false;
    }
    for (const auto* list : {&in.groundBoxes, &in.obstacles, &in.areas})
        for (const auto& b : *list)
            if (!FiniteBox(b)) {
                Log::Error("navigation mesh: a box is not finite");
                return false;
            }
    if (in.groundIndices.empty() && in.groundBoxes.empty()) {
        Log::Error("navigation mesh: no walkable ground was given");
        return false;
    }
    // Written as !(x > 0) so that NaN, which fails such comparisons, is refused along with zero
    // and negatives. A cell size of 0 passes, as it asks for the derived one.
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
    // Slope marking must stop at this count, or an obstacle's flat top would be marked walkable.
    const int groundTris = static_cast<int>(soup.tris.size() / 3);
    for (const auto& b : in.obstacles)
        soup.AddBox(b, RC_NULL_AREA);

    rcConfig cfg{};
    // With the defaults a cell is 0.5 / 2.5 = 0.2 wide, and in cells the height is 10, the climb 2
    // and the radius 3 (2.5 rounded up). Height and radius round up and climb rounds down, so
    // rounding errs towards less walkable ground.
    cfg.cs = in.cellSize > 0.f ? in.cellSize : in.agentRadius / 2.5f;
    cfg.ch = in.cellHeight;
    cfg.walkableSlopeAngle = in.agentMaxSlope;
    cfg.walkableHeight = static_cast<int>(std::ceil(in.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(in.agentMaxClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(in.agentRadius / cfg.cs));
    cfg.maxEdgeLen = static_cast<int>(12.f / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    // Region areas count cells: at 0.2 a cell, 64 cells are 2.56 square metres and 400 are 16.
    cfg.minRegionArea = 8 * 8;
    cfg.mergeRegionArea = 20 * 20;
    cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
    cfg.detailSampleDist = cfg.cs * 6.f;
    cfg.detailSampleMaxError = cfg.ch;
    // Only the vertical bounds are adjusted after this. With the lowest point at y = 0 and cells
    // 0.2 high, the base becomes -0.199; the ground then lies 0.995 cells up, rounds to 1 and
    // comes out at 0.001.
    rcVcopy(cfg.bmin, soup.bmin);
    rcVcopy(cfg.bmax, soup.bmax);
    // Recast rounds span tops up to the next cell. With the grid's base just above a multiple
    // of the cell height, ground at such a height (y = 0 above all) comes out at its true
    // height instead of one cell above it.
    cfg.bmin[1] = (std::floor(soup.bmin[1] / cfg.ch) - 1.f) * cfg.ch + 0.001f;
    cfg.bmax[1] += in.agentHeight;  // room above the highest ground
    // Counted in double first: a tiny cell would overflow Recast's int sizes past any guard, and
    // a cell larger than the level leaves a grid with no cells for Recast to crash on.
    const double across = (cfg.bmax[0] - cfg.bmin[0]) / double(cfg.cs) + 0.5;
    const double along = (cfg.bmax[2] - cfg.bmin[2]) / double(cfg.cs) + 0.5;
    // The same rounding as rcCalcGridSize: a level 0.05 wide with 0.2 cells gives 0.75, which
    // would truncate to no cells. The negated test also refuses NaN.
    if (!(across >= 1.0 && along >= 1.0)) {
        Log::Error("navigation mesh: the cell size (" + std::to_string(cfg.cs) +
                   ") is larger than the level; no cells to build on");
        return false;
    }
    if (across * along > 4000.0 * 4000.0) {
        Log::Error("navigation mesh: the level is too large for its cell size (" +
                   std::to_string(cfg.cs) + "); more than 16 million cells");
        return false;
    }
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);

    rcContext ctx(false);
    RecastScratch s;
    const int nv = static_cast<int>(soup.verts.size() / 3);
    const int nt = static_cast<int>(soup.tris.size() / 3);
    // Ground steeper than the agents can walk is not walkable.
    std::vector<unsigned char> slopeAreas(soup.areas.begin(), soup.areas.begin() + groundTris);
    // Recast writes only the triangles that pass the slope test, so the copy must start at 0;
    // steep ones would otherwise keep the walkable area they were added with.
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
    // This filter can make a span walkable, while the two after it only take walkability away, so
    // it goes first; run last, it could give back ground they had removed.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *s.hf);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *s.hf);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *s.hf);
    if (!rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *s.hf, *s.chf))
        return BuildFailed("compact heightfield");
    // Pulls the walkable area in from walls and ledges by the agent's radius, so that paths can be
    // planned for the agent's centre as a point.
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *s.chf)) return BuildFailed("erosion");
    // Marked after the erosion, so a patch reaches its own edges; regions, and so polygons,
    // never span two areas.
    for (size_t i = 0; i < in.areas.size(); ++i) {
        const auto& b = in.areas[i];
        const Quat r = QuatYaw(b.yawDegrees);
        const Vec3 h = glm::abs(b.size) * 0.5f;
        float corners[12];
        // The signs walk round the footprint corner by corner, as Recast expects the outline of a
        // convex polygon.
        const float sx[4] = {-1.f, 1.f, 1.f, -1.f}, sz[4] = {-1.f, -1.f, 1.f, 1.f};
        for (int k = 0; k < 4; ++k) {
            const Vec3 c = b.center + r * Vec3{sx[k] * h.x, 0.f, sz[k] * h.z};
            corners[k * 3] = c.x;
            corners[k * 3 + 1] = c.y;
            corners[k * 3 + 2] = c.z;
        }
        // Only cells still walkable and within the box's height range change area, so the box must
        // span the ground's surface. Where patches overlap, the later one wins.
        rcMarkConvexPolyArea(&ctx, corners, 4, b.center.y - h.y, b.center.y + h.y,
                             static_cast<unsigned char>(i + 1), *s.chf);
    }
    if (!rcBuildDistanceField(&ctx, *s.chf)) return BuildFailed("distance field");
    // Regions grow from the distance field, so that must exist first. The border is 0 because the
    // level is a single tile with no neighbours to join.
    if (!rcBuildRegions(&ctx, *s.chf, 0, cfg.minRegionArea, cfg.mergeRegionArea))
        return BuildFailed("regions");
    if (!rcBuildContours(&ctx, *s.chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *s.cset))
        return BuildFailed("contours");
    if (!rcBuildPolyMesh(&ctx, *s.cset, cfg.maxVertsPerPoly, *s.pmesh))
        return BuildFailed("polygon mesh");
    if (!rcBuildPolyMeshDetail(&ctx, *s.pmesh, *s.chf, cfg.detailSampleDist,
                               cfg.detailSampleMaxError, *s.dmesh))
        return BuildFailed("detail mesh");
    // The steps before can succeed with nothing to show: a lone strip 1 m wide is five 0.2 cells,
    // and eroding three from each side leaves none.
    if (s.pmesh->npolys == 0) return BuildFailed("finding walkable ground (none is left)");
    // Recast leaves the flags to the caller, and a polygon without kWalkFlag would be passed over
    // by queries that ask for it. Marked areas get it too, so they start switched on.
    for (int i = 0; i < s.pmesh->npolys; ++i)
        s.pmesh->flags[i] = s.pmesh->areas[i] != RC_NULL_AREA ? kWalkFlag : 0;

    // The params only point into the Recast meshes, so the scratch must stay alive until the
    // Detour data is made.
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
    // These three are in world units, unlike the cell counts in cfg.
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
    // Detour allocated the buffer, so it is copied out and then released with dtFree, not delete.
    out.assign(data, data + dataSize);
    dtFree(data);
    return true;
}

}  // namespace engine
