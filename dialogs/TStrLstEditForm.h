#pragma once
// The string-list editor: the view of StrLstEditModel. One generic modal dialog edits a
// sorted list of strings; the caller gives the texts, an optional list of predefined items
// (a drop-down list then replaces the edit) and its callbacks.
#include "dialogs/StrLstEditModel.h"
#include "forms/TStdDlgForm.h"

#include <functional>

class QBoxLayout;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class TStrLstEditForm;

struct StringListEditorSetup
{
    AnsiString Caption;
    AnsiString Label; // above the list, with its accelerator
    std::optional<std::vector<WideString>> Predefined;
    StringListValidator Validate;
    // Pressing OK with the working copy; false keeps the dialog open.
    std::function<bool(const std::vector<WideString> &items)> OnOk;
    // Once the controls are filled, to adapt the form.
    std::function<void(TStrLstEditForm &form)> Prepare;
    bool FileButtons = false;
    uint32_t HelpContext = 0;
};

// A text the next editor puts into its edit as it opens (and clears).
extern WideString StringListEditorPreset;

class TStrLstEditForm : public TStdDlgForm
{
public:
    TStrLstEditForm(std::vector<WideString> list, const StringListEditorSetup &setup,
                    QWidget *owner = nullptr);

    StrLstEditModel &Model() { return model_; }
    // The column of the label, the entry and the list, for a caller's own controls.
    QBoxLayout *ListColumn() const { return listColumn_; }
    void ButtonClick(QObject *sender, int32_t index) override;

    QLabel *MainLbl;
    QLineEdit *StrEdt;
    QComboBox *PredefCmbBx;
    QListWidget *StrLstBx;
    QPushButton *AddBtn;
    QPushButton *DelBtn;
    QPushButton *DelAllBtn;
    QPushButton *LoadBtn;
    QPushButton *SaveBtn;

    void AddBtnClick();
    void DelBtnClick();
    void DelAllBtnClick();

private:
    void FillList();
    void ShowStates();
    void EntryChanged();
    void LoadBtnClick();
    void SaveBtnClick();

    StrLstEditModel model_;
    const StringListEditorSetup &setup_;
    bool fillingFromClick_ = false;
    QBoxLayout *listColumn_;
};

// Edits the list in place; true on OK.
bool ShowStringListEditor(std::vector<WideString> &list, const StringListEditorSetup &setup);
