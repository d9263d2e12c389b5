#pragma once
// The Mark Index Entry dialog (also "Modify Index Entry") and the Index dialog. The codes
// and checks live in IndexCodeBuilder; these views show them.
#include "dialogs/insert/IndexCodeBuilder.h"
#include "forms/TFormEx.h"

#include <vector>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QLabel;
class QRadioButton;
class QScrollArea;
class QSpinBox;
class TDoc;

// The modal results of the Mark Index Entry dialog.
constexpr int32_t kMarkIndexEntry = 1;
constexpr int32_t kMarkAllIndexEntries = 8;

class TXEForm : public TFormEx
{
public:
    // mode 0 marks a new entry, 1 modifies one.
    TXEForm(TDoc &doc, const WideString &code, int32_t mode, QWidget *owner = nullptr);

    QLineEdit *EntryEdt, *CrossRefEdt;
    QComboBox *IdentifierBox, *BookmarkBox;
    QRadioButton *CurrentPageBtn, *CrossRefBtn, *PageRangeBtn;
    QCheckBox *BoldChkBx, *ItalicChkBx;
    QPushButton *MarkBtn, *MarkAllBtn;

    XEChoices Choices() const;
    // Runs the checks; false keeps the dialog open.
    bool Accept(bool markAll);

private:
    TDoc &doc_;
};

class TIndexForm : public TFormEx
{
public:
    TIndexForm(TDoc &doc, const WideString &code, bool columnsAllowed, QWidget *owner = nullptr);

    QRadioButton *IndentedBtn, *RunInBtn;
    QCheckBox *RightAlignChkBx, *HeadingsChkBx;
    QComboBox *LeaderBox, *LanguageBox, *IdentifierBox, *BookmarkBox;
    QSpinBox *ColumnsEdt;
    QScrollArea *PreviewBox;
    QLabel *PreviewImg;

    IndexChoices Choices() const;
    bool ColumnsAllowed() const { return columnsAllowed_; }
    bool OKClick();

    // The sample's index built from the controls, painted into the preview.
    void RefreshPreview();

private:
    void UpdateControls();

    TDoc &doc_;
    bool columnsAllowed_;
};

// The identifiers (\f) of the document's index entries, distinct and sorted.
std::vector<WideString> IndexEntryIdentifiers(TDoc &doc);

// In-out code; the modal result (kMarkIndexEntry, kMarkAllIndexEntries, or 2 for Cancel).
int32_t ShowMarkIndexEntryDialog(TDoc &doc, WideString &code, int32_t mode);
// In-out INDEX code; whether OK. settingCode, when given, receives the code without the
// identifier and the bookmark, as a new index keeps it for the next one.
bool ShowIndexDialog(TDoc &doc, WideString &code, bool columnsAllowed,
                     WideString *settingCode = nullptr);
