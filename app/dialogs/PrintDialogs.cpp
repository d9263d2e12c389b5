/*
 * Shows the windows of a print run and shields the documents while it goes on. The dialogs run
 * modally over the active window on a model the caller owns, and report only whether they were
 * accepted. Disabling the main window sets a file-wide flag, lays a picture over the documents'
 * area and then blocks input; enabling undoes all three, so each disabling call needs a later
 * enabling one.
 */
#include "app/dialogs/PrintDialogs.h"

#include "app/core/TCommandManager.h"
#include "app/shell/TMainForm.h"
#include "app/shell/statusbar/ProgramStatusBar.h"
#include "output/TwoSidedOptions.h"
#include "output/dialogs/EnvelopePrintDialogView.h"
#include "output/dialogs/PrintDialogView.h"
#include "output/dialogs/TwoSidePrnOptForm.h"

#include <QApplication>
#include <QEvent>
#include <QFileDialog>
#include <QLabel>

namespace {

bool printRunInProgress = false;

// A picture of a widget laid over it, following its size. A child of the window, not of
// the widget: a splitter takes its children as panes.
class SnapshotCover : public QLabel
{
public:
    SnapshotCover(QWidget *window, QWidget &covered) : QLabel(window), covered_(covered)
    {
        setPixmap(covered.grab());
        // The picture is never scaled: when the area grows, the part beyond it shows the filled
        // background, not the documents.
        setAlignment(Qt::AlignLeft | Qt::AlignTop);
        setAutoFillBackground(true);
        setGeometry(covered.geometry());
        covered.installEventFilter(this);
        show();
        raise();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == &covered_ &&
            (event->type() == QEvent::Resize || event->type() == QEvent::Move))
            setGeometry(covered_.geometry());
        // The base class lets the event through, so the covered widget still handles its own
        // resize and move.
        return QLabel::eventFilter(watched, event);
    }

private:
    QWidget &covered_;
};

} // namespace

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
    // Cancelling gives an empty name, which becomes no value.
    if (chosen.isEmpty())
        return std::nullopt;
    return chosen.toStdU16String();
}

// The :: reaches the free function; without it the method would call itself without end.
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

void ProgramPrintUi::SetMainWindowEnabled(bool enabled)
{
    // Set before the window is looked up, so the flag is right even with no main window.
    printRunInProgress = !enabled;
    TMainForm *form = GetMainForm();
    if (!form)
        return;
    // The documents' area; the status bar stays live for the progress meter.
    QWidget *documents = form->centralWidget() ? form->centralWidget() : form;
    // A second disabling call keeps the first picture. The QPointer turns null if the window
    // deletes its child first, so the delete is then harmless.
    if (!enabled && !snapshot_)
        snapshot_ = new SnapshotCover(form, *documents);
    else if (enabled)
        delete snapshot_;
    form->setEnabled(enabled);
}

bool PrintRunInProgress()
{
    return printRunInProgress;
}

bool ProgramPrintUi::RunEnvelopePrintDialog(EnvelopePrintDialogModel &dialog)
{
    EnvelopePrintDialogView view(dialog, QApplication::activeWindow());
    return view.exec() == QDialog::Accepted;
}

void ProgramPrintUi::PrintSelectedEnvelopes(TDoc &doc)
{
    // The command is run without a document argument, so the document is pushed as its target and
    // popped afterwards.
    GetCommandManager().PushCommandTargetDoc(&doc);
    ExecuteCommand(kCmdEnvelopes);
    GetCommandManager().PopCommandTargetDoc();
}
