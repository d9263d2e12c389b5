/*
 * Checks the byte-level parts of RTF reading: the control word table, the lexer that splits a word
 * into letters, parameter and length, the hex routines and the shape property names. A word's
 * number is its index in the table, and both the lookup and the destination test work with that
 * number. Lex and Bytes turn strings into the byte pointers the routines take.
 */
#include "files/rtf/RtfControlWords.h"
#include "files/rtf/RtfHex.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace {

TRtfToken Lex(std::string &text)
{
    TRtfToken token;
    auto *start = reinterpret_cast<uint8_t *>(text.data());
    LexRtfControlWord(start, start + text.size(), token);
    return token;
}

const uint8_t *Bytes(std::string_view text)
{
    return reinterpret_cast<const uint8_t *>(text.data());
}

TEST(RtfControlWords, TableIsSortedExceptTheWordThatKeepsItsNumber)
{
    // Entry 91 stands out of order and takes part in two comparisons, with 90 and with 92, so both
    // indexes are skipped. A word added before it shifts the numbers after it, which the two
    // checks below the loop catch.
    for (int32_t i = 1; i < kRtfControlWordCount; ++i)
        if (i != 91 && i != 92)
            EXPECT_LT(RtfControlWords[i - 1], RtfControlWords[i]) << i;
    EXPECT_EQ(RtfControlWords[91], "revovezedu");
    EXPECT_EQ(RtfKeyword("zoomtofitpage"), 497);
}

TEST(RtfControlWords, EveryWordLooksUpToItsNumber)
{
    for (int32_t i = 0; i < kRtfControlWordCount; ++i)
        EXPECT_EQ(LookupRtfKeyword(RtfControlWords[i]), i) << RtfControlWords[i];
    // RTF words the table does not hold give -1 too, and a known word with one letter more, as in
    // "revovezedux", is no match.
    for (const char *unknown : {"q", "x", "zz", "rtf", "ansi", "deff", "revovezedux", "pardd"})
        EXPECT_EQ(LookupRtfKeyword(unknown), -1) << unknown;
}

TEST(RtfControlWords, DestinationWords)
{
    int count = 0;
    for (int32_t i = 0; i < kRtfControlWordCount; ++i)
        count += IsRtfDestinationWord(i);
    EXPECT_EQ(count, 104);
    EXPECT_TRUE(IsRtfDestinationWord(RtfKeyword("fonttbl")));
    EXPECT_TRUE(IsRtfDestinationWord(RtfKeyword("xe")));
    EXPECT_FALSE(IsRtfDestinationWord(RtfKeyword("par")));
}

TEST(RtfControlWords, LexerCases)
{
    struct Case
    {
        std::string text;
        const char *word;
        int32_t length;
        int32_t paramLength;
        int32_t value;
        int32_t valueOrOne;
    };
    // Length counts letters, parameter and one closing space: "li-20 x" gives 2 + 3 + 1 = 6, but
    // the backslash after "fs" is not counted. A lone minus is a parameter of length 1 and value
    // 0, so RtfParamOrOne gives 0 there, not 1. Eleven digits wrap to 32 bits: 12345678901 becomes
    // -539222987.
    const Case cases[] = {
        {"B0 x", "b", 3, 1, 0, 0},
        {"fs\\", "fs", 2, 0, 0, 1},
        {"b ", "b", 2, 0, 0, 1},
        {"li-x", "li", 3, 1, 0, 0},
        {"li -20", "li", 3, 0, 0, 1},
        {"li-20 x", "li", 6, 3, -20, -20},
        {"fs12345678901", "fs", 13, 11, static_cast<int32_t>(12345678901LL),
         static_cast<int32_t>(12345678901LL)},
    };
    // Copied for each case, since Lex needs a writable string; the letters of "B0" must read back
    // as "b".
    for (Case c : cases) {
        const TRtfToken token = Lex(c.text);
        EXPECT_EQ(std::string(reinterpret_cast<char *>(token.Start), token.Letters), c.word)
            << c.text;
        EXPECT_EQ(token.Length, c.length) << c.text;
        EXPECT_EQ(RtfParamLength(token), c.paramLength) << c.text;
        EXPECT_EQ(RtfParamValue(token), c.value) << c.text;
        EXPECT_EQ(RtfParamOrOne(token), c.valueOrOne) << c.text;
    }
}

