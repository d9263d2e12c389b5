#pragma once
// The key-recording edit: a key pressed in it becomes its hot key value, shown as text.
// After a chord prefix it waits for the second stroke, whose own modifiers are not kept.
// Tab and Shift+Tab still move the focus; Backspace alone clears the value.
#include "docwindow/hotkeys/THotKeyValue.h"

#include <QLineEdit>

#include <functional>

class THotKeyManager;

class THotKeyEdit : public QLineEdit
{
public:
    THotKeyEdit(const THotKeyManager &manager, QWidget *parent = nullptr);

    THotKeyValue Value() const { return value_; }
    void SetValue(THotKeyValue value);
    // Takes one stroke as the key pressed; whether it was recorded.
    bool RecordStroke(uint8_t shift, uint8_t key);
    // The value changed.
    std::function<void()> OnChange;

protected:
    bool event(QEvent *event) override;

private:
    void ShowValue();

    const THotKeyManager &manager_;
    THotKeyValue value_ = 0;
    bool waitingForSecond_ = false;
};
