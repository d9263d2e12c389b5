#pragma once
// One character of a DOC file's text: two bytes of a Unicode piece, or 8-bit text in the
// code page of the run's character set. In a double-byte code page (the East Asian
// sets) a lead byte and its trail byte are one character.
#include "files/rtf/RtfTextDecoder.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

// The character at offset i of bytes; length receives the bytes it takes.
char16_t DocDecodeChar(RtfTextDecoder &decoder, int32_t codePage, std::string_view bytes, size_t i,
                       bool unicode, size_t &length);
