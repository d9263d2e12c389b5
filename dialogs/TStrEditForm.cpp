/*
 * Asks for one line of text, with an optional length limit and check. The limit travels through
 * the global InputStringMaxLength, which the constructor uses once and resets, while the check
 * runs on OK and can keep the dialog open. The caller's text changes only after an accepted OK.
 */
#include "dialogs/TStrEditForm.h"

#include "dialogs/format/FormatDialogControls.h"
#include "foundation/ModalResult.h"

#include <QLineEdit>
#include <QVBoxLayout>

int32_t InputStringMaxLength = 0;

namespace {

// QLineEdit's own default: as good as no limit.
constexpr int kUnlimited = 32767;

} // namespace

TStrEditForm::TStrEditForm(const WideString &text, const AnsiString &caption, TStringCheck check,
                           QWidget *owner)
    : TStdDlgForm(owner), TextEdt(new QLineEdit), check_(std::move(check))
{
    setObjectName(QStringLiteral("TStrEditForm"));
    setWindowTitle(QString::fromStdString(caption));
    TextEdt->setObjectName(QStringLiteral("TextEdt"));
    // The limit is set before the text, so a longer opening text is cut: with a limit of 5,
    // "abcdefg" opens as "abcde". Zero or less means no limit.
    TextEdt->setMaxLength(InputStringMaxLength > 0 ? InputStringMaxLength : kUnlimited);
    InputStringMaxLength = 0;
    TextEdt->setText(QString::fromStdU16String(text));
    TextEdt->selectAll();
    auto *column = new QVBoxLayout(this);
    column->addWidget(TextEdt);
    LeaveRoomForButtons(*column, *this);
}

void TStrEditForm::ButtonClick(QObject *sender, int32_t index)
{
    TStdDlgForm::ButtonClick(sender, index);
    // An empty check accepts any text. A refusal returns the focus to the edit for another try.
    if (ModalResult() == mrOk && check_ && !check_(TextEdt->text().toStdU16String())) {
        SetModalResult(mrNone);
        TextEdt->setFocus();
    }
}

bool InputStringDialog(WideString &text, const AnsiString &caption, TStringCheck check)
{
    TStrEditForm form(text, caption, std::move(check));
    if (form.exec() != mrOk)
        return false;
    text = form.TextEdt->text().toStdU16String();
    return true;
}
