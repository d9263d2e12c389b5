// View modes, zoom, scrolling and the conversions between twips and screen pixels.
#include "document/DocumentSettings.h"
#include "document/InterfaceUpdates.h"
#include "document/LayoutRebuild.h"
#include "document/OpenDocuments.h"
#include "document/PageQueries.h"
#include "document/TDoc.h"
#include "document/fields/FieldRoutines.h"
#include "document/view/CaretAndView.h"
#include "document/view/CaretHost.h"
#include "document/view/EditingViewStates.h"
#include "foundation/Geometry.h"
#include "foundation/ScreenUnits.h"
#include "platform/MulDiv.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr int32_t kMinZoom = 10;
constexpr int32_t kMaxZoom = 500;
constexpr int32_t kPageTopMargin = 10;   // left above a page scrolled to its top
constexpr int32_t kTextWidthMargin = 20; // left of the text in text-width zoom
constexpr int32_t kRepaintStepPart = 17; // in twentieths of the client size

// n / d, plus 1 when the remainder is at least roundFrom; negative n is cut toward zero.
int32_t DivRounding(int64_t n, int64_t d, int64_t roundFrom)
{
    // The int64_t arguments keep products such as twips times resolution from overflowing before
    // the result is clamped to 32 bits.
    int64_t q = n / d;
    if (n % d >= roundFrom)
        ++q;
    return platform::ClampToInt32(q);
}

// numerator × 100 / denominator, the zoom that fits; fallback when there is nothing to fit.
int32_t FitPercent(int64_t numerator, int64_t denominator, int32_t fallback)
{
    return denominator > 0 ? platform::ClampToInt32(numerator * 100 / denominator) : fallback;
}

TRect ScaleRect(const TRect &rect, int32_t numerator, int32_t denominator)
{
    return {platform::MulDiv(rect.left, numerator, denominator),
            platform::MulDiv(rect.top, numerator, denominator),
            platform::MulDiv(rect.right, numerator, denominator),
            platform::MulDiv(rect.bottom, numerator, denominator)};
}

// Below 0 becomes 0, above limit becomes limit, in that order.
int32_t ClampScroll(int32_t value, int32_t limit)
{
    value = std::max(value, 0);
    // A negative limit, when the content is smaller than the window, wins over the zero: value 40
    // with limit -300 becomes 0 and then -300.
    return value > limit ? limit : value;
}

} // namespace

// ppiX_ already includes the zoom. At 96 pixels per inch, 100 twips give 9600 / 1440 = 6 with
// remainder 960, which rounds up to 7; -100 twips give -6.
int32_t TDoc::TwipsToPixelsX(int32_t twips) const
{
    return DivRounding(int64_t(twips) * ppiX_, 1440, 720);
}

int32_t TDoc::TwipsToPixelsY(int32_t twips) const
{
    return DivRounding(int64_t(twips) * ppiY_, 1440, 720);
}

void TDoc::TwipsRectToPixels(const TRect &rect, TRect &out) const
{
    out = {TwipsToPixelsX(rect.left), TwipsToPixelsY(rect.top), TwipsToPixelsX(rect.right),
           TwipsToPixelsY(rect.bottom)};
}

// The percentage applies on top of the zoom already in ppiX_, and 144000 is 1440 twips times 100
// percent. At 50 percent and 96 pixels per inch, 1440 twips give 48 pixels.
int32_t TDoc::ZoomedTwipsToPixelsX(int32_t percent, int32_t twips) const
{
    return DivRounding(int64_t(percent) * ppiX_ * twips, 144000, 72000);
}

int32_t TDoc::ZoomedTwipsToPixelsY(int32_t percent, int32_t twips) const
{
    return DivRounding(int64_t(percent) * ppiY_ * twips, 144000, 72000);
}

int32_t TDoc::PixelsToTwipsY(int32_t pixels) const
{
    // The result is in unzoomed twips: at 192 pixels per inch, 10 pixels are 75 twips.
    return platform::MulDiv(pixels, 1440, ppiY_);
}

int32_t TDoc::ApplyZoom(int32_t pixels) const
{
    return zoom_ == 100 ? pixels : DivRounding(int64_t(pixels) * zoom_, 100, 50);
}

int32_t TDoc::ApplyEffectiveZoom(int32_t pixels) const
{
    return zoomInEffect_ == 100 ? pixels : DivRounding(int64_t(pixels) * zoomInEffect_, 100, 50);
}

