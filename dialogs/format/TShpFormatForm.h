#pragma once
// The Picture dialog: the wrapping style, sides and distances of the selected pictures, the
// position of the floating ones and the size or scale of all. The rules live in
// PictureFormatModel; this view shows them and is refilled after every change.
#include "dialogs/format/PictureFormatModel.h"
#include "forms/TFormEx.h"

#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QToolButton;
class TUpDownEdit;
class TValEdit;

class TShpFormatForm : public TFormEx
{
public:
    TShpFormatForm(const std::vector<TShape *> &shapes, const std::vector<TShapeProps> &props,
                   QWidget *owner = nullptr);

    QTabWidget *Pages;
    std::array<QToolButton *, kPictureWrapStyles> WrapBtns{};
    std::array<QRadioButton *, 4> SideBtns{};
    std::array<TUpDownEdit *, 4> DistanceEdts{}; // by TWrapDistance
    struct AxisControls
    {
        QRadioButton *AlignBtn = nullptr, *AbsoluteBtn = nullptr;
        QComboBox *AlignBox = nullptr, *AlignRelBox = nullptr, *AbsoluteRelBox = nullptr;
        TUpDownEdit *AbsoluteEdt = nullptr;
    };
    std::array<AxisControls, 2> Axes; // by TPictureAxis
    TUpDownEdit *WidthEdt, *HeightEdt, *ScaleXEdt, *ScaleYEdt;
    QCheckBox *LockAspectChk, *ZoomToFitChk;
    QLabel *InfoLbl;
    QPushButton *OkBtn, *CancelBtn;

    PictureFormatModel &Model() { return model_; }
    // Shows the model's values in every control but the one being typed in.
    void Refill(const QWidget *typing = nullptr);
    // Whether every edit holds a valid value (or none); the first bad one says why.
    bool ValidateEdits() override;

private:
    QWidget *MakeWrappingPage();
    QWidget *MakePositionPage();
    QWidget *MakeSizePage();
    void MakeAxisGroup(QWidget *page, int32_t axis, int top);
    void ShowWrapButtons(const Shared<int32_t> &style);
    // Applies a typed value (twips for a measure) through apply when the edit holds a valid
    // one, then refills.
    void Typed(TValEdit *edit, bool measure, const std::function<void(int32_t)> &apply);
    void Changed(const std::function<void()> &change);

    PictureFormatModel model_;
    bool updating_ = false;
};

// Edits the copies of the shapes' properties; true on OK.
bool ShowPictureFormatDialog(const std::vector<TShape *> &shapes, std::vector<TShapeProps> &props);
