/*
 * Checks the nav mesh cache byte for byte: whatever it hands out has to equal what a direct
 * NavMeshBuilder::Build makes of the same input. The fixture gives the cache a folder of its own
 * and empties its memory, so a test decides whether the next Get can be answered from memory, from
 * the file or by a build, and reads which it was from the counters. Two suites then spoil the
 * stored data, first the file as a whole, then the tile under a recomputed checksum, and expect a
 * rejection and a rebuild. The byte helpers follow Detour's tile layout to reach the field to
 * spoil.
 */
#include <DetourNavMesh.h>
#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/nav/NavMeshCache.h"

using namespace engine;

namespace {

// A floor with two walls and a ramp-less step: enough polygons to tell meshes apart.
// With `plates`, a 3 x 3 patch of 2 m plates marked as areas of their own.
NavMeshBuildInput Arena(float wallX = 0.f, bool plates = false) {
    NavMeshBuildInput in;
    in.groundBoxes.push_back({{0.f, -0.5f, 0.f}, {24.f, 1.f, 24.f}});
    in.obstacles.push_back({{wallX, 1.f, 0.f}, {1.f, 2.f, 12.f}});
    in.obstacles.push_back({{5.f, 1.f, 6.f}, {6.f, 2.f, 1.f}, 30.f});
    // Plate centres run over -8, -6 and -4 on both axes, so the 2 m plates cover -9 to -3 without
    // gaps, clear of the wall at x = 0.
    if (plates)
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                in.areas.push_back(
                    {{-8.f + 2.f * float(i), 0.f, -8.f + 2.f * float(j)}, {2.f, 1.f, 2.f}});
    return in;
}

std::vector<unsigned char> ReadAll(const std::filesystem::path& p) {
    std::ifstream f(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), {}};
}