int32_t TDoc::FontHeightFromHalfPoints(int32_t halfPoints) const
{
    // The divisor 144 is the number of half-points in an inch: 24 half-points at 96 pixels per
    // inch give -16. In GDI a negative height asks for the character height without internal
    // leading. Sizes under 3 pixels are raised to 3.
    return -std::max(3, DivRounding(int64_t(halfPoints) * ppiY_, 144, 72));
}

// Must run after each change of zoom or resolution, since it refills the pixel fields from the
// page setup in twips. TextWidth alone stays in twips.
void TDoc::UpdateSectionPixelMetrics()
{
    for (TSection *section : sections_) {
        TPageSetup &setup = section->PageSetup;
        // The order must match the pp indexes used to read Pixels below.
        const int32_t twips[kPageSetupPixelCount] = {setup.PageWidth,  setup.PageHeight,
                                                     setup.LeftMargin, setup.RightMargin,
                                                     setup.TopMargin,  setup.BottomMargin};
        for (int i = 0; i < kPageSetupPixelCount; ++i)
            setup.Pixels[i] = TwipsToPixels(twips[i]);
        setup.TextHeightPixels =
            TwipsToPixels(setup.PageHeight - setup.TopMargin - setup.BottomMargin);
        // Page sizes are converted from twips in one step, while the margins scale pixel values
        // that are already rounded, so the two can differ by a pixel from a direct conversion.
        setup.ZoomedPixels[ppWidth] = TwipsToPixelsX(setup.PageWidth);
        setup.ZoomedPixels[ppHeight] = TwipsToPixelsY(setup.PageHeight);
        setup.ZoomedPixels[ppLeftMargin] = ApplyEffectiveZoom(setup.Pixels[ppLeftMargin]);
        setup.ZoomedPixels[ppRightMargin] = ApplyEffectiveZoom(setup.Pixels[ppRightMargin]);
        setup.ZoomedPixels[ppTopMargin] = ApplyZoom(setup.Pixels[ppTopMargin]);
        setup.ZoomedPixels[ppBottomMargin] = ApplyZoom(setup.Pixels[ppBottomMargin]);
        setup.TextWidth = setup.PageWidth - setup.LeftMargin - setup.RightMargin;
    }
    UpdatePageMetricsPixels();
}

void TDoc::UpdatePageMetricsPixels()
{
    pageMetrics_.WidthPixels = TwipsToPixels(pageMetrics_.Width);
    pageMetrics_.HeightPixels = TwipsToPixels(pageMetrics_.Height);
    pageMetrics_.ZoomedWidthPixels = TwipsToPixelsX(pageMetrics_.Width);
    pageMetrics_.ZoomedHeightPixels = TwipsToPixelsY(pageMetrics_.Height);
}

// Only print layout and draft in text-width mode compute a fit; other views return zoom_ itself,
// limited to 10 to 500. SetZoomAt therefore stores the requested percentage in zoom_ before
// calling this.
int32_t TDoc::ComputeFitZoom()
{
    if (!window_)
        return zoom_;
    TPageMetrics metrics;
    GetPageMetrics(metrics);
    int32_t zoom = zoom_;
    if (viewMode_ == vmPrintLayout) {
        zoom = FitZoomForPrintLayout(metrics);
    } else if (viewMode_ == vmDraft && zoomMode_ == zmTextWidth) {
        int32_t width = window_->ClientWidth() - GetPageQueries().DraftLeftAreaWidth();
        zoom = platform::MulDiv(width, 100, TwipsToPixels(metrics.TextWidth));
    }
    return std::clamp(zoom, kMinZoom, kMaxZoom);
}

