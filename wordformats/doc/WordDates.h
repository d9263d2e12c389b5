#pragma once
// Dates as Word binary files store them (DTTM): minute, hour, day, month and years since
// 1900 packed into 32 bits, with the weekday in the top bits. Date-time values are days
// since 30 December 1899 with the time of day as the fraction.
#include <cstdint>

// 0 gives 0; a value that is no date gives the current date and time.
double DttmToDateTime(uint32_t dttm);
// Seconds are dropped and the weekday left 0; 0 for the value 0 and for years the 9-bit
// field cannot hold (before 1900, after 2411).
uint32_t DateTimeToDttm(double value);
