#pragma once
// Hexadecimal pairs of RTF: picture data, \'hh escapes and binary settings values.
#include <cstdint>

// Decodes at most count bytes of pairs at text into out; returns the number written and
// leaves text at the first pair not consumed (one whose first byte is no digit).
int32_t DecodeHexPairs(const uint8_t *&text, uint8_t *out, int32_t count);
// Writes 2 x count lower-case digits.
void EncodeHexPairs(const uint8_t *source, char *out, int32_t count);
// Decodes the run of \'hh escapes at p (length a multiple of 4) in place, packing the
// bytes from p; returns the length not consumed.
int32_t DecodeRtfHexEscapes(uint8_t *p, int32_t length);