int32_t TDoc::FitZoomForPrintLayout(const TPageMetrics &metrics)
{
    // These modes fit the height as well, so the controls are placed before the client size is
    // read.
    if ((zoomMode_ == zmWholePage || zoomMode_ == zmTwoPages) && !StateFlag(sfNoArrangeControls))
        window_->ArrangeControls();
    int32_t width = window_->ClientWidth();
    int32_t height = window_->ClientHeight();
    int32_t pageWidth = metrics.WidthPixels;
    int32_t zoom;
    switch (zoomMode_) {
    case zmPageWidth:
        return FitPercent(width - 20, pageWidth, zoom_);
    case zmTextWidth:
        return platform::MulDiv(width - 40, 100, TwipsToPixels(metrics.TextWidth));
    case zmWholePage:
        zoom = FitPercent(width - 20, pageWidth, zoom_);
        break;
    case zmTwoPages:
        // With a client width of 1033 and pages 800 pixels wide, 1000 × 100 / 1600 gives 62
        // percent.
        zoom = FitPercent(width - 33, 2 * int64_t(pageWidth), zoom_);
        break;
    default:
        return zoom_;
    }
    // The width gave the first candidate; the height may lower it but not raise it. At 80 percent
    // a page 1000 pixels high needs 800, so a client height of 620 leaves 600 and the zoom drops
    // to 60.
    if (height - 20 < int64_t(zoom) * metrics.HeightPixels / 100)
        zoom = FitPercent(height - 20, metrics.HeightPixels, zoom);
    // Only the whole-page and two-page modes get here. RestoreViewAfterZoom uses the flag to put
    // the page's top in view and then clears it.
    SetStateFlag(sfScrollToPageTop, true);
    return zoom;
}

// Notes what is in view, changes the zoom and everything measured in pixels, arranges the pages
// again and then scrolls back to the same content. The percentage is a request: in a fitting mode
// with a window, ComputeFitZoom replaces it. While the document is being created only the zoom and
// the metrics are set.
void TDoc::SetZoomAt(int32_t percent, const TZoomAnchor *anchor)
{
    bool creating = StateFlag(sfCreating);
    TRect saved;
    int32_t page = 0;
    // Before the window's first arrangement no page has a place, so there is no view to
    // keep: taken relative to a page at the origin it would move a new window's view by
    // the page's offset on the desk.
    bool keepView = anchor != nullptr;
    if (!creating) {
        page = anchor ? anchor->Page : GetPageQueries().MainVisiblePage(*this);
        // The view must be saved while zoom_ still holds the old value, because both conversions
        // to 100 percent divide by it.
        saved = anchor ? ScaleRect(anchor->Rect, 100, zoom_) : VisibleRectAt100(page);
        keepView = keepView || !GetPageQueries().PageRect(*this, page).IsEmpty();
    }
    int32_t oldZoom = zoom_;
    zoom_ = percent;
    if (!StateFlag(sfOutsideWindow) && window_)
        zoom_ = ComputeFitZoom();
    zoomInEffect_ = zoom_;
    // The twip conversions read these, so they must be set before the section metrics: 96 pixels
    // per inch at 150 percent becomes 144.
    ppiX_ = ppiY_ = platform::MulDiv(ScreenDpi(), zoom_, 100);
    UpdateSectionPixelMetrics();
    if (creating)
        return;

    if (window_)
        window_->ReadSize();
    {
        // With screen updates off, SetScrollPos only stores the new position; the repaint comes
        // once, after the block.
        StateFlagScope noUpdate(*this, {sfNoScreenUpdate});
        if (viewMode_ == vmDraftWrapped && zoom_ != oldZoom) { // the wrap width follows the zoom
            SetStateFlag(sfUnread148, false);
            GetLayoutRebuild().ClearAllLineLayouts(*this);
            GetLayoutRebuild().ClearPages(*this);
            GetCaretAndView().LocatePosition(*this, Caret);
            // This scope object hides the bool of the same name inside this branch only; the test
            // after the branch reads the bool again.
            StateFlagScope keepView(*this, {sfKeepSelectedShapes});
            GetCaretAndView().ApplyCaretState(*this);
            // The new wrapping can leave fewer pages than before, and the saved page number must
            // still exist.
            page = std::clamp(page, 0, std::max(0, GetPageQueries().PageCount(*this) - 1));
        } else {
            GetLayoutRebuild().ArrangePages(*this);
        }
        if (!StateFlag(sfKeepScrollOnZoom) && keepView)
            RestoreViewAfterZoom(anchor != nullptr, saved, page);
    }
    if (printPreview_ && GetOpenDocuments().IsActiveDocument(*this))
        GetDocumentSettings().StorePreviewZoom(zoom_, zoomMode_);
    if (StateFlag(sfShown) && window_)
        window_->RefreshRulers();
    RequestSpotlightRecentre();
    if (!StateFlag(sfNoRepaint))
        GetCaretAndView().Repaint(*this);
    if (window_)
        GetCaretHost().RecreateCaret(*this); // its place and size follow the zoom
}

