/*
 * Validates the raw bytes of one Detour tile by reading copies and never changing the data. The
 * header is copied out first, its counts are turned into byte offsets for each array, and the
 * resulting total is compared with the real size. Only after that match are elements read, because
 * the element reader does no bounds check of its own. The order of the tests therefore matters:
 * each one makes the reads and arithmetic after it valid. The first failure ends the check with
 * its text in `why`.
 */
#include "engine/nav/NavMeshData.h"

#include <DetourNavMesh.h>

#include <cmath>
#include <cstdint>
#include <cstring>

namespace engine {
namespace {

// Rounds up to a multiple of four: 5 becomes 8, and 8 stays 8.
constexpr std::uint64_t Align4(std::uint64_t n) {
    return (n + 3) & ~std::uint64_t(3);
}

// `n` counts floats, not vectors.
bool Finite(const float* v, std::uint64_t n) {
    for (std::uint64_t i = 0; i < n; ++i)
        if (!std::isfinite(v[i])) return false;
    return true;
}

// The tile's arrays, laid out one after the other as Detour expects them, each rounded up to
// four bytes. Offsets are computed in 64 bits from counts already known to be small.
struct Layout {
    // Byte offsets from the start of the data; `end` is the exact size the tile must have.
    std::uint64_t verts, polys, links, detailMeshes, detailVerts, detailTris, bvTree, offMeshCons,
        end;
};

// Counts must already be known to be non-negative, since a negative one would widen to a huge
// unsigned value. With 5 vertices, for example, polys starts 60 bytes after verts.
Layout LayOut(const dtMeshHeader& h) {
    Layout l{};
    l.verts = Align4(sizeof(dtMeshHeader));
    l.polys = l.verts + Align4(std::uint64_t(h.vertCount) * 3 * sizeof(float));
    l.links = l.polys + Align4(std::uint64_t(h.polyCount) * sizeof(dtPoly));
    l.detailMeshes = l.links + Align4(std::uint64_t(h.maxLinkCount) * sizeof(dtLink));
    l.detailVerts =
        l.detailMeshes + Align4(std::uint64_t(h.detailMeshCount) * sizeof(dtPolyDetail));
    l.detailTris = l.detailVerts + Align4(std::uint64_t(h.detailVertCount) * 3 * sizeof(float));
    // A detail triangle takes four bytes: three vertex indices and one of flags.
    l.bvTree = l.detailTris + Align4(std::uint64_t(h.detailTriCount) * 4);
    l.offMeshCons = l.bvTree + Align4(std::uint64_t(h.bvNodeCount) * sizeof(dtBVNode));
    l.end = l.offMeshCons + Align4(std::uint64_t(h.offMeshConCount) * sizeof(dtOffMeshConnection));
    return l;
}

// Copies the element out, so the bytes need no particular alignment. `index` counts in elements of
// T, and the caller must have proved that the element lies inside the data.
template <class T>
T At(const std::vector<unsigned char>& data, std::uint64_t offset, std::uint64_t index) {
    T out;
    std::memcpy(&out, data.data() + offset + index * sizeof(T), sizeof(T));
    return out;
}

// Returns false so that a caller can set the reason and leave in one statement.
bool Fail(std::string& why, std::string text) {
    why = std::move(text);
    return false;
}

}  // namespace

bool NavMeshData::Check(const std::vector<unsigned char>& data, std::string& why) {
    if (data.size() < sizeof(dtMeshHeader)) return Fail(why, "shorter than a tile header");
    const dtMeshHeader h = At<dtMeshHeader>(data, 0, 0);
    if (h.magic != DT_NAVMESH_MAGIC || h.version != DT_NAVMESH_VERSION)
        return Fail(why, "not a Detour tile of this version");
    // Vertex and polygon indices are 16 bits wide in the tile.
    constexpr int kMaxIndexed = 0xffff;
    const int counts[] = {h.polyCount,       h.vertCount,      h.maxLinkCount, h.detailMeshCount,
                          h.detailVertCount, h.detailTriCount, h.bvNodeCount,  h.offMeshConCount};
    // Must come before LayOut, which converts the counts to unsigned.
    for (int c : counts)
        if (c < 0) return Fail(why, "a negative count");
    if (h.polyCount < 1 || h.polyCount > kMaxIndexed || h.vertCount > kMaxIndexed)
        return Fail(why, "polygon or vertex count out of range");
    // Each count is below 2^31 and each element below 64 bytes, so the sum cannot overflow.
    const Layout l = LayOut(h);
    // Spare bytes at the end fail as well. From here on, an index below its count is certain to
    // read inside the data.
    if (l.end != data.size())
        return Fail(why, "the counts add up to " + std::to_string(l.end) + " bytes, not " +
                             std::to_string(data.size()));
    // Testing the base first keeps the subtraction from going negative. With 10 polygons and a
    // base of 8, at most 2 connections fit.
    if (h.offMeshBase < 0 || h.offMeshBase > h.polyCount ||
        h.offMeshConCount > h.polyCount - h.offMeshBase)
        return Fail(why, "off-mesh connections past the polygons");
    // The finite tests are needed beside the comparisons, because a comparison with NaN is false
    // and would let it through.
    if (!Finite(h.bmin, 3) || !Finite(h.bmax, 3) || h.bmin[0] > h.bmax[0] ||
        h.bmin[1] > h.bmax[1] || h.bmin[2] > h.bmax[2] || !std::isfinite(h.bvQuantFactor) ||
        h.bvQuantFactor <= 0.f || !std::isfinite(h.walkableHeight) ||
        !std::isfinite(h.walkableRadius) || !std::isfinite(h.walkableClimb))
        return Fail(why, "bounds not finite");
    for (std::uint64_t i = 0; i < std::uint64_t(h.vertCount); ++i) {
        const float v[3] = {At<float>(data, l.verts, 3 * i), At<float>(data, l.verts, 3 * i + 1),
                            At<float>(data, l.verts, 3 * i + 2)};
        if (!Finite(v, 3)) return Fail(why, "a vertex not finite");
    }
    for (std::uint64_t i = 0; i < std::uint64_t(h.detailVertCount) * 3; ++i)
        if (!std::isfinite(At<float>(data, l.detailVerts, i)))
            return Fail(why, "a detail vertex not finite");

    for (int p = 0; p < h.polyCount; ++p) {
        const dtPoly poly = At<dtPoly>(data, l.polys, std::uint64_t(p));
        const bool offMesh = poly.getType() == DT_POLYTYPE_OFFMESH_CONNECTION;
        if (poly.getType() > DT_POLYTYPE_OFFMESH_CONNECTION)
            return Fail(why, "polygon " + std::to_string(p) + " of an unknown type");
        // The upper limit also keeps the loop below inside the polygon's fixed-size arrays.
        if (poly.vertCount < (offMesh ? 2 : 3) || poly.vertCount > DT_VERTS_PER_POLYGON)
            return Fail(why, "polygon " + std::to_string(p) + " with a bad vertex count");
        for (int j = 0; j < poly.vertCount; ++j) {
            if (poly.verts[j] >= h.vertCount)
                return Fail(why, "polygon " + std::to_string(p) + " names a missing vertex");
            // Zero means no neighbour, and other plain values are the polygon index plus one, so
            // with 10 polygons the value 10 is valid and names polygon 9. Values with DT_EXT_LINK
            // set mark a border to another tile and hold no index.
            const unsigned short n = poly.neis[j];
            if (n != 0 && !(n & DT_EXT_LINK) && n > h.polyCount)
                return Fail(why, "polygon " + std::to_string(p) + " names a missing neighbour");
        }
        if (offMesh) continue;
        // Ground polygons find their detail mesh by their own index.
        if (p >= h.detailMeshCount)
            return Fail(why, "polygon " + std::to_string(p) + " has no detail mesh");
        const dtPolyDetail d = At<dtPolyDetail>(data, l.detailMeshes, std::uint64_t(p));
        // Widened before adding, so a base near the 32-bit limit cannot wrap round to a small sum.
        if (std::uint64_t(d.vertBase) + d.vertCount > std::uint64_t(h.detailVertCount) ||
            std::uint64_t(d.triBase) + d.triCount > std::uint64_t(h.detailTriCount))
            return Fail(why, "detail mesh " + std::to_string(p) + " past its arrays");
        // Indices below the polygon's vertex count name its own corners, and the rest name its
        // extra detail vertices. With 4 corners and 2 extra vertices, 0 to 5 are valid.
        for (unsigned t = 0; t < d.triCount; ++t)
            for (unsigned k = 0; k < 3; ++k)
                if (At<unsigned char>(data, l.detailTris, 4ull * (d.triBase + t) + k) >=
                    poly.vertCount + d.vertCount)
                    return Fail(why,
                                "detail mesh " + std::to_string(p) + " names a missing vertex");
    }
    for (int n = 0; n < h.bvNodeCount; ++n) {
        // A negative value is the distance to skip: at node 6 of 10, -4 lands exactly on the end
        // and passes, while -5 fails. Widening lets even the lowest int be negated.
        const dtBVNode node = At<dtBVNode>(data, l.bvTree, std::uint64_t(n));
        // A leaf names its polygon; an inner node skips its subtree, never past the end.
        if (node.i >= 0 ? node.i >= h.polyCount : -std::int64_t(node.i) > h.bvNodeCount - n)
            return Fail(why, "bounding-volume node " + std::to_string(n) + " out of range");
    }
    for (int c = 0; c < h.offMeshConCount; ++c) {
        const dtOffMeshConnection con =
            At<dtOffMeshConnection>(data, l.offMeshCons, std::uint64_t(c));
        // The six floats are the connection's two end points.
        if (con.poly >= h.polyCount || !Finite(con.pos, 6) || !std::isfinite(con.rad))
            return Fail(why, "off-mesh connection " + std::to_string(c) + " out of range");
    }
    return true;
}

}  // namespace engine
