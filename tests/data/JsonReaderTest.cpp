/*
 * Drives JsonReader directly with numbers at the limits of their types, with paths that are not
 * ordinary data files, and with an array at and over its cap. A reader is made for a path, Parse
 * is called first, and fields are then read from the root. Faults do not come as exceptions: they
 * are kept in the reader's status, which the tests inspect afterwards.
 */
#include "data/JsonReader.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "tests/support/TempFolder.h"

namespace {

// Numbers at and past the edges of their types: each must end as one fault line, never abort.
struct NumberCase {
    const char* name;
    const char* json;
    const char* expected;  // the fault after "<file>: ", or "" when the read succeeds
};

// The folder lives as long as the test, so the file is still there while the reader works on it.
class JsonNumberEdgeTest : public ::testing::TestWithParam<NumberCase> {
protected:
    TempFolder temp_{"json"};
};

TEST_P(JsonNumberEdgeTest, EndsAsOneFaultLine) {
    const std::filesystem::path file = temp_.Write("level.json", GetParam().json);
    JsonReader reader(file);
    // Fields are read only after a successful parse. A failed one leaves its fault in the status,
    // which the checks below examine in the same way.
    if (reader.Parse()) {
        reader.Int(reader.root(), "id", "level 3", 0, 24);
        // Looked up first because several cases leave time out, and its absence is not what they
        // test.
        if (reader.root().contains("time")) reader.Float(reader.root(), "time", "level 3", 1, 999);
    }
    const std::string expected = GetParam().expected;
    if (expected.empty()) {
        EXPECT_TRUE(reader.ok()) << reader.status().error;
        // Cases that should succeed end here, since the checks below demand a fault.
        return;
    }
    ASSERT_FALSE(reader.ok());
    EXPECT_EQ(reader.status().error.find('\n'), std::string::npos);
    // Searching backwards from position 0 can match only at the very start, so this tests for a
    // prefix. The expected texts for broken JSON stop at the opening bracket and leave the
    // parser's own detail unpinned.
    EXPECT_EQ(reader.status().error.rfind(file.string() + ": " + expected, 0), 0u)
        << reader.status().error;
}

// The range must be checked before a number is narrowed: 4294967296 is 2^32 and would become 0 in
// a 32-bit int, inside 0 to 24. Likewise 18446744073709551615 is 2^64 - 1 and would read as -1 if
// taken as signed. 99999999999999999999 fits no 64-bit integer, so it is reported as not being an
// integer, and 1e400 is too large for a double.
INSTANTIATE_TEST_SUITE_P(
    Numbers, JsonNumberEdgeTest,
    ::testing::Values(
        NumberCase{"HugeExponent", R"({"id": 1, "time": 1e400})",
                   "field 'time' is not valid JSON ("},
        NumberCase{"HugeNegativeExponent", R"({"id": -1e400})", "field 'id' is not valid JSON ("},
        NumberCase{"HugeDeepInside", R"({"id": 1, "levels": [{"id": 0}, {"prize": [1, 1e400]}]})",
                   "field 'levels[1].prize[1]' is not valid JSON ("},
        NumberCase{"BadSyntaxSaysItsByte", R"({"id": 1, "levels": [{"id": 0,}]})",
                   "is not valid JSON ("},
        NumberCase{"UnsignedPastSigned", R"({"id": 18446744073709551615})",
                   "level 3: field 'id' is 18446744073709551615, expected 0 to 24"},
        NumberCase{"PastInt", R"({"id": 4294967296})",
                   "level 3: field 'id' is 4294967296, expected 0 to 24"},
        NumberCase{"Negative", R"({"id": -3})", "level 3: field 'id' is -3, expected 0 to 24"},
        NumberCase{"TooBigForAnyInteger", R"({"id": 99999999999999999999})",
                   "level 3: field 'id' must be an integer"},
        NumberCase{"FloatPastItsRange", R"({"id": 2, "time": 1e300})",
                   "level 3: field 'time' is 1e+300, expected 1 to 999"},
        NumberCase{"AtTheEdges", R"({"id": 24, "time": 999})", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// Only a regular file of a data file's size is read: a FIFO would block the start for ever, a
// folder or a huge file is no data file. Each is one fault line.
TEST(JsonReaderFiles, OnlyRegularFilesOfADataFilesSizeAreRead) {
    // A file of each refused kind is set up first; missing.json is deliberately never created.
    const TempFolder temp("json-files");
    const std::filesystem::path& dir = temp.path();
    std::filesystem::create_directories(dir / "folder.json");
    // Nothing ever opens the writing end, so a plain blocking open for reading would hang the test
    // here.
    ASSERT_EQ(mkfifo((dir / "fifo.json").c_str(), 0600), 0);
    {
        // The inner block closes the stream, so the full size is on disk before the reader looks.
        // The text is valid JSON and 9 bytes over the cap, the 9 being the characters around the
        // filler, which leaves size as its one fault.
        std::ofstream big(dir / "big.json");
        big << "{\"a\": \"" << std::string(JsonReader::kMaxFileBytes, 'x') << "\"}";
    }
    for (const auto& [name, fault] : {std::pair{"fifo.json", "is not a regular file"},
                                      std::pair{"folder.json", "is not a regular file"},
                                      std::pair{"big.json", "larger than any data file"},
                                      std::pair{"missing.json", "cannot be opened"}}) {
        JsonReader reader(dir / name);
        EXPECT_FALSE(reader.Parse()) << name;
        EXPECT_NE(reader.status().error.find(fault), std::string::npos) << reader.status().error;
    }
}

// An array longer than its reader's cap is refused, naming the field and both counts.
TEST(JsonReaderFiles, ArraysAreCapped) {
    const TempFolder temp("json");
    const auto file = temp.Write("level.json", R"({"coins": [1, 2, 3]})");
    // Two readers on the same file, because a fault stays in the reader's status and would spoil
    // the check that the first is still ok.
    JsonReader fits(file), over(file);
    ASSERT_TRUE(fits.Parse() && over.Parse());
    // The cap is inclusive: 3 entries pass a cap of 3, while a cap of 2 gives a null pointer and a
    // fault.
    EXPECT_NE(fits.Array(fits.root(), "coins", "level 2", 3), nullptr);
    EXPECT_TRUE(fits.ok());
    EXPECT_EQ(over.Array(over.root(), "coins", "level 2", 2), nullptr);
    EXPECT_EQ(over.status().error,
              file.string() + ": level 2: field 'coins' holds 3 entries, at most 2 are read");
}

}  // namespace
