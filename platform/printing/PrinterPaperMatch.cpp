/*
 * Converts twips to tenths of a millimetre and matches sizes in that unit against a printer's
 * papers.
 */
#include "platform/printing/PrinterPaperMatch.h"

#include "platform/LengthUnits.h"

#include <algorithm>
#include <cstdlib>
#include <string>

namespace platform {

namespace {

constexpr int32_t kToleranceTenths = 10;
constexpr int64_t kTenthsPerInch = 254;

} // namespace

int32_t TwipsToTenthsOfMillimetre(int32_t twips)
{
    // Adding half the divisor rounds to nearest for sizes of zero or more: 1440 twips give 254.
    // The 64-bit product cannot overflow.
    return int32_t((int64_t(twips) * kTenthsPerInch + kTwipsPerInch / 2) / kTwipsPerInch);
}

uint32_t FindPrinterPaperCode(const std::vector<PrinterPaperSize> &papers, int32_t width,
                              int32_t height)
{
    const int32_t shorter = std::min(width, height);
    const int32_t longer = std::max(width, height);
    // Papers must be stored shorter side first, as only the arguments are sorted. Code 0 is
    // skipped because it means no match.
    for (const PrinterPaperSize &paper : papers)
        if (paper.Code != 0 && std::abs(paper.Width - shorter) <= kToleranceTenths &&
            std::abs(paper.Height - longer) <= kToleranceTenths)
            return paper.Code;
    return 0;
}

AnsiString CustomPaperFormName(int32_t width, int32_t height)
{
    return "_qlm_" + std::to_string(width) + " x " + std::to_string(height);
}

} // namespace platform
