// PgUp and PgDn: the view moves by 90 % of the text area and the caret goes to the line
// that the same point of the window then shows, so that repeated presses keep the caret
// on its screen row. At the top or bottom of the view the caret goes to the story's end.
#include "docwindow/keys/CaretKeys.h"

#include "document/InterfaceUpdates.h"
#include "document/TDoc.h"
#include "document/view/CaretAndView.h"
#include "docwindow/DocFormCommands.h"
#include "docwindow/DocFormHost.h"
#include "docwindow/DocFormPainting.h"
#include "docwindow/TDocForm.h"
#include "docwindow/THitTestInfo.h"
#include "embedded/CommandIds.h"
#include "foundation/BrowseKinds.h"
#include "foundation/Geometry.h"
#include "foundation/settings/TOptionsHolder.h"
#include "layout/BoxQueries.h"
#include "layout/LocatePosition.h"
#include "platform/keyboard/VirtualKeys.h"

#include <QScreen>

#include <algorithm>

using namespace platform;

namespace {

// Bit of the spotlight option word: the spotlight keeps a margin of half the screen.
constexpr uint32_t kSpotlightScreenMargin = 0x40;
constexpr int32_t kOffTextAreaTop = 10;

bool SpotlightKeepsView(const TDoc &doc)
{
    return doc.Spotlight() && (GetDocFormHost().SpotlightOptions() & kSpotlightScreenMargin);
}

int32_t SpotlightMargin(const TDoc &doc, const TDocForm &form)
{
    if (!SpotlightKeepsView(doc) || form.screen() == nullptr)
        return 0;
    return form.screen()->geometry().height() / 2;
}

// The caret's rectangle in client pixels.
TRect CaretClientRect(TDocForm &form, TDoc &doc)
{
    if (!DocFormPaintingSlot().Installed())
        return {};
    DocFormPainting &painting = GetDocFormPainting();
    const TPoint at = form.DocToClient(painting.ComputeCaretPoint(doc));
    const TRect caret = form.Caret().Exists() ? form.Caret().Rect() : TRect{};
    const QImage shape = caret.IsEmpty() ? painting.UpdateCaretShape(doc) : QImage();
    const int32_t width = std::max(caret.IsEmpty() ? shape.width() : caret.Width(), 1);
    const int32_t height = std::max(caret.IsEmpty() ? shape.height() : caret.Height(), 1);
    return {at.x, at.y, at.x + width, at.y + height};
}

} // namespace

void CaretKeys::PageKey()
{
    const bool up = key_ == VK_PRIOR;
    if (AtViewEnd(up, SpotlightMargin(doc_, form_))) {
        TTextRange range;
        NavigableRange(false, range);
        StateFlagScope placing(doc_, {sfPlacingCaret});
        Move(up ? TTextPos{range.Start.Par, 0, 0, kFirstLineHint}
                : TTextPos{range.End.Par, range.End.Offset, 0, kLastLineHint});
        return;
    }
    const uint8_t zoom = doc_.ZoomMode();
    if (doc_.ViewMode() == vmPrintLayout && (zoom == zmWholePage || zoom == zmTwoPages))
        return BrowseWholePages(up);
    TRect &jump = form_.PageJumpRect;
    if (jump.IsEmpty()) {
        jump = CaretClientRect(form_, doc_);
        if (!form_.IntersectsTextArea(jump))
            jump = {jump.left, kOffTextAreaTop, jump.right, kOffTextAreaTop + jump.Height()};
    }
    const int32_t scrollY = doc_.ScrollPos().y;
    const int32_t lastY = std::max(doc_.Extent.y - form_.TextArea.Height(), 0);
    int32_t step = form_.ScrollPageStep(form_.VScrollBar);
    // Near the ends the view moves only as far as it can, keeping the caret's row.
    step = up ? std::min(scrollY, step) : std::clamp(lastY - scrollY, 0, step);
    const int32_t delta = up ? -step : step;
    JumpToHitLine({(jump.left + jump.right) / 2, (jump.top + jump.bottom) / 2 + delta});
    if (!SpotlightKeepsView(doc_)) {
        StateFlagScope quiet(doc_, {sfNoScreenUpdate});
        doc_.ScrollToVertical(scrollY + delta);
    }
    form_.RefreshRulers();
    GetCaretAndView().Repaint(doc_);
    form_.RecreateCaret();
}

// With whole pages shown the keys go a page at a time through the page browse, two pages
// when two show side by side.
void CaretKeys::BrowseWholePages(bool up)
{
    int32_t &browseKind = GetOptionsHolder().General.NavObjType;
    const int32_t chosenKind = browseKind;
    browseKind = brPage;
    const int32_t command = up ? kCmdBrowsePrevious : kCmdBrowseNext;
    {
        StateFlagScope quiet(doc_, {sfNoScreenUpdate});
        const int32_t before = LocateCaretPage(doc_);
        RunDocFormCommand(command);
        if (doc_.ZoomMode() == zmTwoPages && std::abs(LocateCaretPage(doc_) - before) == 1)
            RunDocFormCommand(command);
    }
    browseKind = chosenKind;
    GetInterfaceUpdates().RequestUIUpdate();
    GetCaretAndView().Repaint(doc_);
}

bool CaretKeys::AtViewEnd(bool up, int32_t margin) const
{
    const int32_t scrollY = doc_.ScrollPos().y;
    if (up)
        return scrollY <= margin;
    return scrollY >= doc_.Extent.y - form_.TextArea.Height() - margin;
}

// The caret goes to the position of the caret's story under a client point.
void CaretKeys::JumpToHitLine(TPoint clientPoint)
{
    THitTestInfo info;
    const StorySet story = StoryBit(doc_.StoryOfPar(doc_.Caret.Par));
    form_.HitTest(clientPoint.x, clientPoint.y, story, info);
    if (info.CaretPos.Par == kNoHitPosition)
        return;
    StateFlagScope flags(doc_, {sfNoSelectionRepaint, sfPlacingCaret}, {sfShown});
    Move(info.CaretPos);
}
