#pragma once
// The panel on which the user picks the main interface colour of the current colour mode:
// Light and Dark buttons, a red, a green and a blue track bar, seven light and seven dark
// swatches and a preview. A change is applied to the whole interface once it settles: at
// once for a button or a swatch, 200 ms after the last move of a track bar.
#include "foundation/colors/GuiColorChoice.h"
#include "platform/Clock.h"

#include <QRadioButton>
#include <QSlider>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>

class QFrame;
class QLabel;

// A swatch: its colour, and a thin red frame while the mouse is over it.
class TColPaintBox : public QWidget
{
public:
    TColPaintBox(uint32_t color, QWidget *parent);
    uint32_t Color() const { return color_; }
    bool Hot() const { return hot_; }
    // The colour the frame marks as chosen.
    void SetChosen(bool chosen);
    std::function<void()> OnClick;

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    uint32_t color_;
    bool hot_ = false;
    bool chosen_ = false;
};

class TGUIColorPal : public QWidget
{
public:
    static constexpr int32_t kDesignSize = 232;

    explicit TGUIColorPal(QWidget *parent = nullptr);
    // A change still waiting is applied at once.
    ~TGUIColorPal() override;

    // Shows the current interface colour.
    void UpdateFromColor();
    const GuiColorChoice &Choice() const { return choice_; }

    QRadioButton *LightBtn;
    QRadioButton *DarkBtn;
    std::array<QSlider *, 3> TrackBars{};
    std::array<TColPaintBox *, 7> LightSwatches{};
    std::array<TColPaintBox *, 7> DarkSwatches{};
    QWidget *Preview;

    // After the interface was recoloured.
    std::function<void()> OnChange;

private:
    void Place(QFrame *frame, const std::array<QLabel *, 3> &labels);
    void Changed(bool changed);
    void Tick();
    void Apply();

    GuiColorChoice choice_;
    bool updating_ = false;
    std::unique_ptr<platform::ClockTimer> timer_;
};
