/*
 * Turns cut, copy, paste and clear messages sent to a window into program commands. The event
 * handler maps the message to a command id and passes it to the installed runner.
 */
#include "forms/TCommandForm.h"

#include "embedded/CommandIds.h"
#include "platform/ServiceSlotListing.h"
#include "platform/WindowMessage.h"

namespace {

ServiceSlot<FormCommandRunner> runnerSlot =
    ServiceSlot<FormCommandRunner>::Required("form command runner");

// The command a clipboard message stands for; 0 for other messages.
int32_t ClipboardCommand(uint32_t message)
{
    switch (message) {
    case platform::WM_CUT:
        return kCmdCut;
    case platform::WM_COPY:
        return kCmdCopy;
    case platform::WM_PASTE:
        return kCmdPaste;
    case platform::WM_CLEAR:
        return kCmdDelete;
    default:
        return 0;
    }
}

} // namespace

ServiceSlot<FormCommandRunner> &FormCommandRunnerSlot()
{
    return runnerSlot;
}
QM_LIST_SLOT(FormCommandRunnerSlot)

TCommandForm::TCommandForm(QWidget *owner) : QMainWindow(owner) {}

bool TCommandForm::event(QEvent *event)
{
    if (event->type() == platform::WindowMessageEvent::EventType()) {
        auto *message = static_cast<platform::WindowMessageEvent *>(event);
        const int32_t command = ClipboardCommand(message->message);
        // The runner slot has no fallback object, so it is asked before Get. Result 1 tells the
        // sender that the command was run; otherwise the result stays as it came. Either way the
        // base class still receives the event.
        if (command != 0 && runnerSlot.Installed()) {
            runnerSlot.Get().RunCommand(command);
            message->result = 1;
        }
    }
    return QMainWindow::event(event);
}
