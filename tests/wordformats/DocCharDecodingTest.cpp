/*
 * Decodes the first character of short byte strings under several code pages, or as UTF-16, and
 * checks the resulting unit together with the number of bytes it took.
 */
#include "wordformats/doc/DocCharDecoding.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(DocCharDecoding, BytesByCodePageAndDoubleBytePairsWhole)
{
    const struct
    {
        const char *what;
        int32_t codePage;
        std::string bytes;
        bool unicode;
        char16_t c;
        // Bytes taken: 2 for a UTF-16 unit or a whole pair, 1 even for a lead byte without its
        // trail.
        size_t length;
    } cases[] = {
        {"ASCII as it is", 1252, "A", false, u'A', 1},
        {"Western dash", 1252, "\x96", false, u'\u2013', 1},
        {"Cyrillic", 1251, "\xC0", false, u'\u0410', 1},
        {"Unicode", 1252, std::string("\x16\x04", 2), true, u'\u0416', 2},
        // Shift-JIS: lead 0x82 and trail 0xA0 are HIRAGANA A, not two characters.
        {"Japanese pair", 932, "\x82\xA0", false, u'\u3042', 2},
        {"GBK pair", 936, "\xC4\xE3", false, u'\u4F60', 2},
        {"lead byte cut off", 932, "\x82", false, u'\uFFFD', 1},
        {"single-byte katakana", 932, "\xB1", false, u'\uFF71', 1},
    };
    // One decoder serves all rows, so the code page changes between calls, for example from 932 to
    // 936 and back.
    RtfTextDecoder decoder;
    for (const auto &c : cases) {
        size_t length = 0;
        EXPECT_EQ(DocDecodeChar(decoder, c.codePage, c.bytes, 0, c.unicode, length), c.c) << c.what;
        EXPECT_EQ(length, c.length) << c.what;
    }
}

} // namespace
