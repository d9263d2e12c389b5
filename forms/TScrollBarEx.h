#pragma once
// The program's own scroll bar: arrows drawn as glyphs of the "Marlett" face, a thumb
// as long as the page, auto-repeat, thumb dragging, up to three extra buttons and an end
// box, all in the interface colours. The rules live in TScrollBarExModel; this window
// feeds it the mouse and the repeat timer and paints its parts.
#include "forms/ScrollBarExModel.h"
#include "platform/StringTypes.h"

#include <QTimer>
#include <QWidget>

class QPainter;

class TScrollBarEx : public QWidget, public TScrollBarExModel
{
public:
    explicit TScrollBarEx(bool vertical, QWidget *parent = nullptr);

    // Paints the bar with its origin at (x, y): also the bar of an inactive pane.
    void PaintTo(QPainter &painter, int32_t x, int32_t y);
    // A wheel turn (Qt's angle delta, 120 a notch), also from a control the bar serves.
    void Wheel(int32_t angleDelta)
    {
        SetPosition(Position - angleDelta / kWheelNotch * SmallChange);
    }
    static constexpr int32_t kWheelNotch = 120;

    // Where set, the wheel over the bar goes here instead of moving the bar.
    std::function<void(QWheelEvent *)> OnWheel;
    // Where set, the hint of a part (empty: none), shown beside the bar at the pointer.
    std::function<AnsiString(uint8_t part)> OnHint;

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void changeEvent(QEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    void ShowHint(const QPoint &at);
    void SyncRepeatTimer();
    void Tick();

    QTimer repeat_;
};

// The bar's thickness: the desktop's scroll bar width, scaled.
int32_t ScrollBarExThickness(bool vertical);
