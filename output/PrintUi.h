#pragma once
// What printing asks of the program's windows: the print dialog, the two-sided options
// wizard and step dialog, the PDF file name (asked when the job opens, as a driver
// would), the progress meter and the main window disabled during output. The composition
// root installs the windows; tests install stand-ins. Required.
#include "platform/ServiceSlot.h"
#include "platform/StringTypes.h"

#include <cstdint>
#include <optional>

class EnvelopePrintDialogModel;
class PrintDialogModel;
class TDoc;
class TwoSidedWizardModel;
struct TTwoSidedOptions;

class PrintUi
{
public:
    virtual ~PrintUi() = default;

    // Shows the dialog until it is confirmed (true) or cancelled.
    virtual bool RunPrintDialog(PrintDialogModel &dialog) = 0;
    // True when closed with OK.
    virtual bool RunTwoSidedWizard(TwoSidedWizardModel &wizard) = 0;
    // Asks the user to load paper before a manual two-sided pass (0 or 1); true for OK.
    virtual bool ShowTwoSidedStep(const AnsiString &printer, int32_t sheets, uint8_t pass,
                                  const TTwoSidedOptions &options) = 0;
    // The PDF file to write; nothing when cancelled.
    virtual std::optional<WideString> AskPdfFileName(const WideString &proposed) = 0;
    virtual void BeginProgress(int32_t maximum, const WideString &caption) = 0;
    virtual void SetProgress(int32_t position) = 0;
    virtual void EndProgress() = 0;
    virtual void SetMainWindowEnabled(bool enabled) = 0;
    // The envelope print dialog until confirmed (true) or cancelled; there is none where
    // no window can show it.
    virtual bool RunEnvelopePrintDialog(EnvelopePrintDialogModel &) { return false; }
    // The envelopes selected in the document, offered through the envelope dialog after a
    // run; nothing where no such dialog is.
    virtual void PrintSelectedEnvelopes(TDoc &) {}
};

ServiceSlot<PrintUi> &PrintUiSlot();
PrintUi &GetPrintUi();
