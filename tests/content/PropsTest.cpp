#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "battle/Helicopter.h"
#include "battle/UIManager.h"
#include "combat/Lookat.h"
#include "combat/RandomJumping.h"
#include "combat/Rotate.h"
#include "combat/Tile.h"
#include "content/Arenas.h"
#include "content/CompletedPanelView.h"
#include "content/PropTemplates.h"
#include "data/AppController.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshBuildInput.h"
#include "engine/render/ParticleEffect.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "progression/CompletedPanelCo.h"
#include "tests/progression/TempStore.h"

using engine::GameObject;
using engine::Vec3;

namespace {

constexpr int kWarehouse = 3;

class PropsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetConsoleEnabled(false);
        engine::Random::Seed(11);
    }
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
    engine::NavMesh& Walkable(int environment) {
        engine::NavMeshBuildInput nav;
        content::AddArenaToNavMesh(environment, nav);
        engine::NavMesh& mesh = rt.activeScene().GetSystem<engine::NavMesh>();
        EXPECT_TRUE(mesh.Build(nav));
        return mesh;
    }

    engine::Runtime rt{std::make_unique<engine::ManualClock>()};
};

// The plates lie on the floor the mesh is made from: fighters path over them before, while and
// after they vanish, and the mesh never needs rebuilding.
TEST_F(PropsFixture, VanishingPlatesKeepTheWalkableMeshAsItIs) {
    engine::NavMesh& mesh = Walkable(kWarehouse);
    GameObject& arena = Arena(kWarehouse);
    Tile* tiles = arena.GetComponentInChildren<Tile>();
    ASSERT_NE(tiles, nullptr);
    ASSERT_EQ(tiles->objectsToTurnOff.size(), 9u);
    std::vector<engine::Ref<GameObject>> plates = tiles->objectsToTurnOff;

    auto checkMesh = [&] {
        for (const auto& p : plates) {
            engine::NavMeshHit hit;
            ASSERT_TRUE(mesh.Sample(p->transform().position(), 0.5f, hit));
            EXPECT_NEAR(hit.position.y, 0.f, 0.25f);
        }
        const Vec3 a{2.f, 0.f, -6.f}, b{10.f, 0.f, -6.f};
        EXPECT_NEAR(mesh.PathLength(a, b), 8.f, 0.3f) << "straight across the patch";
    };
    checkMesh();

    // A fighter walks back and forth across the patch while the plates go.
    GameObject& walker = GameObject::Create("walker");
    walker.transform().SetPosition({2.f, 0.f, -6.f});
    auto& agent = walker.AddComponent<engine::NavMeshAgent>();
    bool east = true;
    int crossings = 0;
    for (double t = 0; t < 40.0; t += 0.05) {
        if (!agent.pathPending() && agent.remainingDistance() < 0.3f) {
            agent.SetDestination(east ? Vec3{10.f, 0.f, -6.f} : Vec3{2.f, 0.f, -6.f});
            east = !east;
            ++crossings;
        }
        rt.StepFrame(0.05f);
    }
    for (const auto& p : plates)
        EXPECT_FALSE(p->activeSelf());
    EXPECT_GE(crossings, 10) << "8 m at 3.5 m/s: the walk never stalls on a gone plate";
    EXPECT_NEAR(walker.transform().position().y, 0.f, 0.25f);
    checkMesh();
}

TEST_F(PropsFixture, TheWarningSparksOnThePickedPlate) {
    GameObject& arena = Arena(kWarehouse);
    std::vector<engine::Ref<GameObject>> plates =
        arena.GetComponentInChildren<Tile>()->objectsToTurnOff;
    engine::LogCapture log;
    Run(0.1);
    int picks = 0;
    for (const auto& line : log.lines())
        picks += line.text.find("RandomTileNum") != std::string::npos;
    EXPECT_EQ(picks, 1);
    auto effects = rt.FindObjectsOfType<engine::ParticleEffect>();
    ASSERT_EQ(effects.size(), 1u);
    EXPECT_TRUE(effects[0]->IsAlive());
    const int r = log.lines()[0].text[0] - '0';
    EXPECT_EQ(effects[0]->transform().position(), plates[r]->transform().position());
}

TEST_F(PropsFixture, TheRooftopHelicopterHoversOutsideTheWallsWithItsRotorTurning) {
    Arena(0);
    auto helis = rt.FindObjectsOfType<Helicopter>();
    ASSERT_EQ(helis.size(), 1u);
    const Vec3 p = helis[0]->transform().position();
    EXPECT_GT(std::max(std::abs(p.x), std::abs(p.z)), content::kArenaHalf + 3.f);
    EXPECT_GT(p.y, 6.f);
    GameObject* rotor = helis[0]->Blades.get();
    ASSERT_NE(rotor, nullptr);
    const engine::Quat before = rotor->transform().localRotation();
    rt.StepFrame(0.02f);
    EXPECT_LT(std::abs(glm::dot(before, rotor->transform().localRotation())), 0.9999f);
}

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
    void SetUp() override {
        PropsFixture::SetUp();
        AppController::SelectedLevelId = 2;
        canvas = &engine::RectTransform::Create("hud", nullptr).gameObject();
        canvas->AddComponent<engine::Canvas>();
        GameObject& holder = GameObject::Create("ui");
        holder.SetActive(false);  // only its references are used here
        ui = &holder.AddComponent<UIManager>();
        view = content::BuildCompletedPanel(canvas->transform(), *ui);
    }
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
    EXPECT_TRUE(view.panel->_totalReward->activeSelf());
    EXPECT_FALSE(view.panel->_continue->activeSelf());
}

TEST_F(CompletedPanelViewTest, StarsPopInAndTheCardPunchesThenSettles) {
    view.layer->SetActive(true);
    engine::Transform& card = view.panel->_innerAnim->transform();
    float largestCard = 1.f, largestStar = 0.f;
    for (double t = 0; t < 3.0; t += 0.02) {
        rt.StepFrame(0.02f);
        largestCard = std::max(largestCard, card.localScale().x);
        if (view.panel->_stars[1]->activeSelf())
            largestStar = std::max(largestStar, view.panel->_stars[1]->transform().localScale().x);
    }
    EXPECT_GT(largestCard, 1.03f) << "the frame swells with each punch";
    EXPECT_GT(largestStar, 1.1f) << "each star overshoots as it pops in";
    EXPECT_NEAR(card.localScale().x, 1.f, 1e-4f);
    for (const auto& s : view.panel->_stars) {
        EXPECT_TRUE(s->activeSelf());
        EXPECT_NEAR(s->transform().localScale().x, 1.f, 1e-4f);
    }
}

}  // namespace
