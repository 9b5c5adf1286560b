/*
 * Pins the exact text of the save keys, both those built from numbers and the fixed ones. A key
 * that changed would no longer find values stored under its old name.
 */
#include <gtest/gtest.h>

#include <string>

#include "data/SaveKeys.h"

namespace {

struct KeyCase {
    std::string built;
    std::string expected;
};

class SaveKeysTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(SaveKeysTest, PatternKeysJoinPlainDecimals) {
    EXPECT_EQ(GetParam().built, GetParam().expected);
}

// Numbers are joined without padding or separator, so Item(1, 2) gives Item12. Coins and coins,
// like FirstTime and firstTime, differ only in case and must stay separate keys.
INSTANTIATE_TEST_SUITE_P(
    Keys, SaveKeysTest,
    ::testing::Values(
        KeyCase{SaveKeys::ULevels(0), "uLevels0"}, KeyCase{SaveKeys::ULevels(2), "uLevels2"},
        KeyCase{SaveKeys::ULevels(10), "uLevels10"}, KeyCase{SaveKeys::Mode(4), "Mode4"},
        KeyCase{SaveKeys::Chapter(3), "Chapter3"}, KeyCase{SaveKeys::Cars(0), "Cars0"},
        KeyCase{SaveKeys::AdsToWatch(6), "AdsToWatch6"}, KeyCase{SaveKeys::Item(1, 2), "Item12"},
        KeyCase{SaveKeys::ItemIsUnlocked(2, 11), "Item2isUnlocked11"},
        KeyCase{std::string(SaveKeys::Coins), "Coins"},
        KeyCase{std::string(SaveKeys::coins), "coins"},
        KeyCase{std::string(SaveKeys::FirstTime), "FirstTime"},
        KeyCase{std::string(SaveKeys::firstTime), "firstTime"}));

}  // namespace
