#pragma once
// The tables of numbers the program's resources hold as text: one record a line, its
// numbers parted by "~" or ","; lines starting with ";" are comments.
#include <cstdint>
#include <string_view>
#include <vector>

// The numbers of each record line, in order.
std::vector<std::vector<int32_t>> ParseNumberLines(std::string_view text);
// The numbers of all record lines, in order.
std::vector<int32_t> ParseTableNumbers(std::string_view text);
