// The split view of a document window: placing the panes, and the picture of the pane
// that is not live. Only the live pane is ever laid out; the picture is taken by giving
// the document the other pane's view state for one paint of the whole window (rulers
// and scroll bars included) and switching back.
#include "document/TDoc.h"
#include "document/view/SplitViewPanes.h"
#include "docwindow/TDocForm.h"
#include "docwindow/mouse/HoverCursor.h"
#include "docwindow/rulers/TRuler.h"
#include "docwindow/splitview/TSVInactivePane.h"
#include "docwindow/splitview/TSVResizer.h"
#include "editing/SplitView.h"
#include "forms/ControlCursor.h"
#include "forms/TScrollBarEx.h"
#include "foundation/ProgramFlags.h"
#include "layout/DocumentPaintQueue.h"

#include <QPainter>
#include <QPointer>

namespace {

void Place(QWidget &widget, const TRect &rect)
{
    widget.setGeometry(rect.left, rect.top, rect.Width(), rect.Height());
    widget.show();
}

// Keys, clicks and the widgets' own painting wait while the picture is taken.
class PaneRenderingScope
{
public:
    PaneRenderingScope(QWidget &window, bool &rendering)
        : window_(window), rendering_(rendering), busy_(IsProgramBusy())
    {
        rendering_ = true;
        SetProgramFlags(kProgramBusy, true);
        window_.setUpdatesEnabled(false);
    }
    ~PaneRenderingScope()
    {
        window_.setUpdatesEnabled(true);
        SetProgramFlags(kProgramBusy, busy_);
        rendering_ = false;
    }
    PaneRenderingScope(const PaneRenderingScope &) = delete;
    PaneRenderingScope &operator=(const PaneRenderingScope &) = delete;

private:
    QWidget &window_;
    bool &rendering_;
    bool busy_;
};

} // namespace

TSplitLayout TDocForm::SplitLayout() const
{
    if (!doc_)
        return {};
    const TSplitView &split = doc_->SplitView;
    return {split.SideBySide != 0, split.Position, SplitViewPanesOf(*doc_).LivePane};
}

TSplitPanes TDocForm::PaneRects() const
{
    const QRect r = rect();
    return GetPaneRects({r.left(), r.top(), r.left() + r.width(), r.top() + r.height()},
                        doc_ && doc_->SplitView.On, SplitLayout());
}

void TDocForm::PlaceSplitPanes(const TSplitPanes &panes)
{
    const bool split = doc_->SplitView.On != 0;
    if (!split) {
        if (InactivePane) {
            InactivePane->hide();
            Resizer->hide();
        }
        return;
    }
    if (!InactivePane) {
        InactivePane = new TSVInactivePane(*this);
        Resizer = new TSVResizer(*this);
    }
    Place(*InactivePane, panes.Inactive);
    Place(*Resizer, panes.Bar);
    SetControlCursor(*Resizer, doc_->SplitView.SideBySide ? crHorizontalSplit : crVerticalSplit);
    if (!renderingPane_)
        snapshotOutdated_ = true;
}

void TDocForm::PanesChanged()
{
    if (!doc_)
        return;
    SizeChanged();
    RecreateCaret();
    if (doc_->SplitView.On)
        PaintInactivePane();
}

void TDocForm::RenderSnapshot()
{
    Invalidate(platform::Region({0, 0, surface_.width(), surface_.height()}));
    PaintPending();
    snapshot_ = surface_.convertToFormat(QImage::Format_RGB32);
    QPainter painter(&snapshot_);
    for (QWidget *control :
         {static_cast<QWidget *>(Ruler), static_cast<QWidget *>(VerRuler),
          static_cast<QWidget *>(VScrollBar), static_cast<QWidget *>(HScrollBar)})
        if (control->isVisibleTo(this))
            control->render(&painter, control->pos());
}

void TDocForm::PaintInactivePane()
{
    // The picture is taken from the surface as soon as it is painted: behind a document
    // paint that runs, the whole taking waits for that paint to end.
    RequestDocumentPaint([form = QPointer<TDocForm>(this)] {
        if (form)
            form->RenderInactivePane();
    });
}

void TDocForm::RenderInactivePane()
{
    if (!doc_ || !doc_->SplitView.On || renderingPane_ || !isVisible())
        return;
    TSplitViewPanes &panes = SplitViewPanesOf(*doc_);
    {
        PaneRenderingScope rendering(*this, renderingPane_);
        // The spotlight belongs to the live pane: the picture of the other shows its page
        // as it is.
        const bool spotlight = doc_->Spotlight();
        doc_->SetSpotlight(false);
        TSplitView_PaneData live;
        SaveLiveState(*doc_, live);
        panes.LivePane ^= 1;
        ArrangeControls();
        TakePaneState(*doc_, panes.Inactive, false);
        LayOutForSize();
        TakePaneScroll(*doc_, panes.Inactive);
        SaveLiveState(*doc_, panes.Inactive);
        RenderSnapshot();
        panes.LivePane ^= 1;
        ArrangeControls();
        TakePaneState(*doc_, live, false);
        LayOutForSize();
        TakePaneScroll(*doc_, live);
        doc_->SetSpotlight(spotlight);
        Invalidate(platform::Region({0, 0, surface_.width(), surface_.height()}));
    }
    if (ViewFlagSet(kViewFlagDimInactivePane))
        DimPixels(snapshot_, PaneRects().Inactive);
    snapshotOutdated_ = false;
    InactivePane->update();
    update();
}

void TDocForm::RenderOutdatedPane()
{
    if (!doc_ || !snapshotOutdated_ || doc_->EditedHeaderFooter != kNoHandle)
        return;
    if (doc_->SplitView.On)
        PaintInactivePane();
    else
        snapshotOutdated_ = false;
}
