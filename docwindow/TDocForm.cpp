/*
 * Builds a document window's rulers and scroll bars, places them around the text area and converts
 * points between window and document. Arranging runs in one direction: the client rectangle is
 * split into panes, the live pane and the control sizes give an arrangement, that moves the
 * widgets, and only then do the scroll bars take their ranges. TextArea and ActivePaneRect carry
 * the result on to the point conversions and later range updates. The document pointer goes null
 * on detaching, before the window is deleted, and the arranging methods then do nothing.
 */
#include "docwindow/TDocForm.h"

#include "document/DocumentLayout.h"
#include "document/DocumentSettings.h"
#include "document/OpenDocuments.h"
#include "document/TDoc.h"
#include "document/fields/DocumentFields.h"
#include "docwindow/DocFormHost.h"
#include "docwindow/DocFormPainting.h"
#include "docwindow/rulers/TRuler.h"
#include "forms/TScrollBarEx.h"
#include "foundation/Geometry.h"
#include "foundation/InterfaceScale.h"
#include "foundation/SystemMetrics.h"

#include <QFileInfo>
#include <QIcon>
#include <QMimeDatabase>

namespace {

constexpr int32_t kRulerSize = 24;
constexpr int32_t kScrollLineStep = 16;
constexpr int32_t kMinDocWindowExtent = 100; // pixels at 100 %
// "General" "FlagsDOn": the vertical bar shows the browse buttons.
constexpr uint32_t kFlagsDOnBrowseButtons = 0x200;

TScrollBarEx *MakeScrollBar(bool vertical, QWidget *parent)
{
    auto *bar = new TScrollBarEx(vertical, parent);
    bar->SmallChange = kScrollLineStep;
    bar->setContextMenuPolicy(Qt::CustomContextMenu);
    bar->hide();
    return bar;
}

TRect ToTRect(const QRect &r)
{
    // TRect edges are exclusive, while QRect::right() is left + width - 1, so the far edges come
    // from the sizes: left 10 and width 5 give right 15, not 14.
    return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

void Place(QWidget *widget, bool visible, const TRect &rect)
{
    // A control being hidden keeps its last geometry, so the rectangle passed for it need not be
    // meaningful.
    if (visible)
        widget->setGeometry(rect.left, rect.top, rect.Width(), rect.Height());
    widget->setVisible(visible);
}

} // namespace

TDocForm::TDocForm(TDoc &doc)
    : doc_(&doc), caret_(surface_, [this](const TRect &r) { SurfaceChanged(r); }),
      feedback_(surface_, [this](const TRect &r) { SurfaceChanged(r); })
{
    // Qt no longer clears the background before a paint event, so painting must cover the whole
    // exposed area itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true); // moves without a button keep the hover state
    setAcceptDrops(true);
    setAttribute(Qt::WA_InputMethodEnabled); // committed text arrives as one event
    int32_t minimum = kMinDocWindowExtent;
    ScaleByUIPercent(minimum);
    setMinimumSize(minimum, minimum);
    Ruler = new TRuler(*this, false);
    // Only the thickness matters here: ArrangeInput reads this height and the vertical ruler's
    // width back as the room the rulers need, so both must be set before the first arrangement.
    Ruler->resize(Ruler->width(), kRulerSize);
    VerRuler = new TRuler(*this, true);
    VerRuler->resize(kRulerSize, VerRuler->height());
    VScrollBar = MakeScrollBar(true, this);
    HScrollBar = MakeScrollBar(false, this);
    ConnectScrollBars();
    ArrangeControls();
}

TDocForm::~TDocForm()
{
    // Set first, so that IsLive already answers false to whatever the rest of the teardown calls.
    destroying_ = true;
    CancelFeedback();
    // The bars outlive this part of the window: a held one let go while they are
    // destroyed must not call back.
    for (TScrollBarEx *bar : {VScrollBar, HScrollBar}) {
        bar->OnScroll = nullptr;
        bar->OnTrack = nullptr;
        bar->OnButtonClick = nullptr;
        bar->OnRelease = nullptr;
        bar->OnWheel = nullptr;
        bar->OnHint = nullptr;
    }
}

bool TDocForm::IsLive() const
{
    // The null test must precede the Window() call; a window that its document does not name as
    // its own is not live either.
    if (destroying_ || doc_ == nullptr || doc_->Window() != this)
        return false;
    return !GetOpenDocuments().IsApplicationClosing() && !GetDocFormHost().IsTearingDownWindows();
}

void TDocForm::ReadSize()
{
    // Split, the text area lies in the live pane.
    TextArea = GetTextArea(PaneRects().Live);
}

void TDocForm::ArrangeControls()
{
    ArrangeControlsIn(ToTRect(rect()));
}

DocFormArrangeInput TDocForm::ArrangeInput(const TRect &pane) const
{
    const DocFormHost &host = GetDocFormHost();
    DocFormArrangeInput in;
    in.Pane = pane;
    in.ViewControls = host.ViewControls(*doc_);
    in.FullScreen = host.IsFullScreen();
    in.FullScreenGui = host.FullScreenGui();
    in.CustomizingToolbars = host.IsCustomizingToolbars();
    in.ViewMode = static_cast<uint8_t>(doc_->ViewMode());
    in.ZoomMode = doc_->ZoomMode();
    in.RulerHeight = Ruler->height();
    in.VerRulerWidth = VerRuler->width();
    in.HScrollHeight = SystemMetrics().horizontalScrollBarHeight;
    in.VScrollWidth = SystemMetrics().verticalScrollBarWidth;
    in.BrowseButtons = (GetDocumentSettings().Options().FlagsDOn & kFlagsDOnBrowseButtons) != 0;
    // Without installed painting the content cannot be measured, and both content fields keep
    // their defaults.
    if (DocFormPaintingSlot().Installed()) {
        const int32_t width = GetDocFormPainting().ContentWidth(*doc_);
        // Print layout asks for 20 more than the content: a width of 800 is passed as 820.
        in.ContentWidth = doc_->ViewMode() == vmPrintLayout ? width + 20 : width;
        in.VerticalRangeNotEmpty = GetDocFormPainting().ContentHeight(*doc_) > 0;
    }
    return in;
}

void TDocForm::ArrangeControlsIn(const TRect &client)
{
    if (doc_ == nullptr)
        return;
    UpdateFieldPositions(*doc_);
    // Split, the live pane is the window's; the other shows a picture.
    const TSplitPanes panes = GetPaneRects(client, doc_->SplitView.On != 0, SplitLayout());
    PlaceSplitPanes(panes);
    ActivePaneRect = panes.Live;
    const DocFormArrangement controls = ArrangeDocFormControls(ArrangeInput(ActivePaneRect));
    ApplyArrangement(controls);
    TextArea = controls.TextArea;
    // Comes last because it measures the text area again from ActivePaneRect and from the widgets'
    // new visibility and sizes.
    SyncScrollBarPages();
}

void TDocForm::ApplyArrangement(const DocFormArrangement &controls)
{
    VScrollBar->Parts = controls.VScrollParts;
    Place(HScrollBar, controls.HScrollVisible, controls.HScroll);
    Place(VScrollBar, controls.VScrollVisible, controls.VScroll);
    Place(Ruler, controls.RulerVisible, controls.Ruler);
    Place(VerRuler, controls.VerRulerVisible, controls.VerRuler);
}

TRect TDocForm::GetTextArea(const TRect &client) const
{
    DocFormArrangement visible;
    // isVisibleTo(this) tells whether the control would show once the window does; isVisible()
    // would be false for all of them before the window is first shown.
    visible.RulerVisible = Ruler->isVisibleTo(this);
    visible.VerRulerVisible = VerRuler->isVisibleTo(this);
    visible.VScrollVisible = VScrollBar->isVisibleTo(this);
    visible.HScrollVisible = HScrollBar->isVisibleTo(this);
    DocFormArrangeInput sizes;
    sizes.RulerHeight = Ruler->height();
    sizes.VerRulerWidth = VerRuler->width();
    sizes.HScrollHeight = HScrollBar->height();
    sizes.VScrollWidth = VScrollBar->width();
    return DocFormTextArea(client, visible, sizes);
}

// The ranges are the document's extent and the pages the text area, so the last position
// shows the extent's end at the text area's end. The bars' parts follow their lengths,
// which may have changed with them.
void TDocForm::SyncScrollBarPages()
{
    if (doc_ == nullptr)
        return;
    const TRect area = GetTextArea(ActivePaneRect);
    const struct
    {
        TScrollBarEx *bar;
        int32_t extent, page;
    } bars[] = {{VScrollBar, doc_->Extent.y, area.Height()},
                {HScrollBar, doc_->Extent.x, area.Width()}};
    for (const auto &b : bars) {
        // Max is the last unit, not the count: extent 1000 and page 300 give Max 999, and the last
        // position is 700, showing 700 to 999. An empty extent gives 0 rather than -1.
        b.bar->Max = std::max(b.extent - 1, 0);
        b.bar->PageSize = std::max(b.page, 1);
        b.bar->LargeChange = ScrollPageStep(b.bar);
        b.bar->Recalculate(0);
        b.bar->update();
    }
}

void TDocForm::SetViewSize(int32_t width, int32_t height)
{
    previewView_ = true;
    TextArea = {0, 0, width, height};
}

TPoint TDocForm::ClientToDoc(TPoint point) const
{
    const TPoint scroll = doc_->ScrollPos();
    // With the view scrolled to y 500 and a text area starting at 24, client y 100 becomes 576;
    // DocToClient reverses this exactly. Both need an attached document.
    return {point.x + scroll.x - TextArea.left, point.y + scroll.y - TextArea.top};
}

TPoint TDocForm::DocToClient(TPoint point) const
{
    const TPoint scroll = doc_->ScrollPos();
    return {point.x - scroll.x + TextArea.left, point.y - scroll.y + TextArea.top};
}

bool TDocForm::IntersectsTextArea(const TRect &rect) const
{
    // The intersection overwrites its first argument, hence the copy.
    TRect overlap = rect;
    return IntersectRectInPlace(overlap, TextArea);
}

void TDocForm::Relayout()
{
    if (doc_ == nullptr)
        return;
    ArrangeControls();
    if (HasDocumentLayout()) {
        // The document gets its own zoom again while sfShown is off; the pop must follow on every
        // path to restore the flag.
        doc_->PushStateFlagOff(sfShown);
        doc_->SetZoom(doc_->Zoom());
        doc_->PopStateFlag();
    }
    // Comes after the arrangement and the zoom, since both can change where the caret belongs.
    RecreateCaret();
}

void TDocForm::RefreshRulers()
{
    for (TRuler *ruler : {Ruler, VerRuler})
        if (ruler->isVisible())
            ruler->Refresh();
}

bool TDocForm::RulerDragging() const
{
    return Ruler->Dragging() || VerRuler->Dragging();
}

void TDocForm::SetScrollBarPositions(int32_t x, int32_t y)
{
    // Ranges come first, so that the positions are shown against the document's current extent.
    SyncScrollBarPages();
    ShowBarPosition(*HScrollBar, x);
    ShowBarPosition(*VScrollBar, y);
}

void TDocForm::BringToFront()
{
    if (doc_ != nullptr)
        GetDocFormHost().ActivateDocumentWindow(*doc_);
}

void TDocForm::DetachDocument()
{
    // Caret and feedback are taken down while the document is still attached; the pointer is
    // cleared only afterwards.
    HideCaret();
    caret_.Destroy();
    CancelFeedback();
    doc_ = nullptr;
    // Deletion waits for the event loop, so a handler of this window that led here can still
    // return into a living object.
    deleteLater();
}

void TDocForm::UpdateWindowIcon()
{
    if (doc_ == nullptr)
        return;
    WideString name = doc_->GetFilePath();
    if (name.empty())
        name = doc_->MakeUntitledFileName();
    // The type follows from the name alone, so a file that does not exist needs no stand-in.
    const QMimeType type = QMimeDatabase().mimeTypeForFile(
        QFileInfo(QString::fromStdU16String(name)), QMimeDatabase::MatchExtension);
    // The generic icon is the fallback when the theme has none for the exact type.
    setWindowIcon(QIcon::fromTheme(type.iconName(), QIcon::fromTheme(type.genericIconName())));
}
