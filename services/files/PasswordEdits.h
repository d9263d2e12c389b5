#pragma once
// What both password dialogs show alike: masked edits of at most kMaxPasswordLength
// characters, the "Show password" eye that unmasks them together, the bold remember box,
// the note on how the password is kept, and a refused entry's message with its clearing
// and focus.
#include "platform/StringTypes.h"
#include "services/files/PasswordEntryCheck.h"

#include <initializer_list>

class QCheckBox;
class QVBoxLayout;
class TStdDlgForm;
class QLineEdit;
class QToolButton;
class QWidget;

QLineEdit *NewPasswordEdit();
// Checkable; toggling it masks or unmasks every edit.
QToolButton *NewShowPasswordButton(std::initializer_list<QLineEdit *> edits);
QCheckBox *NewRememberBox(const char *caption, bool checked);
// The edit with the eye at its right end.
QWidget *WithShowPasswordButton(QLineEdit *edit, QToolButton *button);

// Adds the remember box and the note under the entries, leaves room for the button row,
// and puts the focus on the first entry.
void FinishPasswordForm(TStdDlgForm &form, QVBoxLayout *layout, QCheckBox *remember,
                        const char *note, QLineEdit &first);
// Shows the form modally; true on OK with first's text in UTF-8, which the caller wipes.
bool RunPasswordForm(TStdDlgForm &form, const QLineEdit &first, AnsiString &password);

WideString EditText(const QLineEdit &edit);
// Shows the refusal, clears what it says, focuses its entry.
void ShowRefusal(const PasswordEntryCheck &check, QLineEdit &first, QLineEdit *second);
