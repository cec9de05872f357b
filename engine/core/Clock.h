#pragma once
// The device's local date and time. Real by default; a test or --now sets it, after which it runs
// on with the loop's real time, so calendar features can be tried at any date.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct DateTime {
    int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0;

    // Seconds since 1970-01-01T00:00:00 of the same local calendar (no time zone arithmetic).
    std::int64_t ToSeconds() const;
    static DateTime FromSeconds(std::int64_t seconds);
    // Days counted from 1970-01-01.
    std::int64_t DayNumber() const;
    int DayOfWeek() const;  // Sunday = 0
    int DayOfYear() const;  // 1 ... 366
    DateTime AddSeconds(std::int64_t s) const { return FromSeconds(ToSeconds() + s); }
    DateTime AddDays(int days) const { return AddSeconds(std::int64_t{days} * 86400); }
    DateTime Date() const { return {year, month, day, 0, 0, 0}; }
    // "YYYY-MM-DDTHH:MM:SS"
    std::string ToString() const;
    static std::optional<DateTime> Parse(std::string_view text);

    auto operator<=>(const DateTime& o) const { return ToSeconds() <=> o.ToSeconds(); }
    bool operator==(const DateTime& o) const { return ToSeconds() == o.ToSeconds(); }
};

class Clock {
public:
    static DateTime Now();
    static void Set(const DateTime& now);
    static void UseSystemTime();
    static bool isSet();
};

}  // namespace engine
