/*
 * Feeds hand-built SDL events to InputEvents::Handle and reads the outcome from Input or from a
 * focused InputField. Frame() separates one frame's presses and releases from the next. The field
 * tests check that keys and text go to the field while it has focus and to the game once it is
 * done. The mapping tests write real files and check what InputEvents::LoadMappings takes from
 * them, with SDL's game controller subsystem running.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <string>

#include "engine/input/Input.h"
#include "engine/input/InputEvents.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/engine/input/InputFixture.h"

using namespace engine;
using engine::testing::InputFixture;

namespace {

// The helpers send one event each, zeroed first, so fields a test doesn't set are 0 and not
// left-over bytes.
class InputEventsTest : public InputFixture {
protected:
    // Sets the scancode and leaves the keycode 0, so a key can be recognised only by its place on
    // the board.
    static void Key(Uint32 type, SDL_Scancode sc, Uint8 repeat = 0) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.scancode = sc;
        e.key.repeat = repeat;
        InputEvents::Handle(e);
    }
    // x and y are fractions of the window, as SDL reports touches, not pixels.
    static void Finger(Uint32 type, SDL_FingerID finger, float x, float y, SDL_TouchID device = 1) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = device;
        e.tfinger.fingerId = finger;
        e.tfinger.x = x;
        e.tfinger.y = y;
        InputEvents::Handle(e);
    }
    static void MouseButton(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        e.button.which = which;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        InputEvents::Handle(e);
    }
};

TEST_F(InputEventsTest, KeysByPlaceOnTheBoardWithoutRepeats) {
    struct {
        SDL_Scancode sc;
        // Qualified because the helper Key() hides the enum's plain name here; before a ::
        // functions are ignored, so Key::W still finds the enum.
        engine::Key key;
    } table[] = {{SDL_SCANCODE_W, Key::W},         {SDL_SCANCODE_A, Key::A},
                 {SDL_SCANCODE_0, Key::Num0},      {SDL_SCANCODE_9, Key::Num9},
                 {SDL_SCANCODE_SPACE, Key::Space}, {SDL_SCANCODE_ESCAPE, Key::Escape},
                 {SDL_SCANCODE_F3, Key::F3},       {SDL_SCANCODE_LEFT, Key::Left}};
    for (auto [sc, key] : table) {
        Key(SDL_KEYDOWN, sc);
        EXPECT_TRUE(Input::GetKeyDown(key)) << SDL_GetScancodeName(sc);
        // Ends the frame of the press, so a key-down seen after the repeat could only come from
        // the repeat.
        Frame();
        Key(SDL_KEYDOWN, sc, 1);  // auto-repeat
        EXPECT_FALSE(Input::GetKeyDown(key)) << SDL_GetScancodeName(sc);
        Key(SDL_KEYUP, sc);
        EXPECT_TRUE(Input::GetKeyUp(key));
        Frame();
    }
}

TEST_F(InputEventsTest, FingersBecomeSmallIdsInWindowPixels) {
    Finger(SDL_FINGERDOWN, 987654321, 0.25f, 0.5f);
    Finger(SDL_FINGERDOWN, 42, 0.75f, 1.f);
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).id, 0);
    // The window is 1280 by 720: 0.25 * 1280 = 320 and 0.5 * 720 = 360.
    EXPECT_EQ(Input::GetTouch(0).position, Vec2(320.f, 360.f));
    EXPECT_EQ(Input::GetTouch(1).id, 1);
    EXPECT_EQ(Input::GetTouch(1).position, Vec2(960.f, 720.f));
    Finger(SDL_FINGERUP, 987654321, 0.25f, 0.5f);
    Frame();
    Finger(SDL_FINGERDOWN, 555, 0.5f, 0.5f);  // reuses the freed id
    EXPECT_NE(Input::FindPointer(0), nullptr);
    EXPECT_EQ(Input::FindPointer(0)->position, Vec2(640.f, 360.f));
    Finger(SDL_FINGERMOTION, 999, 0.1f, 0.1f);  // never went down
    // Finger 42 is still down and 555 has joined it; the motion of an unknown finger must not add
    // a third.
    EXPECT_EQ(Input::touchCount(), 2);
}

TEST_F(InputEventsTest, EventsSdlMadeUpFromTheOtherDeviceAreNotCountedTwice) {
    MouseButton(SDL_MOUSEBUTTONDOWN, 100, 100, SDL_TOUCH_MOUSEID);
    EXPECT_FALSE(Input::GetMouseButton(0));
    Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f, SDL_MOUSE_TOUCHID);
    EXPECT_EQ(Input::touchCount(), 0);
    // The same press as the first one but with an ordinary mouse's id: the id alone decided that
    // the first was dropped.
    MouseButton(SDL_MOUSEBUTTONDOWN, 100, 100);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition(), Vec2(100.f, 100.f));
}

TEST_F(InputEventsTest, GamepadButtonsAndSticks) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERBUTTONDOWN;
    e.cbutton.button = SDL_CONTROLLER_BUTTON_A;
    InputEvents::Handle(e);
    EXPECT_TRUE(Input::GetButtonDown("Hit"));
    e = {};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.axis = SDL_CONTROLLER_AXIS_LEFTY;
    // SDL's Y axis is negative upwards, so the sign has to flip. The range is lopsided: -32768 /
    // 32767 would be about 1.00003, which the comparison with 1 turns down.
    e.caxis.value = -32768;  // pushed away from the player
    InputEvents::Handle(e);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Vertical"), 1.f);
}

TEST_F(InputEventsTest, TypingGoesToTheFocusedFieldNotToTheGame) {
    RectTransform& r = RectTransform::Create("name", nullptr);
    InputField& field = r.gameObject().AddComponent<InputField>();
    field.ActivateInputField();
    ASSERT_TRUE(field.isFocused());

    // SDL reports a typed space twice, as a key and as text; the field takes the text, and the key
    // must not reach the game as well.
    Key(SDL_KEYDOWN, SDL_SCANCODE_SPACE);
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    SDL_strlcpy(text.text.text, "Zo \xC3\xA9", sizeof text.text.text);
    InputEvents::Handle(text);
    EXPECT_FALSE(Input::GetKeyDown(Key::Space)) << "a typed space is not a hit";
    EXPECT_FALSE(Input::GetButtonDown("Hit"));
    Key(SDL_KEYUP, SDL_SCANCODE_SPACE);
    EXPECT_FALSE(Input::GetKey(Key::Space));
    EXPECT_EQ(field.text, "Zo \xC3\xA9");

    // The first backspace takes the whole two-byte é and the repeat takes the space, leaving "Zo".
    // Unlike in play, repeats count in a field.
    Key(SDL_KEYDOWN, SDL_SCANCODE_BACKSPACE);
    Key(SDL_KEYDOWN, SDL_SCANCODE_BACKSPACE, 1);  // held: repeats
    EXPECT_EQ(field.text, "Zo");
    Key(SDL_KEYDOWN, SDL_SCANCODE_RETURN);
    EXPECT_FALSE(field.isFocused());
    EXPECT_FALSE(Input::GetKeyDown(Key::Return));

    Key(SDL_KEYDOWN, SDL_SCANCODE_SPACE);  // the field is done: keys are play again
    EXPECT_TRUE(Input::GetButtonDown("Hit"));
}

// An input method's composition shows in the field, after what is typed, until it commits.
TEST_F(InputEventsTest, AnInputMethodsCompositionShowsUntilItCommits) {
    RectTransform& r = RectTransform::Create("name", nullptr);
    InputField& field = r.gameObject().AddComponent<InputField>();
    Text& shown =
        RectTransform::Create("text", &r.transform()).gameObject().AddComponent<Text>("", 40);
    field.textComponent = shown;
    field.SetTextWithoutNotify("Ai ");
    field.ActivateInputField();
    SDL_Event editing{};
    editing.type = SDL_TEXTEDITING;
    SDL_strlcpy(editing.edit.text, "\xE3\x81\x82", sizeof editing.edit.text);  // a hiragana "a"
    InputEvents::Handle(editing);
    EXPECT_EQ(field.text, "Ai ");
    EXPECT_EQ(shown.text, "Ai \xE3\x81\x82");
    // Counted in characters, not bytes: three for "Ai " and one for the kana, though the kana
    // alone takes three bytes.
    EXPECT_EQ(shown.caretPosition, 4);
    SDL_Event commit{};
    commit.type = SDL_TEXTINPUT;
    SDL_strlcpy(commit.text.text, "\xE5\x90\x8D", sizeof commit.text.text);  // committed as a kanji
    // The commit takes the composition's place: the kana must go without a further editing event
    // to clear it.
    InputEvents::Handle(commit);
    EXPECT_EQ(field.text, "Ai \xE5\x90\x8D");
    EXPECT_EQ(field.composition(), "");
    EXPECT_EQ(shown.text, "Ai \xE5\x90\x8D");
}

// The game's mapping file is read, and the player's SDL_GAMECONTROLLERCONFIG after it: for a
// pad both name, the player's line is the one in force.
TEST(GamepadMappings, TheDataFileThenThePlayersOwn) {
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) GTEST_SKIP() << SDL_GetError();
    // `ours` is named only by the file, `both` also by the player's variable with its buttons
    // swapped.
    const std::string ours = "03000000aa00000001000000000000aa";
    const std::string both = "03000000bb00000002000000000000bb";
    const std::string file = ::testing::TempDir() + "za-gamecontrollers.txt";
    {
        std::FILE* f = std::fopen(file.c_str(), "w");
        ASSERT_NE(f, nullptr);
        std::fprintf(f, "# a comment line\n%s,Our Pad,a:b0,b:b1,platform:Linux,\n", ours.c_str());
        std::fprintf(f, "%s,File Pad,a:b0,b:b1,platform:Linux,\n", both.c_str());
        std::fclose(f);
    }
    const std::string own = both + ",Player Pad,a:b1,b:b0,platform:Linux,";
    // Set after the subsystem has started, so LoadMappings itself has to pick the line up.
    setenv("SDL_GAMECONTROLLERCONFIG", own.c_str(), 1);
    // Counts the file's two mappings; neither its comment line nor the player's line adds to the
    // result.
    EXPECT_EQ(engine::InputEvents::LoadMappings(file), 2);
    unsetenv("SDL_GAMECONTROLLERCONFIG");
    const auto nameOf = [](const std::string& guid) {
        // The string is the caller's to free. An unknown GUID gives null, which becomes an empty
        // text, so the name checks fail instead of crashing.
        char* mapping =
            SDL_GameControllerMappingForGUID(SDL_JoystickGetGUIDFromString(guid.c_str()));
        std::string text = mapping ? mapping : "";
        SDL_free(mapping);
        return text;
    };
    EXPECT_NE(nameOf(ours).find("Our Pad"), std::string::npos);
    EXPECT_NE(nameOf(both).find("Player Pad"), std::string::npos);
    EXPECT_EQ(engine::InputEvents::LoadMappings(file + ".missing"), -1);
    std::remove(file.c_str());
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

// Only a regular file of a mapping file's size is read: a FIFO in its place would block the
// start for ever, and SDL would read a huge file whole.
TEST(GamepadMappings, OnlyARegularFileOfAMappingFilesSizeIsRead) {
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) GTEST_SKIP() << SDL_GetError();
    // The process id keeps runs side by side apart; mkfifo fails if its name is already there.
    const std::filesystem::path dir =
        ::testing::TempDir() + "za-mappings-" + std::to_string(getpid());
    std::filesystem::create_directories(dir / "folder.txt");
    ASSERT_EQ(::mkfifo((dir / "fifo.txt").c_str(), 0600), 0);
    {
        // Lines SDL would take, padded past any mapping file's size.
        std::ofstream big(dir / "big.txt");
        const std::string line = "03000000cc00000003000000000000cc,Big Pad,a:b0,platform:Linux,\n";
        // Stops just past 4 MiB: at 62 bytes a line, 67651 lines make 4194362 bytes, 58 over. The
        // lines are valid, so -1 can't be put down to their content.
        for (std::size_t written = 0; written <= (4u << 20); written += line.size())
            big << line;
    }
    for (const char* name : {"fifo.txt", "folder.txt", "big.txt"}) {
        const std::string path = (dir / name).string();
        // Reads on a thread of its own, so a read that blocks can be timed and reported by this
        // one.
        auto read = std::async(std::launch::async, [&] { return InputEvents::LoadMappings(path); });
        if (read.wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
            // Doesn't return: the future's destructor waits for the reader, so leaving here with
            // it still blocked would hang the test.
            ADD_FAILURE() << name << ": still reading";
            // Lets a reader blocked on the FIFO go, so the test ends.
            std::ofstream(dir / "fifo.txt") << "";
        }
        // Also waits for the thread to end, before `path`, which it holds by reference, goes away
        // and the folder is removed.
        EXPECT_EQ(read.get(), -1) << name;
    }
    std::filesystem::remove_all(dir);
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

}  // namespace
