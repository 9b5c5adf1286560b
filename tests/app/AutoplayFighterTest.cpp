#include "app/AutoplayFighter.h"

#include <cmath>
#include <string_view>

#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "tests/battle/FighterFixture.h"

using namespace fighters_test;

namespace {

// The player stands at the middle, the camera behind it looking along +Z, and one Zorbul
// stands still somewhere; the bot looks for a second of game time and nothing moves.
struct Sighting {
    const char* name;
    Vec3 zorbul;
    bool seen;
};

// A defending player at the middle, with the camera 4 m behind it looking along +Z.
class AutoplayBotFixture : public FighterFixture {
protected:
    AutoplayBotFixture() {
        GameObject& cam = GameObject::Create("camera");
        cam.tag = "MainCamera";
        cam.transform().SetPosition(Vec3(0.f, 2.f, -4.f));
        cam.AddComponent<engine::Camera>();
        PlayerController& player = MakePlayer(teamtype::isDefender, Vec3(0.f));
        gm->ActivePlayer = player.gameObject();
    }
};

class AutoplayFighterTest : public AutoplayBotFixture,
                            public ::testing::WithParamInterface<Sighting> {
protected:
    // Plays `seconds`; true if the bot went after `zorbul` at any look. Every heading it
    // takes while after it is within the aiming error of the straight line.
    bool Chases(const Enemy& zorbul, double seconds,
                app::AutoplayFighter::Skill skill = app::AutoplayFighter::Skill::Average) {
        app::AutoplayFighter bot(12, skill);
        bool chased = false;
        Vec3 heading(0.f);
        const auto steer = [&heading](Vec3 d) { heading = d; };
        for (double t = 0.0; t < seconds; t += 0.02) {
            Step();
            bot.Play(
                *gm, t, steer, [](float) {}, [] {}, [](std::string_view) { return false; });
            if (bot.target() != &zorbul) continue;
            chased = true;
            if (glm::dot(heading, heading) < 1e-6f) continue;  // close enough to stand
            const Vec3 to = glm::normalize(
                Vec3(zorbul.transform().position().x, 0.f, zorbul.transform().position().z));
            EXPECT_LE(glm::degrees(std::acos(std::clamp(glm::dot(heading, to), -1.f, 1.f))),
                      app::AutoplayFighter::kAimError + 0.5f);
        }
        return chased;
    }
};

TEST_P(AutoplayFighterTest, GoesOnlyAfterWhatItSees) {
    Enemy& zorbul = MakeFighter(teamtype::isAttacker, GetParam().zorbul, 1);
    EXPECT_EQ(Chases(zorbul, 1.5), GetParam().seen);
}

INSTANTIATE_TEST_SUITE_P(Sightings, AutoplayFighterTest,
                         ::testing::Values(Sighting{"AheadInView", Vec3(1.f, 0.f, 8.f), true},
                                           Sighting{"AheadTooFar", Vec3(0.f, 0.f, 20.f), false},
                                           Sighting{"OutsideTheView", Vec3(8.f, 0.f, 2.f), false},
                                           Sighting{"Behind", Vec3(0.f, 0.f, -8.f), false},
                                           Sighting{"RightBehindItsBack", Vec3(0.f, 0.f, -2.5f),
                                                    true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The three skills against a Zorbul behind the player's back: the idle bot never moves, the
// average one does not see it, the good one sees the whole arena and goes straight for it.
TEST_F(AutoplayBotFixture, EachSkillMeetsAZorbulBehindItsOwnWay) {
    using Skill = app::AutoplayFighter::Skill;
    struct Case {
        Skill skill;
        bool moves, chases;
    };
    for (const Case c : {Case{Skill::Idle, false, false}, Case{Skill::Average, true, false},
                         Case{Skill::Good, true, true}}) {
        Enemy& zorbul = MakeFighter(teamtype::isAttacker, Vec3(1.f, 0.f, -9.f), 1);
        app::AutoplayFighter bot(12, c.skill);
        bool moved = false, chased = false, hit = false;
        for (double t = 0.0; t < 1.5; t += 0.02) {
            Step();
            bot.Play(
                *gm, t, [&moved](Vec3 d) { moved = moved || glm::dot(d, d) > 1e-6f; }, [](float) {},
                [&hit] { hit = true; }, [](std::string_view) { return false; });
            chased = chased || bot.target() == &zorbul;
        }
        EXPECT_EQ(moved, c.moves) << static_cast<int>(c.skill);
        EXPECT_EQ(chased, c.chases) << static_cast<int>(c.skill);
        EXPECT_FALSE(hit && c.skill == Skill::Idle);
        zorbul.gameObject().SetActive(false);
    }
    EXPECT_EQ(app::AutoplayFighter::ParseSkill("good"), Skill::Good);
    EXPECT_EQ(app::AutoplayFighter::ParseSkill("sharp"), std::nullopt);
}

// A hole in the floor between the bot and the Zorbul it chases: it goes along the edge, never
// heading into the hole, and still after the Zorbul.
TEST_F(AutoplayBotFixture, TheAutoplayBotGoesRoundAHoleInTheFloor) {
    // The floor with a 2 m hole just ahead of the player: x -1..1, z 0.5..2.5.
    for (engine::BoxCollider* c : engine::Runtime::Get().FindObjectsOfType<engine::BoxCollider>())
        if (c->gameObject().name == "ground") c->gameObject().SetActive(false);
    GameObject& floor = GameObject::Create("holed floor");
    floor.transform().SetPosition(Vec3(0.f, -0.5f, 0.f));
    floor.AddComponent<engine::BoxCollider>(Vec3(39.f, 1.f, 80.f), Vec3(-20.5f, 0.f, 0.f));
    floor.AddComponent<engine::BoxCollider>(Vec3(39.f, 1.f, 80.f), Vec3(20.5f, 0.f, 0.f));
    floor.AddComponent<engine::BoxCollider>(Vec3(2.f, 1.f, 40.5f), Vec3(0.f, 0.f, -19.75f));
    floor.AddComponent<engine::BoxCollider>(Vec3(2.f, 1.f, 37.5f), Vec3(0.f, 0.f, 21.25f));
    Enemy& zorbul = MakeFighter(teamtype::isAttacker, Vec3(0.f, 0.f, 7.f), 1);
    Step();

    app::AutoplayFighter bot(12);
    Vec3 heading(0.f);
    int aside = 0;
    for (double t = 0.0; t < 1.5; t += 0.02) {
        Step();
        bot.Play(
            *gm, t, [&heading](Vec3 d) { heading = d; }, [](float) {}, [] {},
            [](std::string_view) { return false; });
        if (glm::dot(heading, heading) < 1e-6f) continue;
        const Vec3 ahead = heading * app::AutoplayFighter::kHoleLook;
        EXPECT_FALSE(std::abs(ahead.x) < 1.f && ahead.z > 0.5f && ahead.z < 2.5f)
            << "heading into the hole: " << heading.x << "," << heading.z;
        aside += std::abs(heading.x) > 0.9f;
    }
    EXPECT_EQ(bot.target(), &zorbul);
    EXPECT_GT(aside, 0) << "along the edge";
}

}  // namespace