void WriteAll(const std::filesystem::path& p, const std::vector<unsigned char>& bytes) {
    // Truncation matters when the new bytes are fewer than the old, as with the emptied and halved
    // files: no old tail may remain.
    std::ofstream f(p, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// The cache is reached through static calls, so its state carries over between tests in one
// process. Folder and memory are reset around each test; the counters run on, which is why tests
// compare them with a snapshot.
class NavMeshCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps suites run side by side (ctest -j, two checkouts) apart.
        dir = std::filesystem::temp_directory_path() /
              ("za-navcache-" + std::to_string(::getpid()) + "-" +
               std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        NavMeshCache::SetFolder(dir);
        // A mesh kept from an earlier test with the same input would come back as a memory hit and
        // upset the build counts.
        NavMeshCache::ClearMemory();
    }
    void TearDown() override {
        NavMeshCache::SetFolder({});
        NavMeshCache::ClearMemory();
        std::filesystem::remove_all(dir);
    }
    std::filesystem::path dir;
};

// What the cache hands out, from memory or from its file, is the mesh a fresh build makes; a
// mesh loaded from it answers queries as the built one does. With or without marked areas.
class CachedMesh : public NavMeshCacheTest, public ::testing::WithParamInterface<bool> {};

TEST_P(CachedMesh, EqualsAFreshBuild) {
    const bool plates = GetParam();
    const NavMeshBuildInput in = Arena(0.f, plates);
    std::vector<unsigned char> fresh, first, fromMemory, fromDisk;
    ASSERT_TRUE(NavMeshBuilder::Build(in, fresh));
    const NavMeshCache::Counts before = NavMeshCache::counts();
    ASSERT_TRUE(NavMeshCache::Get(in, first));
    EXPECT_EQ(NavMeshCache::counts().builds, before.builds + 1);
    EXPECT_TRUE(std::filesystem::exists(NavMeshCache::FileFor(NavMeshCache::Key(in))));
    ASSERT_TRUE(NavMeshCache::Get(in, fromMemory));
    EXPECT_EQ(NavMeshCache::counts().memoryHits, before.memoryHits + 1);
    NavMeshCache::ClearMemory();
    ASSERT_TRUE(NavMeshCache::Get(in, fromDisk));
    EXPECT_EQ(NavMeshCache::counts().diskHits, before.diskHits + 1);
    EXPECT_EQ(NavMeshCache::counts().builds, before.builds + 1) << "no second build";
    // Equality is byte for byte, so this also requires two builds of one input to give identical
    // data.
    EXPECT_EQ(first, fresh);
    EXPECT_EQ(fromMemory, fresh);
    EXPECT_EQ(fromDisk, fresh);

    Runtime rt{std::make_unique<ManualClock>()};
    rt.RegisterScene(0, [] {});
    rt.LoadSceneNow(0);
    NavMesh built(rt.activeScene()), cached(rt.activeScene());
    ASSERT_TRUE(built.Load(fresh, in.agentRadius, in.agentHeight));
    // Build goes through the cache, while Load takes the bytes it is given, so the two meshes
    // arrive by different routes.
    ASSERT_TRUE(cached.Build(in));
    EXPECT_EQ(cached.polygonCount(), built.polygonCount());
    EXPECT_GT(cached.polygonCount(), 4);
    // The straight line crosses x = 0 at z = 1.5, inside the wall, so the lengths compared belong
    // to a real detour.
    const Vec3 from{-8.f, 0.f, 0.f}, to{8.f, 0.f, 3.f};
    EXPECT_FLOAT_EQ(cached.PathLength(from, to), built.PathLength(from, to));
    if (plates) {
        // The cached copy knows its areas: a plate switches off in it as in the built one.
        const Vec3 plate{-6.f, 0.f, -6.f}, size{2.f, 1.f, 2.f};
        const int off = built.SetAreaEnabled(plate, size, false);
        EXPECT_GT(off, 0);
        EXPECT_EQ(cached.SetAreaEnabled(plate, size, false), off);
        // The plate covers x and z from -7 to -5, right across the 6 m line from a to b. Going by
        // two of its corners takes about 2.24 + 2 + 2.24 = 6.47 m, so 6.2 separates a detour from
        // a straight crossing.
        const Vec3 a{-6.f, 0.f, -9.f}, b{-6.f, 0.f, -3.f};
        EXPECT_GT(cached.PathLength(a, b), 6.2f);
        EXPECT_FLOAT_EQ(cached.PathLength(a, b), built.PathLength(a, b));
    }

    // Other input is another mesh, under another key: a moved wall, or areas added or taken away.
    const NavMeshBuildInput moved = Arena(2.f, plates), toggled = Arena(0.f, !plates);
    for (const NavMeshBuildInput* o : {&moved, &toggled}) {
        EXPECT_NE(NavMeshCache::Key(*o), NavMeshCache::Key(in));
        std::vector<unsigned char> other;
        ASSERT_TRUE(NavMeshCache::Get(*o, other));
        EXPECT_NE(other, fresh);
    }
}

INSTANTIATE_TEST_SUITE_P(Inputs, CachedMesh, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "WithAreas" : "Plain"; });

