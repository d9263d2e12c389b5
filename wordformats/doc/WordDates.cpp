/*
 * Converts between the packed 32-bit date of the DOC format and a day count from 30 December 1899
 * whose fraction is the time of day. In both directions 0 stands for no date.
 */
#include "wordformats/doc/WordDates.h"

#include "foundation/text/LocalDateTime.h"

#include <chrono>
#include <cmath>

namespace {

using namespace std::chrono;

constexpr int kDttmFirstYear = 1900;
constexpr int kDttmLastYear = kDttmFirstYear + 511;
constexpr double kMinutesPerDay = 1440.0;

constexpr sys_days kEpoch = sys_days{year{1899} / December / 30};
// The first day the year field cannot hold; also keeps huge values from the conversion.
constexpr double kEndDays = (sys_days{year{kDttmLastYear + 1} / January / 1} - kEpoch).count();

uint32_t Bits(uint32_t value, int first, int count)
{
    return value >> first & ((1u << count) - 1);
}

} // namespace

double DttmToDateTime(uint32_t dttm)
{
    if (dttm == 0)
        return 0;
    const year_month_day date{year{kDttmFirstYear + static_cast<int>(Bits(dttm, 20, 9))},
                              month{Bits(dttm, 16, 4)}, day{Bits(dttm, 11, 5)}};
    // A date that does not exist, such as 30 February, counts as 0 days; with a time up to 23:59
    // the value stays below 1 and the current time is returned.
    const double days = date.ok() ? static_cast<double>((sys_days{date} - kEpoch).count()) : 0;
    const double value = days + (Bits(dttm, 6, 5) * 60.0 + Bits(dttm, 0, 6)) / kMinutesPerDay;
    return value < 1.0 ? CurrentDateTime() : value;
}

uint32_t DateTimeToDttm(double value)
{
    // Written as a negation so that NaN is turned away too.
    if (!(value >= 1.0 && value < kEndDays))
        return 0;
    const double days = std::floor(value);
    // A hair of slack keeps a whole minute that binary fractions store a little short.
    const auto minutes = static_cast<int64_t>((value - days) * kMinutesPerDay + 1e-7);
    const year_month_day date{kEpoch + std::chrono::days{static_cast<int64_t>(days)}};
    const int y = static_cast<int>(date.year());
    if (y < kDttmFirstYear)
        return 0;
    // 45292.5 is noon on 1 January 2024: year 124, month 1, day 1, hour 12, minute 0, packed as
    // 0x07C10B00.
    return static_cast<uint32_t>(y - kDttmFirstYear) << 20 |
           static_cast<unsigned>(date.month()) << 16 | static_cast<unsigned>(date.day()) << 11 |
           static_cast<uint32_t>(minutes / 60) << 6 | static_cast<uint32_t>(minutes % 60);
}
