#pragma once
// The formats offered for date and time fields, in three lists by language group. The
// date-time settings refer to a format by its index in its list.
#include <array>
#include <cstdint>
#include <string_view>

constexpr int kDateFormatSlots = 31;
using DateFormatList = std::array<std::string_view, kDateFormatSlots>;

// 2 for French languages, 1 for English (United States), 0 for every other language.
int DateFormatIndexForLanguage(int32_t language);
// The list of a group 0..2; slots without a format hold "".
const DateFormatList &DateFormats(int group);

// How a group's list divides: the date formats come first, then the time formats. Formats
// 0 and 1 stand for the user's own short and long date settings.
struct DateFormatGroupShape
{
    int dateCount;
    int totalCount;
    int defaultDate;
    int defaultTime;
};
DateFormatGroupShape DateFormatShape(int group);
