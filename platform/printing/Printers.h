#pragma once
// The machine's printers as the program sees them: their names, the default one and the
// border of a paper that a printer cannot print on. Asking for the border opens the
// printer, which is slow, so callers cache what they learn.
#include "platform/PixelGeometry.h"
#include "platform/ServiceSlot.h"
#include "platform/StringTypes.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace platform {

class PrintDevice;

// A paper in twips and its orientation (0 portrait, 1 landscape).
struct PrinterPaper
{
    int32_t Width = 0;
    int32_t Height = 0;
    uint8_t Orientation = 0;
};

// What the print dialog shows of a printer.
struct PrinterDetails
{
    AnsiString State;
    AnsiString MakeAndModel;
    AnsiString Location;
    AnsiString Description;
};

// A paper a printer offers: its number for it and its size in tenths of a millimetre,
// the shorter side first.
struct PrinterPaperSize
{
    uint32_t Code = 0;
    int32_t Width = 0;
    int32_t Height = 0;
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
    virtual PrinterDetails Details(const AnsiString &) { return {}; }
    virtual std::vector<PrinterPaperSize> PaperSizes(const AnsiString &) { return {}; }
    // A job on the printer; nullptr when it cannot be opened.
    virtual std::unique_ptr<PrintDevice> Open(const AnsiString &printer);
};

// Optional; its null object is the machine's printers through CUPS, which a test
// replaces with printers of its own.
ServiceSlot<Printers> &PrintersSlot();
Printers &ProgramPrinters();

} // namespace platform
