#include "sideboard/TAutocorrectForm.h"

#include "foundation/UITextCatalogue.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

namespace {

constexpr int32_t kTextSuggestedCorrection = 1740, kTextCancel = 153;

struct AnswerButton
{
    int32_t textId;
    TAutocorrectAnswer answer;
};
constexpr AnswerButton kButtons[] = {{1741, aaAccept},         {1742, aaAcceptAll},
                                     {1743, aaAutoCorrectAll}, {1744, aaReject},
                                     {1745, aaRejectAll},      {kTextCancel, aaCancel}};

QString TextOf(int32_t id)
{
    return QString::fromUtf8(GetUIText(id));
}

} // namespace

TAutocorrectForm::TAutocorrectForm(QWidget *parent) : QDialog(parent), Lbl2(new QLabel(this))
{
    setWindowTitle(TextOf(1060));
    setWindowModality(Qt::ApplicationModal);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(TextOf(kTextSuggestedCorrection), this));
    QFont bold = Lbl2->font();
    bold.setBold(true);
    Lbl2->setFont(bold);
    layout->addWidget(Lbl2);
    auto *buttons = new QHBoxLayout;
    for (const AnswerButton &button : kButtons) {
        auto *push = new QPushButton(TextOf(button.textId), this);
        push->setAutoDefault(button.answer == aaAccept);
        push->setDefault(button.answer == aaAccept);
        connect(push, &QPushButton::clicked, this,
                [this, answer = button.answer] { done(answer); });
        buttons->addWidget(push);
    }
    layout->addLayout(buttons);
}

TAutocorrectAnswer TAutocorrectForm::Ask(const WideString &label)
{
    // The catalogue's texts break lines with CR.
    Lbl2->setText(QString::fromStdU16String(label).replace(u'\r', u'\n'));
    // The buttons end the pop-up with their answer (none is 0); closing it ends it with 0.
    const int result = exec();
    return result == QDialog::Rejected ? aaCancel : static_cast<TAutocorrectAnswer>(result);
}

AutocorrectPopupQuestions::AutocorrectPopupQuestions() = default;
AutocorrectPopupQuestions::~AutocorrectPopupQuestions() = default;

TAutocorrectAnswer AutocorrectPopupQuestions::Ask(TDoc &, const WideString &label,
                                                  const WideString &, int32_t)
{
    if (!form_)
        form_ = std::make_unique<TAutocorrectForm>(QApplication::activeWindow());
    return form_->Ask(label);
}
