#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

using namespace engine;

namespace {

// A grandparent, parent, child chain and a sibling root: a change is seen in the world
// version of the changed transform and of everything below it, never above or beside it.
struct VersionCase {
    const char* name;
    std::function<void(Transform& grand, Transform& parent, Transform& child, Transform& other)>
        change;
    bool grandSees, parentSees, childSees;
    bool childOwnChanges;  // the child's own version(): a parent's change does not walk down
};

class WorldVersionTest : public ::testing::TestWithParam<VersionCase> {
protected:
    Runtime rt{std::make_unique<ManualClock>()};
};

TEST_P(WorldVersionTest, ChangesReachTheTransformAndEverythingBelow) {
    Transform& grand = GameObject::Create("grand").transform();
    Transform& parent = GameObject::Create("parent", &grand).transform();
    Transform& child = GameObject::Create("child", &parent).transform();
    Transform& other = GameObject::Create("other").transform();
    const unsigned g = grand.worldVersion(), p = parent.worldVersion(), c = child.worldVersion();
    const unsigned childOwn = child.version();
    GetParam().change(grand, parent, child, other);
    EXPECT_EQ(grand.worldVersion() != g, GetParam().grandSees);
    EXPECT_EQ(parent.worldVersion() != p, GetParam().parentSees);
    EXPECT_EQ(child.worldVersion() != c, GetParam().childSees);
    EXPECT_EQ(child.version() != childOwn, GetParam().childOwnChanges);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, WorldVersionTest,
    ::testing::Values(
        VersionCase{"GrandparentMoves",
                    [](Transform& g, Transform&, Transform&, Transform&) {
                        g.SetPosition(Vec3(1.f, 0.f, 0.f));
                    },
                    true, true, true, false},
        VersionCase{"ParentTurns",
                    [](Transform&, Transform& p, Transform&, Transform&) {
                        p.SetLocalRotation(QuatYaw(30.f));
                    },
                    false, true, true, false},
        VersionCase{
            "ChildScales",
            [](Transform&, Transform&, Transform& c, Transform&) { c.SetLocalScale(Vec3(2.f)); },
            false, false, true, true},
        // The new chain's versions may add up to the old sum: the re-parent itself shows.
        VersionCase{"ChildMovesToAnotherRootLocalValuesKept",
                    [](Transform&, Transform&, Transform& c, Transform& o) {
                        c.SetParent(&o, /*worldPositionStays=*/false);
                    },
                    false, false, true, true},
        VersionCase{"OtherRootMoves",
                    [](Transform&, Transform&, Transform&, Transform& o) {
                        o.SetPosition(Vec3(0.f, 3.f, 0.f));
                    },
                    false, false, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
