#pragma once
// The AutoCorrect confirmation pop-up of the whole-document run: the proposed change and
// the six answers. While it waits the program's other windows take no input.
#include "proofing/AutocorrectDocumentRun.h"

#include <QDialog>

class QLabel;

class TAutocorrectForm : public QDialog
{
public:
    explicit TAutocorrectForm(QWidget *parent = nullptr);

    // Shows the change and waits for an answer; closing the pop-up is Cancel.
    TAutocorrectAnswer Ask(const WideString &label);

private:
    QLabel *Lbl2;
};

// The run's questions put through the pop-up, which is made on the first question.
class AutocorrectPopupQuestions : public AutocorrectQuestions
{
public:
    AutocorrectPopupQuestions();
    ~AutocorrectPopupQuestions() override;

    TAutocorrectAnswer Ask(TDoc &doc, const WideString &label, const WideString &word,
                           int32_t language) override;

private:
    std::unique_ptr<TAutocorrectForm> form_;
};
