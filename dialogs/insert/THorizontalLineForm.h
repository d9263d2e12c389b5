#pragma once
// The Horizontal Line dialog: width in percent or in the measurement unit, height in
// points, colour, alignment, whether new lines skip the dialog, and "&Default...". The rules
// live in HorizontalLineModel; this view shows them.
#include "dialogs/insert/HorizontalLineModel.h"
#include "forms/TFormEx.h"

#include <array>

class QCheckBox;
class QComboBox;
class QPushButton;
class QRadioButton;
class TUpDownEdit;

class THorizontalLineForm : public TFormEx
{
public:
    THorizontalLineForm(const TShapeProps &props, int32_t available, QWidget *owner = nullptr);

    QComboBox *MeasureBox;
    TUpDownEdit *WidthEdt, *HeightEdt;
    QPushButton *ColorBtn, *DefaultBtn;
    std::array<QRadioButton *, 3> AlignBtns{};
    QCheckBox *NoDialogChkBx;

    HorizontalLineModel &Model() { return model_; }
    // Reads the edits into the model; false (with the edit's message) when one is invalid.
    bool ReadEdits();

private:
    void ShowWidth();
    void DefaultClick();

    HorizontalLineModel model_;
};

// Edits the line's properties in place; whether OK was chosen.
bool ShowHorizontalLineDialog(TShapeProps &props, int32_t available);
