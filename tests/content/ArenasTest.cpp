/*
 * Checks the arena layouts against the level list and against drawing limits. Two tests combine
 * the arenas with the levels' spawn points and measure ground distances to obstacles and to loose
 * dressing, working on plain layout data without a runtime. Another builds the real objects and
 * counts their meshes and renderers, and the last checks that arenas and skies have distinct
 * names. A new level or arena is taken in by the loops without any change here, apart from the
 * fixed totals in the last test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>

#include "content/Arenas.h"
#include "data/Assets.h"
#include "data/LevelList.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/nav/NavMeshBuildInput.h"
#include "engine/render/MeshRenderer.h"

namespace {

// Distance on the ground from `p` to the footprint of a (turned) box.
float GroundDistance(engine::Vec3 p, engine::Vec3 center, engine::Vec3 size, float yaw) {
    // Moves the point into the box's own frame by subtracting the centre and undoing the turn, so
    // the sides line up with the axes. With a box 4 wide in x and 2 in z, a local point (5, 0, 5)
    // is 5 - 2 = 3 and 5 - 1 = 4 outside, which gives a distance of 5. A point over the footprint
    // gives 0, and height plays no part.
    const engine::Vec3 local = glm::inverse(engine::QuatYaw(yaw)) * (p - center);
    const float dx = std::max(0.f, std::abs(local.x) - size.x * 0.5f);
    const float dz = std::max(0.f, std::abs(local.z) - size.z * 0.5f);
    return std::sqrt(dx * dx + dz * dz);
}

TEST(Arenas, EverySpawnPointOfEveryLevelStandsClearInEveryArena) {
    LevelList list;
    // Without the level list the loops would have nothing to compare and the test would pass
    // empty, so a failed load ends it here.
    ASSERT_TRUE(LevelList::Load(Assets::DataFile(LevelList::kFileName), list).ok());
    for (int e = 0; e < content::kArenaCount; ++e) {
        engine::NavMeshBuildInput nav;
        content::AddArenaToNavMesh(e, nav);
        for (const LevelData& level : list.Levels)
            for (size_t s = 0; s < level.SpawnPos.size(); ++s) {
                const engine::Vec3 p = level.SpawnPos[s].position;
                // Spawn points keep at least two units from the arena's edge on both axes, besides
                // the one unit from each obstacle.
                EXPECT_LT(std::abs(p.x), content::kArenaHalf - 2.f);
                EXPECT_LT(std::abs(p.z), content::kArenaHalf - 2.f);
                for (const auto& box : nav.obstacles)
                    EXPECT_GT(GroundDistance(p, box.center, box.size, box.yawDegrees), 1.f)
                        << content::ArenaLayoutFor(e).name << ", level " << level.id
                        << ", spawn point " << s;
            }
    }
}

// A fighter is about two metres tall; dressing that reaches into that height must not stand
// where one spawns. Flat paint and things overhead may.
TEST(Arenas, DressingStandsClearOfEverySpawnPoint) {
    LevelList list;
    ASSERT_TRUE(LevelList::Load(Assets::DataFile(LevelList::kFileName), list).ok());
    for (int e = 0; e < content::kArenaCount; ++e) {
        const content::ArenaLayout& arena = content::ArenaLayoutFor(e);
        for (const content::ArenaPiece& p : arena.pieces) {
            if (p.solid) continue;
            // A turned-over piece may reach as far as its longest side in any direction.
            const float reach = p.roll != 0.f ? std::max({p.size.x, p.size.y, p.size.z}) : p.size.y;
            // The span in height that the piece can fill: centre 1 and reach 0.5 give 0.75 to
            // 1.25, which is in a fighter's way.
            const float bottom = p.center.y - reach * 0.5f, top = p.center.y + reach * 0.5f;
            // Skips what a fighter can stand on or under. Paint 0.05 thick lying on the ground has
            // its top at 0.05 and is passed over, as is a sign whose lower edge is above 2.
            if (top < 0.1f || bottom > 2.f) continue;
            for (const LevelData& level : list.Levels)
                for (const SpawnPoint& sp : level.SpawnPos) {
                    // Only an upright box has an exact footprint. Other shapes, and pieces that
                    // are rolled, are taken as a circle half as wide as the longer of x and z: a 3
                    // by 1 piece whose centre is 4 away leaves 4 - 1.5 = 2.5.
                    const float d = p.shape == content::ArenaPiece::Shape::Box && p.roll == 0.f
                                        ? GroundDistance(sp.position, p.center, p.size, p.yaw)
                                        : std::max(0.f, std::hypot(sp.position.x - p.center.x,
                                                                   sp.position.z - p.center.z) -
                                                            0.5f * std::max(p.size.x, p.size.z));
                    EXPECT_GT(d, 1.f)
                        << arena.name << ", level " << level.id << ": dressing at (" << p.center.x
                        << ", " << p.center.y << ", " << p.center.z << ")";
                }
        }
    }
}

// The renderer draws one batch per mesh, so an arena sticks to a few shared shapes however
// much dressing it has, and keeps its object count within what a phone-class frame affords.
TEST(Arenas, EachArenaDrawsWithAFewSharedMeshes) {
    engine::Log::SetConsoleEnabled(false);
    // Building an arena creates real game objects, so unlike the layout tests this one needs a
    // runtime.
    engine::Runtime rt{std::make_unique<engine::ManualClock>()};
    for (int e = 0; e < content::kArenaCount; ++e) {
        engine::GameObject& arena = content::BuildArena(e, nullptr);
        const auto renderers = arena.GetComponentsInChildren<engine::MeshRenderer>(true);
        // A set of ids, so a mesh shared by hundreds of renderers counts once.
        std::set<std::uint64_t> meshes;
        for (const engine::MeshRenderer* r : renderers)
            meshes.insert(r->mesh->id());
        EXPECT_LE(meshes.size(), 8u) << content::ArenaLayoutFor(e).name;
        EXPECT_LE(renderers.size(), 900u) << content::ArenaLayoutFor(e).name;
        // The lower limit catches an arena that was built without its dressing, which would pass
        // both upper limits with ease.
        EXPECT_GT(renderers.size(), 150u) << content::ArenaLayoutFor(e).name << " looks bare";
    }
}

TEST(Arenas, FiveDistinctArenasAndFourSkies) {
    // Equal names fall together in the set, so two arenas sharing one would leave the total short
    // of five.
    std::set<std::string> names;
    for (int e = 0; e < content::kArenaCount; ++e) {
        const auto& a = content::ArenaLayoutFor(e);
        names.insert(a.name);
        int solids = 0;
        for (const auto& p : a.pieces)
            solids += p.solid;
        // The solid flag adds 0 or 1 per piece, so this asks for at least four solid pieces in
        // each arena.
        EXPECT_GE(solids, 4) << a.name;
    }
    EXPECT_EQ(names.size(), 5u);
    std::set<std::string> skies;
    for (int k = 0; k < content::kSkyCount; ++k)
        skies.insert(content::SkyFor(k).name);
    EXPECT_EQ(skies.size(), 4u);
}

}  // namespace
