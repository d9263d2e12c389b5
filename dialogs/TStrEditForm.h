#pragma once
// The one-line text dialog, with an optional check that may keep it open (the check
// shows its own message).
#include "forms/TStdDlgForm.h"
#include "platform/StringTypes.h"

#include <functional>

class QLineEdit;

using TStringCheck = std::function<bool(const WideString &)>;

// The longest text the next dialog accepts; its caller sets it just before the call and
// the dialog puts it back to 0 (no limit) as it opens.
extern int32_t InputStringMaxLength;

class TStrEditForm : public TStdDlgForm
{
public:
    TStrEditForm(const WideString &text, const AnsiString &caption, TStringCheck check,
                 QWidget *owner = nullptr);

    void ButtonClick(QObject *sender, int32_t index) override;

    QLineEdit *TextEdt;

private:
    TStringCheck check_;
};

// True on OK with the edited text.
bool InputStringDialog(WideString &text, const AnsiString &caption, TStringCheck check = {});
