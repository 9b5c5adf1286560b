/*
 * Checks which addresses AddressOpener accepts, using its Record mode, where an accepted address
 * goes into a list instead of being opened. The parameterised test runs one table row at a time
 * and looks at three results that must agree: the return value, the recorded list and the captured
 * log. That list is static state, so the fixture empties it around each row. Separate tests cover
 * the wording of a refusal, the reachability setting and the platform name.
 */
#include "engine/system/AddressOpener.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/system/Network.h"
#include "engine/system/Platform.h"

using engine::AddressOpener;

namespace {

struct AddressCase {
    std::string address;
    bool allowed;
};

// GoogleTest finds this overload through the namespace of AddressCase and uses it to name the
// failing row; without it the struct would be printed as raw bytes.
void PrintTo(const AddressCase& c, std::ostream* os) {
    *os << '"' << c.address << '"';
}

class AddressOpenerTest : public testing::TestWithParam<AddressCase> {
protected:
    void SetUp() override { AddressOpener::ClearRecorded(); }
    void TearDown() override { AddressOpener::ClearRecorded(); }
};

}  // namespace

TEST_P(AddressOpenerTest, OnlyWebAndStoreAddressesAreRecorded) {
    const AddressCase& c = GetParam();
    // An ASSERT, not an EXPECT, so in any other mode the row ends before Open is reached.
    ASSERT_EQ(AddressOpener::mode(), AddressOpener::Mode::Record);  // tests never spawn
    // Has to exist before Open runs, since the branches below search it for the refusal warning.
    engine::LogCapture log;
    EXPECT_EQ(AddressOpener::Open(c.address), c.allowed);
    if (c.allowed) {
        // ASSERT guards the index on the next line: with an empty list, Recorded()[0] would be out
        // of range.
        ASSERT_EQ(AddressOpener::Recorded().size(), 1u);
        EXPECT_EQ(AddressOpener::Recorded()[0], c.address);
        EXPECT_FALSE(log.Contains(engine::LogLevel::Warning, "Refused"));
    } else {
        EXPECT_TRUE(AddressOpener::Recorded().empty());
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Refused to open the address"));
    }
}

// Upper-case schemes, spaces, quotes and UTF-8 bytes in the rest of the address are accepted. A
// bare scheme, a longer scheme that merely starts with https, a leading space and control
// characters are refused. The last row passes its length because a plain literal would end at the
// NUL and become an acceptable address: 21 covers the 20 characters up to the slash plus the NUL.
INSTANTIATE_TEST_SUITE_P(
    Table, AddressOpenerTest,
    testing::Values(AddressCase{"https://example.org/zorbul-arena", true},
                    AddressCase{"http://example.org/?q=a b&x='1'", true},
                    AddressCase{"HTTPS://EXAMPLE.ORG", true},
                    AddressCase{"market://details?id=org.example.zorbul", true},
                    AddressCase{"https://example.org/caf\xc3\xa9", true},
                    AddressCase{"file:///etc/passwd", false},
                    AddressCase{"javascript:alert(1)", false},
                    AddressCase{"ftp://example.org", false}, AddressCase{"/usr/bin/xterm", false},
                    AddressCase{"--help", false}, AddressCase{"https", false},
                    AddressCase{"https:", false}, AddressCase{"", false},
                    AddressCase{"httpsx://example.org", false},
                    AddressCase{" https://example.org", false},
                    AddressCase{"https://example.org/\n--new-window", false},
                    AddressCase{"https://example.org/\x1b[31m", false},
                    AddressCase{"https://example.org/\x7f", false},
                    AddressCase{std::string("https://example.org/\0x", 21), false}));

TEST(AddressOpener, ARefusalNamesTheAddressWithItsControlCharactersEscaped) {
    engine::LogCapture log;
    EXPECT_FALSE(AddressOpener::Open("https://a.example/\nfake line"));
    // The doubled backslash makes this look for the four visible characters \x0a. A raw newline
    // would split the message and make the rest look like a log entry of its own.
    EXPECT_TRUE(log.Contains("'https://a.example/\\x0afake line'"));
    EXPECT_FALSE(AddressOpener::Open("ftp://a.example"));
    EXPECT_TRUE(log.Contains("'ftp://a.example'"));
}

TEST(Network, ReachabilityIsASettingThatOfflineTurnsOff) {
    EXPECT_TRUE(engine::Network::IsReachable());
    engine::Network::SetReachable(false);
    EXPECT_FALSE(engine::Network::IsReachable());
    // Reachability is static and outlives the test, so it is put back for whatever runs next in
    // the process.
    engine::Network::SetReachable(true);
}

TEST(Platform, HasAName) {
    EXPECT_STREQ(engine::Platform::Name(), "Linux");
}
