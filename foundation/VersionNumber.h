#pragma once
// Dotted version texts ("4.4.3.7") as numbers that compare in release order.
#include <cstdint>
#include <string_view>

// Parts weighted 10000000, 100000, 1000, then 1 for every further part, and summed
// ("4.4.3.7" gives 40403007). 0 for a text that is not a dotted list of decimal numbers or
// whose value passes the 32-bit range, so an unreadable version never looks newer.
int32_t VersionToNumber(std::string_view text);
