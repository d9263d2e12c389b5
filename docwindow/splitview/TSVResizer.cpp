/*
 * Draws the bar between two panes and turns a drag on it into a new split ratio. StartDrag, DragTo
 * and EndDrag or CancelDrag run in that order, and the last three do nothing unless a drag is
 * open. The bar itself stays put during the drag; an inverted overlay and a percentage label, both
 * children of the form, show the new place. The document's ratio changes only in EndDrag.
 */
#include "docwindow/splitview/TSVResizer.h"

#include "document/TDoc.h"
#include "docwindow/TDocForm.h"
#include "docwindow/splitview/SplitPaneGeometry.h"
#include "editing/SplitView.h"
#include "embedded/UITextIds.h"
#include "forms/GuiPalette.h"
#include "foundation/colors/GuiColorScheme.h"
#include "foundation/text/UITextCatalogue.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

namespace {

constexpr int kHintMargin = 3;

// The drag feedback: what lies under the bar's new place, inverted.
class InvertedBar : public QWidget
{
public:
    explicit InvertedBar(QWidget *parent) : QWidget(parent)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        hide();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setCompositionMode(QPainter::RasterOp_NotDestination);
        // The raster operation inverts what is there and ignores the fill colour.
        painter.fillRect(rect(), Qt::black);
    }
};

} // namespace

TSVResizer::TSVResizer(TDocForm &form) : QWidget(&form), form_(form)
{
    hide();
}

bool TSVResizer::SideBySide() const
{
    return form_.Doc() && form_.Doc()->SplitView.SideBySide;
}

int32_t TSVResizer::Axis(const QPointF &point) const
{
    return static_cast<int32_t>(SideBySide() ? point.x() : point.y());
}

int32_t TSVResizer::RatioForOffset(int32_t offset) const
{
    // The leading :: is needed: the bare name would find this one-argument member and not the free
    // function.
    return ::RatioForOffset(form_.PaneRects(), form_.SplitLayout(), offset);
}

void TSVResizer::ToggleFeedback(int32_t offset)
{
    if (!overlay_)
        overlay_ = new InvertedBar(&form_);
    QWidget *overlay = overlay_;
    feedbackShown_ = !feedbackShown_;
    // Each call flips the state; the erasing call hides both widgets and ignores the offset.
    if (!feedbackShown_) {
        if (hint_)
            hint_->hide();
        overlay->hide();
        return;
    }
    const QRect bar = geometry().translated(SideBySide() ? QPoint(offset, 0) : QPoint(0, offset));
    overlay->setGeometry(bar);
    overlay->raise();
    overlay->show();
    if (!hint_) {
        hint_ = new QLabel(&form_);
        hint_->setAutoFillBackground(true);
        hint_->setBackgroundRole(QPalette::ToolTipBase);
        hint_->setMargin(kHintMargin);
    }
    // The ratio counts hundredths of a percent, so 3350 shows as 33.5.
    hint_->setText(QString::number(RatioForOffset(offset) / 100.0) +
                   QString::fromUtf8(GetUIText(kText1495)));
    hint_->adjustSize();
    hint_->move(SideBySide() ? QPoint(bar.right() + 1, bar.center().y())
                             : QPoint(bar.center().x(), bar.bottom() + 1));
    hint_->raise();
    hint_->show();
}

void TSVResizer::StartDrag(int32_t at)
{
    // The bar does not move while dragged, so a press at 2 and a pointer at 42 mean an offset of
    // 40, whatever moves came between.
    grab_ = at;
    feedbackOffset_ = 0;
    ToggleFeedback(0);
    dragging_ = true;
}

void TSVResizer::DragTo(int32_t at)
{
    if (!dragging_)
        return;
    const TSplitPanes panes = form_.PaneRects();
    const TSplitLayout layout = form_.SplitLayout();
    // Going from pixels to a ratio and back makes the overlay stop only where a ratio puts the
    // bar; moves that end at the same place redraw nothing.
    const int32_t ratio = RatioForOffset(at - grab_);
    const int32_t barStart = BarStartForRatio(panes, layout, ratio);
    const int32_t offset = barStart - (layout.SideBySide ? panes.Bar.left : panes.Bar.top);
    if (offset == feedbackOffset_)
        return;
    ToggleFeedback(feedbackOffset_);
    feedbackOffset_ = offset;
    ToggleFeedback(feedbackOffset_);
}

void TSVResizer::EndDrag()
{
    if (!dragging_)
        return;
    // The feedback is taken down and the drag closed before PanesChanged, so a cancel arriving
    // during that call finds nothing to undo.
    ToggleFeedback(feedbackOffset_);
    dragging_ = false;
    if (TDoc *doc = form_.Doc()) {
        doc->SplitView.Position = RatioForOffset(feedbackOffset_);
        form_.PanesChanged();
    }
}

void TSVResizer::CancelDrag()
{
    if (!dragging_)
        return;
    ToggleFeedback(feedbackOffset_);
    dragging_ = false;
}

void TSVResizer::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColorFromRef(GuiColors().FaceColor));
    painter.setPen(QColorFromRef(GuiColors().LineColor));
    if (SideBySide()) {
        painter.drawLine(0, 0, 0, height() - 1);
        painter.drawLine(width() - 1, 0, width() - 1, height() - 1);
    } else {
        painter.drawLine(0, 0, width() - 1, 0);
        painter.drawLine(0, height() - 1, width() - 1, height() - 1);
    }
}

void TSVResizer::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        StartDrag(Axis(event->position()));
}

void TSVResizer::mouseMoveEvent(QMouseEvent *event)
{
    DragTo(Axis(event->position()));
}

void TSVResizer::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        EndDrag();
}

void TSVResizer::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // Qt reports the second press as a double click, not as a press, so StartDrag is not called
    // again; the release that follows finds no open drag.
    CancelDrag();
    if (TDoc *doc = form_.Doc(); doc && doc->SplitView.On)
        ToggleSplitView(*doc);
}

bool TSVResizer::event(QEvent *event)
{
    // The capture lost (another window, a menu): the drag ends and changes nothing.
    if (event->type() == QEvent::UngrabMouse || event->type() == QEvent::WindowDeactivate)
        CancelDrag();
    return QWidget::event(event);
}
