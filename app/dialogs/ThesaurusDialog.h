#pragma once
// The thesaurus dialog (TThesForm), a view over the browser model of proofing/, and the
// program's way to it: the language's file found, loaded once a run, and browsed.
#include "forms/TStdDlgForm.h"
#include "proofing/thesaurus/ThesaurusBrowser.h"

class QLabel;
class QLineEdit;
class QListWidget;
class THyperBox;

class TThesForm : public TStdDlgForm
{
public:
    TThesForm(ThesaurusBrowser &browser, const QString &languageName, QWidget *owner = nullptr);

    QLineEdit *LookupEdt;
    QListWidget *LookupBx;
    QLabel *DefLbl;
    THyperBox *DefBox;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Shows the model's current word, suggestions and definitions.
    void Refresh();
    // The definitions wrap to the box's size.
    void LayoutDefinitions();

    ThesaurusBrowser &browser_;
};

// The replacement the user chose with "Insert", trimmed; empty when none.
WideString ShowThesaurusDialog(const WideString &word, int32_t language);
