/*
 * Checks arena props, above all the vanishing floor plates, and the level-complete panel by
 * stepping a runtime and reading the scene back. PropsFixture owns that runtime; its helpers put
 * an arena, and where needed its walkable mesh, into the active scene, where the tests look
 * components up by type. The plate tests take their plates from the arena's Tile component and
 * compare each plate's active flag with the mesh, ray casts or fighters as time passes. One test
 * needs no runtime and holds the level data against the pit's outline. CompletedPanelViewTest
 * builds on the same fixture.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "battle/Enemy.h"
#include "battle/GameManager.h"
#include "battle/Helicopter.h"
#include "battle/UIManager.h"
#include "combat/AIMovement.h"
#include "combat/Lookat.h"
#include "combat/Pursuit.h"
#include "combat/RandomJumping.h"
#include "combat/Rotate.h"
#include "combat/Tile.h"
#include "content/Arenas.h"
#include "content/CompletedPanelView.h"
#include "content/FighterTemplates.h"
#include "content/PickupTemplates.h"
#include "content/PropTemplates.h"
#include "data/AppController.h"
#include "data/Assets.h"
#include "data/LevelList.h"
#include "data/PlayerType.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshBuildInput.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/ParticleEffect.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "progression/CompletedPanelCo.h"
#include "tests/support/TempStore.h"

using engine::GameObject;
using engine::Vec3;

namespace {

constexpr int kWarehouse = 3;

class PropsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetConsoleEnabled(false);
        // A fixed seed makes the draws from engine::Random repeat from run to run.
        engine::Random::Seed(11);
    }
    // Steps whole frames until the time is used up. The 1e-9 margin keeps rounding in the summed t
    // from adding a frame: Run(0.1) steps at t = 0 and 0.05, then stops.
    void Run(double seconds, float dt = 0.05f) {
        for (double t = 0; t < seconds - 1e-9; t += dt)
            rt.StepFrame(dt);
    }
    // The arena as the battle scene makes it, with its props, switched on.
    GameObject& Arena(int environment) {
        GameObject& arena = content::BuildArena(environment, nullptr);
        content::AddArenaProps(environment, arena);
        arena.SetActive(true);
        return arena;
    }
    // Fills the active scene's own NavMesh system and returns a reference to it. The build is
    // checked with EXPECT because ASSERT's bare return does not compile in a function that returns
    // a value.
    engine::NavMesh& Walkable(int environment) {
        engine::NavMeshBuildInput nav;
        content::AddArenaToNavMesh(environment, nav);
        engine::NavMesh& mesh = rt.activeScene().GetSystem<engine::NavMesh>();
        EXPECT_TRUE(mesh.Build(nav));
        return mesh;
    }

    // The clock is manual, so time moves by the steps a test asks for and not by the wall clock.
    // GoogleTest makes a new fixture, and so a new runtime, for each test.
    engine::Runtime rt{std::make_unique<engine::ManualClock>()};
};

// A gone plate leaves a real hole: the floor's collider is open under it, the walkable mesh
// goes round it (fighters' paths, samples), and the plates still there are solid floor.
TEST_F(PropsFixture, AVanishedPlateIsAHoleThatPathsGoRound) {
    engine::NavMesh& mesh = Walkable(kWarehouse);
    GameObject& arena = Arena(kWarehouse);
    Tile* tiles = arena.GetComponentInChildren<Tile>();
    ASSERT_NE(tiles, nullptr);
    ASSERT_EQ(tiles->objectsToTurnOff.size(), 9u);
    // A copy of the list, so the checks below go through the same nine plates whatever becomes of
    // the component's own list.
    const std::vector<engine::Ref<GameObject>> plates = tiles->objectsToTurnOff;
    auto& physics = rt.activeScene().GetSystem<engine::PhysicsWorld>();
    // The ray starts 1 above the point and is 1.5 long, so it ends 0.5 below it: a floor deeper
    // down does not count as solid.
    auto solidAt = [&](Vec3 p) {
        engine::PhysicsWorld::RaycastHit hit;
        return physics.Raycast(p + Vec3(0.f, 1.f, 0.f), -engine::kUp, 1.5f, hit);
    };
    rt.StepFrame(0.05f);
    for (const auto& p : plates) {
        engine::NavMeshHit hit;
        ASSERT_TRUE(mesh.Sample(p->transform().position(), 0.3f, hit));
        EXPECT_NEAR(hit.position.y, 0.f, 0.25f);
        EXPECT_TRUE(solidAt(p->transform().position()));
    }
    // The middle row of plates, west to east.
    const Vec3 west{1.f, 0.f, -6.f}, east{11.f, 0.f, -6.f};
    // The direct distance is 11 - 1 = 10, so a length near 10 means no detour while the plates are
    // whole. The same query must exceed 12 at the end.
    EXPECT_NEAR(mesh.PathLength(west, east), 10.f, 0.3f) << "straight across the plates";

    // A fighter walks back and forth across the patch while the plates go; it never steps
    // into a hole, and its path bends round them. Caught on a plate as it goes, it loses its
    // ground (a fighter would fall) and starts again from the west. (The mesh's outline may cut
    // a hole's corner by a cell or so.)
    GameObject& walker = GameObject::Create("walker");
    walker.transform().SetPosition(west);
    auto& agent = walker.AddComponent<engine::NavMeshAgent>();
    agent.radius = 0.45f;
    bool toEast = true;
    // Counts destinations handed out, the first one included, rather than walks completed.
    int crossings = 0;
    bool stepped = false;
    for (double t = 0; t < 40.0; t += 0.05) {
        // Resetting toEast along with the position makes the next destination east again;
        // otherwise the walker could be sent to the west end it already stands on.
        if (agent.lostGround()) {
            walker.transform().SetPosition(west);
            toEast = true;
        }
        // A pending path is ruled out first, so the remaining distance is read only for a path
        // that has been worked out.
        if (!agent.pathPending() && agent.remainingDistance() < 0.3f) {
            agent.SetDestination(toEast ? east : west);
            toEast = !toEast;
            ++crossings;
        }
        rt.StepFrame(0.05f);
        const Vec3 at = walker.transform().position();
        // The walker counts as in a hole when it is within 0.75 of a gone plate's centre on both x
        // and z and within 1 in height. An offset of 0.7 on both axes counts, 0.8 on either does
        // not. A walker that has lost its ground is left out.
        for (const auto& p : plates)
            if (!p->activeSelf() && !agent.lostGround() &&
                glm::all(glm::lessThan(glm::abs(Vec3(at - p->transform().position())),
                                       Vec3(0.75f, 1.f, 0.75f)))) {
                // Only the first step into a hole is reported with its time and place; the flag
                // then stays set for the check after the walk.
                if (!stepped)
                    ADD_FAILURE() << t << " at " << at.x << "," << at.z << " plate "
                                  << p->transform().position().x << ","
                                  << p->transform().position().z;
                stepped = true;
            }
    }
    for (const auto& p : plates) {
        EXPECT_FALSE(p->activeSelf());
        EXPECT_FALSE(solidAt(p->transform().position())) << "open down to the boundary";
        engine::NavMeshHit hit;
        // Nothing walkable may be found within 0.5 of a gone plate's centre, a wider search than
        // the 0.3 that succeeded while the plates were there.
        EXPECT_FALSE(mesh.Sample(p->transform().position(), 0.5f, hit));
    }
    EXPECT_FALSE(stepped) << "the walk went round every gone plate";
    EXPECT_GE(crossings, 6);
    EXPECT_GT(mesh.PathLength(west, east), 12.f) << "round the whole pit";
    EXPECT_TRUE(solidAt({2.f, 0.f, -6.f})) << "the floor beside the pit";
}

// Fighters standing on the plates as they go fall into the pit and are knocked out at its
// bottom by the boundary: an AI fighter dies there (also one near a plate's edge, half over the
// next plate), the player ends the battle. Nobody falls before their own plate goes.
TEST_F(PropsFixture, FightersOnAVanishingPlateFallAndAreKnockedOut) {
    Walkable(kWarehouse);
    GameObject& arena = Arena(kWarehouse);
    const std::vector<engine::Ref<GameObject>> plates =
        arena.GetComponentInChildren<Tile>()->objectsToTurnOff;
    ASSERT_EQ(plates.size(), 9u);
    engine::Instantiate(content::PickupTemplates::Boundary(26.f, -3.f), Vec3(0.f),
                        engine::QuatIdentity());
    // An AI fighter standing still on each plate but the last, some off its middle; the player
    // on the last.
    std::vector<Enemy*> fighters;
    // Fighter k stands on plate k, and the checks below rely on that shared index. The offset
    // cycles with k % 3: plate 4 gives 4 % 3 = 1, so its fighter stands 0.4 east of the centre.
    for (size_t k = 0; k + 1 < plates.size(); ++k) {
        const float off = std::array{0.f, 0.4f, 0.7f}[k % 3];
        GameObject& f = engine::Instantiate(FighterTemplates::Enemy(PlayerType::CamTV),
                                            plates[k]->transform().position() + Vec3(off, 0.f, 0.f),
                                            engine::QuatIdentity());
        // With movement and pursuit off, the fighter does not walk off its plate, so a fall can be
        // put down to the plate going.
        f.GetComponent<AIMovement>()->SetEnabled(false);
        f.GetComponent<Pursuit>()->SetEnabled(false);
        fighters.push_back(f.GetComponent<Enemy>());
    }
    GameObject& player =
        engine::Instantiate(FighterTemplates::Player(PlayerType::CamMovie),
                            plates.back()->transform().position(), engine::QuatIdentity());
    int ended = 0;
    // The callback holds a reference to the local counter while gameEnd is static, so it has to be
    // removed before the test returns. An ASSERT placed between Add and Remove could return early
    // and leave it behind.
    auto sub = GameManager::gameEnd.Add([&] { ++ended; });

    // -1 means "not yet". Each entry is written once, with the time of the first frame that shows
    // the change.
    std::vector<double> gone(plates.size(), -1.0), down(fighters.size(), -1.0);
    double t = 0.0;
    for (; t < 40.0; t += 0.02) {
        rt.StepFrame(0.02f);
        for (size_t k = 0; k < plates.size(); ++k)
            if (gone[k] < 0.0 && !plates[k]->activeSelf()) gone[k] = t;
        for (size_t k = 0; k < fighters.size(); ++k)
            if (down[k] < 0.0 && !fighters[k]->alive) down[k] = t;
    }
    GameManager::gameEnd.Remove(sub);
    for (size_t k = 0; k < fighters.size(); ++k) {
        SCOPED_TRACE("fighter " + std::to_string(k));
        ASSERT_GE(gone[k], 0.0);
        // A fighter that never goes down keeps -1 and fails here, since its plate's time is at
        // least 0. Both times are read after the same step, so going down in the very frame the
        // plate goes still passes.
        EXPECT_GE(down[k], gone[k]) << "standing until its plate went";
        EXPECT_LT(down[k], gone[k] + 2.0) << "knocked out soon after";
        EXPECT_LT(fighters[k]->transform().position().y, -1.5f) << "in the pit";
    }
    EXPECT_GE(ended, 1) << "the player fell to the boundary";
    EXPECT_LT(player.transform().position().y, -1.5f);
}

// Nothing a level places stands over its arena's pit (a quarter metre clear of it): no fighter
// starts there, and no pickup or launcher waits to drop when a plate goes.
TEST(VanishingFloorData, NoLevelPlacesAnythingOverThePit) {
    LevelList list;
    const AssetStatus status = LevelList::Load(Assets::DataFile(LevelList::kFileName), list);
    ASSERT_TRUE(status.ok()) << status.error;
    int checked = 0;
    for (const LevelData& level : list.Levels) {
        const VanishingFloor& pit = content::ArenaLayoutFor(level.SelectEnviornment).vanishing;
        // Levels without a pit are skipped, and the count at the end keeps the test from passing
        // with nothing checked.
        if (!pit.present()) continue;
        ++checked;
        // The pit is a rectangle on the ground, with world z held in the Vec2's y. Being outside
        // on one axis is enough: with a half width of 3, a thing 3.3 from the centre along x
        // passes whatever its z.
        auto clear = [&](Vec3 p, const char* what) {
            const engine::Vec2 d = glm::abs(engine::Vec2(p.x, p.z) - pit.center);
            EXPECT_TRUE(d.x > pit.half().x + 0.25f || d.y > pit.half().y + 0.25f)
                << "level " << level.id << ": a " << what << " at " << p.x << "," << p.z;
        };
        for (const SpawnPoint& s : level.SpawnPos)
            clear(s.position, "spawn point");
        const LevelPickupData& k = level.pickups;
        for (const Vec3& p : k.speedOrbs)
            clear(p, "speed orb");
        for (const Vec3& p : k.coins)
            clear(p, "coin");
        for (const auto& b : k.boxes)
            clear(b.position, "box");
        for (const auto& w : k.weapons)
            clear(w.position, "weapon");
        for (const auto& l : k.launchers)
            clear(l.position, "launcher");
    }
    EXPECT_GE(checked, 5) << "the Warehouse's levels";
}

TEST_F(PropsFixture, TheWarningSparksOnThePickedPlate) {
    GameObject& arena = Arena(kWarehouse);
    std::vector<engine::Ref<GameObject>> plates =
        arena.GetComponentInChildren<Tile>()->objectsToTurnOff;
    // Capture starts once the arena is up, so the lines read below come from the stepped frames
    // alone.
    engine::LogCapture log;
    Run(0.1);
    int picks = 0;
    for (const auto& line : log.lines())
        picks += line.text.find("RandomTileNum") != std::string::npos;
    EXPECT_EQ(picks, 1);
    auto effects = rt.FindObjectsOfType<engine::ParticleEffect>();
    ASSERT_EQ(effects.size(), 1u);
    EXPECT_TRUE(effects[0]->IsAlive());
    // The first captured line must be the pick, with the plate's index as its first character: '7'
    // - '0' gives 7. One digit is enough for nine plates, 0 to 8.
    const int r = log.lines()[0].text[0] - '0';
    EXPECT_EQ(effects[0]->transform().position(), plates[r]->transform().position());
}

TEST_F(PropsFixture, TheRooftopHelicopterHoversOutsideTheWallsWithItsRotorTurning) {
    Arena(0);
    auto helis = rt.FindObjectsOfType<Helicopter>();
    ASSERT_EQ(helis.size(), 1u);
    const Vec3 p = helis[0]->transform().position();
    // The larger of |x| and |z| measures distance from a square's middle, so this asks for 3
    // beyond the walls on at least one side.
    EXPECT_GT(std::max(std::abs(p.x), std::abs(p.z)), content::kArenaHalf + 3.f);
    EXPECT_GT(p.y, 6.f);
    GameObject* rotor = helis[0]->Blades.get();
    ASSERT_NE(rotor, nullptr);
    const engine::Quat before = rotor->transform().localRotation();
    rt.StepFrame(0.02f);
    // The dot of two unit quaternions is the cosine of half the angle between them, and its sign
    // is dropped because q and -q are the same rotation. Below 0.9999 means a turn of more than
    // about 1.6 degrees in this 0.02 s frame.
    EXPECT_LT(std::abs(glm::dot(before, rotor->transform().localRotation())), 0.9999f);
}

// Both arenas stand in the same scene, so each count is the total over the two.
TEST_F(PropsFixture, TheStudioAndTheParkCarryTheirSmallBehaviours) {
    Arena(1);
    Arena(4);
    EXPECT_EQ(rt.FindObjectsOfType<Rotate>().size(), 1u);
    EXPECT_EQ(rt.FindObjectsOfType<Lookat>().size(), 1u);
    EXPECT_EQ(rt.FindObjectsOfType<RandomJumping>().size(), 2u);
}

// --- the level-complete panel as the HUD gets it -----------------------------------------------

class CompletedPanelViewTest : public PropsFixture {
protected:
    // This override replaces the base SetUp, which therefore has to be called explicitly for the
    // seed and the quiet log. The level is chosen before the panel is built.
    void SetUp() override {
        PropsFixture::SetUp();
        AppController::SelectedLevelId = 2;
        canvas = &engine::RectTransform::Create("hud", nullptr).gameObject();
        canvas->AddComponent<engine::Canvas>();
        GameObject& holder = GameObject::Create("ui");
        holder.SetActive(false);  // only its references are used here
        ui = &holder.AddComponent<UIManager>();
        // Besides returning the view, the build fills in the UIManager's references, such as
        // LevelCompletePanel and TotalPrizeText.
        view = content::BuildCompletedPanel(canvas->transform(), *ui);
    }
    // The selected level is static and would otherwise carry over into later tests.
    void TearDown() override { AppController::SelectedLevelId = 0; }

    TempStore store;
    GameObject* canvas = nullptr;
    UIManager* ui = nullptr;
    content::CompletedPanelView view;
};

TEST_F(CompletedPanelViewTest, TheBuiltPanelIsWiredAndHidden) {
    ASSERT_NE(view.layer, nullptr);
    ASSERT_NE(view.panel, nullptr);
    EXPECT_EQ(ui->LevelCompletePanel.get(), view.layer);
    EXPECT_FALSE(view.layer->activeSelf());
    ASSERT_TRUE(ui->TotalPrizeText);
    EXPECT_TRUE(ui->TotalPrizeText->gameObject().transform().IsChildOf(
        view.panel->_totalReward->transform()));
    ASSERT_EQ(view.panel->_stars.size(), 4u);
    for (const auto& s : view.panel->_stars)
        EXPECT_FALSE(s->activeSelf());
    EXPECT_TRUE(view.panel->_innerAnim);
    EXPECT_TRUE(view.panel->NextBtn);
    // activeSelf reads an object's own switch, so the reward block can be on while the layer is
    // still hidden.
    EXPECT_TRUE(view.panel->_totalReward->activeSelf());
    EXPECT_FALSE(view.panel->_continue->activeSelf());
}

TEST_F(CompletedPanelViewTest, StarsPopInAndTheCardPunchesThenSettles) {
    view.layer->SetActive(true);
    engine::Transform& card = view.panel->_innerAnim->transform();
    // The card starts from its resting scale of 1, so only a swell raises its maximum; the star
    // starts from 0 and is sampled only while it is shown.
    float largestCard = 1.f, largestStar = 0.f;
    for (double t = 0; t < 3.0; t += 0.02) {
        rt.StepFrame(0.02f);
        largestCard = std::max(largestCard, card.localScale().x);
        // The star at index 1 alone is followed for the overshoot; the loop at the end checks that
        // all four are shown and settled.
        if (view.panel->_stars[1]->activeSelf())
            largestStar = std::max(largestStar, view.panel->_stars[1]->transform().localScale().x);
    }
    EXPECT_GT(largestCard, 1.03f) << "the frame swells with each punch";
    EXPECT_GT(largestStar, 1.1f) << "each star overshoots as it pops in";
    // The 3 seconds stepped above have to outlast the whole animation, or the scales would still
    // be moving here.
    EXPECT_NEAR(card.localScale().x, 1.f, 1e-4f);
    for (const auto& s : view.panel->_stars) {
        EXPECT_TRUE(s->activeSelf());
        EXPECT_NEAR(s->transform().localScale().x, 1.f, 1e-4f);
    }
}

}  // namespace
