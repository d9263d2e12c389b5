#pragma once
// The transient marks that drags draw straight onto a document window's image: the drop
// caret, the frame of a picture being resized, the line or frame of a table drag, the
// frames of shapes being moved or resized, a ruler drag's tracking lines, and the
// auto-scroll origin mark. Each item keeps a drawn flag and the drawing that made it, so
// drawing it again erases it and CancelAll leaves no pixel behind.
#include "foundation/Geometry.h"

#include <QImage>

#include <array>
#include <functional>
#include <vector>

enum class FeedbackItem : uint8_t
{
    DropCaret,
    ResizeFrame,
    TableDrag,
    ShapeMove,
    ShapeResize,
    RulerLines,
    Count,
};

class DragFeedback
{
public:
    // Draws onto image (XOR-style: a second call restores it); changed hears of each
    // rectangle whose pixels changed.
    using Drawing = std::function<void(QImage &image)>;
    using Changed = std::function<void(const TRect &)>;

    DragFeedback(QImage &surface, Changed changed);

    bool IsDrawn(FeedbackItem item) const { return items_[Index(item)].drawn; }
    // Draws the item, or erases it when drawn (its own drawing repeated, whatever is
    // passed). bounds covers what the drawing touches.
    void Toggle(FeedbackItem item, const TRect &bounds, Drawing drawing);
    // Ready-made drawings: a dotted focus frame and an XOR image.
    void ToggleFrames(FeedbackItem item, std::vector<TRect> frames);
    void ToggleImage(FeedbackItem item, const QImage &image, TPoint at);
    // Erases every drawn item, in a fixed order.
    void CancelAll();
    // The image was made anew: the marks went with it.
    void SurfaceReplaced();

private:
    struct Item
    {
        bool drawn = false;
        TRect bounds;
        Drawing drawing;
    };
    static size_t Index(FeedbackItem item) { return static_cast<size_t>(item); }
    void Draw(Item &item);

    QImage &surface_;
    Changed changed_;
    std::array<Item, static_cast<size_t>(FeedbackItem::Count)> items_;
};