void TDoc::SetPageArrangement(uint8_t mode)
{
    const bool modeChanged = mode != zoomMode_;
    zoomMode_ = mode;
    // Choosing the same mode again still applies when the fit has changed, for instance after the
    // window was resized.
    if (modeChanged || ComputeFitZoom() != zoom_)
        SetZoom(zoom_);
}

// The window's view relative to the page's origin, in pixels at 100 %.
TRect TDoc::VisibleRectAt100(int32_t page) const
{
    TRect pageRect = GetPageQueries().PageRect(*this, page);
    int32_t width = window_ ? window_->ClientWidth() : 0;
    int32_t height = window_ ? window_->ClientHeight() : 0;
    TRect view = {scroll_.x, scroll_.y, scroll_.x + width, scroll_.y + height};
    // With the view at 700, the page's top at 500 and a zoom of 200, the offset of 200 pixels is
    // stored as 100.
    return ScaleRect(OffsetRect(view, -pageRect.left, -pageRect.top), 100, zoom_);
}

void TDoc::RestoreViewAfterZoom(bool anchored, const TRect &saved, int32_t page)
{
    TRect pageRect = GetPageQueries().PageRect(*this, page);
    // Reverses VisibleRectAt100 with the new zoom and the page's new place. An offset of 100 at
    // 150 percent becomes 150 pixels below the page's top.
    TRect view = OffsetRect(ScaleRect(saved, zoom_, 100), pageRect.left, pageRect.top);
    if (anchored) {
        int32_t width = window_ ? window_->ClientWidth() : 0;
        int32_t height = window_ ? window_->ClientHeight() : 0;
        // An anchored zoom takes the scaled corner directly as the scroll position, so the
        // anchored content stays put instead of being moved just far enough to show.
        SetScrollPos({std::max(0, std::min(view.left, Extent.x - width)),
                      std::max(0, std::min(view.top, Extent.y - height))});
    } else if (StateFlag(sfScrollToPageTop)) {
        SetScrollPos({scroll_.x, pageRect.top - kPageTopMargin});
        SetStateFlag(sfScrollToPageTop, false);
    } else {
        SetScrollPos(GetCaretAndView().ComputeScrollToShow(*this, view, 0));
    }
}

void TDoc::SetViewMode(uint8_t mode)
{
    if (mode == viewMode_)
        return;
    viewMode_ = mode;
    bool plainText = format_ == dfText;
    const DocumentOptions &options = GetDocumentSettings().Options();
    if (plainText ? options.RememberTextViewMode : options.RememberViewMode)
        GetDocumentSettings().StoreDefaultViewMode(plainText, mode);
    if (window_) {
        // The window's relayout stays silent because the text is laid out for the new mode only
        // afterwards.
        StateFlagScope quiet(*this, {sfNoScreenUpdate, sfNoArrangeControls, sfNoRepaint});
        window_->Relayout();
    }
    if (EditedHeaderFooter != kNoHandle) {
        GetLayoutRebuild().RelayoutAll(*this);
    } else {
        StateFlagScope keepView(*this, {sfKeepSelectedShapes});
        GetLayoutRebuild().RelayoutAll(*this);
    }
    GetInterfaceUpdates().UpdateUINow();
}

// Entering saves the view mode, scroll position and zoom settings before replacing them, and
// leaving puts them back. Calls with the current state return at once, so the saved values are not
// overwritten by those of the preview.
void TDoc::SetPrintPreview(bool on)
{
    if (on == PrintPreview())
        return;
    if (SplitView.On)
        GetEditingViewStates().ToggleSplitView(*this);
    GetInterfaceUpdates().SetPreviewChangePending(true);
    bool printLayoutForced =
        GetDocumentSettings().Options().ViewFlags & kViewFlagPrintLayoutForPreview;
    {
        StateFlagScope noUpdate(*this, {sfNoScreenUpdate});
        {
            StateFlagScope noRepaint(*this, {sfNoRepaint});
            // Set before SetZoom because SetZoomAt stores its zoom as the preview zoom while this
            // is true; on leaving, the restored normal zoom must not be stored as that.
            printPreview_ = on;
            if (on) {
                previewViewMode_ = viewMode_;
                savedScroll_ = scroll_;
                UsePreviewZoomSettings();
                SetZoom(zoom_);
                if (viewMode_ != vmPrintLayout || printLayoutForced) {
                    viewMode_ = vmPrintLayout;
                    GetLayoutRebuild().RelayoutAll(*this);
                }
            } else {
                RestoreZoomSettings();
                SetStateFlag(sfUnread148, false);
                SetZoom(zoom_);
                if (previewViewMode_ != viewMode_ || printLayoutForced) {
                    viewMode_ = previewViewMode_;
                    GetLayoutRebuild().RelayoutAll(*this);
                }
            }
        }
        if (window_)
            window_->ArrangeControls();
        GetLayoutRebuild().ArrangePages(*this);
        if (on) {
            if (GetDocumentSettings().Options().UpdateFieldsInPreview)
                GetFieldRoutines().UpdateMainTextFields(*this);
            GetFieldRoutines().UpdateFieldsBeforeOutput(*this);
        } else {
            // Comes after zoom, view mode and page arrangement are back, because SetScrollPos
            // clamps the position against them.
            SetScrollPos(savedScroll_);
        }
        GetInterfaceUpdates().UpdateUINow();
    }
    GetInterfaceUpdates().SetPreviewChangePending(false);
    // Runs outside both flag scopes, so the single repaint is not held back by them.
    GetCaretAndView().Repaint(*this);
}

