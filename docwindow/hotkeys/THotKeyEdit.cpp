/*
 * Records key presses as a hot key value and shows it as text. The event handler claims each key
 * before shortcuts can, and passes the stroke to RecordStroke. While waitingForSecond_ is set,
 * value_ holds just the chord's prefix, and OnChange is held back until the second stroke arrives.
 */
#include "docwindow/hotkeys/THotKeyEdit.h"

#include "docwindow/hotkeys/HotKeyText.h"
#include "docwindow/hotkeys/THotKeyManager.h"
#include "platform/keyboard/VirtualKeys.h"

#include <QKeyEvent>

using namespace platform;

namespace {

// Key code 0 is ignored like a modifier, as there is nothing to record.
bool IsModifierKey(uint8_t key)
{
    return key == VK_SHIFT || key == VK_CONTROL || key == VK_MENU || key == 0;
}

} // namespace

THotKeyEdit::THotKeyEdit(const THotKeyManager &manager, QWidget *parent)
    : QLineEdit(parent), manager_(manager)
{
    setReadOnly(true);
    setContextMenuPolicy(Qt::NoContextMenu);
}

void THotKeyEdit::SetValue(THotKeyValue value)
{
    // Setting a value drops a half-entered chord; the redraw for an equal value also removes the
    // trailing comma.
    waitingForSecond_ = false;
    if (value == value_) {
        ShowValue();
        return;
    }
    value_ = value;
    ShowValue();
    if (OnChange)
        OnChange();
}

void THotKeyEdit::ShowValue()
{
    AnsiString text = HotKeyToText(value_);
    if (waitingForSecond_)
        text += ", ";
    setText(QString::fromUtf8(text));
}

bool THotKeyEdit::RecordStroke(uint8_t shift, uint8_t key)
{
    if (IsModifierKey(key))
        return false;
    // Checked before Backspace, so Backspace can itself be the second stroke.
    if (waitingForSecond_) {
        waitingForSecond_ = false;
        value_ |= static_cast<THotKeyValue>(key) << 16;
        ShowValue();
        if (OnChange)
            OnChange();
        return true;
    }
    if (shift == 0 && key == VK_BACK) {
        SetValue(0);
        return true;
    }
    const THotKeyValue first = MakeHotKey(shift, key);
    if (manager_.IsChordPrefix(first)) {
        value_ = first;
        waitingForSecond_ = true;
        ShowValue();
        return true;
    }
    SetValue(first);
    return true;
}

bool THotKeyEdit::event(QEvent *event)
{
    if (event->type() == QEvent::ShortcutOverride) {
        event->accept(); // every key belongs to the edit, Esc and Alt keys included
        return true;
    }
    if (event->type() != QEvent::KeyPress)
        return QLineEdit::event(event);
    auto *press = static_cast<QKeyEvent *>(event);
    const KeyStroke stroke = KeyStrokeFromEvent(*press);
    // Ctrl+Tab is recorded, and so is plain Tab when a chord awaits its second key.
    const bool focusKey = stroke.key == VK_TAB && (stroke.shift & ~kShiftStateShift) == 0;
    if (focusKey && !waitingForSecond_)
        return QLineEdit::event(event);
    RecordStroke(stroke.shift, stroke.key);
    return true;
}
