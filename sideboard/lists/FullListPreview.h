#pragma once
// The full-size preview of a list preview that does not show everything: while the pointer
// is over such a preview a small button appears at its bottom-right corner; its click opens
// a pop-up of the complete preview, which a click elsewhere, a key or the loss of the focus
// closes. A control offers its previews by registering as a source.
#include <QPoint>
#include <QRect>
#include <QSize>

#include <cstdint>
#include <functional>

class QImage;
class QWidget;

// What a source tells about the preview under a point, in the watched widget's coordinates.
struct TFullPreviewPlace
{
    QRect Item;     // the preview as drawn
    QSize FullSize; // the complete preview (the layout record's FullWidth and FullHeight)
    QPoint Anchor;  // where the pop-up starts
    int32_t Index = 0;
};

struct TFullPreviewSource
{
    // False when no preview lies under the point or it shows everything.
    std::function<bool(QPoint, TFullPreviewPlace &)> HitTest;
    // Draws the complete preview into the image (the pop-up less its frame).
    std::function<void(QImage &, const TFullPreviewPlace &)> Paint;
};

// The side of the button and how far it stays inside the preview's corner.
constexpr int32_t kFullPreviewButtonSide = 26;
constexpr int32_t kFullPreviewButtonOffset = 28;

// The button's top-left: the preview's bottom-right corner moved up and left by the
// offset, and further left by the width of a scroll bar shown beside it.
QPoint FullPreviewButtonPlace(const QRect &item, int32_t offset, int32_t scrollBarWidth);
// The pop-up of the size at the anchor (screen coordinates), moved to the left of or above
// the anchor by its size where it would pass the right or bottom edge of the work area,
// and otherwise kept at least at the work area's left and top.
QRect FullPreviewPopupRect(QPoint anchor, QSize size, const QRect &workArea);

// Watches the widget (a paint box or a list's viewport) for the pointer; the watcher is
// the widget's child and goes with it.
void AddFullPreviewSource(QWidget &watched, TFullPreviewSource source);
