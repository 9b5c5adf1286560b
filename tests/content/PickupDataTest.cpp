/*
 * Follows pickup data along three separate stretches of its path. Small JSON texts are parsed
 * through a scratch file, with good ones checked field by field and bad ones expected to fail with
 * a message that pinpoints the mistake. The real level list is then loaded and swept for layout
 * rules, each pickup being treated as a circle on the floor and measured against the walls, solid
 * pieces and spawn points. Last, hand-made data is built into game objects and nav mesh obstacles
 * inside a runtime, the one stretch that needs one.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "battle/Ballpooling.h"
#include "battle/CheckTrigger.h"
#include "battle/Collectible.h"
#include "battle/SpeedBall.h"
#include "battle/coin.h"
#include "battle/health.h"
#include "content/Arenas.h"
#include "content/PickupPlacement.h"
#include "data/Assets.h"
#include "data/JsonReader.h"
#include "data/LevelList.h"
#include "data/LevelPickupData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/nav/NavMeshBuildInput.h"
#include "tests/support/TempFolder.h"

namespace {

// Reads the "pickups" of one level entry written to a scratch file.
AssetStatus ReadEntry(const std::string& levelJson, LevelPickupData& out) {
    // Held in a named local so the folder lasts until the function returns, after parsing is over.
    const TempFolder temp("pickups");
    JsonReader reader(temp.Write("levels.json", levelJson));
    // Text that isn't valid JSON skips the field reading, so `out` stays as the caller passed it
    // and the parse error is the status. The "level 3" label is what the fault tests later search
    // for in the message.
    if (reader.Parse()) LevelPickupData::Read(reader, reader.root(), "level 3", out);
    return reader.status();
}

TEST(LevelPickupDataTest, ReadsEveryKindOfPlacement) {
    LevelPickupData d;
    const AssetStatus status = ReadEntry(R"({"pickups": {
        "speedOrbs": [[1, 0, 2]],
        "coins": [[3, 0, 4], [5, 0, 6]],
        "boxes": [{"position": [7, 0, 8], "yaw": 30}],
        "weapons": [{"type": "Hammer", "position": [9, 1, 10]}, {"type": "Gun", "position": [0, 1, 0]}],
        "launchers": [{"position": [0, 0, -17.5], "yaw": 0, "force": 1200}],
        "boundary": {"half": 30, "bottom": -5}}})",
                                         d);
    ASSERT_TRUE(status.ok()) << status.error;
    ASSERT_EQ(d.speedOrbs.size(), 1u);
    EXPECT_EQ(d.speedOrbs[0], engine::Vec3(1.f, 0.f, 2.f));
    ASSERT_EQ(d.coins.size(), 2u);
    ASSERT_EQ(d.boxes.size(), 1u);
    EXPECT_FLOAT_EQ(d.boxes[0].yaw, 30.f);
    ASSERT_EQ(d.weapons.size(), 2u);
    // Weapon types collapse to one flag here: "Hammer" gives false and "Gun" gives true.
    EXPECT_FALSE(d.weapons[0].gun);
    EXPECT_TRUE(d.weapons[1].gun);
    ASSERT_EQ(d.launchers.size(), 1u);
    EXPECT_FLOAT_EQ(d.launchers[0].force, 1200.f);
    EXPECT_FLOAT_EQ(d.boundary.half, 30.f);
    EXPECT_FLOAT_EQ(d.boundary.bottom, -5.f);
}

// Two ways of having no pickups must both load without a fault: the key missing altogether, and a
// list that is present but empty.
TEST(LevelPickupDataTest, ALevelWithoutPickupsKeepsTheDefaultBoundary) {
    LevelPickupData d;
    ASSERT_TRUE(ReadEntry(R"({"id": 3})", d).ok());
    EXPECT_TRUE(d.empty());
    // Compared with a freshly made Boundary rather than a number, so changing the default doesn't
    // break the test.
    EXPECT_FLOAT_EQ(d.boundary.half, LevelPickupData::Boundary{}.half);
    ASSERT_TRUE(ReadEntry(R"({"pickups": {"coins": []}})", d).ok());
    EXPECT_TRUE(d.empty());
}

// `name` becomes the suffix of the generated test's name, so it must be unique and made of letters
// and digits.
struct FaultCase {
    const char* name;
    const char* json;
    const char* mentions;  // the fault line names the record and the field
};

class LevelPickupFaultTest : public ::testing::TestWithParam<FaultCase> {};

TEST_P(LevelPickupFaultTest, NamesTheLevelAndTheField) {
    LevelPickupData d;
    const AssetStatus status = ReadEntry(GetParam().json, d);
    ASSERT_FALSE(status.ok());
    EXPECT_NE(status.error.find("level 3"), std::string::npos) << status.error;
    EXPECT_NE(status.error.find(GetParam().mentions), std::string::npos) << status.error;
}

// Each entry holds one mistake, so the expected text can only come from that field. List positions
// in the messages count from zero: the lone short coin is "coins[0]".
INSTANTIATE_TEST_SUITE_P(
    Faults, LevelPickupFaultTest,
    ::testing::Values(
        FaultCase{"NotAnObject", R"({"pickups": [1, 2]})", "pickups"},
        FaultCase{"TwoNumbers", R"({"pickups": {"coins": [[1, 2]]}})", "coins[0]"},
        FaultCase{"FarAway", R"({"pickups": {"speedOrbs": [[1, 0, 5000]]}})", "speedOrbs[0]"},
        FaultCase{"UnknownWeapon",
                  R"({"pickups": {"weapons": [{"type": "Sword", "position": [0, 1, 0]}]}})",
                  "Sword"},
        FaultCase{"WeaponWithoutPlace", R"({"pickups": {"weapons": [{"type": "Gun"}]}})",
                  "weapons[0]"},
        FaultCase{"LauncherWithoutForce",
                  R"({"pickups": {"launchers": [{"position": [0, 0, 0], "yaw": 0}]}})", "force"},
        FaultCase{"BoundaryAboveTheFloor",
                  R"({"pickups": {"boundary": {"half": 30, "bottom": 2}}})", "bottom"}),
    [](const auto& info) { return std::string(info.param.name); });

// --- the shipped levels ------------------------------------------------------------------

// Distance on the floor from `p` to the footprint of a solid arena piece (negative inside).
float Clearance(engine::Vec3 p, const content::ArenaPiece& piece) {
    // Height is ignored. Pieces that aren't boxes are taken as round with size.x as the diameter,
    // so a point 3 from the centre of a piece of size 2 is 2 clear of it.
    const float dx = p.x - piece.center.x, dz = p.z - piece.center.z;
    if (piece.shape != content::ArenaPiece::Shape::Box)
        return std::hypot(dx, dz) - piece.size.x * 0.5f;
    // Turns the offset back by the piece's yaw, so the box can be measured along its own axes.
    // With yaw 90, an offset of (3, 0) becomes lx 0 and lz 3, which is then compared with size.z.
    const float a = glm::radians(-piece.yaw);
    const float lx = dx * std::cos(a) + dz * std::sin(a);
    const float lz = -dx * std::sin(a) + dz * std::cos(a);
    // Signed overshoot past each half side. For an unturned 4 by 2 box, offset (5, 5) gives 3 and
    // 4, so the corner is 5 away; offset (5, 0) gives 3 and -1, and the negative is clamped to
    // leave 3. Inside, both are negative and the larger one is the depth to the nearest side: (1,
    // 0) gives -1.
    const float ox = std::abs(lx) - piece.size.x * 0.5f, oz = std::abs(lz) - piece.size.z * 0.5f;
    return std::max(ox, oz) > 0.f ? std::hypot(std::max(ox, 0.f), std::max(oz, 0.f))
                                  : std::max(ox, oz);
}

// Runs on the data file itself, so editing a level or an arena layout can fail it. The layout
// checks are EXPECTs, so one run reports every misplaced pickup.
TEST(ShippedLevelPickups, MostLevelsHavePickupsSomeALauncherAndAllStandClear) {
    LevelList list;
    const AssetStatus status = LevelList::Load(Assets::DataFile(LevelList::kFileName), list);
    ASSERT_TRUE(status.ok()) << status.error;
    int withPickups = 0, withLauncher = 0, withWeapons = 0;
    for (const LevelData& level : list.Levels) {
        const LevelPickupData& p = level.pickups;
        withPickups += !p.empty();
        withLauncher += !p.launchers.empty();
        withWeapons += !p.weapons.empty();
        EXPECT_GT(p.boundary.half, content::kArenaHalf + 1.f) << "outside the walls";

        // Reduces the five kinds of pickup to one shape, so the same checks serve them all.
        struct Spot {
            engine::Vec3 at;
            float room;  // how far the thing reaches on the floor
        };
        std::vector<Spot> spots;
        for (auto v : p.speedOrbs)
            spots.push_back({v, 0.9f});
        for (auto v : p.coins)
            spots.push_back({v, 0.6f});
        for (auto& b : p.boxes)
            spots.push_back({b.position, 0.8f});
        for (auto& w : p.weapons)
            spots.push_back({w.position, 0.8f});
        for (auto& l : p.launchers)
            spots.push_back({l.position, 1.2f});
        const auto& arena = content::ArenaLayoutFor(level.SelectEnviornment);
        for (const Spot& s : spots) {
            const std::string where = "level " + std::to_string(level.id) + " at (" +
                                      std::to_string(s.at.x) + ", " + std::to_string(s.at.z) + ")";
            // The arena is square, so the larger of the two coordinates decides. A launcher at x
            // 17.5 with room 1.2 needs kArenaHalf to be above 18.7.
            EXPECT_LT(std::max(std::abs(s.at.x), std::abs(s.at.z)) + s.room, content::kArenaHalf)
                << where;
            for (const auto& piece : arena.pieces)
                if (piece.solid) {
                    // A spot inside a piece has negative clearance and so fails too. Pieces that
                    // aren't solid are skipped and may overlap a pickup.
                    EXPECT_GT(Clearance(s.at, piece), s.room) << where;
                }
            for (const SpawnPoint& sp : level.SpawnPos)
                EXPECT_GT(glm::distance(glm::vec2(s.at.x, s.at.z),
                                        glm::vec2(sp.position.x, sp.position.z)),
                          2.5f)
                    << where << ": on a spawn point";
        }
        // Launchers aim at the middle of the arena.
        for (auto& l : p.launchers) {
            // For unit vectors the dot product is the cosine of the angle between them, so 0.95
            // allows about 18 degrees off the centre.
            const engine::Vec3 aim = engine::QuatYaw(l.yaw) * engine::kForward;
            EXPECT_GT(glm::dot(aim, glm::normalize(-engine::Vec3(l.position.x, 0.f, l.position.z))),
                      0.95f)
                << "level " << level.id;
        }
    }
    // Totals over the whole list: launchers must appear in 3 to 24 levels, so they neither vanish
    // nor turn up everywhere.
    EXPECT_GE(withPickups, 20);
    EXPECT_GE(withLauncher, 3);
    EXPECT_LT(withLauncher, 25);
    EXPECT_GE(withWeapons, 10);
}

// --- placement -----------------------------------------------------------------------------

TEST(PlacePickupsTest, BuildsEverythingUnderTheLevelAndTheBoundaryAlways) {
    engine::Log::SetConsoleEnabled(false);
    engine::Runtime rt{std::make_unique<engine::ManualClock>()};
    LevelPickupData d;
    d.speedOrbs = {{11.f, 0.f, 0.f}};
    d.coins = {{15.f, 0.f, 0.f}, {15.f, 0.f, 1.5f}};
    d.boxes = {{{-11.f, 0.f, 0.f}, 20.f}};
    // The flag comes first, so this is one gun and one hammer; both count as Collectible below.
    d.weapons = {{true, {0.f, 1.f, 12.f}}, {false, {0.f, 1.f, -12.f}}};
    // On the +x side, a yaw of -90 faces -x, back towards the centre.
    d.launchers = {{{17.5f, 0.f, 0.f}, -90.f, 1400.f}};

    rt.BeginBuild();
    engine::GameObject& level = engine::GameObject::Create("Level 9");
    content::PlacePickups(d, &level.transform());
    engine::GameObject& bare = engine::GameObject::Create("Level 0");
    content::PlacePickups(LevelPickupData{}, &bare.transform());
    rt.EndBuild();

    // The null pointer only carries the type to search for and is never dereferenced.
    auto count = [&](auto* tag, engine::GameObject& root) {
        using T = std::remove_pointer_t<decltype(tag)>;
        return root.GetComponentsInChildren<T>(true).size();
    };
    EXPECT_EQ(count((SpeedBall*)nullptr, level), 1u);
    EXPECT_EQ(count((coin*)nullptr, level), 2u);
    EXPECT_EQ(count((health*)nullptr, level), 1u);
    EXPECT_EQ(count((Collectible*)nullptr, level), 2u);
    EXPECT_EQ(count((Ballpooling*)nullptr, level), 1u);
    EXPECT_EQ(count((CheckTrigger*)nullptr, level), 1u);
    // Empty data still gets its boundary trigger, and the single child shows that nothing else was
    // made.
    EXPECT_EQ(count((CheckTrigger*)nullptr, bare), 1u);
    EXPECT_EQ(bare.transform().childCount(), 1);
    // World positions as authored, whatever the level object's own place.
    auto* orb = level.GetComponentInChildren<SpeedBall>(true);
    EXPECT_EQ(orb->transform().position(), engine::Vec3(11.f, 0.f, 0.f));
    auto* launcher = level.GetComponentInChildren<Ballpooling>(true);
    EXPECT_NEAR(glm::dot(launcher->transform().forward(), engine::Vec3(-1.f, 0.f, 0.f)), 1.f,
                1e-4f);

    engine::NavMeshBuildInput nav;
    content::AddPickupsToNavMesh(d, nav);
    // Of the seven pickups in `d`, only the launcher blocks walking; the obstacle's centre at x
    // 17.5 identifies it.
    ASSERT_EQ(nav.obstacles.size(), 1u);
    EXPECT_FLOAT_EQ(nav.obstacles[0].center.x, 17.5f);
}

}  // namespace
