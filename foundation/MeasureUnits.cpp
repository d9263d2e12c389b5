/*
 * Converts twips to and from hundredths of a unit and formats them as text. The named conversions
 * and those without a unit all lead to two functions that apply one ratio table, forwards or with
 * its terms swapped. The forms without a unit ask the installed source on each call, so a change
 * of unit shows at the next call; text already formatted must be made again.
 */
#include "foundation/MeasureUnits.h"

#include "platform/MulDiv.h"
#include "platform/ServiceSlotDefinition.h"

#include <cstdlib>
#include <iterator>
#include <string>

namespace {

MeasureUnitSource inches;

// Each unit as so many hundredths per so many twips, in unit order. A point is exactly
// 20 twips, so its hundredths are a plain multiplication by 5.
struct UnitRatio
{
    int32_t hundredths;
    int32_t twips;
};
// Each ratio is one inch of 1440 twips, reduced: 254 hundredths of a centimetre give 127/720, 100
// of an inch 5/72, 2540 of a millimetre 127/72. The enum value is the index here and in kSuffixes,
// while UnitIndex checks against this table's size, so both must grow together.
constexpr UnitRatio kUnitRatios[] = {{127, 720}, {5, 72}, {5, 1}, {5, 12}, {127, 72}};

// The built-in texts of kTextCm .. kTextMm, in unit order.
const char *const kSuffixes[] = {" cm", "\"", " pt", " pi", " mm"};

// An out-of-range unit value counts as inches, the default unit.
size_t UnitIndex(TMeasureUnit unit)
{
    auto index = static_cast<size_t>(unit);
    return index < std::size(kUnitRatios) ? index : size_t(TMeasureUnit::Inch);
}

UnitRatio RatioOf(TMeasureUnit unit)
{
    return kUnitRatios[UnitIndex(unit)];
}

// hundredths / 100 with at most two decimals and no trailing zeros: 254 -> "2.54",
// 250 -> "2.5", 200 -> "2".
AnsiString ShortestDecimal(int32_t hundredths)
{
    int64_t magnitude = std::llabs(int64_t(hundredths));
    // The sign is written apart because the division would lose it: -50 has the whole part 0 and
    // must give "-0.5".
    AnsiString text = (hundredths < 0 ? "-" : "") + std::to_string(magnitude / 100);
    int64_t fraction = magnitude % 100;
    // Both digits are needed when the second is not zero, so 105 gives "1.05" and not "1.5".
    if (fraction % 10 != 0)
        text += "." + std::to_string(fraction / 10) + std::to_string(fraction % 10);
    else if (fraction != 0)
        text += "." + std::to_string(fraction / 10);
    return text;
}

// hundredths / 100 rounded to a whole number, halves to even.
int32_t RoundHundredthsToEven(int32_t hundredths)
{
    int32_t whole = hundredths / 100, rest = std::abs(hundredths % 100);
    // The whole part is cut toward zero, so rounding moves away from zero: 250 stays 2, 350
    // becomes 4 and -350 becomes -4.
    if (rest > 50 || (rest == 50 && whole % 2 != 0))
        whole += hundredths < 0 ? -1 : 1;
    return whole;
}

} // namespace

QM_OPTIONAL_SLOT(MeasureUnitSource, MeasureUnitSourceSlot, "measure unit", inches)

TMeasureUnit CurrentMeasureUnit()
{
    return MeasureUnitSourceSlot().Get().DisplayUnit();
}

int32_t TwipsToUnitHundredths(int32_t twips, TMeasureUnit unit)
{
    UnitRatio ratio = RatioOf(unit);
    return platform::MulDiv(twips, ratio.hundredths, ratio.twips);
}

int32_t UnitHundredthsToTwips(int32_t hundredths, TMeasureUnit unit)
{
    UnitRatio ratio = RatioOf(unit);
    // The ratio with its terms swapped: 254 hundredths of a centimetre are 254 * 720 / 127 = 1440
    // twips.
    return platform::MulDiv(hundredths, ratio.twips, ratio.hundredths);
}

int32_t TwipsToCmHundredths(int32_t twips)
{
    return TwipsToUnitHundredths(twips, TMeasureUnit::Centimetre);
}

int32_t TwipsToInchHundredths(int32_t twips)
{
    return TwipsToUnitHundredths(twips, TMeasureUnit::Inch);
}

int32_t TwipsToPicaHundredths(int32_t twips)
{
    return TwipsToUnitHundredths(twips, TMeasureUnit::Pica);
}

int32_t TwipsToMmHundredths(int32_t twips)
{
    return TwipsToUnitHundredths(twips, TMeasureUnit::Millimetre);
}

int32_t CmHundredthsToTwips(int32_t hundredths)
{
    return UnitHundredthsToTwips(hundredths, TMeasureUnit::Centimetre);
}

int32_t InchHundredthsToTwips(int32_t hundredths)
{
    return UnitHundredthsToTwips(hundredths, TMeasureUnit::Inch);
}

int32_t PointHundredthsToTwips(int32_t hundredths)
{
    return UnitHundredthsToTwips(hundredths, TMeasureUnit::Point);
}

int32_t PicaHundredthsToTwips(int32_t hundredths)
{
    return UnitHundredthsToTwips(hundredths, TMeasureUnit::Pica);
}

int32_t MmHundredthsToTwips(int32_t hundredths)
{
    return UnitHundredthsToTwips(hundredths, TMeasureUnit::Millimetre);
}

int32_t TwipsToUnitHundredths(int32_t twips)
{
    return TwipsToUnitHundredths(twips, CurrentMeasureUnit());
}

int32_t UnitHundredthsToTwips(int32_t hundredths)
{
    return UnitHundredthsToTwips(hundredths, CurrentMeasureUnit());
}

AnsiString GetUnitSuffix(TMeasureUnit unit)
{
    return kSuffixes[UnitIndex(unit)];
}

AnsiString GetUnitSuffix()
{
    return GetUnitSuffix(CurrentMeasureUnit());
}

AnsiString FormatMeasure(int32_t twips, TMeasureUnit unit)
{
    int32_t hundredths = TwipsToUnitHundredths(twips, unit);
    // 1440 twips read "2.54 cm" but "25 mm", and 210 twips, 10.5 points, read "10 pt". The text is
    // therefore for display; reading it back can give another length. An out-of-range unit takes
    // the decimal form, in line with its treatment as inches.
    bool whole = unit == TMeasureUnit::Point || unit == TMeasureUnit::Millimetre;
    AnsiString number =
        whole ? std::to_string(RoundHundredthsToEven(hundredths)) : ShortestDecimal(hundredths);
    return number + GetUnitSuffix(unit);
}

AnsiString FormatMeasure(int32_t twips)
{
    return FormatMeasure(twips, CurrentMeasureUnit());
}
