#pragma once
// The windows of printing in the program: the print dialog, the two-sided wizard and step
// dialog, a save dialog for the PDF file, the status bar's progress meter and the main
// window disabled, covered by its snapshot, while pages go out.
#include "output/PrintUi.h"

#include <QPointer>

class QLabel;

class ProgramPrintUi : public PrintUi
{
public:
    bool RunPrintDialog(PrintDialogModel &dialog) override;
    bool RunTwoSidedWizard(TwoSidedWizardModel &wizard) override;
    bool ShowTwoSidedStep(const AnsiString &printer, int32_t sheets, uint8_t pass,
                          const TTwoSidedOptions &options) override;
    std::optional<WideString> AskPdfFileName(const WideString &proposed) override;
    void BeginProgress(int32_t maximum, const WideString &caption) override;
    void SetProgress(int32_t position) override;
    void EndProgress() override;
    // While disabled, the documents' area is covered by a snapshot of itself taken before
    // output, so that no document window paints a document laid out at the printer's
    // resolution.
    void SetMainWindowEnabled(bool enabled) override;
    bool RunEnvelopePrintDialog(EnvelopePrintDialogModel &dialog) override;
    // The Envelopes command on the document, which opens on the selected envelopes.
    void PrintSelectedEnvelopes(TDoc &doc) override;

private:
    QPointer<QLabel> snapshot_;
};

// A print run has the main window disabled: from the start of its output to its end.
bool PrintRunInProgress();
