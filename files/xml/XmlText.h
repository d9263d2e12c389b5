#pragma once
// The text codec of the XML module: bytes of a file to UTF-16 with references resolved,
// and UTF-16 to UTF-8 with markup characters escaped.
#include "platform/StringTypes.h"

#include <string_view>

// Decodes bytes (UTF-8, no NUL) up to their end and appends the result to target; "&"
// starts a reference when a ";" follows within the bytes, else it is kept as text.
// Line breaks and other controls except TAB are dropped; a malformed sequence gives
// U+FFFD and never takes the byte that follows it.
void XmlDecodeText(std::string_view bytes, WideString &target);

// Appends text as UTF-8 with "&", "<", ">" escaped, and in attribute mode the double
// quote and the apostrophe. Characters XML does not allow are left out; a lone surrogate
// becomes U+FFFD.
void XmlAppendEscaped(AnsiString &out, std::u16string_view text, bool attribute);
