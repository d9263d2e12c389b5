// Scrolling through the scroll bars and the mouse wheel, and the zoom steps of the
// wheel and the Magnifying Glass. The document keeps the scroll origin and does the
// scrolling; the window decides when and by how much.
#include "document/TDoc.h"
#include "docwindow/DocFormCommands.h"
#include "docwindow/DocFormHost.h"
#include "docwindow/TDocForm.h"
#include "docwindow/ZoomStep.h"
#include "docwindow/mouse/MouseKeyState.h"
#include "embedded/CommandIds.h"
#include "forms/TScrollBarEx.h"
#include "foundation/ProgramEvents.h"
#include "layout/HitTests.h"
#include "layout/PageArrangement.h"
#include "layout/Pagination.h"
#include "layout/TPage.h"
#include "platform/MulDiv.h"
#include "platform/keyboard/VirtualKeys.h"

#include <QApplication>
#include <QWheelEvent>

#include <algorithm>
#include <cstdlib>

namespace {

// Qt gives wheel angles in eighths of a degree; a common wheel turns 15 degrees a notch, and 15 *
// 8 is 120.
constexpr int32_t kWheelNotch = 120;
// As the lines per notch, this value makes WheelScroll move by pages.
constexpr int32_t kLinesPerNotchPage = -1;
constexpr int32_t kEventMagnifyShrink = 10100;
constexpr int32_t kEventMagnifyEnlarge = 10120;

// Does nothing when no commands are installed, so scrolling works without them.
void StampLastUserAction()
{
    if (DocFormCommandsSlot().Installed())
        GetDocFormCommands().StampLastUserAction();
}

// The Magnifying Glass steps by 25 %, with Ctrl by 10 %, else with Shift by 100 %.
int32_t MagnifyStep(uint32_t keyFlags)
{
    if (keyFlags & MK_CONTROL)
        return 10;
    return keyFlags & MK_SHIFT ? 100 : 25;
}

} // namespace

// The callbacks keep this window and the bar as plain pointers, so neither may go away while a bar
// can still call them.
void TDocForm::ConnectScrollBars()
{
    for (TScrollBarEx *bar : {VScrollBar, HScrollBar}) {
        bar->OnScroll = [this, bar] { ScrollBarScroll(bar); };
        // A wheel over a bar scrolls as over the text.
        bar->OnWheel = [this](QWheelEvent *event) { wheelEvent(event); };
        const char *menu = bar == VScrollBar ? "VSCRLBAR" : "HSCRLBAR";
        connect(bar, &QWidget::customContextMenuRequested, this, [bar, menu](const QPoint &at) {
            const QPoint screen = bar->mapToGlobal(at);
            if (DocFormCommandsSlot().Installed())
                GetDocFormCommands().PopupCommandMenu(menu, screen.x(), screen.y());
        });
    }
    // The two belong together: ThumbTip creates the tip on the first tracking step, and
    // HideThumbTip deletes it when the thumb is released.
    VScrollBar->OnTrack = [this] { ThumbTip(VScrollBar->Position); };
    VScrollBar->OnRelease = [this] { HideThumbTip(); };
    VScrollBar->OnButtonClick = [this](uint8_t part) { BrowseButtonClick(part); };
    VScrollBar->OnHint = [this](uint8_t part) { return BrowseButtonHint(part); };
}

// An unchanged position returns early, which spares the bar a recalculation and a repaint.
void TDocForm::ShowBarPosition(TScrollBarEx &bar, int32_t position)
{
    if (bar.Position == position)
        return;
    bar.Position = position;
    bar.Recalculate(0);
    bar.update();
}

// Any part other than the first and the middle one counts as the next button.
void TDocForm::BrowseButtonClick(uint8_t part)
{
    if (part == kBarFirstExtra)
        RunDocFormCommand(kCmdBrowsePrevious);
    else if (part == kBarMiddleExtra)
        RunDocFormCommand(kCmdSelectBrowseObject);
    else
        RunDocFormCommand(kCmdBrowseNext);
}

AnsiString TDocForm::BrowseButtonHint(uint8_t part) const
{
    if (!DocFormCommandsSlot().Installed())
        return {};
    switch (part) {
    case kBarFirstExtra:
        return GetDocFormCommands().CommandNameWithHotKey(kCmdBrowsePrevious);
    case kBarMiddleExtra:
        return GetDocFormCommands().CommandNameWithHotKey(kCmdSelectBrowseObject);
    case kBarLastExtra:
        return GetDocFormCommands().CommandNameWithHotKey(kCmdBrowseNext);
    default:
        return {};
    }
}

// When whole pages are shown, a step is one page with its spacing, so the next page lands where
// this one was. Otherwise a tenth of the old view stays visible: a text area 600 pixels high steps
// by 540.
int32_t TDocForm::ScrollPageStep(const TScrollBarEx *bar) const
{
    const bool vertical = bar == VScrollBar;
    if (vertical && doc_ && doc_->ViewMode() == vmPrintLayout &&
        (doc_->ZoomMode() == zmWholePage || doc_->ZoomMode() == zmTwoPages))
        return LayoutStateOf(*doc_).Extents.PageHeightPixels + kPageSpacing;
    return platform::MulDiv(vertical ? TextArea.Height() : TextArea.Width(), 9, 10);
}

