/*
 * Shows a document's text properties in a fixed-size form and hands the edits back only on OK. The
 * constructor fills the controls from a const record, so nothing typed reaches the caller's
 * TDocProps until ShowDocPropertiesDialog sees mrOk and calls CopyTo. A shared index ties each
 * caption, edit and record member together.
 */
#include "dialogs/TDocPropertiesForm.h"

#include "document/TDoc.h"
#include "foundation/ModalResult.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

// Must stay in step with Fields() and Edits: index 3 is "&Manager:", Edits[3] and
// TDocProps::Manager.
constexpr const char *kLabels[] = {
    "&Title:", "&Subject:", "&Author:", "&Manager:", "C&ompany:", "Cat&egory:", "&Keywords:"};

// The record's fields in the order of the edits.
std::array<WideString TDocProps::*, 7> Fields()
{
    return {&TDocProps::Title,   &TDocProps::Subject,  &TDocProps::Author,  &TDocProps::Manager,
            &TDocProps::Company, &TDocProps::Category, &TDocProps::Keywords};
}

} // namespace

TDocPropertiesForm::TDocPropertiesForm(const TDocProps &props, QWidget *owner) : TFormEx(owner)
{
    setWindowTitle("Document Properties");
    setFixedSize(440, 370);
    const auto fields = Fields();
    for (size_t i = 0; i < Edits.size(); ++i) {
        // Rows are 30 pixels apart, from 10 for the title to 190 for the keywords, so the memo's
        // 220 continues the column.
        const int y = 10 + static_cast<int>(i) * 30;
        auto *label = new QLabel(kLabels[i], this);
        label->move(10, y + 4);
        Edits[i] = new QLineEdit(QString::fromStdU16String(props.*fields[i]), this);
        Edits[i]->setMaxLength(kDocPropertyMaxLength);
        Edits[i]->setGeometry(95, y, 330, 24);
        label->setBuddy(Edits[i]);
    }
    auto *commentsLbl = new QLabel("&Comments:", this);
    commentsLbl->move(10, 224);
    CommentsMemo = new QPlainTextEdit(QString::fromStdU16String(props.Description), this);
    CommentsMemo->setGeometry(95, 220, 330, 100);
    commentsLbl->setBuddy(CommentsMemo);
    // A memo has no length limit of its own.
    connect(CommentsMemo, &QPlainTextEdit::textChanged, this, [this] {
        const QString text = CommentsMemo->toPlainText();
        // setPlainText emits textChanged again, but the nested call finds exactly the allowed
        // length and stops there. It also puts the cursor at the start, hence the move to the end.
        if (text.size() > kDocPropertyMaxLength) {
            CommentsMemo->setPlainText(text.left(kDocPropertyMaxLength));
            CommentsMemo->moveCursor(QTextCursor::End);
        }
    });
    auto *ok = new QPushButton("OK", this);
    ok->setGeometry(250, 334, 85, 26);
    ok->setDefault(true);
    auto *cancel = new QPushButton("Cancel", this);
    cancel->setGeometry(340, 334, 85, 26);
    connect(ok, &QPushButton::clicked, this, [this] { SetModalResult(mrOk); });
    connect(cancel, &QPushButton::clicked, this, [this] { SetModalResult(mrCancel); });
}

void TDocPropertiesForm::CopyTo(TDocProps &props) const
{
    const auto fields = Fields();
    for (size_t i = 0; i < Edits.size(); ++i)
        props.*fields[i] = Edits[i]->text().toStdU16String();
    props.Description = CommentsMemo->toPlainText().toStdU16String();
}

bool ShowDocPropertiesDialog(TDocProps &props)
{
    TDocPropertiesForm form(props);
    // Any other result leaves props as it was.
    if (form.exec() != mrOk)
        return false;
    form.CopyTo(props);
    return true;
}
