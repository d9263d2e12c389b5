#pragma once
// The machine's printers as the program sees them: their names, the default one and the
// border of a paper that a printer cannot print on. Asking for the border opens the
// printer, which is slow, so callers cache what they learn.
#include "platform/PixelGeometry.h"
#include "platform/ServiceSlot.h"
#include "platform/StringTypes.h"

#include <cstdint>
#include <vector>

namespace platform {

// A paper in twips and its orientation (0 portrait, 1 landscape).
struct PrinterPaper
{
    int32_t Width = 0;
    int32_t Height = 0;
    uint8_t Orientation = 0;
};

class Printers
{
public:
    virtual ~Printers() = default;
    virtual std::vector<AnsiString> PrinterNames() = 0;
    // Empty when there is no default printer.
    virtual AnsiString DefaultPrinterName() = 0;
    // The unprintable border in twips (left, top, right, bottom) of the paper turned to the
    // orientation; all zero when the printer cannot be opened.
    virtual TRect MinimumMargins(const AnsiString &printer, const PrinterPaper &paper) = 0;
};

// Optional; its null object is the machine's printers through CUPS, which a test
// replaces with printers of its own.
ServiceSlot<Printers> &PrintersSlot();
Printers &ProgramPrinters();

} // namespace platform
