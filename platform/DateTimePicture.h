#pragma once
// Dates and times written with the picture letters of Windows date and time formats
// (d dd ddd dddd, M MM MMM MMMM, y yy yyyy, h hh H HH, m mm, s ss, t tt, 'quoted text';
// ddddd and dddddd stand for the locale's short and long date). Month and day names and
// the AM/PM designators come from the locale.
#include "platform/StringTypes.h"

#include <string_view>

namespace platform {

// value: days since 30 December 1899 (the fraction is the time of day), local time.
// localeTag: a culture tag such as "de-DE"; a tag the system does not know gives the
// user's own locale. A value outside the years 1 to 9999 gives an empty text.
WideString FormatDateTimePicture(double value, std::u16string_view picture,
                                 std::string_view localeTag);

} // namespace platform
