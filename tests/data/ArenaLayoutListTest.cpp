/*
 * Loads the shipped arena file and checks its counts, generators and vanishing floor, then feeds
 * the loader small damaged files and compares the whole fault text. The damaged files are put
 * together by string: Sky and File produce a document with the fields a load needs, and a case
 * swaps in one bad part. A failed load must name the place of the fault in one line and leave the
 * caller's list as it was.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "data/ArenaLayoutList.h"
#include "data/Assets.h"
#include "data/Counts.h"
#include "tests/support/TempFolder.h"

namespace {

// Arena, generator and pit counts are pinned to the shipped data, so adding a generator or a
// second vanishing floor to the file means changing the numbers here too.
TEST(ArenaLayoutList, TheShippedArenasLoadWithTheirGenerators) {
    ArenaLayoutList list;
    const AssetStatus status =
        ArenaLayoutList::Load(Assets::DataFile(ArenaLayoutList::kFileName), list);
    ASSERT_TRUE(status.ok()) << status.error;
    // Asserted rather than expected, since a wrong arena count would make the totals below
    // meaningless.
    ASSERT_EQ(list.Arenas.size(), size_t(Counts::kArenas));
    int generators = 0;
    for (const ArenaLayout& a : list.Arenas) {
        EXPECT_FALSE(a.name.empty());
        EXPECT_FALSE(a.pieces.empty()) << a.name;
        for (const ArenaGeneratorCall& g : a.generators) {
            // The position may equal the number of pieces, which places the generator after the
            // last one: with 4 pieces, 0 to 4 pass and 5 fails.
            EXPECT_LE(g.at, a.pieces.size()) << a.name;
            ++generators;
        }
    }
    EXPECT_EQ(generators, 3) << "the skyline, the woods and the shed's racking";
    int pits = 0;
    for (const ArenaLayout& a : list.Arenas)
        if (a.vanishing.present()) {
            // The checks inside this branch run just for an arena with a vanishing floor; the
            // count of pits after the loop makes sure the branch was taken exactly once.
            ++pits;
            EXPECT_EQ(a.name, "Warehouse");
            EXPECT_EQ(a.vanishing.columns * a.vanishing.rows, 9);
            // Plate (0, 0) sits in the patch's low corner, half a plate in.
            const engine::Vec2 c = a.vanishing.plateCenter(0, 0);
            // Going from the centre back by half the patch gives its low corner, and half a plate
            // more gives the middle of the first plate. For a patch 6 wide centred on 0 with
            // plates of 2, that is 0 - 3 + 1 = -2.
            EXPECT_EQ(c, a.vanishing.center - a.vanishing.half() + a.vanishing.plate * 0.5f);
        }
    EXPECT_EQ(pits, 1);
}

// One sky; `extra` adds or overrides fields.
std::string Sky(const std::string& extra = "") {
    // The extra text must start with a comma. It goes last, so a key given twice, such as
    // sunDirection, counts with its later value; the case of the sun below the horizon depends on
    // that.
    return "{\"name\":\"S\",\"zenith\":[0,0,1],\"horizon\":[1,1,1],\"ground\":[0,0,0],"
           "\"sunDirection\":[0,1,0],\"sunColor\":[1,1,1],\"sunLight\":1,\"ambient\":0.5" +
           extra + "}";
}

// Four skies and `arenas` arenas around `pieces`, with the fields every arena needs.
std::string File(const std::string& pieces, const std::string& extra = "", int arenas = 5,
                 const std::string& firstSky = Sky(), int skies = 4) {
    // As with Sky, the extra text must bring its own leading comma, because it is pasted straight
    // after wallHeight. The pieces come without a leading or trailing comma and may be empty.
    std::string one =
        "{\"name\":\"A\",\"floor\":[1,1,1,1],\"floorAlt\":[1,1,1,1],"
        "\"wall\":[1,1,1,1],\"wallHeight\":2" +
        extra + ",\"pieces\":[" + pieces + "]}";
    std::string out = "{\"skies\":[";
    for (int i = 0; i < skies; ++i) {
        if (i) out += ',';
        // The caller's sky goes in at index 0 and the rest are plain ones, so a fault in it is
        // reported as skies[0].
        out += i ? Sky() : firstSky;
    }
    out += "],\"arenas\":[";
    for (int i = 0; i < arenas; ++i) {
        if (i) out += ',';
        // The arenas are identical copies, so a bad piece sits in all of them; the expected texts
        // name arenas[0] because the first fault found is the one reported.
        out += one;
    }
    return out + "]}";
}

// A valid piece. Cases put it before a bad one to move the fault to pieces[1], or cut off its
// closing brace to append another field.
const std::string kBox = "{\"shape\":\"box\",\"at\":[0,1,0],\"size\":[1,2,1],\"colour\":[1,0,0,1]}";

// One damaged document and the fault text expected after the file name and colon. The name becomes
// the test's suffix, so it must be unique and made of letters, digits or underscores.
struct BadArenaCase {
    const char* name;
    std::string json;
    std::string expected;
};

class BadArenasTest : public ::testing::TestWithParam<BadArenaCase> {
protected:
    // The folder must be declared before dir, which is a reference into it.
    TempFolder folder{"arenas"};
    const std::filesystem::path& dir = folder.path();
};

TEST_P(BadArenasTest, OneLineNamesFileArenaAndField) {
    const auto file = dir / "arenas.json";
    // An empty document means that no file is written at all, which is how the Missing case works.
    // The stream is a temporary, closed at the end of the statement, so the text is on disk before
    // Load opens it.
    if (!GetParam().json.empty()) std::ofstream(file) << GetParam().json;
    ArenaLayoutList list;
    // One element makes the list differ both from an emptied one and from a loaded one of five, so
    // either kind of change shows up below.
    list.Arenas.resize(1);
    const AssetStatus status = ArenaLayoutList::Load(file, list);
    ASSERT_FALSE(status.ok());
    EXPECT_EQ(status.error, file.string() + ": " + GetParam().expected);
    EXPECT_EQ(status.error.find('\n'), std::string::npos);
    EXPECT_EQ(list.Arenas.size(), 1u);  // untouched
}

// The geometric cases lie just past their limits. The pit has 3 columns of 2 metres, half of which
// is 3, and 21 + 3 = 24 exceeds 23. The detail box at x = 25 is 1 wide, so it reaches in to 24.5,
// below 25. In both, the other axis stays near 0 and cannot satisfy or break the rule by itself.
INSTANTIATE_TEST_SUITE_P(
    Faults, BadArenasTest,
    ::testing::Values(
        BadArenaCase{"Missing", "", "cannot be opened (missing or unreadable)"},
        BadArenaCase{"ThreeSkies", File("", "", 5, Sky(), 3),
                     "field 'skies' has 3 skies, 4 are needed"},
        BadArenaCase{"SunBelowTheHorizon", File("", "", 5, Sky(",\"sunDirection\":[0,-1,0]")),
                     "skies[0]: field 'sunDirection' must point above the horizon"},
        BadArenaCase{"FourArenas", File(kBox, "", 4), "field 'arenas' has 4 arenas, 5 are needed"},
        BadArenaCase{"UnknownShape",
                     File("{\"shape\":\"pyramid\",\"at\":[0,0,0],\"size\":[1,1,1],"
                          "\"colour\":[1,1,1,1]}"),
                     "arenas[0]: pieces[0]: field 'shape' is \"pyramid\", not one of box, "
                     "cylinder, sphere, cone, ring"},
        BadArenaCase{"ShortPosition",
                     File("{\"shape\":\"box\",\"at\":[0,0],\"size\":[1,1,1],"
                          "\"colour\":[1,1,1,1]}"),
                     "arenas[0]: pieces[0]: field 'at' must hold 3 numbers from -1000 to 1000"},
        BadArenaCase{"ColourAboveOne",
                     File(kBox + ",{\"shape\":\"box\",\"at\":[0,0,0],\"size\":[1,1,1],"
                                 "\"colour\":[2,1,1,1]}"),
                     "arenas[0]: pieces[1]: field 'colour' must hold 4 numbers from 0 to 1"},
        BadArenaCase{"FlatSize",
                     File("{\"shape\":\"box\",\"at\":[0,0,0],\"size\":[1,0,1],"
                          "\"colour\":[1,1,1,1]}"),
                     "arenas[0]: pieces[0]: field 'size' must hold 3 numbers from "
                     "0.001 to 1000"},
        BadArenaCase{"UnknownGenerator",
                     File("{\"generator\":\"volcano\",\"count\":3,\"colours\":[]}"),
                     "arenas[0]: pieces[0]: field 'generator' is \"volcano\", not one of "
                     "skyline, tree rings, racking"},
        BadArenaCase{"TooFewColours",
                     File("{\"generator\":\"tree rings\",\"count\":3,\"colours\":[[1,1,1,1]]}"),
                     "arenas[0]: pieces[0]: field 'colours' of \"tree rings\" must hold 3 "
                     "colours"},
        BadArenaCase{"NoCount", File("{\"generator\":\"racking\",\"colours\":[]}"),
                     "arenas[0]: pieces[0]: field 'count' is missing"},
        BadArenaCase{"DetailNotABool", File(kBox.substr(0, kBox.size() - 1) + ",\"detail\":1}"),
                     "arenas[0]: pieces[0]: field 'detail' must be true or false"},
        BadArenaCase{"DetailInsideTheWalls",
                     File("{\"shape\":\"box\",\"at\":[25,1,0],\"size\":[1,2,1],"
                          "\"colour\":[1,0,0,1],\"detail\":true}"),
                     "arenas[0]: pieces[0]: field 'detail' marks a piece that reaches inside "
                     "the walls (|at| - half its size must be >= 25 on x or z)"},
        BadArenaCase{"GeneratorDetailNotABool",
                     File("{\"generator\":\"racking\",\"count\":3,\"detail\":\"yes\","
                          "\"colours\":[[1,1,1,1],[1,1,1,1],[1,1,1,1],[1,1,1,1]]}"),
                     "arenas[0]: pieces[0]: field 'detail' must be true or false"},
        BadArenaCase{"FogBackwards", File(kBox, ",\"fogStart\":50,\"fogEnd\":40"),
                     "arenas[0]: field 'fogEnd' must lie beyond 'fogStart'"},
        BadArenaCase{"PieceNotAnObject", File("3"), "arenas[0]: pieces[0]: must be an object"},
        BadArenaCase{"PitNotAnObject", File(kBox, ",\"vanishingFloor\":3"),
                     "arenas[0]: field 'vanishingFloor' must be an object"},
        BadArenaCase{"PitWithoutRows",
                     File(kBox, ",\"vanishingFloor\":{\"at\":[0,0],\"columns\":2}"),
                     "arenas[0]: vanishingFloor: field 'rows' is missing"},
        BadArenaCase{"PitAgainstTheWall",
                     File(kBox,
                          ",\"vanishingFloor\":{\"at\":[21,0],\"columns\":3,"
                          "\"rows\":1,\"plate\":2}"),
                     "arenas[0]: vanishingFloor: the plates must keep a metre inside the walls "
                     "(|at| + half the patch <= 23)"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