TEST(RtfControlWords, ControlWordAndStarGroupStarts)
{
    auto wordStart = [](std::string_view text) {
        return IsRtfControlWordStart(Bytes(text), Bytes(text) + text.size());
    };
    auto starGroup = [](std::string_view text) {
        return IsRtfStarGroup(Bytes(text), Bytes(text) + text.size());
    };
    EXPECT_EQ(wordStart("\\Par"), 'p');
    EXPECT_EQ(wordStart("\\'e9"), 0);
    EXPECT_TRUE(starGroup("{\\*\\x"));
    EXPECT_FALSE(starGroup("{\\x"));
}

// The bytes after the end are not the text's, whatever they hold.
TEST(RtfControlWords, NothingIsReadPastTheEnd)
{
    const std::string text = "{\\*\\par12 x";
    EXPECT_EQ(IsRtfControlWordStart(Bytes(text), Bytes(text) + 1), 0);
    EXPECT_EQ(IsRtfControlWordStart(Bytes(text) + 3, Bytes(text) + 4), 0);
    EXPECT_FALSE(IsRtfStarGroup(Bytes(text), Bytes(text) + 2));
    struct Case
    {
        size_t end; // bytes of "par12 x" the lexer may look at
        int32_t letters;
        int32_t length;
        int32_t value;
    };
    // The ends cut "par12 x" at different places: 2 leaves "pa", 4 leaves the number 1, and 6
    // takes in the space after 12.
    const Case cases[] = {{0, 0, 0, 0}, {2, 2, 2, 0}, {4, 3, 4, 1}, {6, 3, 6, 12}};
    for (const Case &c : cases) {
        std::string copy = text;
        auto *start = reinterpret_cast<uint8_t *>(copy.data()) + 4;
        TRtfToken token;
        LexRtfControlWord(start, start + c.end, token);
        EXPECT_EQ(token.Letters, c.letters) << c.end;
        EXPECT_EQ(token.Length, c.length) << c.end;
        EXPECT_EQ(RtfParamValue(token), c.value) << c.end;
    }
}

TEST(RtfHex, DecodeStopsAtTheFirstPairThatIsNoDigit)
{
    const std::string text = "0aFF}";
    const uint8_t *p = reinterpret_cast<const uint8_t *>(text.data());
    uint8_t out[3] = {};
    // The 3 is a limit in pairs. Two decode, and p is left on the brace that stopped the call.
    EXPECT_EQ(DecodeHexPairs(p, out, 3), 2);
    EXPECT_EQ(out[0], 0x0A);
    EXPECT_EQ(out[1], 0xFF);
    EXPECT_EQ(*p, '}');
    const std::string more = "0102030405";
    p = reinterpret_cast<const uint8_t *>(more.data());
    EXPECT_EQ(DecodeHexPairs(p, out, 3), 3);
    EXPECT_EQ(*p, '0');
}

TEST(RtfHex, EncodeWritesLowerCaseDigits)
{
    const uint8_t bytes[] = {0xAB, 0x05};
    char out[5] = {};
    EncodeHexPairs(bytes, out, 2);
    EXPECT_STREQ(out, "ab05");
}

TEST(RtfHex, EscapesDecodeInPlace)
{
    std::string text = "\\'41\\'e9 rest";
    // Rounded down to whole four-byte escapes, 13 to 12. The call returns the bytes it did not
    // decode: 12 - 8 = 4.
    const int32_t length = static_cast<int32_t>(text.size()) / 4 * 4;
    EXPECT_EQ(DecodeRtfHexEscapes(reinterpret_cast<uint8_t *>(text.data()), length), length - 8);
    EXPECT_EQ(static_cast<uint8_t>(text[0]), 0x41);
    EXPECT_EQ(static_cast<uint8_t>(text[1]), 0xE9);
}

TEST(RtfShapeProperties, NamesAndNumbers)
{
    EXPECT_EQ(RtfShapePropertyId("FLINE"), 508);
    EXPECT_EQ(RtfShapePropertyId("shapeType"), 1);
    EXPECT_EQ(RtfShapePropertyId("nothing"), -1);
    EXPECT_EQ(RtfShapePropertyName(260), "pib");
    EXPECT_EQ(RtfShapePropertyName(7), "");
}

} // namespace
