/*
 * Converts between day-count values and ISO date-time text. Decode splits a value into calendar
 * date and clock time for both the formatter and the day index. Parsing strips the separators,
 * cuts the text at the "T" and encodes the halves as whole days and a fraction of a day, which are
 * then added.
 */
#include "foundation/text/IsoDateTime.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>

namespace {

using namespace std::chrono;

constexpr year_month_day kEpoch{year(1899), December, day(30)};
constexpr int64_t kMillisecondsPerDay = 86400000;
// 1 January 0001 and the last moment of 31 December 9999.
constexpr double kFirstDay = -693593;
// The fraction stops at 86399.136 seconds, short of midnight, so rounding cannot carry into the
// year 10000.
constexpr double kLastDay = 2958465.99999;

struct DateTimeParts
{
    year_month_day date;
    int32_t hour = 0;
    int32_t minute = 0;
    int32_t second = 0;
};

DateTimeParts Decode(double value)
{
    // NaN and the infinities become 0, which is 30 December 1899.
    value = std::isfinite(value) ? std::clamp(value, kFirstDay, kLastDay) : 0;
    // Truncation goes towards zero and the time of day counts forward on either side of it: -1.25
    // is 29 December 1899, 06:00.
    auto days = int64_t(std::trunc(value));
    auto milliseconds =
        int64_t(std::llround(std::fabs(value - double(days)) * kMillisecondsPerDay));
    // Rounding can fill up the whole day, which then counts as midnight of the next one.
    if (milliseconds >= kMillisecondsPerDay) {
        milliseconds -= kMillisecondsPerDay;
        ++days;
    }
    const auto seconds = int32_t(milliseconds / 1000);
    return {year_month_day(sys_days(kEpoch) + std::chrono::days(days)), seconds / 3600,
            seconds / 60 % 60, seconds % 60};
}

// The number the digits spell; nullopt when the text holds anything else.
std::optional<int32_t> Digits(std::string_view text)
{
    int32_t number = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        number = number * 10 + (c - '0');
    }
    return number;
}

std::optional<double> EncodeDate(std::string_view digits)
{
    // The cuts are at fixed positions, so the caller must have checked that there are exactly
    // eight characters.
    const auto y = Digits(digits.substr(0, 4)), m = Digits(digits.substr(4, 2)),
               d = Digits(digits.substr(6, 2));
    if (!y || !m || !d)
        return std::nullopt;
    const year_month_day date{year(*y), month(unsigned(*m)), day(unsigned(*d))};
    // Rejects days that the month does not have, such as 30 February.
    if (!date.ok())
        return std::nullopt;
    return double((sys_days(date) - sys_days(kEpoch)).count());
}

std::optional<double> EncodeTime(std::string_view digits)
{
    const auto h = Digits(digits.substr(0, 2)), m = Digits(digits.substr(2, 2)),
               s = Digits(digits.substr(4, 2));
    if (!h || !m || !s || *h > 23 || *m > 59 || *s > 59)
        return std::nullopt;
    // 18:00:00 gives 64800 / 86400 = 0.75.
    return (*h * 3600 + *m * 60 + *s) / 86400.0;
}

} // namespace

AnsiString FormatIsoDateTime(double value)
{
    const DateTimeParts parts = Decode(value);
    char text[64];
    std::snprintf(text, sizeof text, "%d-%.2u-%.2uT%.2d:%.2d:%.2dZ", int(parts.date.year()),
                  unsigned(parts.date.month()), unsigned(parts.date.day()), parts.hour,
                  parts.minute, parts.second);
    return text;
}

bool ParseIsoDateTime(std::string_view text, double &value)
{
    std::string compact;
    for (char c : text) {
        if (c != ':' && c != '-')
            compact += c;
    }
    if (!compact.empty() && compact.back() == 'Z')
        compact.pop_back();
    const size_t t = compact.find('T');
    if (t == std::string::npos)
        return false;
    const std::string_view datePart = std::string_view(compact).substr(0, t);
    std::string_view timePart = std::string_view(compact).substr(t + 1);
    timePart = timePart.substr(0, timePart.find('.'));
    // A zone offset such as +02:00 makes the time part longer than six characters, so it is
    // refused here.
    if (datePart.size() != 8 || timePart.size() != 6)
        return false;
    const auto date = EncodeDate(datePart);
    const auto time = EncodeTime(timePart);
    if (!date || !time)
        return false;
    // Assigned before the zero test: midnight of 30 December 1899 sets value to 0 and still
    // returns false, while the earlier failures leave value untouched.
    value = *date + *time;
    return value != 0;
}

int32_t DateToDayIndex(double date)
{
    const year_month_day ymd = Decode(date).date;
    return int32_t(ymd.year()) * 365 + int32_t(unsigned(ymd.month())) * 31 +
           int32_t(unsigned(ymd.day()));
}
