/*
 * Flips each mark between drawn and erased by running one stored XOR drawing twice over the shared
 * surface. ToggleFrames and ToggleImage wrap their input in such a drawing, and Draw runs it and
 * reports the bounds. The surface must not be repainted under a drawn mark, since the second pass
 * would then leave traces.
 */
#include "docwindow/dragdrop/DragFeedback.h"

#include "platform/DeviceContext.h"
#include "platform/FocusRect.h"

#include <algorithm>

namespace {

TRect Union(const std::vector<TRect> &rects)
{
    if (rects.empty())
        return {};
    // Seeding with the first frame keeps the origin out: spans 10 to 20 and 30 to 40 give 10 to
    // 40, not 0 to 40.
    TRect all = rects.front();
    for (const TRect &r : rects) {
        all.left = std::min(all.left, r.left);
        all.top = std::min(all.top, r.top);
        all.right = std::max(all.right, r.right);
        all.bottom = std::max(all.bottom, r.bottom);
    }
    return all;
}

} // namespace

DragFeedback::DragFeedback(QImage &surface, Changed changed)
    : surface_(surface), changed_(std::move(changed))
{
}

void DragFeedback::Toggle(FeedbackItem item, const TRect &bounds, Drawing drawing)
{
    Item &entry = items_[Index(item)];
    if (!entry.drawn) {
        entry.bounds = bounds;
        entry.drawing = std::move(drawing);
    }
    Draw(entry);
}

void DragFeedback::ToggleFrames(FeedbackItem item, std::vector<TRect> frames)
{
    // Taken before the capture below moves the frames away.
    const TRect bounds = Union(frames);
    Toggle(item, bounds, [frames = std::move(frames)](QImage &image) {
        for (const TRect &frame : frames)
            platform::DrawFocusRect(image, frame);
    });
}

void DragFeedback::ToggleImage(FeedbackItem item, const QImage &image, TPoint at)
{
    const QImage source = image.convertToFormat(QImage::Format_RGB32);
    const TRect bounds{at.x, at.y, at.x + source.width(), at.y + source.height()};
    Toggle(item, bounds, [source, at](QImage &target) {
        platform::DeviceContext dc(target);
        dc.BitBlt(at.x, at.y, source.width(), source.height(), source, 0, 0,
                  platform::BlitMode::Xor);
    });
}

void DragFeedback::CancelAll()
{
    for (Item &item : items_)
        if (item.drawn)
            Draw(item);
}

void DragFeedback::SurfaceReplaced()
{
    // Nothing is redrawn: erasing by XOR on the fresh image would paint the marks instead.
    for (Item &item : items_)
        item.drawn = false;
}

void DragFeedback::Draw(Item &item)
{
    if (!surface_.isNull() && item.drawing)
        item.drawing(surface_);
    item.drawn = !item.drawn;
    if (!item.drawn)
        item.drawing = nullptr;
    changed_(item.bounds);
}