// Changes only the fields. The resolution and pixel metrics follow when the caller runs SetZoom,
// and the same holds for RestoreZoomSettings.
void TDoc::UsePreviewZoomSettings()
{
    savedZoom_ = zoom_;
    savedZoomMode_ = zoomMode_;
    const DocumentOptions &options = GetDocumentSettings().Options();
    zoom_ = options.PreviewZoom;
    zoomMode_ = options.PreviewZoomMode;
}

void TDoc::RestoreZoomSettings()
{
    zoom_ = savedZoom_;
    zoomMode_ = savedZoomMode_;
}

// Switches the view mode quietly until LeaveTemporaryViewMode. Saved mode, scroll position and
// flag scopes have one slot each, so calls must not nest.
void TDoc::EnterTemporaryViewMode(uint8_t mode, bool keepLayout)
{
    if (mode != vmPrintLayout && EditedHeaderFooter != kNoHandle)
        GetEditingViewStates().LeaveHeaderFooterEditing(*this);
    // The layout is put aside while viewMode_ still names the mode it was made for. If that is not
    // asked for or does not succeed, the layout is cleared below and has to be made again.
    const bool keptAside = keepLayout && GetLayoutRebuild().SetLayoutAside(*this);
    temporaryViewMode_ = viewMode_;
    temporaryScroll_ = scroll_;
    temporaryViewFlags_.emplace(*this,
                                std::initializer_list<TStateFlag>{sfNoArrangeControls, sfUnread7});
    viewMode_ = mode;
    temporaryViewQuiet_.emplace(
        *this,
        std::initializer_list<TStateFlag>{sfNoScreenUpdate, sfNoArrangeControls, sfNoRepaint},
        std::initializer_list<TStateFlag>{sfShown});
    if (!keptAside) {
        GetLayoutRebuild().ClearAllLineLayouts(*this);
        GetLayoutRebuild().ClearPages(*this);
    }
    SetStateFlag(sfTemporaryViewMode, true);
}

// Does nothing unless a temporary mode is on, so a repeated call is harmless. With restore false
// the temporary mode stays as the document's view mode.
void TDoc::LeaveTemporaryViewMode(bool restore)
{
    if (!StateFlag(sfTemporaryViewMode))
        return;
    if (restore) {
        viewMode_ = temporaryViewMode_;
        GetLayoutRebuild().ClearAllLineLayouts(*this);
        GetLayoutRebuild().ClearPages(*this);
    }
    // A layout kept aside comes back complete, so the pagination below has nothing to do.
    GetLayoutRebuild().TakeLayoutBack(*this, restore);
    // The two scopes end separately: painting and screen updates are freed before the pagination,
    // while the flags of the outer scope hold until it is done.
    temporaryViewQuiet_.reset();
    // When the post actions already name a first page, the scroll position, pagination and caret
    // are left alone here.
    if (restore && PostActions().FirstPage == TPostActions::kNoPage) {
        scroll_ = temporaryScroll_;
        GetLayoutRebuild().PaginateAll(*this);
        GetCaretAndView().LocatePosition(*this, Caret);
    }
    temporaryViewFlags_.reset();
    SetStateFlag(sfTemporaryViewMode, false);
}

