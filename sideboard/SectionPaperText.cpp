/*
 * Formats a section's paper size in the current unit; 850 hundredths print as "8.5", because the
 * 'g' format drops trailing zeros.
 */
#include "sideboard/SectionPaperText.h"

#include "document/TPageSetup.h"
#include "foundation/MeasureUnits.h"

namespace {

constexpr double kHundredths = 100.0;

} // namespace

QString UnitNumber(int32_t twips)
{
    return QString::number(TwipsToUnitHundredths(twips) / kHundredths, 'g');
}

QString SectionPaperText(const TPageSetup &setup)
{
    return QStringLiteral("custom, %1 x %2%3")
        .arg(UnitNumber(setup.PageWidth), UnitNumber(setup.PageHeight),
             QString::fromStdString(GetUnitSuffix()));
}
