#pragma once
// The Footnote & Endnote dialog: the kind of note to insert, where notes are placed, how
// they are numbered, a custom mark, and the part of the document the settings apply to.
// The rules live in NoteOptionsModel; this view shows them.
#include "dialogs/page/NoteOptionsModel.h"
#include "editing/sections/PageFormatApplication.h"
#include "forms/TFormEx.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TDoc;
class TUpDownEdit;

// What the dialog closed with.
enum TFootnoteDialogResult : int
{
    fdInsert = 0,
    fdCancel = 1,
    fdApply = 2,
};

// The edited note settings and the note to insert.
struct TFootnoteDialogData
{
    TNoteFormatChange Notes{};
    WideString CustomMark;
    uint8_t Kind = kFootnoteKind;
    int32_t Scope = 0;
};

class TFootnoteForm : public TFormEx
{
public:
    // optionsMode: only the settings are edited (no Insert, no custom mark).
    TFootnoteForm(TDoc &doc, TFootnoteDialogData &data, bool optionsMode, QWidget *owner = nullptr);

    NoteOptionsModel &Model() { return model_; }
    TFootnoteDialogResult Result() const { return result_; }

    QRadioButton *FootnoteBtn, *EndnoteBtn;
    QComboBox *FootnoteLocCmbBx, *EndnoteLocCmbBx, *FormatCmbBx, *NumberingCmbBx, *ApplyToCmbBx;
    TUpDownEdit *StartEdt;
    QLineEdit *CustomMarkEdt;
    QPushButton *InsertBtn, *ApplyBtn, *ConvertBtn, *CancelBtn;

private:
    void UpdateControls();
    void Close(TFootnoteDialogResult result);
    void ConvertBtnClick();

    TDoc &doc_;
    TFootnoteDialogData &data_;
    NoteOptionsModel model_;
    TFootnoteDialogResult result_ = fdCancel;
    bool changesAllowed_ = false;
};

TFootnoteDialogResult ShowFootnotesDialog(TDoc &doc, TFootnoteDialogData &data, bool optionsMode);
