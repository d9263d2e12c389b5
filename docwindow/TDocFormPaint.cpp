// Painting of a document window: the update region goes to the document's painting,
// which paints into the window's image, and the widget copies that to the screen. The
// caret is lifted off around every paint and drag feedback is removed before it.
#include "document/TDoc.h"
#include "docwindow/DocFormHost.h"
#include "docwindow/DocFormPainting.h"
#include "docwindow/TDocForm.h"
#include "docwindow/TVovurAvuzForm.h"
#include "foundation/ProgramEvents.h"
#include "layout/DocumentPaintQueue.h"
#include "platform/DeviceContext.h"

#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QRegion>

#include <algorithm>
#include <utility>

namespace {

constexpr int32_t kAutoScrollMarkSize = 32;
constexpr int32_t kAutoScrollMarkOffset = 15; // from the origin to the mark's top-left
constexpr int32_t kDragStartEvent = 10000;

QRect ToQRect(const TRect &r)
{
    return {r.left, r.top, r.Width(), r.Height()};
}

} // namespace

void TDocForm::SurfaceChanged(const TRect &rect)
{
    update(ToQRect(rect));
}

void TDocForm::Invalidate(const platform::Region &region)
{
    pending_.Unite(region);
    update(region.ToQRegion());
}

void TDocForm::paintEvent(QPaintEvent *event)
{
    PaintPending();
    QPainter painter(this);
    for (const QRect &r : event->region())
        painter.drawImage(r, surface_, r);
}

void TDocForm::UpdateNow()
{
    const QRegion changed = pending_.ToQRegion();
    PaintPending();
    if (!changed.isEmpty() && isVisible())
        repaint(changed);
}

void TDocForm::PaintPending()
{
    // A paint of this window asked for while it paints waits for the next paint event
    // (the invalidation asked for one); a paint of another window or pane that runs now
    // queues this one behind it.
    if (pending_.IsEmpty() || surface_.isNull() || painting_ || paintQueued_)
        return;
    paintQueued_ = true;
    RequestDocumentPaint([form = QPointer<TDocForm>(this)] {
        if (form)
            form->PaintQueued();
    });
    paintWaits_ = paintQueued_;
}

void TDocForm::PaintQueued()
{
    paintQueued_ = false;
    const bool late = std::exchange(paintWaits_, false);
    if (pending_.IsEmpty() || surface_.isNull())
        return;
    const platform::Region region = pending_;
    pending_ = platform::Region();
    painting_ = true;
    WMPaint(region);
    painting_ = false;
    // The paint event that asked for it has shown the surface as it was.
    if (late)
        update(region.ToQRegion());
}

void TDocForm::WMPaint(const platform::Region &region)
{
    if (!IsLive()) {
        QPainter painter(&surface_);
        painter.setClipRegion(region.ToQRegion());
        painter.fillRect(surface_.rect(), palette().window());
        return;
    }
    caret_.BeginPaint();
    PaintWindow(region);
    caret_.EndPaint();
}

void TDocForm::PaintWindow(const platform::Region &region)
{
    CancelFeedback();
    if (const QImage *snapshot = GetDocFormHost().PrintRunSnapshot()) {
        const QPoint offset = mapTo(window(), QPoint(0, 0));
        QPainter painter(&surface_);
        painter.setClipRegion(region.ToQRegion());
        painter.drawImage(QPoint(0, 0), *snapshot, QRect(offset, surface_.size()));
        return;
    }
    platform::DeviceContext dc(surface_);
    dc.SetClipRegion(region);
    if (DocFormPaintingSlot().Installed())
        GetDocFormPainting().Paint(*doc_, dc, region, TextArea);
    else
        dc.FillRegion(region, 0x00FFFFFF);
}

