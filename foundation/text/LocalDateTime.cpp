/*
 * Converts Unix time to local day-count values, and day-count values to whole seconds. The current
 * time takes the same path as a given one.
 */
#include "foundation/text/LocalDateTime.h"

#include <chrono>
#include <cmath>
#include <ctime>

double DateTimeFromUnixTime(int64_t seconds)
{
    using namespace std::chrono;
    std::time_t t = static_cast<std::time_t>(seconds);
    std::tm local{};
    localtime_r(&t, &local);
    // The tm fields count years from 1900 and months from 0.
    year_month_day date{year(local.tm_year + 1900), month(static_cast<unsigned>(local.tm_mon + 1)),
                        day(static_cast<unsigned>(local.tm_mday))};
    constexpr year_month_day kEpoch{year(1899), December, day(30)};
    auto days = (sys_days(date) - sys_days(kEpoch)).count();
    int32_t secondOfDay = local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec;
    return static_cast<double>(days) + secondOfDay / 86400.0;
}

double CurrentDateTime()
{
    return DateTimeFromUnixTime(static_cast<int64_t>(std::time(nullptr)));
}

int64_t DateTimeToSeconds(double dateTime)
{
    constexpr int64_t kSecondsPerDay = 86400;
    constexpr double kMillisecondsPerDay = 86400000.0;
    const double days = std::trunc(dateTime);
    // Rounding to milliseconds first keeps a fraction that falls a hair below a full second from
    // losing it. -1.25 gives -86400 + 21600 = -64800.
    const auto milliseconds =
        static_cast<int64_t>(std::llround(std::fabs(dateTime - days) * kMillisecondsPerDay));
    return static_cast<int64_t>(days) * kSecondsPerDay + milliseconds / 1000;
}