// The folder keeps only the newest files, clears what a killed copy left half-written, and gives
// up its own files (never another's) when their space is wanted.
TEST_F(NavMeshCacheTest, FolderKeepsTheNewestFilesAndGivesThemUp) {
    std::filesystem::create_directories(dir);
    // One left by a copy killed long ago, one another copy is writing now.
    WriteAll(dir / "navmesh-0123456789abcdef.bin.999999.tmp", {1, 2, 3});
    // Freshly written, this file would look as new as the next one; the hour of backdating gives
    // it the age of an abandoned file.
    std::filesystem::last_write_time(
        dir / "navmesh-0123456789abcdef.bin.999999.tmp",
        std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
    WriteAll(dir / "navmesh-fedcba9876543210.bin.999998.tmp", {4});
    WriteAll(dir / "keep.txt", {1});
    const int made = NavMeshCache::kMaxFiles + 3;
    std::vector<std::filesystem::path> files;
    for (int i = 0; i < made; ++i) {
        // Moving the wall by half a metre each round (-6, -5.5, -5 and so on) makes every input a
        // new key with its own file.
        const NavMeshBuildInput in = Arena(-6.f + 0.5f * float(i));
        std::vector<unsigned char> data;
        ASSERT_TRUE(NavMeshCache::Get(in, data));
        files.push_back(NavMeshCache::FileFor(NavMeshCache::Key(in)));
    }
    // The prefix matches finished and temporary files alike, so the expected total is the limit
    // plus the one young temporary file; keep.txt does not count.
    int cacheFiles = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir))
        cacheFiles += e.path().filename().string().starts_with("navmesh-");
    EXPECT_EQ(cacheFiles, NavMeshCache::kMaxFiles + 1) << "the other copy's file stays";
    EXPECT_FALSE(std::filesystem::exists(dir / "navmesh-0123456789abcdef.bin.999999.tmp"));
    EXPECT_FALSE(std::filesystem::exists(files.front())) << "the oldest went first";
    EXPECT_TRUE(std::filesystem::exists(files.back()));

    EXPECT_TRUE(NavMeshCache::DeleteFiles());
    EXPECT_FALSE(NavMeshCache::DeleteFiles()) << "nothing left to free";
    EXPECT_TRUE(std::filesystem::exists(dir / "keep.txt"));
    // The one entry left is keep.txt, so the young temporary file that survived the trimming has
    // to go with DeleteFiles too.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 1);
}

// A cache file that cannot be trusted is set aside: the mesh is built again, equals a fresh
// build, and the file is written anew (the next run reads it).
struct Damage {
    const char* name;
    std::function<void(std::vector<unsigned char>&)> apply;
};

class DamagedCacheFile : public NavMeshCacheTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedCacheFile, IsRebuiltAndRewritten) {
    const NavMeshBuildInput in = Arena();
    std::vector<unsigned char> fresh, data;
    ASSERT_TRUE(NavMeshBuilder::Build(in, fresh));
    ASSERT_TRUE(NavMeshCache::Get(in, data));
    const std::filesystem::path file = NavMeshCache::FileFor(NavMeshCache::Key(in));
    std::vector<unsigned char> bytes = ReadAll(file);
    // Several cases index into the bytes, so an empty or missing file must stop the test here.
    ASSERT_FALSE(bytes.empty());
    GetParam().apply(bytes);
    WriteAll(file, bytes);

    // Otherwise Get would answer from memory and the spoilt file would go unread.
    NavMeshCache::ClearMemory();
    LogCapture log;
    const NavMeshCache::Counts before = NavMeshCache::counts();
    data.clear();
    ASSERT_TRUE(NavMeshCache::Get(in, data));
    EXPECT_EQ(data, fresh);
    EXPECT_EQ(NavMeshCache::counts().rejectedFiles, before.rejectedFiles + 1);
    EXPECT_EQ(NavMeshCache::counts().builds, before.builds + 1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "stale or damaged"));

    NavMeshCache::ClearMemory();
    ASSERT_TRUE(NavMeshCache::Get(in, data));
    // The snapshot dates from before the rejected read, so exactly one more disk hit also says
    // that the rejected file was not counted as a hit.
    EXPECT_EQ(NavMeshCache::counts().diskHits, before.diskHits + 1) << "the file was rewritten";
    EXPECT_EQ(data, fresh);
}

// The cases hit different parts: bytes 0 and 4 lie in the 24-byte header, the middle byte falls
// inside the tile, and the appended byte leaves everything before it intact, so only the length is
// wrong.
INSTANTIATE_TEST_SUITE_P(
    Kinds, DamagedCacheFile,
    ::testing::Values(Damage{"Empty", [](auto& b) { b.clear(); }},
                      Damage{"Truncated", [](auto& b) { b.resize(b.size() / 2); }},
                      Damage{"FlippedByte", [](auto& b) { b[b.size() / 2] ^= 0x5a; }},
                      Damage{"WrongMagic", [](auto& b) { b[0] = 'X'; }},
                      Damage{"OtherFormat", [](auto& b) { b[4] ^= 0x7f; }},
                      Damage{"TrailingJunk", [](auto& b) { b.push_back(0); }}),
    [](const auto& info) { return std::string(info.param.name); });

