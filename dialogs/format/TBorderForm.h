#pragma once
// The "Paragraph Borders & Shading" dialog over TBorderFormModel: a live preview whose
// lines are clicked on, the width and colour applied, the shading, four quick buttons,
// the border clipboard on the preview's menu, and the "Border Spacing" dialog.
#include "dialogs/format/BorderFormModel.h"
#include "dialogs/format/BordersPreview.h"
#include "forms/TStdDlgForm.h"

#include <QElapsedTimer>

#include <array>

class QComboBox;
class QPushButton;
class QToolButton;
class TColorPalComboBox;
class TValEdit;

class TBorderForm : public TStdDlgForm
{
public:
    TBorderForm(int32_t setNumber, int32_t shading, bool unsetMode, QWidget *owner = nullptr);

    TBorderFormModel &Model() { return model_; }
    const BordersPicture &Picture() const { return picture_; }
    // What a press at point and its release after heldMs do.
    void ClickPreview(QPoint point, int32_t heldMs);
    void HoverPreview(QPoint point);
    void SpacingClick();

    QComboBox *BorderWidthCmbBx;
    TColorPalComboBox *BorderColorCmbBx;
    TColorPalComboBox *ShadingCmbBox;
    QWidget *PreviewBox;
    std::array<QToolButton *, 4> QuickBtns;
    QPushButton *SpacingBtn;

    void Rebuild();

private:
    QWidget *MakeQuickButtons();
    void Chosen();
    void ShowMenu(QPoint at);

    TBorderFormModel model_;
    BordersPicture picture_;
};

class TBorderSpaceForm : public TStdDlgForm
{
public:
    explicit TBorderSpaceForm(const int32_t (&spacings)[4], QWidget *owner = nullptr);

    void ButtonClick(QObject *sender, int32_t index) override;
    // Left, top, right, bottom in twips.
    void Spacings(int32_t (&spacings)[4]) const;

    std::array<TValEdit *, 4> Edits;
};
