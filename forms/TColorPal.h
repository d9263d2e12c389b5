#pragma once
// The colour palette shared by every place the user picks a colour: one or two special
// colours (such as "automatic") on top, the user's palette list as a grid of colour
// buttons, a custom row for a chosen colour the list lacks, and "More Colors..." and
// "Customize...". Owners set the special colours, the current colour and the command,
// then call Arrange; the buttons are made anew at every arrange.
#include "forms/ColorPalLayout.h"

#include <QAbstractButton>
#include <QWidget>

#include <array>
#include <functional>
#include <vector>

class QFrame;
class QLabel;
class QPushButton;
class QToolButton;
class TColorPalComboBox;

// A flat button of the palette: a framed square of its colour, or, for a special colour,
// a framed swatch and the caption.
class TColorPalButton : public QAbstractButton
{
public:
    TColorPalButton(const TColorPalButtonPlace &place, QWidget *parent);
    uint32_t Color() const { return color_; }
    int32_t Special() const { return special_; }
    void SetSpecial(uint32_t swatch, const QString &caption);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    uint32_t color_;
    int32_t special_;
    uint32_t swatch_;
};

class TColorPal : public QWidget
{
public:
    using Event = std::function<void()>;
    static constexpr int32_t kDesignCell = 22;

    explicit TColorPal(QWidget *parent = nullptr);

    std::array<uint32_t, TColorPalLayout::kSpecialCount> SpecialColor{kNoColor, kNoColor};
    std::array<uint32_t, TColorPalLayout::kSpecialCount> SpecialSwatch{kNoSwatch, kNoSwatch};
    std::array<QString, TColorPalLayout::kSpecialCount> SpecialCaption;
    std::array<bool, TColorPalLayout::kSpecialCount> ShowSpecial{true, false};
    uint32_t CurrentColor = kNoColor;
    int32_t PaletteCommand = 0; // 704 and 705 name the colours' hot keys in the hints
    TColorPalComboBox *OwnerCombo = nullptr;

    Event OnArrange;        // the palette's size changed
    Event OnChange;         // the user chose a colour
    Event OnDialogClosed;   // a dialog opened from the palette has closed
    Event OnPaletteChanged; // the palette list was changed from here

    void Arrange();
    void UpdateSelection();
    const TColorPalLayout &Layout() const { return layout_; }

    // What the buttons do.
    void Choose(uint32_t color);
    void AddCustomColor();
    void MoreColors();
    void CustomizeColors();

    QFrame *Frame;
    std::vector<TColorPalButton *> SpecialButtons;
    std::vector<TColorPalButton *> ColorButtons; // the custom one last, with Extra
    QFrame *Separator;
    QLabel *CustomLabel;
    QToolButton *AddBtn;
    QPushButton *MoreColorsBtn;
    QPushButton *CustomizeBtn;

private:
    TColorPalButton *MakeButton(const TColorPalButtonPlace &place);
    QString Hint(uint32_t color, const QString &name) const;
    void LeaveForDialog();
    void Fire(const Event &event) const;

    TColorPalLayout layout_;
};
