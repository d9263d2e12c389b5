// Keys that reach the main window itself (no document window is open, or none has the
// focus) go to the hot key manager, so File > New and the other key-bound commands work
// without a document.
#include "app/shell/MainFormKeys.h"

#include "app/shell/TMainForm.h"
#include "docwindow/hotkeys/THotKeyManager.h"
#include "platform/keyboard/VirtualKeys.h"

#include <QKeyEvent>

using namespace platform;

bool OfferKeyToHotKeys(const QKeyEvent &event)
{
    const KeyStroke stroke = KeyStrokeFromEvent(event);
    THotKeyManager &keys = GetHotKeyManager();
    if (IsSystemKeyStroke(stroke)) {
        if (keys.WMSysKeyDown(stroke.shift, stroke.key, true))
            return true;
        return !event.text().isEmpty() &&
               keys.WMSysChar(stroke.shift, event.text().at(0).unicode());
    }
    return stroke.key != 0 && keys.CNKeyDown(stroke.shift, stroke.key);
}

void TMainForm::keyPressEvent(QKeyEvent *event)
{
    if (!OfferKeyToHotKeys(*event))
        TCommandForm::keyPressEvent(event);
}
