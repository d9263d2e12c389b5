/*
 * Gives the printing code its user interface: modal dialogs, the PDF file name, progress display
 * and locking of the main window. The dialogs take the currently active window as their parent,
 * and the progress calls are passed on to the program's own progress functions.
 */
#include "app/PrintDialogs.h"

#include "app/ProgramStatusBar.h"
#include "app/TMainForm.h"
#include "output/PrintDialogView.h"
#include "output/TwoSidePrnOptForm.h"
#include "output/TwoSidedOptions.h"

#include <QApplication>
#include <QFileDialog>

// Blocks until the dialog closes. Any outcome other than acceptance returns false.
bool ProgramPrintUi::RunPrintDialog(PrintDialogModel &dialog)
{
    PrintDialogView view(dialog, QApplication::activeWindow());
    return view.exec() == QDialog::Accepted;
}

bool ProgramPrintUi::RunTwoSidedWizard(TwoSidedWizardModel &wizard)
{
    TTwoSidePrnOptForm form(wizard, QApplication::activeWindow());
    return form.exec() == QDialog::Accepted;
}

bool ProgramPrintUi::ShowTwoSidedStep(const AnsiString &printer, int32_t sheets, uint8_t pass,
                                      const TTwoSidedOptions &options)
{
    return ShowTwoSidePrintForm(printer, sheets, pass, options.Feed & kFeedPrintsFront,
                                QApplication::activeWindow());
}

std::optional<WideString> ProgramPrintUi::AskPdfFileName(const WideString &proposed)
{
    const QString chosen = QFileDialog::getSaveFileName(
        QApplication::activeWindow(), QStringLiteral("Print to File"),
        QString::fromStdU16String(proposed), QStringLiteral("PDF files (*.pdf)"));
    // Qt returns an empty name when the user cancels, which is passed on as no value.
    if (chosen.isEmpty())
        return std::nullopt;
    return chosen.toStdU16String();
}

// The leading :: selects the global function. Without it the name would find this member, which
// would call itself without end.
void ProgramPrintUi::BeginProgress(int32_t maximum, const WideString &caption)
{
    ::BeginProgress(maximum, caption);
}

void ProgramPrintUi::SetProgress(int32_t position)
{
    SetProgressPosition(position);
}

void ProgramPrintUi::EndProgress()
{
    ::EndProgress(false);
}

// Does nothing while there is no main form. The idle and timer hooks set up in ProgramHooks read
// the same enabled flag, so they report the window as disabled until it is enabled again.
void ProgramPrintUi::SetMainWindowEnabled(bool enabled)
{
    if (TMainForm *form = GetMainForm())
        form->setEnabled(enabled);
}
