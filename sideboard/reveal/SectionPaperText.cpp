/*
 * Names a section's paper by looking up its size, and writes lengths in the current unit.
 */
#include "sideboard/reveal/SectionPaperText.h"

#include "document/TPageSetup.h"
#include "foundation/MeasureUnits.h"
#include "foundation/PaperSizes.h"

namespace {

constexpr double kHundredths = 100.0;

} // namespace

QString UnitNumber(int32_t twips)
{
    // Dividing by a double keeps the fraction, and the 'g' format drops trailing zeros: 850
    // hundredths give 8.5 and 1100 give 11.
    return QString::number(TwipsToUnitHundredths(twips) / kHundredths, 'g');
}

QString SectionPaperText(const TPageSetup &setup)
{
    const int32_t paper = FindPaperSize(setup.PageWidth, setup.PageHeight);
    if (paper != kCustomPaperIndex)
        return QString::fromStdString(GetPaperSizeName(paper, setup.PageWidth > setup.PageHeight));
    return QStringLiteral("custom, %1 x %2%3")
        .arg(UnitNumber(setup.PageWidth), UnitNumber(setup.PageHeight),
             QString::fromStdString(GetUnitSuffix()));
}
