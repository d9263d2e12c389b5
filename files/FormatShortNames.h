#pragma once
// The short names of the document formats ("RTF" .. "TXT"): the value of the default
// format setting, and what a safe copy records of the format of the document it was
// made of.
#include <cstdint>
#include <string_view>

// Returned by DocFormatFromName for a name that is no format's.
constexpr int32_t kUnknownDocFormat = static_cast<int32_t>(0x80000000u);

// "RTF" .. "TXT"; empty outside 0-6.
std::string_view DocFormatShortName(int32_t format);
// Exact, case-sensitive match with the short names.
int32_t DocFormatFromName(std::string_view name);
