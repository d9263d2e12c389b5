#pragma once
// The "Paragraph Format" dialog: indents and spacing on one page, line and page breaks on
// the other, over the rules of TParFormatModel, with "&Default...", "Copy" and "Paste"
// beside OK and Cancel. Every change goes to the model and the form is filled again.
#include "dialogs/format/ParFormatModel.h"
#include "dialogs/format/TFormatDialogForm.h"

#include <utility>
#include <vector>

class QCheckBox;
class QComboBox;
class QPushButton;
class TValEdit;

class TParFormatForm : public TFormatDialogForm
{
public:
    TParFormatForm(const TParAttrs &attrs, int32_t flags, int32_t helpContext,
                   QWidget *owner = nullptr);

    TParFormatModel &Model() { return model_; }

    QComboBox *AlignBx;
    QComboBox *OutlineBx;
    TValEdit *LIEdt;
    TValEdit *RIEdt;
    QComboBox *FIBx;
    TValEdit *FIEdt;
    TValEdit *SBEdt;
    TValEdit *SAEdt;
    QComboBox *LSpBx;
    TValEdit *LSpEdt;
    QCheckBox *ContextBx;
    QCheckBox *KWNChkBx;
    QCheckBox *IntactBx;
    QCheckBox *BreakBx;
    QCheckBox *WOBx;
    QCheckBox *HyphBx;
    QCheckBox *NumBx;
    QPushButton *MoreBtn;

    void Fill() override;
    // "&Tabs..." of "More": the tab stops of the record, the default step hidden.
    void TabsClick();
    // "&Borders && Shading..." of "More", in unset mode when this dialog is.
    void BordersClick();

protected:
    bool ValidateAll() override { return ValidateEdits(); }
    void DefaultClick() override;
    void CopyClick() override;
    void PasteClick() override;

private:
    QWidget *MakeIndentsPage();
    QWidget *MakeBreaksPage();
    QCheckBox *MakeCheck(const char *name, const char *text, int field);
    TValEdit *MakeEdit(const char *name, const TValEditRules &rules);
    void ConnectBoxes();
    void ConnectEdits();
    void OfferClears();
    void EditChanged(TValEdit &edit);
    void FillEdits();
    void FillSpaceEdit(TValEdit &edit, int field);

    TParFormatModel model_;
    std::vector<std::pair<QCheckBox *, int>> checks_;
};
