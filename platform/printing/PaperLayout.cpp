/*
 * Builds a Qt page layout from a paper in twips: the sides are sorted and converted to look for
 * one of the printer's papers, and failing that a named custom size is made.
 */
#include "platform/printing/PaperLayout.h"

#include "platform/LengthUnits.h"
#include "platform/printing/PrinterPaperMatch.h"

#include <QPageSize>
#include <QSizeF>

#include <algorithm>

namespace platform {

namespace {

constexpr uint8_t kLandscape = 1;
constexpr int32_t kThousandthsPerTenth = 100;

QPageSize PaperSize(const PrinterPaper &paper, const std::vector<PrinterPaperSize> &printerPapers)
{
    // Sorting makes the size upright however the sides were given; the orientation alone turns it
    // later.
    const int32_t shorter = std::min(paper.Width, paper.Height);
    const int32_t longer = std::max(paper.Width, paper.Height);
    const int32_t width = TwipsToTenthsOfMillimetre(shorter);
    const int32_t height = TwipsToTenthsOfMillimetre(longer);
    if (const uint32_t code = FindPrinterPaperCode(printerPapers, width, height))
        return QPageSize(QPageSize::id(int(code)));
    const QString name = QString::fromStdString(
        CustomPaperFormName(width * kThousandthsPerTenth, height * kThousandthsPerTenth));
    // The custom size comes from the unrounded twips; only its name uses the rounded tenths, 2100
    // by 2970 giving "_qlm_210000 x 297000".
    return QPageSize(QSizeF(shorter, longer) / kTwipsPerInch, QPageSize::Inch, name,
                     QPageSize::FuzzyMatch);
}

} // namespace

QPageLayout PaperLayout(const PrinterPaper &paper,
                        const std::vector<PrinterPaperSize> &printerPapers)
{
    return QPageLayout(PaperSize(paper, printerPapers),
                       paper.Orientation == kLandscape ? QPageLayout::Landscape
                                                       : QPageLayout::Portrait,
                       QMarginsF());
}

} // namespace platform
