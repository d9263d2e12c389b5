/*
 * Makes the widgets of a password form and runs the form. A dialog creates its edits and the eye
 * button, puts them in a layout, hands that to FinishPasswordForm and then calls RunPasswordForm;
 * ShowRefusal serves an entry that was turned down. The widgets are created without a parent, so
 * they belong to the caller until a layout set on a widget takes them over.
 */
#include "services/files/PasswordEdits.h"

#include "forms/TDlgButtons.h"
#include "forms/TStdDlgForm.h"
#include "foundation/MessageBox.h"
#include "foundation/ModalResult.h"
#include "platform/Unicode.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

#include <vector>

namespace {

constexpr int32_t kGlyphSize = 16;
constexpr int32_t kButtonGap = 2;
// The mask character of the edits ("*").
constexpr char kMaskStyle[] = "QLineEdit { lineedit-password-character: 42; }";

// An open eye: the lid outline and the pupil.
QIcon EyeGlyph()
{
    QPixmap pixmap(kGlyphSize, kGlyphSize);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 1.5));
    // The lid is 14 by 8 pixels, centred in the 16-pixel glyph.
    const QRectF lid(1, 4, kGlyphSize - 2, kGlyphSize - 8);
    painter.drawEllipse(lid);
    painter.setBrush(Qt::black);
    painter.drawEllipse(lid.center(), 2.5, 2.5);
    return QIcon(pixmap);
}

QLabel *NewPasswordNote(const char *text)
{
    auto *note = new QLabel(QString::fromUtf8(text));
    note->setWordWrap(true);
    return note;
}

} // namespace

QLineEdit *NewPasswordEdit()
{
    auto *edit = new QLineEdit;
    edit->setMaxLength(kMaxPasswordLength);
    edit->setEchoMode(QLineEdit::Password);
    edit->setStyleSheet(QString::fromLatin1(kMaskStyle));
    return edit;
}

QToolButton *NewShowPasswordButton(std::initializer_list<QLineEdit *> edits)
{
    auto *button = new QToolButton;
    button->setCheckable(true);
    button->setIcon(EyeGlyph());
    button->setToolTip(QString::fromUtf8("Show password"));
    // Clicking the eye leaves the keyboard focus in the edit being typed in.
    button->setFocusPolicy(Qt::NoFocus);
    // The edits are copied into a vector because the array behind an initializer_list does not
    // outlive the call. Only pointers are kept, so the edits must live as long as the button can
    // be toggled.
    QObject::connect(button, &QToolButton::toggled, button,
                     [targets = std::vector<QLineEdit *>(edits)](bool shown) {
                         for (QLineEdit *edit : targets)
                             edit->setEchoMode(shown ? QLineEdit::Normal : QLineEdit::Password);
                     });
    return button;
}

QCheckBox *NewRememberBox(const char *caption, bool checked)
{
    auto *box = new QCheckBox(QString::fromUtf8(caption));
    QFont bold = box->font();
    bold.setBold(true);
    box->setFont(bold);
    box->setChecked(checked);
    return box;
}

QWidget *WithShowPasswordButton(QLineEdit *edit, QToolButton *button)
{
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(kButtonGap);
    layout->addWidget(edit, 1);
    layout->addWidget(button);
    return row;
}

void FinishPasswordForm(TStdDlgForm &form, QVBoxLayout *layout, QCheckBox *remember,
                        const char *note, QLineEdit &first)
{
    layout->addWidget(remember);
    layout->addWidget(NewPasswordNote(note));
    const TDlgButtonsMetrics &metrics = form.DlgButtons()->Metrics();
    // The right margin serves on the left too. The bottom leaves a button's height plus a margin
    // above and below it: height 25 and margin 10 give 45.
    layout->setContentsMargins(metrics.rightMargin, metrics.bottomMargin, metrics.rightMargin,
                               metrics.buttonHeight + 2 * metrics.bottomMargin);
    // Setting the layout makes the form the parent of the widgets in it, which must happen before
    // an entry can take the form's focus.
    form.setLayout(layout);
    first.setFocus();
}

bool RunPasswordForm(TStdDlgForm &form, const QLineEdit &first, AnsiString &password)
{
    form.exec();
    if (form.ModalResult() != mrOk)
        return false;
    // Reached on OK only; after a cancel the caller's password is left as it was.
    password = platform::WideToUtf8(EditText(first));
    return true;
}

WideString EditText(const QLineEdit &edit)
{
    return edit.text().toStdU16String();
}

void ShowRefusal(const PasswordEntryCheck &check, QLineEdit &first, QLineEdit *second)
{
    // The message is shown before anything is cleared, and the focus is set last, once the box has
    // closed.
    ShowMessageBox(check.Message, check.Kind, mbSetOK);
    if (check.ClearFirst)
        first.clear();
    if (check.ClearSecond && second != nullptr)
        second->clear();
    // A form with a single entry passes null for second, and the focus then falls back to the
    // first.
    QLineEdit *focus = check.Focus == PasswordEntry::Second && second != nullptr ? second : &first;
    focus->setFocus();
}
