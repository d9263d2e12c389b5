#pragma once
// Dates and times as the stored files keep them: local time in days since 30 December
// 1899, the time of day as the fraction.
#include <cstdint>

double DateTimeFromUnixTime(int64_t seconds);
double CurrentDateTime();
// Whole seconds since the start of the calendar (30 December 1899): days × 86400 plus the
// milliseconds of the day div 1000.
int64_t DateTimeToSeconds(double dateTime);
