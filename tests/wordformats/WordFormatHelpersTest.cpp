/*
 * Checks the helpers behind binary Word files on values built in memory: nested records turned
 * into bytes, dates packed into 32 bits, page-number codes and the default section. Expected bytes
 * and numbers are spelled out as literals, so a change in the stored layout fails here.
 * Conversions that run both ways are checked in both directions.
 */
#include "document/TNumberFormat.h"
#include "foundation/text/LocalDateTime.h"
#include "wordformats/doc/TEscherRecord.h"
#include "wordformats/doc/WordDates.h"
#include "wordformats/doc/WordFormatDefaults.h"
#include "wordformats/doc/WordNumberFormats.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

std::string Written(TEscherRecord &record)
{
    TMemory out;
    record.WriteTo(out);
    return std::string(reinterpret_cast<const char *>(out.Data()), out.Size());
}

TEST(TEscherRecord, WritesHeadersPayloadsAndChildrenDepthFirst)
{
    // The header is eight little-endian bytes: the 16-bit version and instance, the 16-bit type,
    // then the 32-bit length. The string needs its explicit size because the literal contains zero
    // bytes.
    TEscherRecord empty(0x000F, 0xF004);
    EXPECT_EQ(Written(empty), std::string("\x0F\x00\x04\xF0\x00\x00\x00\x00", 8));

    TEscherRecord container(0x000F, 0xF002);
    TEscherRecord &leaf = container.AddChild(0x0010, 0xF00A);
    // The payload grows after the child is attached, so the container's length has to include
    // bytes added later.
    leaf.Payload.Append("abcdef", 6);
    // 8 bytes of container header, 8 of leaf header and 6 of payload make 22; the container's own
    // length field holds 14 (0x0E), leaving out its header.
    EXPECT_EQ(container.TotalSize(), 22);
    EXPECT_EQ(Written(container), std::string("\x0F\x00\x02\xF0\x0E\x00\x00\x00"
                                              "\x10\x00\x0A\xF0\x06\x00\x00\x00"
                                              "abcdef",
                                              22));

    TEscherRecord properties(0, 0xF00B);
    properties.AddProperty(0x007F, 0x00010001);
    properties.AddProperty(0x0180, 1);
    properties.AddProperty(0x01BF, 0x00100010);
    // The upper 12 bits count the three properties and the low 4 hold version 3. Each property
    // takes 6 bytes, a 16-bit id and a 32-bit value, hence 18.
    EXPECT_EQ(properties.VerInstance, 0x0033);
    EXPECT_EQ(properties.Payload.Size(), 18);
    EXPECT_EQ(Written(properties).substr(8, 6), std::string("\x7F\x00\x01\x00\x01\x00", 6));
}

TEST(WordDates, DttmPacksMinutesToYears)
{
    // 2024-03-15 14:30 is 45366 days after 30 December 1899.
    const double value = 45366 + (14 * 60 + 30) / 1440.0;
    // From the low end: minute 30 in 6 bits, hour 14 in 5, day 15 in 5, month 3 in 4, year 124
    // (2024 less 1900) in 9, and the weekday in the top 3, left at 0.
    EXPECT_EQ(DateTimeToDttm(value), 0x07C37B9Eu);
    EXPECT_DOUBLE_EQ(DttmToDateTime(0x07C37B9E), value);
    EXPECT_EQ(DateTimeToDttm(value + 59.0 / 86400), 0x07C37B9Eu); // seconds dropped
    EXPECT_EQ(DttmToDateTime(0x07C37B9E | 0xE0000000u), value);   // weekday ignored
    EXPECT_EQ(DttmToDateTime(0), 0);
    EXPECT_EQ(DateTimeToDttm(0), 0u);
    // Years the 9-bit field cannot hold give no date instead of spilling into the weekday.
    EXPECT_EQ(DateTimeToDttm(-1000), 0u);  // 1897
    EXPECT_EQ(DateTimeToDttm(1.5), 0u);    // 31 December 1899
    EXPECT_EQ(DateTimeToDttm(200000), 0u); // 2447
    // Nine bits reach 511, so 2411 is the last year that fits; 2409 is stored as 509.
    EXPECT_NE(DateTimeToDttm(186000), 0u); // 2409

    // Month 13 is no date: the time alone is below one day, so the current date counts.
    const double now = CurrentDateTime();
    const double read = DttmToDateTime(0x07CD7B9E);
    // The clock may move on between the two readings, so a difference below one minute passes.
    EXPECT_LT(std::abs(read - now), 1.0 / 1440);
}

// The file's codes: 0 arabic, 1 upper roman, 2 lower roman, 3 upper letter, 4 lower letter.
TEST(WordNumberFormats, PageNumberStylesKeepTheFilesCodes)
{
    const struct
    {
        TNumberFormat format;
        uint8_t nfc;
    } cases[] = {{nfDecimal, 0},
                 {nfUpperRoman, 1},
                 {nfLowerRoman, 2},
                 {nfUpperLetter, 3},
                 {nfLowerLetter, 4}};
    for (const auto &c : cases) {
        EXPECT_EQ(PageNumberFormatToNfc(uint8_t(c.format)), c.nfc) << c.format;
        EXPECT_EQ(NfcToPageNumberFormat(c.nfc), c.format) << int(c.nfc);
    }
    // Ordinals, note symbols and the rest are no page-number style: decimal both ways.
    for (const uint8_t other : {uint8_t(nfOrdinal), uint8_t(nfNoteSymbols), uint8_t(nfNone)}) {
        EXPECT_EQ(PageNumberFormatToNfc(other), 0) << int(other);
        EXPECT_EQ(NfcToPageNumberFormat(other), nfDecimal) << int(other);
    }
}

TEST(WordFormatDefaults, ALetterPageWithUnsetNoteSettings)
{
    // The defaults are filled in by this call, so it comes before they are read.
    InitWordFormatDefaults();
    const TWordSection &section = WordDefaultSection();
    // In twips, 12240 is 8.5 inches and 15840 is 11 inches.
    EXPECT_EQ(section[wsPageWidth], 12240);
    EXPECT_EQ(section[wsPageHeight], 15840);
    EXPECT_EQ(section[wsBreakCode], 2);
    EXPECT_EQ(section[19], kWordUnset);
    EXPECT_EQ(section[25], kWordUnset);
    EXPECT_EQ(section[26], 1);
    EXPECT_EQ(section[30], 0);
    const TWordCharExtras expected = {0, 0, 0, 0, 0, -1, 0, 0, 0, -1, 0, 0};
    EXPECT_EQ(WordDefaultCharExtras(), expected);
}

} // namespace
