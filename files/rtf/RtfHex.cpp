/*
 * Converts between bytes and hexadecimal digits with a lookup table in which 255 marks a byte that
 * is no digit. Decoding tests the first digit of a pair and lets a bad second one count as 0, so
 * "4g" gives 0x40.
 */
#include "files/rtf/RtfHex.h"

#include "files/rtf/RtfByteClasses.h"

namespace {
// A second byte that is no digit counts as 0, so damaged data still decodes in step.
uint8_t Nibble(uint8_t c)
{
    const uint8_t v = kRtfHexTable[c];
    return v == 255 ? 0 : v;
}
} // namespace

int32_t DecodeHexPairs(const uint8_t *&text, uint8_t *out, int32_t count)
{
    int32_t n = 0;
    while (n < count && kRtfHexTable[text[0]] != 255) {
        out[n++] = static_cast<uint8_t>(kRtfHexTable[text[0]] << 4 | Nibble(text[1]));
        text += 2;
    }
    return n;
}

void EncodeHexPairs(const uint8_t *source, char *out, int32_t count)
{
    static constexpr char digits[] = "0123456789abcdef";
    for (int32_t i = 0; i < count; ++i) {
        *out++ = digits[source[i] >> 4];
        *out++ = digits[source[i] & 15];
    }
}

int32_t DecodeRtfHexEscapes(uint8_t *p, int32_t length)
{
    const uint8_t *in = p;
    uint8_t *out = p;
    // Four bytes are read for each one written, so the output never overtakes the input in the
    // shared buffer.
    while (length >= 4 && in[0] == '\\' && in[1] == '\'') {
        *out++ = static_cast<uint8_t>(Nibble(in[2]) << 4 | Nibble(in[3]));
        in += 4;
        length -= 4;
    }
    return length;
}
