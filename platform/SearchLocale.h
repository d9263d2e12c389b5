#pragma once
// What the search needs from the user's locale and the character database: the locale's
// name and list separator, and the letter, digit and case tests of single UTF-16 units.
#include "platform/StringTypes.h"

namespace platform {

// The user's locale as a culture tag ("en-US"); "" when the system names none.
AnsiString UserLocaleTag();
// The list separator of the user's locale (";" where the decimal separator is a comma).
char16_t UserListSeparator();

bool IsLetterUnit(char16_t unit);
char16_t UpperCaseUnit(char16_t unit);
char16_t LowerCaseUnit(char16_t unit);

} // namespace platform