void TDocForm::ScrollBarScroll(TScrollBarEx *bar)
{
    if (doc_ == nullptr)
        return;
    const int32_t position = bar->Position;
    if (bar == VScrollBar) {
        // Near the end of a partly paginated document, pages n to n + n / 4 make room;
        // the end is the last position the bar takes.
        const PageLayoutState &state = LayoutStateOf(*doc_);
        // With a last position of 10000, going past 9000 triggers this; 40 pages then ask for
        // pages 40 to 50. Below four pages the quarter rounds down to 0.
        if (platform::MulDiv(bar->LastPosition(), 9, 10) < position && !state.Complete) {
            const int32_t pages = state.PageCount();
            Paginate(*doc_, pages, pages + pages / 4);
        }
        doc_->ScrollToVertical(position);
    } else {
        // Only the horizontal part changes; the current vertical position is passed back with it.
        doc_->SetScrollPos({position, doc_->ScrollPos().y});
    }
    StampLastUserAction();
}

// Whole notches go on to MouseWheel; what a fine-grained wheel or a touchpad sends
// short of a notch waits for more in the same direction.
void TDocForm::wheelEvent(QWheelEvent *event)
{
    event->accept();
    const int32_t delta = event->angleDelta().y();
    if (delta == 0)
        return;
    // A change of direction drops the rest: 80 followed by 60 makes 140, but 80 followed by -30
    // leaves -30.
    wheelRest_ = (wheelRest_ < 0) == (delta < 0) ? wheelRest_ + delta : delta;
    // Integer division truncates towards zero, so both directions work alike: 140 gives 120 and
    // keeps 20, -250 gives -240 and keeps -10.
    const int32_t notches = wheelRest_ / kWheelNotch * kWheelNotch;
    if (notches == 0)
        return;
    wheelRest_ -= notches;
    const uint8_t shift = platform::ShiftStateFromQtModifiers(event->modifiers());
    // The distance is passed without its sign and the direction separately: a positive angle
    // scrolls up, which is -1.
    MouseWheel(shift, std::abs(notches), QApplication::wheelScrollLines(), notches > 0 ? -1 : 1);
}

// The shift state must match exactly. Ctrl alone runs one zoom command whatever the distance,
// Shift alone scrolls by pages, no key scrolls by lines, and other combinations neither zoom nor
// scroll.
void TDocForm::MouseWheel(uint8_t shift, int32_t distance, int32_t linesPerNotch, int32_t direction)
{
    if (doc_ != nullptr && !GetDocFormHost().IsCustomizingToolbars()) {
        if (shift == platform::kShiftStateCtrl)
            RunDocFormCommand(direction < 0 ? kCmdIncreaseZoomFactor10 : kCmdDecreaseZoomFactor10);
        else if (shift == 0 || shift == platform::kShiftStateShift)
            WheelScroll(shift == platform::kShiftStateShift, distance, linesPerNotch, direction);
        // Tested again in case the zoom command or the scrolling has left the window without a
        // document.
        if (doc_ != nullptr)
            doc_->SetStateFlag(sfSpotlightRecentre, false);
    }
    StampLastUserAction();
}

void TDocForm::WheelScroll(bool byPage, int32_t distance, int32_t linesPerNotch, int32_t direction)
{
    const int32_t lineStep = VScrollBar->SmallChange;
    const int32_t pageStep = ScrollPageStep(VScrollBar);
    // Lines that would add up to a page or more become one page step: with lines of 20 pixels and
    // a page step of 540, 3 lines move 60 pixels, while 30 lines would be 600 and move 540. The
    // product is taken in 64 bits because a large line setting could overflow 32.
    const bool pages = byPage || linesPerNotch == kLinesPerNotchPage ||
                       int64_t(linesPerNotch) * lineStep >= pageStep;
    // A negative line count other than the page value gives a step of 0 instead of reversing the
    // direction.
    const int32_t step = pages ? pageStep : std::max(linesPerNotch, 0) * lineStep;
    // One scroll for each notch, so a distance of 240 scrolls twice. The position is read afresh
    // each time, and the loop ends if the document goes away in between.
    for (int32_t rest = distance; rest > 0 && doc_ != nullptr; rest -= kWheelNotch)
        doc_->ScrollToVertical(doc_->ScrollPos().y + direction * step);
}

// When x is kMagnifyAtCentre, y is ignored and the middle of the text area is used.
void TDocForm::MagnifyAt(int32_t x, int32_t y, uint32_t keyFlags, bool enlarge)
{
    if (doc_ == nullptr)
        return;
    const TPoint point = x == kMagnifyAtCentre ? TPoint{TextArea.left + TextArea.Width() / 2,
                                                        TextArea.top + TextArea.Height() / 2}
                                               : TPoint{x, y};
    TZoomAtRecord record;
    record.Enlarge = enlarge ? 1 : 0;
    // X and Y are measured from the text area's corner, while DocX and DocY below are in the view
    // and become relative to the nearest page if there is one. A view point of (500, 1300) on a
    // page whose bounds start at (50, 1100) is stored as (450, 200).
    record.X = point.x - TextArea.left;
    record.Y = point.y - TextArea.top;
    const TPoint view = ClientToDoc(point);
    record.DocX = view.x;
    record.DocY = view.y;
    if (const TPage *page = FindNearestPage(*doc_, view)) {
        record.Page = page->Index;
        record.DocX -= page->PixelBounds.left;
        record.DocY -= page->PixelBounds.top;
    }
    record.Step = MagnifyStep(keyFlags);
    if (DocFormCommandsSlot().Installed())
        GetDocFormCommands().ExecuteCommandWithParam(kCmdZoomByStep, &record);
    // Fired after the zoom command, and also when no commands are installed to carry it out.
    FireProgramEvent(enlarge ? kEventMagnifyEnlarge : kEventMagnifyShrink);
}
