#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "content/Arenas.h"
#include "data/Assets.h"
#include "data/LevelList.h"
#include "engine/nav/NavMeshBuildInput.h"

namespace {

// Distance on the ground from `p` to the footprint of a (turned) box.
float GroundDistance(engine::Vec3 p, engine::Vec3 center, engine::Vec3 size, float yaw) {
    const engine::Vec3 local = glm::inverse(engine::QuatYaw(yaw)) * (p - center);
    const float dx = std::max(0.f, std::abs(local.x) - size.x * 0.5f);
    const float dz = std::max(0.f, std::abs(local.z) - size.z * 0.5f);
    return std::sqrt(dx * dx + dz * dz);
}

TEST(Arenas, EverySpawnPointOfEveryLevelStandsClearInEveryArena) {
    LevelList list;
    ASSERT_TRUE(LevelList::Load(Assets::DataFile(LevelList::kFileName), list).ok());
    for (int e = 0; e < content::kArenaCount; ++e) {
        engine::NavMeshBuildInput nav;
        content::AddArenaToNavMesh(e, nav);
        for (const LevelData& level : list.Levels)
            for (size_t s = 0; s < level.SpawnPos.size(); ++s) {
                const engine::Vec3 p = level.SpawnPos[s].position;
                EXPECT_LT(std::abs(p.x), content::kArenaHalf - 2.f);
                EXPECT_LT(std::abs(p.z), content::kArenaHalf - 2.f);
                for (const auto& box : nav.obstacles)
                    EXPECT_GT(GroundDistance(p, box.center, box.size, box.yawDegrees), 1.f)
                        << content::ArenaLayoutFor(e).name << ", level " << level.id
                        << ", spawn point " << s;
            }
    }
}

TEST(Arenas, FiveDistinctArenasAndFourSkies) {
    std::set<std::string> names;
    for (int e = 0; e < content::kArenaCount; ++e) {
        const auto& a = content::ArenaLayoutFor(e);
        names.insert(a.name);
        int solids = 0;
        for (const auto& p : a.pieces)
            solids += p.solid;
        EXPECT_GE(solids, 4) << a.name;
    }
    EXPECT_EQ(names.size(), 5u);
    std::set<std::string> skies;
    for (int k = 0; k < content::kSkyCount; ++k)
        skies.insert(content::SkyFor(k).name);
    EXPECT_EQ(skies.size(), 4u);
}

}  // namespace
