/*
 * Plays input scripts against a small HUD and checks what game code would read on each frame. A
 * script queues steps by frame number, a stepped frame runs the steps that are due, and a
 * recording component turns the axes, keys and hit count into a line of text. The tests compare
 * those lines or read Input directly, and scripted touches pass through the same joystick, swipe
 * area and hit button as a finger's. Input keeps its state outside the script, so the last test
 * looks at what remains once a script is destroyed.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Time.h"
#include "engine/input/HitButton.h"
#include "engine/input/Input.h"
#include "engine/input/Joystick.h"
#include "engine/input/ScriptedInput.h"
#include "engine/input/SwipeArea.h"
#include "tests/engine/input/InputFixture.h"

using namespace engine;
using engine::testing::InputFixture;

namespace {

// One line per frame of what the game would read in Update.
struct Trace : Component {
    std::vector<std::string> lines;
    int hits = 0;
    void Update() override {
        std::ostringstream o;
        // Three significant digits hide float rounding, so the lines can be compared as exact
        // text.
        o.precision(3);
        // The count is already 1 in the first Update; taking one off matches the script's frame 0.
        o << Time::frameCount() - 1 << ": h=" << Input::GetAxis("Horizontal")
          << " v=" << Input::GetAxis("Vertical") << " mx=" << Input::GetAxis("Mouse X");
        if (Input::GetKey(Key::E)) o << " E";
        if (Input::GetKeyDown(Key::Escape)) o << " esc-down";
        if (Input::GetKeyUp(Key::Escape)) o << " esc-up";
        if (Input::GetButtonDown("Hit")) o << " hit";
        o << " hits=" << hits;
        lines.push_back(o.str());
    }
};

class ScriptedInputTest : public InputFixture {
protected:
    ScriptedInputTest() {
        GameObject& hud = GameObject::Create("hud");
        hud.AddComponent<Joystick>();
        hud.AddComponent<SwipeArea>();
        // The callback reads trace when it runs, not when it is added, so trace may still be null
        // here as long as no hit fires before the next line.
        hud.AddComponent<HitButton>().onHit.Add([this] { ++trace->hits; });
        trace = &Make<Trace>("trace");  // after the hit button, so it sees this frame's hits
    }
    Trace* trace = nullptr;
};

// The script a test or the autoplay bot would write: walk, turn, strike, back out.
void WriteScript(ScriptedInput& s) {
    // An axis keeps its value without further steps: 0.5 is read on frames 0 and 1, until frame 2
    // clears it.
    s.At(0).Axis("Horizontal", 0.5f);
    s.At(1).Hold(Key::E);
    // A press is down on one frame and up on the next, hence esc-down on 2 and esc-up on 3.
    s.At(2).ClearAxis("Horizontal").Press(Key::Escape);
    // The finger lands on frame 3 and then covers 128 px in two equal parts, each read as 64 /
    // 1280 * 128 = 6.4.
    s.At(3).Drag(7, {900.f, 300.f}, {1028.f, 300.f}, 2);  // +64 px on frames 4 and 5
    s.At(4).Tap(8, {1126.f, 547.f});                      // on the hit button
    s.At(6).Release(Key::E).Hit();
}

TEST_F(ScriptedInputTest, PlaysStepsOnTheirFrames) {
    ScriptedInput script;
    WriteScript(script);
    // Frames 0 to 7 go one past the last step, which shows that the scripted hit lasts a single
    // frame.
    rt.StepFrames(8, 0.02f);
    EXPECT_TRUE(script.finished());
    EXPECT_EQ(trace->lines, (std::vector<std::string>{
                                "0: h=0.5 v=0 mx=0 hits=0",
                                "1: h=0.5 v=0 mx=0 E hits=0",
                                "2: h=0 v=0 mx=0 E esc-down hits=0",
                                "3: h=0 v=0 mx=0 E esc-up hits=0",
                                "4: h=0 v=0 mx=6.4 E hit hits=1",
                                "5: h=0 v=0 mx=6.4 E hits=1",
                                "6: h=0 v=0 mx=0 hit hits=2",
                                "7: h=0 v=0 mx=0 hits=2",
                            }));
}

TEST_F(ScriptedInputTest, SameScriptSameTraceWhateverTheFrameLength) {
    std::vector<std::string> first;
    for (float dt : {0.02f, 1.f / 60.f, 0.05f}) {
        trace->lines.clear();
        trace->hits = 0;
        // A new script for each run counts from frame 0 again, although the engine's own frame
        // count goes on.
        ScriptedInput script;
        WriteScript(script);
        rt.StepFrames(8, dt);
        // Frame numbers differ between runs; the readings do not.
        std::vector<std::string> readings;
        for (const std::string& l : trace->lines)
            readings.push_back(l.substr(l.find(':')));
        if (first.empty()) first = readings;
        EXPECT_EQ(readings, first) << "dt " << dt;
    }
}

TEST_F(ScriptedInputTest, ScriptedTouchesGoThroughTheControls) {
    ScriptedInput script;
    script.At(0).TouchDown(0, {200.f, 500.f});
    // Screen y grows downwards, so 500 to 300 is a push up, and the axis stops at 1. Frame 2 has
    // no step and still reads 1 because the finger stays down.
    script.At(1).TouchMove(0, {200.f, 300.f});  // pushed up past the rim
    script.At(3).TouchUp(0, {200.f, 300.f});
    rt.StepFrames(4, 0.02f);
    EXPECT_EQ(trace->lines[0], "0: h=0 v=0 mx=0 hits=0");
    EXPECT_EQ(trace->lines[1], "1: h=0 v=1 mx=0 hits=0");
    EXPECT_EQ(trace->lines[2], "2: h=0 v=1 mx=0 hits=0");
    EXPECT_EQ(trace->lines[3], "3: h=0 v=0 mx=0 hits=0");
}

TEST_F(ScriptedInputTest, ScriptedAxisWinsUntilCleared) {
    ScriptedInput script;
    // The key stays down throughout, so the raw axis falls back to the key's 1 once the scripted
    // value is cleared.
    Input::FeedKey(Key::Right, true);
    script.Now().Axis("Horizontal", -0.25f);
    Frame(0.5f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), -0.25f);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), -0.25f);
    script.Now().ClearAxis("Horizontal");
    Frame(0.5f);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), 1.f);
}

// A bot steering along a direction that collapsed (straight up: no ground part to normalise)
// hands over NaN; the game must never read it, or NaN speeds reach the fighters.
TEST_F(ScriptedInputTest, NonFiniteScriptedAxisIsIgnored) {
    ScriptedInput script;
    script.Now().Axis("Horizontal", 0.5f);
    Frame();
    // A rejected value leaves the axis as it was: Horizontal keeps 0.5 and Vertical, not scripted
    // before, stays 0.
    script.Now().Axis("Horizontal", std::numeric_limits<float>::quiet_NaN());
    script.Now().Axis("Vertical", std::numeric_limits<float>::infinity());
    Frame();
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0.5f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 0.f);
}

TEST_F(ScriptedInputTest, StepsForAPlayedFrameRunOnTheNextAndNowFollowsThePlayHead) {
    ScriptedInput script;
    rt.StepFrames(3, 0.02f);
    EXPECT_EQ(script.framesPlayed(), 3);
    script.At(1).Press(Key::Escape);  // frame 1 is gone
    Frame();
    EXPECT_NE(trace->lines.back().find("esc-down"), std::string::npos);
    EXPECT_EQ(trace->lines.back().find("esc-up"), std::string::npos)
        << "the press keeps its length";
    script.Now().Do([&] { Input::FeedKey(Key::E, true); });
    EXPECT_EQ(script.cursor(), 4);
    Frame();
    EXPECT_NE(trace->lines.back().find(" E"), std::string::npos);
}

TEST_F(ScriptedInputTest, DestroyingTheScriptLetsGoOfWhatItHolds) {
    {
        ScriptedInput script;
        script.At(0).Hold(Key::W).Axis("Vertical", 1.f).TouchDown(4, {200.f, 500.f});
        Frame();
        ASSERT_TRUE(Input::GetKey(Key::W));
        ASSERT_NE(Input::FindPointer(4), nullptr);
    }
    EXPECT_FALSE(Input::GetKey(Key::W));
    EXPECT_EQ(Input::GetAxisRaw("Vertical"), 0.f);
    // The finger ends at once but can still be found until the next frame has passed, so the Ended
    // phase can be seen.
    EXPECT_EQ(Input::FindPointer(4)->phase, PointerPhase::Ended);
    Frame();
    EXPECT_EQ(Input::FindPointer(4), nullptr);
}

}  // namespace
