/*
 * Pins down DateTime as a tick count from 0001-01-01 with two stored forms, a digit string and a
 * "yyyy/mm/dd hh:mm:ss" text. The tests go from civil fields to ticks and back, then through both
 * stored forms while a hostile global locale is installed. Two tables list strings that the
 * parsers must refuse by returning an empty optional. The last test covers arithmetic in seconds,
 * which stays within the calendar's first and last tick.
 */
#include "engine/system/DateTime.h"

#include <gtest/gtest.h>

#include <locale>
#include <string>

using engine::DateTime;

namespace {

// Dereferences the optional from FromCivil without a check, so pass real dates only; an impossible
// one would be undefined behaviour.
DateTime At(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
    return *DateTime::FromCivil(y, mo, d, h, mi, s);
}

// A locale that groups thousands with '.' and writes ',' for the decimal point, as many
// European languages do; stored times must not notice it.
struct GroupingPunct : std::numpunct<char> {
    char do_thousands_sep() const override { return '.'; }
    char do_decimal_point() const override { return ','; }
    // The string holds a byte of value 3, not the digit '3'. It asks for groups of three, repeated
    // leftwards, so 1234567 prints as 1.234.567.
    std::string do_grouping() const override { return "\3"; }
};

// Swaps the process-wide locale for the lifetime of the object. std::locale::global returns the
// previous locale, which the destructor reinstates even when a failed ASSERT leaves the test
// early.
class GlobalLocale {
public:
    explicit GlobalLocale(const std::locale& l) : old_(std::locale::global(l)) {}
    ~GlobalLocale() { std::locale::global(old_); }

private:
    std::locale old_;
};

}  // namespace

TEST(DateTime, TicksCountFromYearOne) {
    EXPECT_EQ(At(1, 1, 1).Ticks(), 0);
    EXPECT_EQ(At(1, 1, 2).Ticks(), DateTime::kTicksPerDay);
    // 1970-01-01 is 719162 days after 0001-01-01.
    EXPECT_EQ(At(1970, 1, 1).Ticks(), 719162 * DateTime::kTicksPerDay);
    // FromCivil stops at whole seconds, so the remaining ticks of the last second are added to
    // reach the very last tick.
    EXPECT_EQ(At(9999, 12, 31, 23, 59, 59).Ticks() + DateTime::kTicksPerSecond - 1,
              DateTime::kMaxTicks);
    // That day is number 738944 from the start, giving 638447616000000000 ticks; 13:05:09 is 47109
    // seconds, which adds 471090000000.
    EXPECT_EQ(At(2024, 2, 29, 13, 5, 9).TicksText(), "638448087090000000");
}

TEST(DateTime, CivilFieldsRoundTrip) {
    const DateTime t = At(2024, 2, 29, 13, 5, 9);
    EXPECT_EQ(t.Year(), 2024);
    EXPECT_EQ(t.Month(), 2);
    EXPECT_EQ(t.Day(), 29);
    EXPECT_EQ(t.Hour(), 13);
    EXPECT_EQ(t.Minute(), 5);
    EXPECT_EQ(t.Second(), 9);
}

TEST(DateTime, BothStoredFormsRoundTripUnderAGroupingLocale) {
    // The std::locale takes ownership of the facet created with new, so nothing here deletes it.
    GlobalLocale locale(std::locale(std::locale::classic(), new GroupingPunct));
    for (const DateTime t : {At(1, 1, 1), At(2026, 12, 23, 21, 40, 0), At(1999, 12, 31, 23, 59, 59),
                             At(2000, 2, 29, 0, 0, 1), At(9999, 12, 31, 23, 59, 59)}) {
        EXPECT_EQ(DateTime::ParseTicks(t.TicksText()), t) << t.TicksText();
        EXPECT_EQ(DateTime::ParseText(t.Text()), t) << t.Text();
    }
    EXPECT_EQ(At(2026, 3, 4, 5, 6, 7).Text(), "2026/03/04 05:06:07");
    // Digits alone prove that the locale's '.' separators did not get into the stored form; the
    // round trip could not show this if the parser accepted them too.
    EXPECT_EQ(At(2026, 3, 4).TicksText().find_first_not_of("0123456789"), std::string::npos);
    // A sub-second part is kept by the tick form and dropped by the text form.
    const DateTime fine = At(2026, 3, 4).AddSeconds(0.25);
    EXPECT_EQ(DateTime::ParseTicks(fine.TicksText()), fine);
    EXPECT_EQ(DateTime::ParseText(fine.Text()), At(2026, 3, 4));
}

class DateTimeBadText : public testing::TestWithParam<const char*> {};

TEST_P(DateTimeBadText, IsRefused) {
    EXPECT_FALSE(DateTime::ParseText(GetParam()).has_value());
}

// Most rows spoil one detail of a good text: the separator, the padding, a field's range or the
// length of a month. 2025 is not a leap year, so February 29 fails. "1O" has a letter O, and
// "+026" keeps the expected length, so counting characters is not enough to catch it.
INSTANTIATE_TEST_SUITE_P(
    Forms, DateTimeBadText,
    testing::Values("", "2026/12/23", "2026-12-23 10:00:00", "2026/12/23T10:00:00",
                    "2026/12/23 10:00:00 ", "2026/1/23 10:00:00", "2026/13/01 10:00:00",
                    "2026/00/01 10:00:00", "2025/02/29 10:00:00", "2026/04/31 10:00:00",
                    "2026/12/23 24:00:00", "2026/12/23 10:60:00", "2026/12/23 10:00:60",
                    "0000/01/01 00:00:00", "2026/12/23 1O:00:00", "+026/12/23 10:00:00"));

class DateTimeBadTicks : public testing::TestWithParam<const char*> {};

TEST_P(DateTimeBadTicks, IsRefused) {
    EXPECT_FALSE(DateTime::ParseTicks(GetParam()).has_value());
}

// The numeric limits are tested in steps: one tick past the calendar, then 19 digits that overflow
// a signed 64-bit integer but fit an unsigned one, then 2^64, which would wrap to zero in unsigned
// arithmetic.
INSTANTIATE_TEST_SUITE_P(Forms, DateTimeBadTicks,
                         testing::Values("", "-1", "+5", " 5", "5 ", "1.5", "638.447.667",
                                         "3155378976000000000",     // one past 9999-12-31
                                         "9999999999999999999",     // 19 digits
                                         "18446744073709551616"));  // 20 digits

TEST(DateTime, ArithmeticInSecondsClampsToTheCalendar) {
    const DateTime t = At(2026, 12, 23, 22, 0, 0);
    EXPECT_EQ(t.AddSeconds(7200), At(2026, 12, 24, 0, 0, 0));
    EXPECT_EQ(t.AddSeconds(-30 * 3600).Text(), "2026/12/22 16:00:00");
    EXPECT_DOUBLE_EQ(t.AddSeconds(90).SecondsSince(t), 90.0);
    EXPECT_DOUBLE_EQ(t.SecondsSince(t.AddSeconds(90)), -90.0);  // a clock set back
    EXPECT_EQ(At(1, 1, 1).AddSeconds(-1), At(1, 1, 1));
    // 1e12 seconds is 1e19 ticks, beyond a signed 64-bit count, yet the result must be the last
    // tick and not a wrapped value.
    EXPECT_EQ(At(9999, 12, 31).AddSeconds(1e12).Ticks(), DateTime::kMaxTicks);
    // NaN compares false with both limits, so a plain clamp would let it through; here it leaves
    // the time unchanged.
    EXPECT_EQ(t.AddSeconds(std::numeric_limits<double>::quiet_NaN()), t);
}
