#pragma once
// The three hyphenation dialogs, views over the models of proofing/: the document's
// options (THyphOptForm), the user's hyphenated words of a language (TCustomizeHyphForm)
// and the place of one hyphen during manual hyphenation (TManualHyphForm with its word
// box THyphenationBox).
#include "document/TDoc.h"
#include "editing/ManualHyphenation.h"
#include "forms/TFormEx.h"
#include "forms/TStdDlgForm.h"
#include "proofing/hyphenation/CustomizeHyphenationModel.h"
#include "proofing/hyphenation/ManualHyphenationModel.h"

#include <memory>

class QCheckBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

class THyphOptForm : public TStdDlgForm
{
public:
    THyphOptForm(THyphenationSettings &settings, TLangHyphData &data, const QString &languageName);

    QCheckBox *AutoBx;
    QCheckBox *CapsBx;
    QDoubleSpinBox *HyphZoneEdt;
    QLineEdit *HyphLimitEdt;
    QPushButton *ManBtn;

    void ButtonClick(QObject *sender, int32_t index) override;
    bool Manual() const { return manual_; }

private:
    // Writes the controls into the record; false (the limit is invalid) keeps it open.
    bool Store();

    THyphenationSettings &settings_;
    bool manual_ = false;
};

class TCustomizeHyphForm : public TFormEx
{
public:
    // language: its name is the caption's, its code page the word-list files'.
    TCustomizeHyphForm(CustomizeHyphenationModel &model, int32_t language);

    QLineEdit *PatternEdt;
    QPushButton *AddBtn;
    QListWidget *PatternLstBx;
    QPushButton *DelBtn;

private:
    void Refresh();
    void LoadFromFile();
    void SaveToFile();
    void OkClick();

    CustomizeHyphenationModel &model_;
    int32_t language_;
};

class THyphenationBox : public QWidget
{
public:
    THyphenationBox(const WideString &word, std::vector<int32_t> suggested, int32_t keptAtStart,
                    int32_t keptAtEnd);

    ManualHyphenationModel &Model() { return *model_; }
    std::function<void()> OnChoice;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    std::unique_ptr<ManualHyphenationModel> model_;
};

// Returns kHyphenationOptions* and edits settings in place.
int32_t ShowHyphenationOptionsDialog(THyphenationSettings &settings, int32_t language);
bool ShowCustomizeHyphenationDialog(TLangHyphData &data, const WideString &preset);

// The Manual Hyphenation dialog as the manual hyphenation run asks it.
class ManualHyphenationQuestions : public ManualHyphenationDialog
{
public:
    explicit ManualHyphenationQuestions(int32_t language) : language_(language) {}
    HyphenationAnswer Ask(const HyphenationQuestion &question) override;

private:
    int32_t language_;
};

// The Hyphenation command: the options of the document, then the manual run when asked.
void HyphenationCommand(TDoc &doc);
