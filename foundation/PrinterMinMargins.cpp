/*
 * Keeps the answers of earlier queries for one printer name at a time. A query compares the
 * default printer's name with the remembered one, searches the list by size and orientation, and
 * otherwise asks the printer and appends the answer.
 */
#include "foundation/PrinterMinMargins.h"

#include "platform/printing/Printers.h"

#include <vector>

namespace {

struct MinMarginsCache
{
    AnsiString Printer;
    std::vector<TCachedMinMargins> Entries;
};

MinMarginsCache &Cache()
{
    static MinMarginsCache cache;
    return cache;
}

// The pointer is good only until the list next changes, so the caller copies the margins out at
// once.
const TCachedMinMargins *FindCached(const MinMarginsCache &cache, int32_t width, int32_t height,
                                    uint8_t orientation)
{
    for (const TCachedMinMargins &entry : cache.Entries)
        if (entry.Width == width && entry.Height == height && entry.Orientation == orientation)
            return &entry;
    return nullptr;
}

} // namespace

TRect GetPrinterMinMargins(int32_t width, int32_t height, uint8_t orientation)
{
    platform::Printers &printers = platform::ProgramPrinters();
    const AnsiString printer = printers.DefaultPrinterName();
    if (printer.empty())
        return {};
    MinMarginsCache &cache = Cache();
    if (printer == cache.Printer)
        if (const TCachedMinMargins *entry = FindCached(cache, width, height, orientation))
            return entry->Margins;
    const TRect margins = printers.MinimumMargins(printer, {width, height, orientation});
    // Emptying the list before the push keeps entries of two printers from mixing.
    if (printer != cache.Printer) {
        cache.Entries.clear();
        cache.Printer = printer;
    }
    cache.Entries.push_back({width, height, orientation, margins});
    return margins;
}
