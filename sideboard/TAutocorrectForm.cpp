/*
 * Runs the AutoCorrect confirmation pop-up in two modes that share one form. Ask shows a proposed
 * change modally and blinks it in the document through undo and redo until an answer comes.
 * PollCancel keeps the form open between questions and handles pending events, so that a click on
 * Cancel gets through. The polling_ flag tells done which mode it is ending, and
 * AutocorrectPopupQuestions creates the form on demand and sets the document before each question.
 */
#include "sideboard/TAutocorrectForm.h"

#include "document/undo/UndoRedo.h"
#include "embedded/UITextIds.h"
#include "foundation/languages/TLangManager.h"
#include "foundation/text/TextArgs.h"
#include "foundation/text/UITextCatalogue.h"
#include "platform/Unicode.h"
#include "proofing/autocorrect/TAutocorrectManager.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

namespace {

struct AnswerButtonText
{
    int32_t textId;
    TAutocorrectAnswer answer;
};
// The change is undone for one tick of seven, so the text as it was shows 200 ms in 1.4 s.
constexpr int kBlinkIntervalMs = 200;
constexpr int32_t kBlinkTicks = 7;

// Has to follow the order of the answer values from aaAccept on, because AnswerButton uses answer
// - aaAccept as the index.
constexpr AnswerButtonText kButtons[] = {
    {kTextAccept, aaAccept}, {kTextAcceptAll, aaAcceptAll}, {kTextAutoCorrectAll, aaAutoCorrectAll},
    {kTextReject, aaReject}, {kTextRejectAll, aaRejectAll}, {kTextCancel153, aaCancel}};

QString TextOf(int32_t id)
{
    return QString::fromUtf8(GetUIText(id));
}

} // namespace

TAutocorrectForm::TAutocorrectForm(QWidget *parent, AutocorrectOptionsOpener openOptions)
    : QDialog(parent), Lbl2(new QLabel(this)), ExceptionBtn(new QToolButton(this)),
      OptionsBtn(new QToolButton(this)), blinkTimer_(new QTimer(this))
{
    blinkTimer_->setInterval(kBlinkIntervalMs);
    connect(blinkTimer_, &QTimer::timeout, this, [this] { Blink(); });
    setWindowTitle(TextOf(kTextAutoCorrect));
    setWindowModality(Qt::ApplicationModal);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(TextOf(kTextSuggestedCorrection), this));
    QFont bold = Lbl2->font();
    bold.setBold(true);
    Lbl2->setFont(bold);
    layout->addWidget(Lbl2);
    auto *buttons = new QHBoxLayout;
    ExceptionBtn->setIcon(style()->standardIcon(QStyle::SP_DialogNoButton));
    connect(ExceptionBtn, &QToolButton::clicked, this, [this] { AddException(); });
    buttons->addWidget(ExceptionBtn);
    OptionsBtn->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    OptionsBtn->setToolTip(QStringLiteral("AutoCorrect Options..."));
    // Without an opener the button stays disabled, as calling an empty std::function throws. This
    // test has to come before the opener is moved into the lambda below.
    OptionsBtn->setEnabled(static_cast<bool>(openOptions));
    // The language is read at the click, so it is the one of the latest question.
    connect(OptionsBtn, &QToolButton::clicked, this,
            [this, openOptions = std::move(openOptions)] { openOptions(language_); });
    buttons->addWidget(OptionsBtn);
    for (const AnswerButtonText &button : kButtons) {
        auto *push = new QPushButton(TextOf(button.textId), this);
        push->setAutoDefault(button.answer == aaAccept);
        push->setDefault(button.answer == aaAccept);
        connect(push, &QPushButton::clicked, this,
                [this, answer = button.answer] { done(answer); });
        buttons->addWidget(push);
        answerButtons_.push_back(push);
    }
    layout->addLayout(buttons);
}

QPushButton *TAutocorrectForm::AnswerButton(TAutocorrectAnswer answer) const
{
    return answerButtons_[static_cast<size_t>(answer - aaAccept)];
}

void TAutocorrectForm::EnableAnswers(bool all)
{
    // Cancel stays enabled in both cases.
    for (QPushButton *button : answerButtons_)
        button->setEnabled(all || button == AnswerButton(aaCancel));
}

void TAutocorrectForm::AddException()
{
    // The word goes into the exceptions of the question's language, once only. The pop-up stays
    // open with the focus on Reject, so the user still has to answer.
    TAutocorrectWordList &exceptions = GetAutocorrectManager().GetLangOptions(language_).OtherEx;
    if (!exceptions.Contains(word_))
        exceptions.Add(word_);
    AnswerButton(aaReject)->setFocus();
}

