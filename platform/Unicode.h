#pragma once
// UTF-8 <-> UTF-16 at the edges. Surrogate pairs map to one 4-byte sequence and back;
// malformed input becomes U+FFFD, so no character is silently dropped.
#include "platform/StringTypes.h"

#include <string_view>

namespace platform {

WideString Utf8ToWide(std::string_view utf8);
AnsiString WideToUtf8(std::u16string_view wide);

} // namespace platform