// A tile whose counts or indices were altered (a file crafted to look whole, its checksum made
// to match) never reaches Detour: loading it fails with the mesh kept as it was, and the cache
// builds the mesh again in place of the file.
struct TileDamage {
    const char* name;
    std::function<void(std::vector<unsigned char>&)> apply;
};

template <class T>
void Poke(std::vector<unsigned char>& tile, size_t offset, T value) {
    // T fixes how many bytes are written, so callers name it where a literal is wider than the
    // field: 0xfff0 written as an int would overwrite two polygon vertices instead of one. The
    // range must lie inside the tile, which does not grow here.
    std::memcpy(tile.data() + offset, &value, sizeof value);
}

template <class T>
T Peek(const std::vector<unsigned char>& tile, size_t offset) {
    T value;
    std::memcpy(&value, tile.data() + offset, sizeof value);
    return value;
}

size_t Align4(size_t n) {
    return (n + 3) & ~size_t(3);
}

// Where the first polygon, detail triangle and bounding-volume node lie in a tile.
size_t PolysAt(const std::vector<unsigned char>& t) {
    // The vertices follow the header, three floats or 12 bytes each. The offset depends on counts
    // read from the tile itself, so it has to be worked out while those are still intact.
    return Align4(sizeof(dtMeshHeader)) +
           Align4(size_t(Peek<int>(t, offsetof(dtMeshHeader, vertCount))) * 12);
}
size_t DetailTrisAt(const std::vector<unsigned char>& t) {
    const auto count = [&t](size_t field) { return size_t(Peek<int>(t, field)); };
    return PolysAt(t) + Align4(count(offsetof(dtMeshHeader, polyCount)) * sizeof(dtPoly)) +
           Align4(count(offsetof(dtMeshHeader, maxLinkCount)) * sizeof(dtLink)) +
           Align4(count(offsetof(dtMeshHeader, detailMeshCount)) * sizeof(dtPolyDetail)) +
           Align4(count(offsetof(dtMeshHeader, detailVertCount)) * 12);
}
size_t BvTreeAt(const std::vector<unsigned char>& t) {
    return DetailTrisAt(t) +
           Align4(size_t(Peek<int>(t, offsetof(dtMeshHeader, detailTriCount))) * 4);
}

TileDamage Count(const char* name, size_t field, int value) {
    // The lambda runs after Count has returned, so it holds copies. As value is an int, four bytes
    // are written, the width of these header fields.
    return {name, [field, value](auto& t) { Poke(t, field, value); }};
}

std::uint64_t Fnv(const std::vector<unsigned char>& bytes) {
    std::uint64_t h = 1469598103934665603ull;
    for (unsigned char b : bytes)
        h = (h ^ b) * 1099511628211ull;
    return h;
}

class DamagedTile : public NavMeshCacheTest, public ::testing::WithParamInterface<TileDamage> {};

