#pragma once
// The Field dialog: one of 25 field kinds and the options its row offers (case, number
// format, date or time picture, style, bookmark, note). The rules live in
// FieldDialogModel and the code builder; this view shows them.
#include "dialogs/insert/FieldDialogModel.h"
#include "forms/TFormEx.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QRadioButton;
class QPushButton;

class TFieldForm : public TFormEx
{
public:
    TFieldForm(TDoc &doc, uint8_t kind, const std::vector<WideString> &codes,
               QWidget *owner = nullptr);

    FieldDialogModel &Model() { return model_; }

    QListWidget *KindList;
    QLabel *DescriptionLbl;
    QListWidget *DateList, *TimeList;
    QComboBox *CaseBox, *NumberBox, *StyleBox, *BookmarkBox, *NoteClassBox;
    QRadioButton *TopBtn, *BottomBtn;
    QCheckBox *HyperlinkChkBx, *RelativeChkBx, *FormattedChkBx;
    QLabel *NoteLbl;
    QListWidget *NoteList;
    QPushButton *OKBtn;

    // Builds the codes; false while OK is not allowed.
    bool OKClick();
    const std::vector<WideString> &Codes() const { return codes_; }

private:
    void KindChange();
    void FillNotes();
    void UpdateControls();

    TDoc &doc_;
    FieldDialogModel model_;
    std::vector<WideString> codes_;
    std::vector<QWidget *> caseControls_, numberControls_, dateControls_, timeControls_,
        styleControls_, bookmarkControls_, noteControls_;
    bool updating_ = false;
};

// kind: kInsertFieldKind to insert, else the kind of the fields whose codes are given. On
// OK kind is the chosen one and each code is replaced by the built switches.
bool ShowFieldDialog(TDoc &doc, uint8_t &kind, std::vector<WideString> &codes);
