#pragma once
// The Drop Cap dialog: none, dropped or in the margin, the lines to drop, the distance
// from the text and the font. The rules live in DropCapModel; this view shows them.
#include "dialogs/format/DropCapModel.h"
#include "forms/TFormEx.h"

#include <array>

class QComboBox;
class QPushButton;
class QSpinBox;
class TUpDownEdit;

class TDropCapForm : public TFormEx
{
public:
    explicit TDropCapForm(const DropCapChoice &choice, QWidget *owner = nullptr);

    std::array<QPushButton *, 3> PositionBtns{}; // "&None", "&Dropped", "In &margin"
    QSpinBox *LinesEdt;
    TUpDownEdit *DistanceEdt;
    QComboBox *FontBox;

    const DropCapChoice &Choice() const { return choice_; }

private:
    void UpdateControls();

    DropCapChoice choice_;
    bool updating_ = false;
};

// Edits the choice in place; whether OK was chosen. The font comes back empty for
// "(current font)".
bool ShowDropCapDialog(DropCapChoice &choice);
