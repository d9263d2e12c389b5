/*
 * Tests the byte form of the codes that stand between the UTF-16 characters of a paragraph's text.
 * Codes are written into a buffer by the append and insert functions and checked either as raw
 * bytes or through the readable {code=value} notation. The last test turns to the readers and
 * shows that they stop at a code that is cut short.
 */
#include "document/TInlineCode.h"
#include "ParTextNotation.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<uint8_t> Bytes(const TMemory &m)
{
    return std::vector<uint8_t>(m.Data(), m.Data() + m.Size());
}

struct RecordCase
{
    uint8_t code;
    uint32_t value;
    std::vector<uint8_t> bytes;
};

TEST(TInlineCode, RecordsAreLaidOutByteForByte)
{
    // Nine bytes each: a zero word, the code, the value with its low byte first, and the word 1.
    // So 0x01020304 is stored as 4, 3, 2, 1, and -3 as 0xFD followed by three 0xFF.
    const RecordCase cases[] = {
        {1, 24, {0, 0, 1, 24, 0, 0, 0, 1, 0}},
        {icSpecialChar, scParMark, {0, 0, 23, 2, 0, 0, 0, 1, 0}},
        {icFieldBegin, 0x01020304, {0, 0, 28, 4, 3, 2, 1, 1, 0}},
        {caColor, 0xFF000000, {0, 0, 15, 0, 0, 0, 0xFF, 1, 0}},
        {caRaise, static_cast<uint32_t>(-3), {0, 0, 20, 0xFD, 0xFF, 0xFF, 0xFF, 1, 0}},
    };
    for (const RecordCase &c : cases) {
        TMemory m;
        AppendInlineCode(m, c.code, c.value);
        EXPECT_EQ(Bytes(m), c.bytes) << "code " << int(c.code);
    }
}

TEST(TInlineCode, InsertMovesTheTailUpByNineBytes)
{
    TMemory m;
    AppendNotation(m, "abc");
    // The position is in bytes: 2 is the place after "a".
    InsertInlineCode(m, 2, caBold, 1);
    EXPECT_EQ(ToNotation(m), "a{2=1}bc");
    InsertInlineCode(m, m.Size(), icSpecialChar, scParMark);
    EXPECT_EQ(ToNotation(m), "a{2=1}bc{23=2}");
}

TEST(TInlineCode, CharFormatCodesSkipUnsetAndReferenceValues)
{
    TCharAttrs attrs;
    ClearCharAttrs(attrs);
    attrs[caSize] = 20;
    attrs[caBold] = 1;
    attrs[caLanguage] = 1036;
    TMemory all;
    AppendCharFormatCodes(all, attrs, nullptr);
    EXPECT_EQ(ToNotation(all), "{1=20}{2=1}{22=1036}");

    // Bold is 1 in both sets, so its code is dropped; size and language differ from the defaults
    // and stay.
    TCharAttrs reference = DefaultCharAttrs();
    reference[caBold] = 1;
    TMemory differing;
    AppendCharFormatCodes(differing, attrs, &reference);
    EXPECT_EQ(ToNotation(differing), "{1=20}{22=1036}");
}

TEST(TInlineCode, ParFormatRecordIsSeparatorFormatMarkAndRawAttrs)
{
    TParAttrs attrs;
    SetDefaultParAttrs(attrs);
    attrs.LeftIndent = 720;
    TMemory m;
    AppendParFormatRecord(m, attrs);
    ASSERT_EQ(m.Size(), 4 + 40);
    EXPECT_EQ(m.WordAt(0), 0x001D);
    EXPECT_EQ(m.WordAt(2), 0x001E);
    EXPECT_EQ(std::memcmp(m.Data() + 4, &attrs, sizeof attrs), 0);
    EXPECT_EQ(m.WordAt(4 + 2), 720); // left indent follows the first-line indent
}

TEST(TInlineCode, ReadersStayInsideTheBuffer)
{
    TMemory m;
    AppendNotation(m, "ab{2=1}");
    EXPECT_TRUE(IsCodeAt(m, 4));
    // Four bytes of text and nine of code make 13, the end of the buffer. At 4 fewer than nine
    // bytes come before, so no code can end there.
    EXPECT_TRUE(IsCodeBefore(m, 13));
    EXPECT_FALSE(IsCodeBefore(m, 4));

    // A code cut short (only a damaged buffer has one) is no code, and a walk stops there.
    m.SetSize(m.Size() - 1);
    EXPECT_FALSE(IsCodeAt(m, 4));
    EXPECT_FALSE(IsCodeBefore(m, m.Size()));
    int32_t pos = 0;
    ParTextItem item;
    ASSERT_TRUE(NextTextItem(m, pos, item));
    EXPECT_EQ(item.Bytes, 4);
    EXPECT_FALSE(NextTextItem(m, pos, item));
    EXPECT_EQ(pos, 4);
}

} // namespace
