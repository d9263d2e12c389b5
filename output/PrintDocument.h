#pragma once
// The print run (command "Print document"): the print dialog, the pages to print (or a
// selection copied into a document of its own), the sheet layout with the printable-area
// question, the page order carried out on the printer or into a PDF file, and everything
// the run changed in the document put back. Also the path of command-line printing.
#include "platform/StringTypes.h"

#include <memory>
#include <vector>

class TDoc;
namespace platform {
class PrintDevice;
} // namespace platform

// A run started from the command line: a named printer skips the dialog (its PDF file is
// the document's path with ".pdf"); confirmDialog takes the dialog's first choices.
struct PrintRequest
{
    AnsiString Printer;
    bool ConfirmDialog = false;
};

// The "PDF file" printer, always offered beside the machine's printers.
AnsiString PdfFilePrinterName();

void PrintDocument(TDoc &doc, const PrintRequest &request = {});

// The printers offered, the "PDF file" printer last; shared with envelope printing.
std::vector<AnsiString> PrintTargetNames();
// The printer's device, or a PDF file whose name is asked (written beside the document
// from the command line); nullptr when it cannot open, or cancelled when no name was given.
std::unique_ptr<platform::PrintDevice> OpenPrintTarget(TDoc &doc, const AnsiString &printer,
                                                       bool printToFile, bool commandLine,
                                                       bool &cancelled);
