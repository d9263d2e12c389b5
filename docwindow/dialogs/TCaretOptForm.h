#pragma once
// The text cursor options dialog: widths and colours of the insert and overwrite carets
// and the caret indicator, with a preview in which both carets blink as the document
// window would draw them.
#include "docwindow/dialogs/CaretOptions.h"
#include "forms/TStdDlgForm.h"
#include "platform/Clock.h"

#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QSlider;
class TColorPalComboBox;

class TCaretOptForm : public TStdDlgForm
{
public:
    explicit TCaretOptForm(const TCaretSettings &settings, QWidget *owner = nullptr);
    ~TCaretOptForm() override;

    const TCaretOptModel &Model() const { return model_; }
    bool BlinkPhase() const { return blinkPhase_; }

    QLabel *InsLbl;
    QLabel *OvrLbl;
    QComboBox *InsCXCmbBx;
    QComboBox *OvrCXCmbBx;
    TColorPalComboBox *InsColCmbBx;
    TColorPalComboBox *OvrColCmbBx;
    TColorPalComboBox *IndColCmbBx;
    QCheckBox *IndChkBx;
    QSlider *IndTrackBar;
    QWidget *PreviewBox;

private:
    void LoadControls();
    void ControlChanged();
    void StartBlinking();

    TCaretOptModel model_;
    bool updating_ = false;
    bool blinkPhase_ = true;
    std::unique_ptr<platform::ClockTimer> blinkTimer_;
};

// Runs the dialog on a copy; true, with the copy written back, when closed with OK.
bool ShowCaretOptions(TCaretSettings &settings);
