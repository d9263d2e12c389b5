#pragma once
// Which of a printer's own papers a page size is: the driver gets its named paper rather
// than a custom size when one lies within a millimetre, and a custom size is named after
// its dimensions.
#include "platform/printing/Printers.h"

#include <cstdint>
#include <vector>

namespace platform {

int32_t TwipsToTenthsOfMillimetre(int32_t twips);

// The code of the first paper (in the printer's order) whose shorter and longer sides
// differ from width and height (tenths of a millimetre, shorter first) by at most 1 mm;
// 0 when none does.
uint32_t FindPrinterPaperCode(const std::vector<PrinterPaperSize> &papers, int32_t width,
                              int32_t height);

// "_qlm_W x H" with the sides in thousandths of a millimetre.
AnsiString CustomPaperFormName(int32_t width, int32_t height);

} // namespace platform
