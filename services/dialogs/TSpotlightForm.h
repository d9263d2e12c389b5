#pragma once
// "Spotlight Settings": how the Spotlight view keeps the text around the caret clear and
// dims or blurs the rest ("View" "Spotlight" and "SpotlightH"), with a preview of the
// settings that a timer keeps blinking like the caret.
#include "forms/TStdDlgForm.h"

#include <cstdint>

class QCheckBox;
class QComboBox;
class QLabel;
class QRadioButton;
class QTimer;
class TValEdit;

// "View" "Spotlight" bits.
constexpr int32_t kSpotlightBlur = 0x01;
constexpr int32_t kSpotlightDimMask = 0x02 | 0x04 | 0x08 | 0x10; // light .. heavy
constexpr int32_t kSpotlightParagraph = 0x20;
constexpr int32_t kSpotlightCentered = 0x40;
constexpr int32_t kSpotlightFirstUse = 0x80;
constexpr int32_t kSpotlightHideCaret = 0x100;
constexpr int32_t kSpotlightMinimumHeight = 16;
constexpr int32_t kSpotlightDimLevels = 4;

class SpotlightModel
{
public:
    // defaultHeight: 72 pixels scaled; maxHeight: the screen's work area.
    SpotlightModel(int32_t flags, int32_t height, int32_t defaultHeight, int32_t maxHeight);

    // The flags with the first-use mark cleared, as every close returns them.
    int32_t Flags() const { return flags_ & ~kSpotlightFirstUse; }
    int32_t Height() const { return height_; }

    // True once, when the settings were never confirmed: the first-use message is due.
    bool TakeFirstUse();

    bool Flag(int32_t bit) const { return (flags_ & bit) != 0; }
    void SetFlag(int32_t bit, bool on);
    bool Dimming() const { return (flags_ & kSpotlightDimMask) != 0; }
    // The list's choice (0 light .. 3 heavy); "strong" until a dimming bit says otherwise.
    int32_t DimLevel() const { return dimLevel_; }
    void SetDimming(bool on);
    void ChooseDimLevel(int32_t level);

    bool MinimumOn() const { return height_ > 0; }
    // Ticking takes the edit's value, or the default height when the edit is invalid.
    void SetMinimumOn(bool on, bool editValid, int32_t editValue);
    bool HeightValid(int32_t height) const;

    int32_t DefaultHeight() const { return defaultHeight_; }
    int32_t MaxHeight() const { return maxHeight_; }

private:
    int32_t flags_;
    int32_t height_;
    int32_t defaultHeight_;
    int32_t maxHeight_;
    int32_t dimLevel_ = 2;
};

class TSpotlightForm : public TStdDlgForm
{
public:
    TSpotlightForm(int32_t flags, int32_t height, QWidget *owner = nullptr);

    QRadioButton *LineRadBtn;
    QRadioButton *ParRadBtn;
    QCheckBox *BlurChkBx;
    QCheckBox *DimChkBx;
    QComboBox *DimCmbBx;
    QCheckBox *CenterChkBx;
    QCheckBox *MinHeightChkBx;
    TValEdit *HeightEdt;
    QCheckBox *HideCaretChkBx;
    QLabel *Preview;

    SpotlightModel &Model() { return model_; }
    void FormActivate();
    void ControlChange(QObject *sender);
    void ButtonClick(QObject *sender, int32_t index) override;
    // The preview image of the settings; the caret mark shown or not.
    QImage PaintPreview(bool caretShown) const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void Fill();

    SpotlightModel model_;
    QTimer *blink_;
    bool caretShown_ = true;
    bool updating_ = false;
};

// The caret's blink time, 500 ms when the desktop gives none.
int32_t SpotlightBlinkTime();
// True on OK with the flags and height written back; the first-use mark is cleared in the
// returned flags whatever the answer.
bool ShowSpotlightSettingsDialog(int32_t &flags, int32_t &height);
