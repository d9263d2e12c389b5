/*
 * Draws and removes the caret with one XOR operation, Toggle, which flips drawn_ along with the
 * pixels. Moving, hiding and painting go through Erase, which toggles only a drawn caret, while
 * the blink timer calls Toggle directly. Paints nest through a depth count, and Toggle does
 * nothing while it is above zero.
 */
#include "platform/WindowCaret.h"

#include "platform/DeviceContext.h"

#include <QGuiApplication>
#include <QStyleHints>

namespace platform {

WindowCaret::WindowCaret(QImage &surface, Changed changed)
    : surface_(surface), changed_(std::move(changed))
{
}

WindowCaret::~WindowCaret() = default;

int32_t WindowCaret::BlinkTime()
{
    const int cycle = QGuiApplication::styleHints()->cursorFlashTime();
    return cycle > 0 ? cycle / 2 : 0;
}

void WindowCaret::Create(const QImage &bitmap)
{
    Destroy();
    bitmap_ = bitmap.convertToFormat(QImage::Format_RGB32);
}

void WindowCaret::Destroy()
{
    // Comes before the bitmap is dropped, because erasing draws that same bitmap again.
    Hide();
    bitmap_ = QImage();
}

PixelRect WindowCaret::Rect() const
{
    return {pos_.x, pos_.y, pos_.x + bitmap_.width(), pos_.y + bitmap_.height()};
}

void WindowCaret::SetPos(PixelPoint pos)
{
    if (pos == pos_)
        return;
    const bool wasDrawn = drawn_;
    // Must run while pos_ still holds the old place, or the old caret would stay on the image.
    Erase();
    pos_ = pos;
    if (wasDrawn)
        Toggle();
    if (visible_)
        RestartBlink();
}

void WindowCaret::Show()
{
    if (visible_ || !Exists())
        return;
    visible_ = true;
    if (paintDepth_ == 0 && !drawn_)
        Toggle();
    RestartBlink();
}

void WindowCaret::Hide()
{
    visible_ = false;
    blink_.reset();
    Erase();
}

void WindowCaret::BeginPaint()
{
    // Erases before the count rises, since Toggle refuses to work during a paint.
    if (paintDepth_ == 0)
        Erase();
    ++paintDepth_;
}

void WindowCaret::EndPaint()
{
    if (--paintDepth_ == 0 && visible_ && !drawn_)
        Toggle();
}

void WindowCaret::SurfaceReplaced()
{
    // No Erase here: XOR on fresh pixels would draw the caret.
    drawn_ = false;
}

void WindowCaret::Toggle()
{
    if (!Exists() || paintDepth_ > 0 || surface_.isNull())
        return;
    DeviceContext dc(surface_);
    dc.BitBlt(pos_.x, pos_.y, bitmap_.width(), bitmap_.height(), bitmap_, 0, 0, BlitMode::Xor);
    drawn_ = !drawn_;
    changed_(Rect());
}

void WindowCaret::Erase()
{
    if (drawn_)
        Toggle();
}

void WindowCaret::RestartBlink()
{
    const int32_t interval = BlinkTime();
    blink_.reset();
    if (interval > 0)
        blink_ = ProgramClock().StartTimer(interval, [this] { Toggle(); });
}

} // namespace platform
