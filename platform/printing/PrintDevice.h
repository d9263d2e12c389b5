#pragma once
// One print job on a printer or into a PDF file: the job opened with a document name,
// each sheet side started on a paper of its own and drawn through a device context in the
// printer's pixels, the job ended. A failure (the job cannot open, the printer reports an
// error, the file cannot be written) is kept, so the caller stops and says so.
#include "platform/PixelGeometry.h"
#include "platform/StringTypes.h"
#include "platform/printing/Printers.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace platform {

class DeviceContext;

enum class DuplexMode : uint8_t
{
    Simplex,
    LongSide,  // turned over the long edge
    ShortSide, // turned over the short edge
};

class PrintDevice
{
public:
    virtual ~PrintDevice() = default;

    virtual bool BeginJob(const WideString &documentName) = 0;
    // The paper of the sheet sides started from now on.
    virtual void SetPaper(const PrinterPaper &paper, DuplexMode duplex) = 0;
    // The side's drawing context, its origin at the paper's corner; nullptr on failure.
    virtual DeviceContext *StartPage() = 0;
    virtual bool EndPage() = 0;
    virtual bool EndJob() = 0;
    // After the last job: everything is out (a PDF file written); false on failure.
    virtual bool Finish() { return !Failed(); }

    // Device pixels per inch, the same across and down.
    virtual int32_t Resolution() const = 0;
    // The paper now set, in device pixels (x the width, y the height).
    virtual TPoint PhysicalSize() const = 0;
    // Where the printable area begins on the paper, in device pixels.
    virtual TPoint PhysicalOffset() const = 0;
    virtual bool Failed() const = 0;
};

// Prints into a PDF file at 600 pixels per inch.
std::unique_ptr<PrintDevice> OpenPdfPrintDevice(const WideString &path);
// A printer of the machine by name, with the papers it offers; nullptr when there is no
// such printer.
std::unique_ptr<PrintDevice> OpenMachinePrintDevice(const AnsiString &printer,
                                                    std::vector<PrinterPaperSize> papers);

} // namespace platform
