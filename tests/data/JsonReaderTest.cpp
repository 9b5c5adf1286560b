/*
 * Feeds JsonReader numbers that overflow or miss their range and checks the fault text that comes
 * out. The fixture gives each case its own temporary file; the test writes the case's text there,
 * parses it, reads an id and sometimes a time, then compares the status kept in the reader with
 * the expected text. The typed reads work on the parsed root, so they run only after Parse
 * succeeds.
 */
#include "data/JsonReader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include <nlohmann/json.hpp>

namespace {

// Numbers at and past the edges of their types: each must end as one fault line, never abort.
struct NumberCase {
    const char* name;
    const char* json;
    const char* expected;  // the fault after "<file>: ", or "" when the read succeeds
};

class JsonNumberEdgeTest : public ::testing::TestWithParam<NumberCase> {
protected:
    void SetUp() override {
        std::random_device rd;
        file_ = std::filesystem::temp_directory_path() / ("zorbul-json-" + std::to_string(rd()));
    }
    void TearDown() override { std::filesystem::remove(file_); }
    std::filesystem::path file_;
};

TEST_P(JsonNumberEdgeTest, EndsAsOneFaultLine) {
    std::ofstream(file_) << GetParam().json;
    JsonReader reader(file_);
    if (reader.Parse()) {
        // The returned value is dropped because the fault kept in the reader is what counts.
        // 4294967296 narrowed to 32 bits would be 0 and pass as 0 to 24, so the PastInt case holds
        // only if the range is tested before narrowing.
        reader.Int(reader.root(), "id", "level 3", 0, 24);
        if (reader.root().contains("time")) reader.Float(reader.root(), "time", "level 3", 1, 999);
    }
    const std::string expected = GetParam().expected;
    if (expected.empty()) {
        EXPECT_TRUE(reader.ok()) << reader.status().error;
        return;
    }
    ASSERT_FALSE(reader.ok());
    EXPECT_EQ(reader.status().error.find('\n'), std::string::npos);
    // rfind limited to position 0 is a starts-with test, so the parser's own wording after "is not
    // valid JSON (" is left free.
    EXPECT_EQ(reader.status().error.rfind(file_.string() + ": " + expected, 0), 0u)
        << reader.status().error;
}

INSTANTIATE_TEST_SUITE_P(
    Numbers, JsonNumberEdgeTest,
    ::testing::Values(
        NumberCase{"HugeExponent", R"({"id": 1, "time": 1e400})", "is not valid JSON ("},
        NumberCase{"HugeNegativeExponent", R"({"id": -1e400})", "is not valid JSON ("},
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

}  // namespace
