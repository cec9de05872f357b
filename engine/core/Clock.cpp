/*
 * Converts between calendar fields and seconds counted from 1970-01-01, and supplies the current
 * date. Weekday, day of year and the check for impossible dates rest on the day number, so leap
 * years are dealt with in one pair of conversions. The clock is a single process-wide state: after
 * Set, Now adds the elapsed loop time to the stored base, otherwise it reads the system's local
 * time.
 */
#include "engine/core/Clock.h"

#include <charconv>
#include <cstdio>
#include <ctime>

#include "engine/core/Time.h"

namespace engine {
namespace {

// Howard Hinnant's civil-calendar conversions.
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    // Years run from March, which puts the leap day last; January and February belong to the year
    // before. 1970-01-01 thus has year 1969, era 4, yoe 369, doy 306 and doe 135080, and 584388 +
    // 135080 - 719468 = 0.
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

void CivilFromDays(std::int64_t z, int& y, int& m, int& d) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Months count from March as 0, so 10 and 11 are January and February, for which the year goes
    // up by one again.
    const unsigned mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(static_cast<std::int64_t>(yoe) + era * 400 + (m <= 2));
}

struct ClockState {
    bool set = false;
    std::int64_t base = 0;   // seconds of the set date
    double realAtSet = 0.0;  // loop real time when it was set
};

ClockState& state() {
    static ClockState s;
    return s;
}

}  // namespace

std::int64_t DateTime::DayNumber() const {
    return DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
}

std::int64_t DateTime::ToSeconds() const { return DayNumber() * 86400 + hour * 3600 + minute * 60 + second; }

DateTime DateTime::FromSeconds(std::int64_t seconds) {
    // Rounds down so that the rest stays within 0..86399: -1 gives day -1 and rest 86399, which is
    // 1969-12-31T23:59:59.
    std::int64_t days = seconds >= 0 ? seconds / 86400 : -((-seconds + 86399) / 86400);
    std::int64_t rest = seconds - days * 86400;
    DateTime dt;
    CivilFromDays(days, dt.year, dt.month, dt.day);
    dt.hour = static_cast<int>(rest / 3600);
    dt.minute = static_cast<int>(rest % 3600 / 60);
    dt.second = static_cast<int>(rest % 60);
    return dt;
}

int DateTime::DayOfWeek() const {
    std::int64_t days = DayNumber();  // 1970-01-01 was a Thursday (4)
    // Adding 7 keeps the sum positive before 1970: day -1 gives -1 + 7 + 4 = 10, and 10 % 7 = 3, a
    // Wednesday.
    return static_cast<int>(((days % 7) + 7 + 4) % 7);
}

int DateTime::DayOfYear() const {
    return static_cast<int>(DayNumber() - DaysFromCivil(year, 1, 1)) + 1;
}

std::string DateTime::ToString() const {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d", year, month, day, hour, minute, second);
    return buf;
}

std::optional<DateTime> DateTime::Parse(std::string_view text) {
    // YYYY-MM-DDTHH:MM:SS (a space is accepted for the T)
    if (text.size() != 19 || text[4] != '-' || text[7] != '-' || (text[10] != 'T' && text[10] != ' ') ||
        text[13] != ':' || text[16] != ':')
        return std::nullopt;
    auto num = [&](std::size_t pos, std::size_t len, int& out) {
        auto r = std::from_chars(text.data() + pos, text.data() + pos + len, out);
        // The whole field must be used up, so "1x" fails although from_chars can read the 1.
        return r.ec == std::errc() && r.ptr == text.data() + pos + len;
    };
    DateTime dt;
    if (!num(0, 4, dt.year) || !num(5, 2, dt.month) || !num(8, 2, dt.day) || !num(11, 2, dt.hour) ||
        !num(14, 2, dt.minute) || !num(17, 2, dt.second))
        return std::nullopt;
    // The day has no upper limit here; the round trip below supplies it, as 2026-02-30 comes back
    // as 2 March.
    if (dt.month < 1 || dt.month > 12 || dt.day < 1 || dt.hour > 23 || dt.minute > 59 || dt.second > 59)
        return std::nullopt;
    // Reject days past the end of the month (2026-02-30).
    if (FromSeconds(dt.ToSeconds()).day != dt.day) return std::nullopt;
    return dt;
}

DateTime Clock::Now() {
    ClockState& s = state();
    // Fractions are dropped: set at 10.0 and read at 12.9, the clock has moved on 2 seconds.
    if (s.set) return DateTime::FromSeconds(s.base + static_cast<std::int64_t>(Time::realtimeSinceStartup() - s.realAtSet));
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
}

void Clock::Set(const DateTime& now) {
    state().set = true;
    state().base = now.ToSeconds();
    state().realAtSet = Time::realtimeSinceStartup();
}

void Clock::UseSystemTime() { state().set = false; }

bool Clock::isSet() { return state().set; }

}  // namespace engine
