/*
 * Holds NumberText::ParseDouble to std::from_chars on a list of good, malformed and extreme texts:
 * both must accept the same ones and give equal values.
 */
#include <gtest/gtest.h>

#include <charconv>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/NumberText.h"

using engine::NumberText;

namespace {

// The standard library's own reader, where it has one: ours must agree with it on every text.
std::optional<double> FromChars(const std::string& text) {
    double value = 0.0;
    const char* end = text.data() + text.size();
    const auto [stop, ec] = std::from_chars(text.data(), end, value);
    // from_chars is content with a leading number, so "12abc" would read as 12; requiring `stop`
    // to reach the end turns it down. An out-of-range result such as "1e400" counts as no number
    // too.
    if (text.empty() || ec != std::errc() || stop != end) return std::nullopt;
    return value;
}

TEST(NumberTextTest, ReadsAsFromCharsDoes) {
    const std::vector<std::string> texts = {
        "0",     "12",     "-3",  "2.5",   ".5",   "5.",    "1e3",  "-1.25E-2", "007",
        "",      " 1",     "1 ",  "+1",    "1,5",  "0x10",  "-0x1", "1e",       "e3",
        "--1",   "-",      ".",   "1.2.3", "abc",  "1e400", "inf",  "-inf",     "nan",
        "12abc", "1e-400", "- 1", "-+1",   "1e+5", "1_000", "\t2"};
    for (const std::string& text : texts) {
        const std::optional<double> ours = NumberText::ParseDouble(text);
        const std::optional<double> theirs = FromChars(text);
        EXPECT_EQ(ours.has_value(), theirs.has_value()) << "'" << text << "'";
        // NaN is unequal to itself, so for "nan" only the acceptance is compared.
        if (ours && theirs && *theirs == *theirs) {
            EXPECT_EQ(*ours, *theirs) << "'" << text << "'";
        }
    }
}

}  // namespace