bool TDoc::IsSpotlightActive() const
{
    return spotlight_ && !printPreview_;
}

void TDoc::RequestSpotlightRecentre()
{
    if (IsSpotlightActive() && GetDocumentSettings().Options().SpotlightFollowsCaret)
        SetStateFlag(sfSpotlightRecentre, true);
}

// Text is drawn through GDI-style painting only: there is no DirectWrite here.
bool TDoc::UsesDirectWrite() const
{
    return false;
}

bool TDoc::IsParInInactiveLayer(int32_t i) const
{
    if (StateFlag(sfOutsideWindow) || printPreview_ ||
        !GetDocumentSettings().Options().DimInactiveLayer)
        return false;
    bool headerFooterText = StoryOfPar(i) == spHeadersFooters;
    bool editingHeaderFooter = EditedHeaderFooter != kNoHandle;
    // While a header or footer is edited, all other text is inactive; otherwise the header and
    // footer text is.
    return headerFooterText != editingHeaderFooter;
}

void TDoc::ClampScrollPosition(TPoint &point) const
{
    if (StateFlag(sfNoScrollClamp))
        return;
    int32_t width = window_ ? window_->ClientWidth() : 0;
    int32_t height = window_ ? window_->ClientHeight() : 0;
    // In this mode the requested x is ignored: the view stays 20 pixels left of the current page's
    // text, so horizontal scrolling has no effect.
    if (viewMode_ == vmPrintLayout && zoomMode_ == zmTextWidth && CurrentPage >= 0 &&
        CurrentPage < GetPageQueries().PageCount(*this))
        point.x = GetPageQueries().PageTextLeft(*this, CurrentPage) - kTextWidthMargin;
    else
        point.x = ClampScroll(point.x, Extent.x - width);
    point.y = ClampScroll(point.y, Extent.y - height);
}

// Clamps the point, then picks the cheapest way to show it: store it only, repaint wholly, or
// shift the window's contents. Scroll bars and the synchronised partner are updated in each case.
void TDoc::SetScrollPos(TPoint point)
{
    ClampScrollPosition(point);
    if (point != scroll_) {
        if (StateFlag(sfNoScreenUpdate)) {
            scroll_ = point;
        } else if (ShouldRepaintWholly(scroll_, point)) {
            scroll_ = point;
            GetCaretAndView().Repaint(*this);
        } else {
            GetEditingViewStates().EndFlashEffect(*this);
            TPoint from = scroll_;
            // The distance is taken from the old position, and scroll_ changes only after the
            // contents have moved; UpdateNow then paints the uncovered strip with the new one.
            if (window_)
                window_->ScrollContents(point.x - from.x, point.y - from.y);
            scroll_ = point;
            if (window_) {
                window_->RefreshRulers();
                window_->UpdateNow();
            }
        }
        GetInterfaceUpdates().RequestUIUpdate();
    }
    if (window_) {
        // Done even when the position did not change, so the bars show the clamped position and
        // not the one asked for.
        window_->SetScrollBarPositions(scroll_.x, scroll_.y);
        if (StateFlag(sfShown))
            window_->RefreshRulers();
    }
    GetInterfaceUpdates().RequestRepaint();
    ScrollSyncPartner();
}

bool TDoc::ShouldRepaintWholly(TPoint from, TPoint to) const
{
    int32_t width = window_ ? window_->ClientWidth() : 0;
    int32_t height = window_ ? window_->ClientHeight() : 0;
    // Shifting works along one axis and for short moves. At a client width of 1000 the limit is
    // 850 pixels: a move of 850 shifts the contents, 851 repaints.
    return (from.x != to.x && from.y != to.y) || IsSpotlightActive() || SplitView.On ||
           std::abs(to.x - from.x) > width * kRepaintStepPart / 20 ||
           std::abs(to.y - from.y) > height * kRepaintStepPart / 20;
}

void TDoc::ScrollSyncPartner()
{
    SyncScrollPartner sync = GetOpenDocuments().SyncScrollPartnerOf(*this);
    if (!sync.Partner || !(sync.Leading || StateFlag(sfSyncScrollSource)))
        return;
    // Cleared before the partner scrolls, so one request moves it once. With scroll_.y at 300 and
    // an offset of 40, the partner goes to 340.
    SetStateFlag(sfSyncScrollSource, false);
    sync.Partner->ScrollToVertical(scroll_.y + sync.Offset);
}