TEST_P(DamagedTile, NeverReachesDetour) {
    const NavMeshBuildInput in = Arena();
    std::vector<unsigned char> fresh;
    ASSERT_TRUE(NavMeshBuilder::Build(in, fresh));
    // BvLeafPastEnd writes into the first bounding-volume node, so the tile must have one.
    ASSERT_GT(Peek<int>(fresh, offsetof(dtMeshHeader, bvNodeCount)), 0);
    std::vector<unsigned char> bad = fresh;
    GetParam().apply(bad);
    ASSERT_NE(bad, fresh);

    Runtime rt{std::make_unique<ManualClock>()};
    rt.RegisterScene(0, [] {});
    rt.LoadSceneNow(0);
    NavMesh mesh(rt.activeScene());
    {
        LogCapture log;
        EXPECT_FALSE(mesh.Load(bad, in.agentRadius, in.agentHeight));
        EXPECT_FALSE(mesh.built());
        EXPECT_TRUE(log.Contains(LogLevel::Error, "Detour mesh data"));
    }

    // The same tile in a cache file that is whole by its checksum.
    std::vector<unsigned char> data;
    ASSERT_TRUE(NavMeshCache::Get(in, data));
    const std::filesystem::path file = NavMeshCache::FileFor(NavMeshCache::Key(in));
    std::vector<unsigned char> bytes = ReadAll(file);
    constexpr size_t kHeader = 24, kSum = 8;
    // Pins the layout the steps below rely on: header, tile, 8-byte sum, with the tile's size in
    // the last 8 bytes of the header. If the format changes, the test stops here instead of seeing
    // its file rejected for the wrong reason.
    ASSERT_EQ(bytes.size(), kHeader + fresh.size() + kSum);
    bytes.resize(kHeader);
    Poke<std::uint64_t>(bytes, 16, bad.size());
    bytes.insert(bytes.end(), bad.begin(), bad.end());
    // Poke does not grow the vector, so room for the sum is made first.
    bytes.resize(bytes.size() + kSum);
    Poke(bytes, kHeader + bad.size(), Fnv(bad));
    WriteAll(file, bytes);

    NavMeshCache::ClearMemory();
    const NavMeshCache::Counts before = NavMeshCache::counts();
    ASSERT_TRUE(mesh.Build(in));
    EXPECT_EQ(NavMeshCache::counts().rejectedFiles, before.rejectedFiles + 1);
    EXPECT_EQ(NavMeshCache::counts().builds, before.builds + 1);
    EXPECT_GT(mesh.polygonCount(), 4);
    EXPECT_EQ(ReadAll(file).size(), kHeader + fresh.size() + kSum) << "written again";
}

// INT_MAX times the size of a link no longer fits an int, so a size computed in int would
// overflow. 0x7ff0 leaves the top bit clear, which makes it a polygon of this tile and not a link
// to another. Seven vertices is one over Detour's limit of six. A bounding-volume node with a
// non-negative i is a leaf naming a polygon, here one far past the last.
INSTANTIATE_TEST_SUITE_P(
    Kinds, DamagedTile,
    ::testing::Values(
        Count("PolyCountHuge", offsetof(dtMeshHeader, polyCount), 1 << 20),
        Count("PolyCountNegative", offsetof(dtMeshHeader, polyCount), -1),
        Count("VertCountUp", offsetof(dtMeshHeader, vertCount), 4000),
        Count("MaxLinkCountMax", offsetof(dtMeshHeader, maxLinkCount), INT_MAX),
        Count("DetailMeshCountZero", offsetof(dtMeshHeader, detailMeshCount), 0),
        Count("DetailVertCountUp", offsetof(dtMeshHeader, detailVertCount), 100000),
        Count("DetailTriCountNegative", offsetof(dtMeshHeader, detailTriCount), INT_MIN),
        Count("BvNodeCountUp", offsetof(dtMeshHeader, bvNodeCount), 1 << 24),
        Count("OffMeshConCountUp", offsetof(dtMeshHeader, offMeshConCount), 7),
        Count("OffMeshBasePast", offsetof(dtMeshHeader, offMeshBase), 1 << 20),
        Count("WrongVersion", offsetof(dtMeshHeader, version), DT_NAVMESH_VERSION + 1),
        TileDamage{
            "PolyVertexPastEnd",
            [](auto& t) { Poke<unsigned short>(t, PolysAt(t) + offsetof(dtPoly, verts), 0xfff0); }},
        TileDamage{
            "PolyNeighbourPastEnd",
            [](auto& t) { Poke<unsigned short>(t, PolysAt(t) + offsetof(dtPoly, neis), 0x7ff0); }},
        TileDamage{
            "PolyVertCountSeven",
            [](auto& t) { Poke<unsigned char>(t, PolysAt(t) + offsetof(dtPoly, vertCount), 7); }},
        TileDamage{"DetailTriVertexPastEnd",
                   [](auto& t) { Poke<unsigned char>(t, DetailTrisAt(t), 250); }},
        TileDamage{"BvLeafPastEnd",
                   [](auto& t) { Poke<int>(t, BvTreeAt(t) + offsetof(dtBVNode, i), 1 << 20); }},
        TileDamage{"BoundsNotFinite",
                   [](auto& t) { Poke<float>(t, offsetof(dtMeshHeader, bmax), INFINITY); }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
