// Keys that reach the main window itself (no document window is open, or none has the
// focus) go to the hot key manager, so File > New and the other key-bound commands work
// without a document.
#include "app/TMainForm.h"
#include "docwindow/THotKeyManager.h"
#include "platform/VirtualKeys.h"

#include <QKeyEvent>

using namespace platform;

void TMainForm::keyPressEvent(QKeyEvent *event)
{
    const KeyStroke stroke = KeyStrokeFromEvent(*event);
    THotKeyManager &keys = GetHotKeyManager();
    bool used = false;
    if (IsSystemKeyStroke(stroke)) {
        used = keys.WMSysKeyDown(stroke.shift, stroke.key, true);
        if (!used && !event->text().isEmpty())
            used = keys.WMSysChar(stroke.shift, event->text().at(0).unicode());
    } else if (stroke.key != 0) {
        used = keys.CNKeyDown(stroke.shift, stroke.key);
    }
    if (!used)
        TCommandForm::keyPressEvent(event);
}
