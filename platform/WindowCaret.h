#pragma once
// The insertion caret a window draws itself, in place of the system caret: a bitmap
// combined with the window's pixels by XOR, so that drawing it twice restores them, and
// blinking at the desktop's blink time. It draws on the image the window shows and tells
// the window which pixels changed. Like the system caret it hides while the window paints.
#include "platform/Clock.h"
#include "platform/PixelGeometry.h"

#include <QImage>

#include <functional>
#include <memory>

namespace platform {

class WindowCaret
{
public:
    using Changed = std::function<void(const PixelRect &)>;

    // surface is the window's image; it may be reallocated (SurfaceReplaced) but must
    // outlive the caret.
    WindowCaret(QImage &surface, Changed changed);
    ~WindowCaret();
    WindowCaret(const WindowCaret &) = delete;
    WindowCaret &operator=(const WindowCaret &) = delete;

    // Half of the desktop's blink cycle in milliseconds; 0 when the caret does not blink.
    static int32_t BlinkTime();

    // A new caret from a bitmap (black pixels leave the window unchanged); it starts hidden.
    void Create(const QImage &bitmap);
    void Destroy();
    bool Exists() const { return !bitmap_.isNull(); }
    void SetPos(PixelPoint pos);
    PixelPoint Pos() const { return pos_; }
    PixelRect Rect() const;
    void Show();
    void Hide();
    bool IsVisible() const { return visible_; }
    // Whether the bitmap is combined with the surface right now (the blink's on phase).
    bool IsDrawn() const { return drawn_; }

    // Around a paint of the window: the caret is taken off the pixels and put back after.
    void BeginPaint();
    void EndPaint();
    // The surface was made anew: whatever the caret had drawn on it is gone.
    void SurfaceReplaced();

private:
    void Toggle();
    void Erase();
    void RestartBlink();

    QImage &surface_;
    Changed changed_;
    QImage bitmap_;
    PixelPoint pos_;
    std::unique_ptr<ClockTimer> blink_; // while the caret blinks
    bool visible_ = false;
    bool drawn_ = false;
    int32_t paintDepth_ = 0;
};

} // namespace platform
