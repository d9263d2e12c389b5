#pragma once
// A button of the program's toolbar control: a command's glyph, a separator, a row break, or
// the arrow part of a split or menu button. A click runs the command through its bar, which
// also keeps the hover for the hints.
#include "embedded/CommandIds.h"

#include <QWidget>

#include <cstdint>
#include <functional>

class TCommandBar;

class TCommandBarButton : public QWidget
{
public:
    // A control of the bar; parent, when given, shows it elsewhere (the band's scroll
    // buttons) while the bar still runs its clicks and hints.
    TCommandBarButton(TCommandBar &bar, TCommandId command, QWidget *parent = nullptr);

    TCommandId Command() const { return command_; }
    TCommandBar &Bar() const { return bar_; }
    // Checked (1) or up (0); repaints on change.
    void SetDown(bool down);
    // Shows the drop-down menu under the button, as a click on a menu button does.
    void OpenDropDown();

    int32_t HomeLeft = 0;
    int32_t ListIndex = 0;
    int32_t ImageIndex = 0;
    uint8_t State = 0; // 0 up, 1 down, 2 mixed
    bool Hovered = false;
    bool Pressed = false;
    bool Framed = true; // hover and press shown by a frame, else by the glyph's brightness
    bool GreyFrame = false;
    int32_t GlyphWidth = 0;
    int32_t GlyphHeight = 0;
    std::function<void(QPainter &, const QRect &)> PaintHandler;
    TCommandBarButton *Companion = nullptr;
    bool HasArrowPart = false;
    bool IsArrowPart = false;
    bool HasDropDown = false;

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    bool event(QEvent *event) override;

private:
    void StartCustomizeDrag();
    void OpenColorPopup(TCommandId command);

    TCommandBar &bar_;
    TCommandId command_;
    QPoint pressedAt_;
};
