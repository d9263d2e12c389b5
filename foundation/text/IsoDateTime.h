#pragma once
// Date and time values (days since 30 December 1899, the time of day as the fraction)
// in the ISO text form that document files carry, and a coarse ordering key of dates.
#include "platform/StringTypes.h"

#include <string_view>

// "yyyy-mm-ddThh:mm:ssZ" of the value as given; no time-zone conversion.
AnsiString FormatIsoDateTime(double value);

// Reads "yyyymmddThhmmss" after removing every ":" and "-"; a trailing "Z" and a
// fraction of a second are dropped. False for any other form, an impossible date or
// time, or the value 0.
bool ParseIsoDateTime(std::string_view text, double &value);

// year × 365 + month × 31 + day: orders dates, but is not a day count.
int32_t DateToDayIndex(double date);