void TAutocorrectForm::Blink()
{
    if (blinkDoc_ == nullptr)
        return;
    ++blinkTicks_;
    // Redo comes first, so an undone change lasts one tick: undone at tick 7 (1.4 s), it is back
    // at tick 8 (1.6 s).
    if (undone_) {
        Redo(*blinkDoc_);
        undone_ = false;
    }
    if (blinkTicks_ % kBlinkTicks == 0) {
        Undo(*blinkDoc_, true);
        undone_ = true;
    }
}

void TAutocorrectForm::EndBlinking()
{
    blinkTimer_->stop();
    // The run goes on from the change as made.
    if (undone_ && blinkDoc_)
        Redo(*blinkDoc_);
    undone_ = false;
    blinkTicks_ = 0;
}

void TAutocorrectForm::PlaceAtTheBottom()
{
    QWidget *main = parentWidget() ? parentWidget()->window() : nullptr;
    // Places the form only once, so a position the user has chosen is kept for later questions.
    if (main == nullptr || placed_)
        return;
    placed_ = true;
    // The size has to be settled before the frame is measured below.
    adjustSize();
    int bottom = main->mapToGlobal(QPoint(0, main->height())).y();
    // The form sits on top of a visible status bar, otherwise on the window's lower edge. It is
    // centred: a 400-pixel form in a 1000-pixel window starts 300 pixels from its left.
    if (auto *bar = main->findChild<QStatusBar *>(); bar && bar->isVisible())
        bottom = bar->mapToGlobal(QPoint(0, 0)).y();
    const int left =
        main->mapToGlobal(QPoint((main->width() - frameGeometry().width()) / 2, 0)).x();
    move(left, bottom - frameGeometry().height());
}

void TAutocorrectForm::done(int result)
{
    // Whatever ends the pop-up while the run goes on (Cancel or closing it) stops the run.
    if (polling_)
        cancelled_ = true;
    QDialog::done(result);
}

TAutocorrectAnswer TAutocorrectForm::Ask(const WideString &label, const WideString &word,
                                         int32_t language)
{
    // Leaves polling mode before exec, so that done does not record this question's answer as a
    // cancelled run.
    polling_ = false;
    word_ = word;
    language_ = language;
    setWindowTitle(TextOf(kTextAutoCorrect) + QStringLiteral(": ") +
                   QString::fromStdU16String(GetLanguageName(language)));
    // The catalogue's texts break lines with CR.
    Lbl2->setText(QString::fromStdU16String(label).replace(u'\r', u'\n'));
    ExceptionBtn->setToolTip(
        QString::fromUtf8(FormatUIText(kTextAddToTheExceptions, {platform::WideToUtf8(word)})));
    ExceptionBtn->setVisible(!word.empty());
    OptionsBtn->show();
    EnableAnswers(true);
    PlaceAtTheBottom();
    blinkTicks_ = 0;
    blinkTimer_->start();
    // The buttons end the pop-up with their answer (none is 0); closing it ends it with 0.
    const int result = exec();
    EndBlinking();
    // Rejected is 0, which is what closing the window gives, and it counts as Cancel.
    return result == QDialog::Rejected ? aaCancel : static_cast<TAutocorrectAnswer>(result);
}

bool TAutocorrectForm::PollCancel()
{
    // Only the first call after a question switches the form over and clears cancelled_. Later
    // calls just handle events, so a cancel keeps being reported until the next Ask.
    if (!polling_) {
        polling_ = true;
        cancelled_ = false;
        ExceptionBtn->hide();
        OptionsBtn->hide();
        EnableAnswers(false);
        show();
    }
    // The run keeps the event loop from running, so clicks and repaints are handled only here.
    QCoreApplication::processEvents();
    return cancelled_;
}

AutocorrectPopupQuestions::AutocorrectPopupQuestions(AutocorrectOptionsOpener openOptions)
    : openOptions_(std::move(openOptions))
{
}

AutocorrectPopupQuestions::~AutocorrectPopupQuestions() = default;

TAutocorrectAnswer AutocorrectPopupQuestions::Ask(TDoc &doc, const WideString &label,
                                                  const WideString &word, int32_t language)
{
    if (!form_)
        form_ = std::make_unique<TAutocorrectForm>(QApplication::activeWindow(), openOptions_);
    // Has to come before Ask, which starts the timer that blinks this document.
    form_->BlinkChangeIn(&doc);
    return form_->Ask(label, word, language);
}

bool AutocorrectPopupQuestions::CancelPressed()
{
    // Before the first question there is no form, so nothing can have been cancelled.
    return form_ && form_->PollCancel();
}
