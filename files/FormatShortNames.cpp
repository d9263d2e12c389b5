/*
 * Maps format numbers to short names and back through one table whose positions are the format
 * numbers, so reordering it would change what a number means.
 */
#include "files/FormatShortNames.h"

#include <algorithm>
#include <array>

namespace {

constexpr std::array<std::string_view, 7> kShortNames = {"RTF", "DOC", "DOCX", "ODT",
                                                         "COD", "WRI", "TXT"};

} // namespace

std::string_view DocFormatShortName(int32_t format)
{
    // kUnknownDocFormat is negative, so it yields the empty view as well.
    return format >= 0 && format < static_cast<int32_t>(kShortNames.size()) ? kShortNames[format]
                                                                            : std::string_view();
}

int32_t DocFormatFromName(std::string_view name)
{
    auto it = std::find(kShortNames.begin(), kShortNames.end(), name);
    return it == kShortNames.end() ? kUnknownDocFormat
                                   : static_cast<int32_t>(it - kShortNames.begin());
}
