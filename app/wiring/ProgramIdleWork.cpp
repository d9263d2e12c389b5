/*
 * Supplies the main window's idle pass with its program side, handing each step to the function or
 * manager that does the work. One object implements all four interfaces the pass needs, and
 * Services gives it out under each of them.
 */
#include "app/wiring/ProgramIdleWork.h"

#include "app/commands/edit/ClipboardCollection.h"
#include "app/commands/edit/RevoveZeduAtStart.h"
#include "app/core/TCommandManager.h"
#include "app/dialogs/PrintDialogs.h"
#include "app/shell/TMainForm.h"
#include "app/shell/boards/ProgramFindPanel.h"
#include "app/shell/statusbar/ProgramNotifications.h"
#include "app/wiring/DocumentSession.h"
#include "app/wiring/ProgramViewMarks.h"
#include "services/dispatcher/TDocDispatcher.h"

#include <QTimer>

TIdleWorkServices ProgramIdleWork::Services()
{
    // The same object four times, once for each base class, so it must outlive the use of the
    // result.
    return {this, this, this, this};
}

bool ProgramIdleWork::MainWindowEnabled()
{
    // No main window counts as a disabled one.
    return GetMainForm() != nullptr && GetMainForm()->isEnabled();
}

bool ProgramIdleWork::Printing()
{
    return PrintRunInProgress();
}

bool ProgramIdleWork::OpenFile(const WideString &fileName)
{
    return GetDocDispatcher().OpenFile(fileName);
}

void ProgramIdleWork::ExecuteCommand(int32_t commandId)
{
    ::ExecuteCommand(commandId);
}

void ProgramIdleWork::ShowRevoveZedu()
{
    ShowRevoveZeduAtStart();
}

void ProgramIdleWork::RefreshAllDocumentWindows()
{
    ::RefreshAllDocumentWindows();
}

void ProgramIdleWork::CollectClipboard()
{
    ::CollectClipboard();
}

void ProgramIdleWork::ShowPendingCarets()
{
    ::ShowPendingCarets();
}

void ProgramIdleWork::ViewMarks()
{
    // The loop wakes again while the marks or the find panel still have work.
    TDoc *doc = GetActiveDocument();
    // The timer's callback is empty because its expiry alone wakes the loop.
    if (doc && RunViewMarksIdle(*doc))
        QTimer::singleShot(kViewMarksWakeMs, [] {});
    // Asked apart from the document, so the find panel's work goes on with no document active.
    if (RunFindPanelIdle())
        QTimer::singleShot(kViewMarksWakeMs, [] {});
}

void ProgramIdleWork::SplitPanes()
{
    RenderOutdatedPanes();
}

void ProgramIdleWork::Notifications(int32_t firstIdleTick)
{
    NotificationIdleStep(firstIdleTick);
}
