/*
 * Pins the conversion of twips to and from hundredths of each measuring unit and the text shown
 * for a measure. An inch is 1440 twips, the base of the expected numbers. The last test covers the
 * forms without a unit argument, which take the unit from an installed source.
 */
#include "foundation/MeasureUnits.h"

#include <gtest/gtest.h>

namespace {

TEST(MeasureUnits, OneInchInEveryUnitAndBack)
{
    struct Case
    {
        TMeasureUnit unit;
        int32_t hundredths;
    };
    for (Case c : {Case{TMeasureUnit::Centimetre, 254}, Case{TMeasureUnit::Inch, 100},
                   Case{TMeasureUnit::Point, 7200}, Case{TMeasureUnit::Pica, 600},
                   Case{TMeasureUnit::Millimetre, 2540}}) {
        EXPECT_EQ(TwipsToUnitHundredths(1440, c.unit), c.hundredths) << int(c.unit);
        EXPECT_EQ(UnitHundredthsToTwips(c.hundredths, c.unit), 1440) << int(c.unit);
        EXPECT_EQ(TwipsToUnitHundredths(-1440, c.unit), -c.hundredths) << int(c.unit);
    }
}

// The comments give the exact value before rounding. 36 twips are 2.5 hundredths of an inch and
// become 3, and -36 becomes -3, so a value and its negative always differ only in sign here.
TEST(MeasureUnits, FixedConversionsRoundHalvesAwayFromZero)
{
    EXPECT_EQ(TwipsToInchHundredths(36), 3); // 2.5
    EXPECT_EQ(TwipsToInchHundredths(-36), -3);
    EXPECT_EQ(TwipsToCmHundredths(1), 0);     // 0.18
    EXPECT_EQ(TwipsToMmHundredths(-1), -2);   // -1.76
    EXPECT_EQ(TwipsToPicaHundredths(6), 3);   // 2.5
    EXPECT_EQ(PointHundredthsToTwips(13), 3); // 2.6
    EXPECT_EQ(PointHundredthsToTwips(-12), -2);
    EXPECT_EQ(CmHundredthsToTwips(1), 6); // 5.67
    EXPECT_EQ(MmHundredthsToTwips(100), 57);
    EXPECT_EQ(InchHundredthsToTwips(1), 14);
    EXPECT_EQ(PicaHundredthsToTwips(-1), -2);
}

// Inches, centimetres and picas show up to two decimals without trailing zeros; millimetres and
// points show whole numbers, with halves going to the even one. Rounding goes through hundredths
// first: 142 twips are about 2.505 mm, become 2.50 and then 2, where a single step would give 3. A
// value that rounds to zero loses its minus sign.
TEST(MeasureUnits, FormatMeasure)
{
    struct Case
    {
        int32_t twips;
        TMeasureUnit unit;
        const char *text;
    };
    for (Case c : {
             Case{1440, TMeasureUnit::Inch, "1\""},
             Case{1440, TMeasureUnit::Point, "72 pt"},
             Case{1440, TMeasureUnit::Centimetre, "2.54 cm"},
             Case{1417, TMeasureUnit::Centimetre, "2.5 cm"},
             Case{-1440, TMeasureUnit::Centimetre, "-2.54 cm"},
             Case{-30, TMeasureUnit::Inch, "-0.02\""},
             Case{0, TMeasureUnit::Pica, "0 pi"},
             Case{1452, TMeasureUnit::Pica, "6.05 pi"},
             Case{1440, TMeasureUnit::Millimetre, "25 mm"},
             Case{142, TMeasureUnit::Millimetre, "2 mm"}, // 2.50 to even
             Case{10, TMeasureUnit::Point, "0 pt"},       // 0.5 to even
             Case{30, TMeasureUnit::Point, "2 pt"},       // 1.5 to even
             Case{-30, TMeasureUnit::Point, "-2 pt"},
             Case{-10, TMeasureUnit::Point, "0 pt"},
             Case{31, TMeasureUnit::Point, "2 pt"},
         }) {
        EXPECT_EQ(FormatMeasure(c.twips, c.unit), c.text) << c.twips << " in " << int(c.unit);
    }
}

// The unit is looked up at each call, so the same 1440 twips read 1" before the installation and 6
// pi during it.
TEST(MeasureUnits, InstalledUnitDrivesThePlainForms)
{
    EXPECT_EQ(FormatMeasure(1440), "1\"") << "inches while no unit is installed";
    {
        FixedMeasureUnit picas(TMeasureUnit::Pica);
        // Declared after picas, so the slot is released before the unit source it points to is
        // destroyed.
        const ScopedService<MeasureUnitSource> installed(MeasureUnitSourceSlot(), picas);
        EXPECT_EQ(TwipsToUnitHundredths(1440), 600);
        EXPECT_EQ(UnitHundredthsToTwips(600), 1440);
        EXPECT_EQ(GetUnitSuffix(), " pi");
        EXPECT_EQ(FormatMeasure(1440), "6 pi");
    }
    EXPECT_EQ(CurrentMeasureUnit(), TMeasureUnit::Inch) << "the slot is emptied again";
}

} // namespace
