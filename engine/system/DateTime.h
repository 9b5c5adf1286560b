#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// A local date and time with no zone, counted in ticks of 100 ns since 0001-01-01 00:00:00 on
// the proleptic Gregorian calendar, up to the end of 9999-12-31. This is the form saves keep
// timestamps in, so its two text forms are part of the save format:
//  - TicksText():  the tick count as plain decimal digits ("638400000000000000");
//  - Text():       "yyyy/MM/dd HH:mm:ss", always with '/' and ':' and ASCII digits.
// Both are written and read by hand, never through the C or C++ locale, so a save written on
// one machine reads back the same on any other. Parsing is strict: anything else is nullopt.
class DateTime {
public:
    static constexpr std::int64_t kTicksPerSecond = 10'000'000;
    static constexpr std::int64_t kTicksPerDay = 86'400 * kTicksPerSecond;
    // 9999-12-31 23:59:59.9999999
    static constexpr std::int64_t kMaxTicks = 3'652'059 * kTicksPerDay - 1;

    constexpr DateTime() = default;  // 0001-01-01 00:00:00
    // Clamped to [0, kMaxTicks].
    static DateTime FromTicks(std::int64_t ticks);
    // nullopt when a field is out of range (month 13, 30 February, hour 24, year 0 ...).
    static std::optional<DateTime> FromCivil(int year, int month, int day, int hour = 0,
                                             int minute = 0, int second = 0);

    std::int64_t Ticks() const { return ticks_; }
    int Year() const;
    int Month() const;  // 1-12
    int Day() const;    // 1-31
    int Hour() const { return static_cast<int>(ticks_ % kTicksPerDay / kTicksPerSecond / 3600); }
    int Minute() const {
        return static_cast<int>(ticks_ % kTicksPerDay / kTicksPerSecond / 60 % 60);
    }
    int Second() const { return static_cast<int>(ticks_ / kTicksPerSecond % 60); }

    // Moves by a real number of seconds (negative goes back), clamped to the calendar's range.
    DateTime AddSeconds(double seconds) const;
    // this - earlier, in seconds; negative when `earlier` is in fact later.
    double SecondsSince(DateTime earlier) const;

    std::string TicksText() const;
    static std::optional<DateTime> ParseTicks(std::string_view text);
    std::string Text() const;
    static std::optional<DateTime> ParseText(std::string_view text);

    friend constexpr bool operator==(DateTime, DateTime) = default;
    friend constexpr auto operator<=>(DateTime, DateTime) = default;

private:
    constexpr explicit DateTime(std::int64_t ticks) : ticks_(ticks) {}
    std::int64_t ticks_ = 0;
};

}  // namespace engine
