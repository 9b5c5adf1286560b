/*
 * Converts between a tick count and calendar fields, with std::chrono for the date and integer
 * division for the time of day. Out-of-range input is clamped by FromTicks and AddSeconds but
 * refused by FromCivil and the parsers, so a stored count stays within 0 and kMaxTicks. ParseText
 * ends in FromCivil and shares its range checks.
 */
#include "engine/system/DateTime.h"

#include <chrono>
#include <cmath>

namespace engine {
namespace {

using std::chrono::day;
using std::chrono::month;
using std::chrono::sys_days;
using std::chrono::year;
using std::chrono::year_month_day;

constexpr sys_days kFirstDay = sys_days{year{1} / 1 / 1};

// The division drops the time of day: kTicksPerDay - 1 is still 0001-01-01, kTicksPerDay is
// 0001-01-02. It truncates toward zero, so it relies on ticks not being negative.
year_month_day CivilDay(std::int64_t ticks) {
    return year_month_day{kFirstDay + std::chrono::days{ticks / DateTime::kTicksPerDay}};
}

// Exactly `width` ASCII digits at `pos`; -1 otherwise. isdigit() would consult the locale.
int Digits(std::string_view text, std::size_t pos, std::size_t width) {
    int value = 0;
    for (std::size_t i = pos; i < pos + width; ++i) {
        // There is no bounds check here; the caller must have made sure that pos + width lies
        // within the text.
        const char c = text[i];
        if (c < '0' || c > '9') return -1;
        value = value * 10 + (c - '0');
    }
    return value;
}

// Fills from the right, so short values get leading zeros: 7 at width 2 gives "07". Width must not
// exceed the buffer's 8, and digits beyond the width are lost.
void AppendDigits(std::string& out, int value, int width) {
    char buffer[8];
    for (int i = width - 1; i >= 0; --i) {
        buffer[i] = static_cast<char>('0' + value % 10);
        value /= 10;
    }
    out.append(buffer, static_cast<std::size_t>(width));
}

}  // namespace

DateTime DateTime::FromTicks(std::int64_t ticks) {
    return DateTime(ticks < 0 ? 0 : ticks > kMaxTicks ? kMaxTicks : ticks);
}

std::optional<DateTime> DateTime::FromCivil(int y, int mo, int d, int h, int mi, int s) {
    if (y < 1 || y > 9999 || h < 0 || h > 23 || mi < 0 || mi > 59 || s < 0 || s > 59)
        return std::nullopt;
    const year_month_day ymd{year{y}, month{static_cast<unsigned>(mo)},
                             day{static_cast<unsigned>(d)}};
    // ok() knows month lengths and leap years: 29 February passes for 2024 and fails for 2023.
    if (mo < 1 || d < 1 || !ymd.ok()) return std::nullopt;
    const std::int64_t days = (sys_days{ymd} - kFirstDay).count();
    // 01:02:03 becomes (62 * 60) + 3 = 3723 seconds before scaling to ticks.
    return DateTime(days * kTicksPerDay + ((h * 60 + mi) * 60 + s) * kTicksPerSecond);
}

int DateTime::Year() const {
    return static_cast<int>(CivilDay(ticks_).year());
}
int DateTime::Month() const {
    return static_cast<int>(static_cast<unsigned>(CivilDay(ticks_).month()));
}
int DateTime::Day() const {
    return static_cast<int>(static_cast<unsigned>(CivilDay(ticks_).day()));
}

DateTime DateTime::AddSeconds(double seconds) const {
    // NaN and infinities leave the time unchanged, since llround has no meaningful result for
    // them.
    if (!std::isfinite(seconds)) return *this;
    const double moved = static_cast<double>(ticks_) + seconds * kTicksPerSecond;
    if (moved <= 0.0) return DateTime(0);
    if (moved >= static_cast<double>(kMaxTicks)) return DateTime(kMaxTicks);
    // The double above serves only the range test. Around 6.4e17 ticks doubles are 128 apart, so
    // the sum itself is done in integers to keep the low digits.
    return DateTime(ticks_ + std::llround(seconds * kTicksPerSecond));
}

double DateTime::SecondsSince(DateTime earlier) const {
    // Subtracting as integers first keeps the difference exact: 15,000,000 ticks give 1.5.
    return static_cast<double>(ticks_ - earlier.ticks_) / kTicksPerSecond;
}

std::string DateTime::TicksText() const {
    return std::to_string(ticks_);  // integers never carry locale grouping in to_string
}

std::optional<DateTime> DateTime::ParseTicks(std::string_view text) {
    if (text.empty() || text.size() > 19) return std::nullopt;
    std::uint64_t value = 0;  // 19 decimal digits always fit in 64 unsigned bits
    for (const char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + static_cast<unsigned>(c - '0');
    }
    // Tested while still unsigned, because a 19-digit value can exceed the signed range and would
    // turn negative in the cast.
    if (value > static_cast<std::uint64_t>(kMaxTicks)) return std::nullopt;
    return DateTime(static_cast<std::int64_t>(value));
}

// The fraction of a second is dropped, so reading this text back gives the time rounded down to
// the second; TicksText() keeps it whole.
std::string DateTime::Text() const {
    const year_month_day ymd = CivilDay(ticks_);
    std::string out;
    out.reserve(19);
    AppendDigits(out, static_cast<int>(ymd.year()), 4);
    out += '/';
    AppendDigits(out, static_cast<int>(static_cast<unsigned>(ymd.month())), 2);
    out += '/';
    AppendDigits(out, static_cast<int>(static_cast<unsigned>(ymd.day())), 2);
    out += ' ';
    AppendDigits(out, Hour(), 2);
    out += ':';
    AppendDigits(out, Minute(), 2);
    out += ':';
    AppendDigits(out, Second(), 2);
    return out;
}

std::optional<DateTime> DateTime::ParseText(std::string_view text) {
    // yyyy/MM/dd HH:mm:ss
    if (text.size() != 19 || text[4] != '/' || text[7] != '/' || text[10] != ' ' ||
        text[13] != ':' || text[16] != ':')
        return std::nullopt;
    // The length test above keeps all these positions inside the text.
    const int y = Digits(text, 0, 4), mo = Digits(text, 5, 2), d = Digits(text, 8, 2);
    const int h = Digits(text, 11, 2), mi = Digits(text, 14, 2), s = Digits(text, 17, 2);
    // This rejects only non-digits; "2024/02/30 00:00:00" gets past it and is refused by
    // FromCivil.
    if (y < 0 || mo < 0 || d < 0 || h < 0 || mi < 0 || s < 0) return std::nullopt;
    return FromCivil(y, mo, d, h, mi, s);
}

}  // namespace engine
