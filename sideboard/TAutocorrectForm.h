#pragma once
// The AutoCorrect confirmation pop-up of the whole-document run: the proposed change and
// the six answers, and a button that adds the word to the language's exceptions. While it
// waits the program's other windows take no input; between questions it stays up with
// only Cancel enabled, so that the run can be stopped.
#include "proofing/autocorrect/AutocorrectDocumentRun.h"

#include <QDialog>

#include <functional>
#include <vector>

class QLabel;
class QPushButton;
class QTimer;
class QToolButton;

// Opens the AutoCorrect Options dialog for a language (the program's dialog).
using AutocorrectOptionsOpener = std::function<void(int32_t language)>;

class TAutocorrectForm : public QDialog
{
public:
    explicit TAutocorrectForm(QWidget *parent = nullptr, AutocorrectOptionsOpener openOptions = {});

    // Shows the change and waits for an answer; closing the pop-up is Cancel. The
    // exception button shows for a word only.
    TAutocorrectAnswer Ask(const WideString &label, const WideString &word, int32_t language);
    // Shows the pop-up with Cancel alone and returns at once: whether Cancel was pressed.
    bool PollCancel();

    QToolButton *ExceptionButton() const { return ExceptionBtn; }
    QToolButton *OptionsButton() const { return OptionsBtn; }
    // While it waits, the change (already made, the last step of doc's history) is undone
    // now and then for a moment, so that the text as it was shows too.
    void BlinkChangeIn(TDoc *doc) { blinkDoc_ = doc; }
    QTimer *BlinkTimer() const { return blinkTimer_; }
    QPushButton *AnswerButton(TAutocorrectAnswer answer) const;

    void done(int result) override;

private:
    void AddException();
    void EnableAnswers(bool all);
    void Blink();
    void EndBlinking();
    void PlaceAtTheBottom();

    QLabel *Lbl2;
    QToolButton *ExceptionBtn;
    QToolButton *OptionsBtn;
    QTimer *blinkTimer_;
    TDoc *blinkDoc_ = nullptr;
    int32_t blinkTicks_ = 0;
    bool undone_ = false;
    bool placed_ = false;
    std::vector<QPushButton *> answerButtons_;
    WideString word_;
    int32_t language_ = 0;
    bool polling_ = false;
    bool cancelled_ = false;
};

// The run's questions put through the pop-up, which is made on the first question.
class AutocorrectPopupQuestions : public AutocorrectQuestions
{
public:
    explicit AutocorrectPopupQuestions(AutocorrectOptionsOpener openOptions = {});
    ~AutocorrectPopupQuestions() override;

    TAutocorrectAnswer Ask(TDoc &doc, const WideString &label, const WideString &word,
                           int32_t language) override;
    bool CancelPressed() override;

private:
    AutocorrectOptionsOpener openOptions_;
    std::unique_ptr<TAutocorrectForm> form_;
};