void TDocForm::ScrollContents(int32_t dx, int32_t dy)
{
    if (!IsLive() || (dx == 0 && dy == 0))
        return;
    HideVovurAvuzPopup();
    caret_.BeginPaint();
    CancelFeedback();
    MoveSurfacePixels(TextArea, -dx, -dy);
    // The caret travels with the text it stands in.
    if (caret_.Exists())
        caret_.SetPos({caret_.Pos().x - dx, caret_.Pos().y - dy});
    caret_.EndPaint();
}

// Moves the pixels of area by (dx, dy) and invalidates the part the move uncovered.
void TDocForm::MoveSurfacePixels(const TRect &area, int32_t dx, int32_t dy)
{
    platform::Region exposed(area);
    const TRect moved{std::max(area.left, area.left + dx), std::max(area.top, area.top + dy),
                      std::min(area.right, area.right + dx),
                      std::min(area.bottom, area.bottom + dy)};
    if (!moved.IsEmpty()) {
        const QImage part = surface_.copy(ToQRect(moved).translated(-dx, -dy));
        QPainter painter(&surface_);
        painter.drawImage(QPoint(moved.left, moved.top), part);
        exposed.Subtract(platform::Region(moved));
        // A paint still pending moves with the pixels it belongs to.
        platform::Region pendingMoved = pending_;
        pendingMoved.Offset(dx, dy);
        pendingMoved.Intersect(platform::Region(area));
        pending_.Unite(pendingMoved);
    }
    update(ToQRect(area));
    Invalidate(exposed);
}

void TDocForm::CancelFeedback()
{
    if (StateFlags & dfsDropCaret) {
        feedback_.Toggle(FeedbackItem::DropCaret, {}, nullptr);
        StateFlags &= ~dfsDropCaret;
    }
    feedback_.CancelAll();
    EraseAutoScrollOrigin();
}

void TDocForm::ToggleDropCaret(const QImage &caretImage, TPoint at)
{
    feedback_.ToggleImage(FeedbackItem::DropCaret, caretImage, at);
    StateFlags ^= dfsDropCaret;
}

void TDocForm::ShowDragStatus()
{
    DocFormHost &host = GetDocFormHost();
    if ((StateFlags & dfsDragStatusShown) == 0) {
        if ((StateFlags & dfsOleDragOver) == 0)
            FireProgramEvent(kDragStartEvent);
        StateFlags |= dfsDragStatusShown;
    }
    const bool oleDrag = (StateFlags & dfsOleDragOver) != 0;
    if (oleDrag && DropTarget.DataFromOutside)
        host.ShowStatusMessage(u"Insert to where?");
    else if (oleDrag ? DropTarget.EffectCopy : (StateFlags & dfsDragCopies) != 0)
        host.ShowStatusMessage(u"Copy to where?");
    else
        host.ShowStatusMessage(u"Move to where?   Hold the Ctrl key down to copy.");
}

void TDocForm::DrawAutoScrollOrigin(TPoint origin)
{
    if (StateFlags & dfsAutoScrollMark)
        return;
    autoScrollOrigin_ = origin;
    // Unsmoothed, so that it stays inside the square the erasing repaints.
    const QRect mark(origin.x - kAutoScrollMarkOffset, origin.y - kAutoScrollMarkOffset,
                     kAutoScrollMarkSize - 2, kAutoScrollMarkSize - 2);
    QPainter painter(&surface_);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::white);
    painter.drawEllipse(mark);
    painter.setBrush(Qt::black);
    painter.drawEllipse(QPoint(origin.x, origin.y), 2, 2);
    StateFlags |= dfsAutoScrollMark;
    update(mark.adjusted(-1, -1, 1, 1));
}

void TDocForm::EraseAutoScrollOrigin()
{
    if ((StateFlags & dfsAutoScrollMark) == 0)
        return;
    StateFlags &= ~dfsAutoScrollMark;
    const int32_t left = autoScrollOrigin_.x - kAutoScrollMarkOffset;
    const int32_t top = autoScrollOrigin_.y - kAutoScrollMarkOffset;
    Invalidate(
        platform::Region({left, top, left + kAutoScrollMarkSize, top + kAutoScrollMarkSize}));
    UpdateNow();
}
