#pragma once
// The Columns dialog: the number of text columns of the chosen sections, their widths and
// spacings, equal widths and the line between them, with five preset layouts and a page
// preview. The rules live in ColumnEditModel; this view shows its controls.
#include "docwindow/dialogs/ColumnEditModel.h"
#include "forms/TFormEx.h"

#include <array>
#include <vector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class TScrollBar95;
class TUpDownEdit;

class TColumnEditForm : public TFormEx
{
public:
    // thisSectionOnly: "Apply to" offers "This section" alone, disabled.
    TColumnEditForm(TDoc &doc, bool thisSectionOnly, QWidget *owner = nullptr);
    ~TColumnEditForm() override;

    ColumnEditModel &Model() { return model_; }
    TApplyTo ApplyMode() const;

    std::array<QWidget *, kColumnPresetCount> PresetBoxes{};
    TUpDownEdit *ColCountEdt;
    QCheckBox *LineBetweenChkBx;
    QGroupBox *WidthBox;
    TScrollBar95 *ScrlBar;
    QLabel *ColNoLbl, *ColWidthLbl, *ColSpacingLbl;
    std::array<QLabel *, kColumnRows> ColLbls{};
    std::array<TUpDownEdit *, kColumnRows> WidthEdts{}, SpacingEdts{};
    QCheckBox *EqualWidthChkBx;
    QComboBox *ApplyToCmbBx;
    QLabel *PreviewImg;

    // The control handlers (ControlChange), public so the preset boxes reach them.
    void PresetClick(int preset);
    void OKClick();

private:
    void ControlChange(QWidget *sender);
    void UpdateControls(QWidget *sender);
    void PaintPreview();
    void FillApplyTo(TDoc &doc, bool thisSectionOnly);

    ColumnEditModel model_;
    bool changesAllowed_ = false;
};

// Opens the dialog on the document's selection; on OK the document switches to print
// layout and the columns are applied. Whether OK was chosen.
bool ShowColumnsDialog(TDoc &doc, bool thisSectionOnly = false);
