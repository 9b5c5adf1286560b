/*
 * Checks the game's authored sound bank against the names the code relies on, and checks how
 * SoundBank::Load treats small banks written for the purpose. The tests on the authored bank load
 * SoundBank::kFileName from the data folder and look entries up by name; one of them gathers those
 * names by scanning the source tree under ZA_SOURCE_DIR. The others build a sounds.json beside a
 * clips folder in a temporary directory, using a copy of the game's Back.ogg as the valid clip.
 * Those files must be in place before Load is called, since a missing or unreadable clip makes the
 * whole load fail.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "combat/SoundBank.h"
#include "data/Assets.h"

namespace {

// Returns the first entry with this name, or null if there is none. The pointer refers into the
// table itself, so it is good only while that vector is neither changed nor destroyed.
const Sound* Named(const std::vector<Sound>& table, const std::string& name) {
    for (const Sound& s : table)
        if (s.name == name) return &s;
    return nullptr;
}

TEST(SoundBank, TheAuthoredBankHasEverySoundAndMixerNameTheGameUses) {
    SoundBank bank;
    const AssetStatus status = SoundBank::Load(Assets::DataFile(SoundBank::kFileName), bank);
    ASSERT_TRUE(status.ok()) << status.error;

    for (const char* name :
         {"Back", "BoxHit", "Btn1Sound", "Btn2Sound", "Btn3Sound", "Buywarning", "CoinPickUP",
          "Deaths", "Game", "MainMenu", "NextBtn", "Purchased", "StarVoice", "StarVoice2",
          "ToiletAttack", "ToiletRun", "YouLose", "YouWin"}) {
        const Sound* s = Named(bank.sounds, name);
        // Named gives null for an unknown name, so both pointers are asserted before the lines
        // below dereference them; a missing sound then ends the test with its name instead of
        // crashing.
        ASSERT_NE(s, nullptr) << name;
        ASSERT_NE(s->clip, nullptr) << name;
        EXPECT_GT(s->clip->length(), 0.05f) << name;
        EXPECT_NE(s->mixer, nullptr) << name;
        EXPECT_GT(s->volume, 0.f) << name;
    }
    // Music loops for minutes; every effect plays once.
    for (const Sound& s : bank.sounds) {
        const bool music = s.name == "Game" || s.name == "MainMenu";
        EXPECT_EQ(s.loop, music) << s.name;
        if (music) {
            EXPECT_GE(s.clip->length(), 30.f) << s.name;
        }
    }
    for (const auto* group :
         {&bank._randomSoundsOnhit, &bank._relodingRandomSound, &bank._onWinSounds,
          &bank._onGameStartSounds, &bank._randomBulletSound}) {
        EXPECT_GE(group->size(), 2u);
        for (const Sound& s : *group)
            EXPECT_NE(s.clip, nullptr) << s.name;
    }
    // Music and effects are separate, so their two parameters each move only their own.
    for (const char* p : {"Sfx", "Music", "SfxVolume", "MusicVolume"}) {
        // Only the return value is checked, to show that the mixer knows the parameter; the number
        // written to dB is not looked at.
        float dB = 1.f;
        EXPECT_TRUE(bank.mixer->GetFloat(p, dB)) << p;
    }
    // A parameter at -80 dB must bring the gain to exactly 0, not merely near it.
    bank.mixer->SetFloat("MusicVolume", -80.f);
    EXPECT_EQ(Named(bank.sounds, "Game")->mixer->gain(), 0.f);
    EXPECT_GT(Named(bank.sounds, "Back")->mixer->gain(), 0.f);
    // Music goes back to 0 dB before the effects are silenced; otherwise MainMenu would still be
    // at zero gain and the last check could not show that Sfx leaves music alone.
    bank.mixer->SetFloat("MusicVolume", 0.f);
    bank.mixer->SetFloat("Sfx", -80.f);
    EXPECT_EQ(Named(bank.sounds, "Deaths")->mixer->gain(), 0.f);
    EXPECT_GT(Named(bank.sounds, "MainMenu")->mixer->gain(), 0.f);

    // A clip shared by two tables is loaded once.
    EXPECT_EQ(Named(bank.sounds, "YouWin")->clip, Named(bank._onWinSounds, "YouWin")->clip);
}

// Faulty banks: each gives one line naming the file and the fault, and changes nothing.
struct FaultCase {
    const char* label;
    std::string json;  // written as sounds.json; empty: no file at all
    const char* fault;
};

// Wraps sound entries in an otherwise valid bank with one group, Sfx, and five empty random
// tables. The text of mixerExtra lands straight after the Sfx group, so it must start with a
// comma, as must any second entry within soundsEntry.
std::string Bank(const std::string& soundsEntry, const std::string& mixerExtra = "") {
    return R"({"clipFolder": "clips", "mixer": {"groups": [{"name": "Sfx", "parent": "Master"})" +
           mixerExtra + R"(], "exposed": [{"parameter": "Sfx", "group": "Sfx"}]},
        "sounds": [)" +
           soundsEntry + R"(], "_randomSoundsOnhit": [], "_relodingRandomSound": [],
        "_onWinSounds": [], "_onGameStartSounds": [], "_randomBulletSound": []})";
}

class SoundBankFaults : public ::testing::TestWithParam<FaultCase> {
protected:
    // The process id in the folder name keeps test processes running at the same time apart. Cases
    // within one process reuse the same path, which works because the destructor empties it after
    // each.
    SoundBankFaults() {
        dir =
            std::filesystem::temp_directory_path() / ("zorbul-bank-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir / "clips");
        // A tiny valid clip, copied from the game's own sounds.
        std::filesystem::copy_file(Assets::DataDir() / ".." / "sounds" / "Back.ogg",
                                   dir / "clips" / "ok.ogg",
                                   std::filesystem::copy_options::overwrite_existing);
        std::ofstream(dir / "clips" / "bad.wav") << "not a sound";
    }
    ~SoundBankFaults() override {
        // With an error code, remove_all reports a failed deletion there instead of throwing, and
        // an exception leaving a destructor would end the program.
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    std::filesystem::path dir;
};

TEST_P(SoundBankFaults, RefusedWithOneLine) {
    const FaultCase c = GetParam();
    const auto file = dir / "sounds.json";
    // The temporary stream is closed at the end of the statement, so the text is fully on disk
    // before Load opens the file.
    if (!c.json.empty()) std::ofstream(file) << c.json;
    SoundBank bank;
    // A marker entry: a load that cleared or partly filled the bank before failing would show up
    // in the last two checks.
    bank.sounds.push_back({});
    bank.sounds[0].name = "untouched";
    const AssetStatus status = SoundBank::Load(file, bank);
    ASSERT_FALSE(status.ok()) << c.label;
    EXPECT_NE(status.error.find("sounds.json"), std::string::npos) << status.error;
    EXPECT_NE(status.error.find(c.fault), std::string::npos) << c.label << ": " << status.error;
    EXPECT_EQ(status.error.find('\n'), std::string::npos) << status.error;
    ASSERT_EQ(bank.sounds.size(), 1u);
    EXPECT_EQ(bank.sounds[0].name, "untouched");
}

// Leaves out volume, pitch and loop. Placed before a broken entry, it moves that one to index 1,
// hence the expected "sounds[1]" for the missing clip file.
const std::string kOk = R"({"name": "Back", "clip": "ok.ogg", "mixer": "Sfx"})";

// Each fault text needs to be only a part of the error. The path "../clips/ok.ogg" leads to a file
// that exists, so that case proves the form of the name is refused, not a missing clip.
INSTANTIATE_TEST_SUITE_P(
    Table, SoundBankFaults,
    ::testing::Values(
        FaultCase{"missing file", "", "cannot be opened"},
        FaultCase{"not JSON", "{\"sounds\": [", "not valid JSON"},
        FaultCase{"no table", R"({"clipFolder": "clips", "mixer": {"groups": [], "exposed": []}})",
                  "field 'sounds' is missing"},
        FaultCase{"no clip", Bank(R"({"name": "Back", "mixer": "Sfx"})"),
                  "sounds[0] \"Back\": field 'clip' is missing"},
        FaultCase{"unknown group", Bank(R"({"name": "Back", "clip": "ok.ogg", "mixer": "Nope"})"),
                  "mixer group 'Nope' does not exist"},
        FaultCase{"clip file missing",
                  Bank(kOk + R"(, {"name": "Game", "clip": "gone.wav", "mixer": "Sfx"})"),
                  "sounds[1] \"Game\": clip cannot be loaded"},
        FaultCase{"clip not a sound", Bank(R"({"name": "B", "clip": "bad.wav", "mixer": "Sfx"})"),
                  "clip cannot be loaded"},
        FaultCase{"clip outside its folder",
                  Bank(R"({"name": "B", "clip": "../clips/ok.ogg", "mixer": "Sfx"})"),
                  "must be a plain file name"},
        FaultCase{"volume too high",
                  Bank(R"({"name": "B", "clip": "ok.ogg", "mixer": "Sfx", "volume": 1.5})"),
                  "field 'volume' is 1.5"},
        FaultCase{"loop not a flag",
                  Bank(R"({"name": "B", "clip": "ok.ogg", "mixer": "Sfx", "loop": "yes"})"),
                  "field 'loop' must be true or false"},
        FaultCase{"empty name", Bank(R"({"name": "", "clip": "ok.ogg", "mixer": "Sfx"})"),
                  "name is empty"},
        FaultCase{"group parent later", Bank(kOk, R"(, {"name": "UI", "parent": "Later"})"),
                  "parent 'Later' is not a group listed before it"},
        FaultCase{"group twice", Bank(kOk, R"(, {"name": "Sfx", "parent": "Master"})"),
                  "name 'Sfx' is empty or already used"}),
    [](const auto& info) {
        // GoogleTest accepts only letters, digits and underscores here, so "not JSON" becomes
        // "not_JSON"; labels must stay distinct after this.
        std::string n = info.param.label;
        for (char& ch : n)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

TEST(SoundBank, OptionalFieldsTakeTheirDefaults) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("zorbul-bank-ok-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "clips");
    std::filesystem::copy_file(Assets::DataDir() / ".." / "sounds" / "Back.ogg",
                               dir / "clips" / "ok.ogg",
                               std::filesystem::copy_options::overwrite_existing);
    std::ofstream(dir / "sounds.json") << Bank(kOk);
    SoundBank bank;
    const AssetStatus status = SoundBank::Load(dir / "sounds.json", bank);
    ASSERT_TRUE(status.ok()) << status.error;
    ASSERT_EQ(bank.sounds.size(), 1u);
    EXPECT_FLOAT_EQ(bank.sounds[0].volume, 0.7f);
    EXPECT_FLOAT_EQ(bank.sounds[0].pitch, 1.f);
    EXPECT_FALSE(bank.sounds[0].loop);
    // The same group object is expected, not an equal copy, so a later change to the group reaches
    // the sound.
    EXPECT_EQ(bank.sounds[0].mixer, bank.mixer->FindGroup("Sfx"));
    std::filesystem::remove_all(dir);
}

// A name the bank lacks plays nothing and says nothing, so a misspelt name in the code would go
// unheard by every other test: each literal name handed to the audio manager must be authored.
TEST(SoundBank, EverySoundNameTheCodePlaysIsAuthored) {
    SoundBank bank;
    const AssetStatus status = SoundBank::Load(Assets::DataFile(SoundBank::kFileName), bank);
    ASSERT_TRUE(status.ok()) << status.error;
    std::set<std::string> authored;
    for (const Sound& s : bank.sounds)
        authored.insert(s.name);

    // Group 1 takes the literal in calls such as PlaySound("Game"), group 2 the one in assignments
    // such as sound = "Game". The literal must be the sole argument, with no space inside the
    // parentheses; names passed through variables are not seen. The pattern contains a parenthesis
    // followed by a quote, so the raw string needs its own delimiter.
    const std::regex named(
        R"re((?:AudioManager::(?:Play|Stop)|(?:Play|Stop)Sound)\("([^"]*)"\)|[sS]ound = "([^"]*)")re");
    std::set<std::string> played;
    namespace fs = std::filesystem;
    // A folder that no longer exists makes the directory iterator throw, which fails the test
    // rather than quietly skipping that code. New source folders have to be added here to be
    // scanned.
    for (const char* folder :
         {"app", "battle", "combat", "content", "data", "frontend", "progression"}) {
        for (const auto& entry :
             fs::recursive_directory_iterator(fs::path(ZA_SOURCE_DIR) / folder)) {
            const auto ext = entry.path().extension();
            if (ext != ".cpp" && ext != ".h") continue;
            std::ifstream in(entry.path());
            std::stringstream text;
            text << in.rdbuf();
            // The regex iterator and its matches point into this string, so it has to be a named
            // variable that outlives the loop.
            const std::string source = text.str();
            for (std::sregex_iterator m(source.begin(), source.end(), named), end; m != end; ++m) {
                // Just one of the two groups takes part in a match, and matched tells which, even
                // when the literal is empty.
                const std::string name = (*m)[1].matched ? (*m)[1].str() : (*m)[2].str();
                played.insert(name);
                EXPECT_TRUE(authored.count(name))
                    << entry.path().lexically_relative(ZA_SOURCE_DIR).string() << " plays '" << name
                    << "', which " << SoundBank::kFileName << " does not author";
            }
        }
    }
    // The scan itself still finds the calls (a renamed helper would leave it checking nothing).
    for (const char* name : {"Btn2Sound", "Game", "CoinPickUP", "ToiletAttack"})
        EXPECT_TRUE(played.count(name)) << name;
}

}  // namespace
