#pragma once
// The AutoCorrect Options dialog (TAutocorrectOptionsForm), a view over the model of
// proofing/AutocorrectOptionsModel, and ShowAutocorrectOptionsDialog, which runs it on a
// language's settings.
#include "forms/TStdDlgForm.h"
#include "proofing/autocorrect/AutocorrectOptionsModel.h"

#include <map>

class QButtonGroup;
class QCheckBox;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;
class QToolButton;

class TAutocorrectOptionsForm : public TStdDlgForm
{
public:
    TAutocorrectOptionsForm(AutocorrectOptionsModel &model, const WideString &languageName,
                            QWidget *owner = nullptr);

    void ButtonClick(QObject *sender, int32_t index) override;
    // Up, Down, Page Up and Page Down in "&Replace:" move in the list from the entry found.
    bool eventFilter(QObject *watched, QEvent *event) override;
    // The menu of BulOptBtn: the bullet starts, each checked when on.
    QMenu *BulletStartsMenu();

    QLineEdit *RplcEdt;
    QLineEdit *WithEdt;
    QListWidget *RplcLstBx;
    QPushButton *AddBtn;
    QPushButton *RplcBtn;
    QPushButton *DelBtn;
    QPushButton *LoadBtn;
    QPushButton *SaveBtn;
    QPushButton *RestoreBtn;
    QToolButton *RplcOptBtn;
    // Its menu chooses the paragraph starts that make a bulleted list.
    QToolButton *BulOptBtn;
    // The switch word's check boxes by their bit.
    std::map<int32_t, QCheckBox *> SwitchBoxes;
    QCheckBox *RplcQuotesChkBx;
    QButtonGroup *QuoteStyles;
    QPushButton *CapSentExceptBtn;
    QPushButton *RulesBtn;
    QPushButton *OrdinalBtn;
    QPushButton *FileExtBtn;
    QPushButton *OtherExBtn;
    QPushButton *MoreOptBtn;

private:
    QLayout *OptionsPart();
    QLayout *ReplacePart();
    QCheckBox *SwitchBox(const QString &caption, int32_t bit);
    void ShowRows();
    void ShowState();
    void LoadFromFile();
    void SaveToFile();
    QPushButton *ListButton(const QString &caption, AutocorrectOptionsModel::EditedList list,
                            const char *title, const char *label);

    AutocorrectOptionsModel &model_;
};

// Runs the dialog on the language's settings; typed (when not empty) starts "&Replace:",
// the focus then in "&With:". True on OK.
bool ShowAutocorrectOptionsDialog(int32_t language, const WideString &typed);
