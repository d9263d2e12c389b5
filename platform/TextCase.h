#pragma once
// Case mapping of document text by the Unicode rules (Qt's), for the case switches of
// fields and the case commands.
#include "platform/StringTypes.h"

#include <string_view>

namespace platform {

WideString UpperCaseText(std::u16string_view text);
WideString LowerCaseText(std::u16string_view text);
bool IsLetterOrDigitUnit(char16_t unit);

} // namespace platform
