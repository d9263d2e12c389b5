// The left double click in a document window: the word under the mouse, or the
// paragraph left of the text. A press soon after it is a triple click.
#include "document/SelectionServices.h"
#include "document/TDoc.h"
#include "document/WordUnits.h"
#include "docwindow/ClickSelection.h"
#include "docwindow/DocFormCommands.h"
#include "docwindow/DocFormHost.h"
#include "docwindow/MouseKeyState.h"
#include "docwindow/TDocForm.h"
#include "docwindow/THitTestInfo.h"
#include "embedded/CommandIds.h"
#include "foundation/ProgramEvents.h"
#include "platform/TickCount.h"

#include <QMouseEvent>

namespace {

constexpr int32_t kDoubleClickEvent = 13100;

// The word at the caret position, or the single character before it when that lies
// outside the word.
TTextRun WordOrCharacter(ClickSelection &click, TDoc &doc, const THitTestInfo &info)
{
    const TTextRun word = WordUnits(doc, &click.Selection().Collapsed).GetWordAt(info.CaretPos);
    const int32_t before = info.CharBeforePos.Offset;
    if (before == kNoHitPosition || (before >= word.Offset && before < word.Offset + word.Length))
        return word;
    return {info.CharBeforePos.Par, before, 1};
}

} // namespace

void TDocForm::mouseDoubleClickEvent(QMouseEvent *event)
{
    TCommandForm::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton) {
        const MouseMessage message = ToMouseMessage(*event);
        WMLButtonDblClk(message.keys, message.x, message.y);
    }
}

void TDocForm::WMLButtonDblClk(uint32_t keys, int32_t x, int32_t y)
{
    const int32_t mode = GetSelectionServices().MouseMode();
    if (!IsLive())
        return;
    if (mode == kMouseModeMagnifier)
        return MagnifyAt(x, y, keys, true);
    if (IsModeWithoutSelection(mode))
        return;
    if (mode == 0)
        FireProgramEvent(kDoubleClickEvent);
    THitTestInfo info;
    HitTest(x, y, 0, info);
    // Off the pages: the gap between two pages hides or shows it, the desk elsewhere
    // opens the page settings.
    if (!info.Box && doc_->ViewMode() == vmPrintLayout && !doc_->PrintPreview()) {
        RunDocFormCommand(info.InPageGap ? kCmdHideShowWhiteSpace : kCmdPageSettings);
        return;
    }
    if (info.CaretPos.Par != kNoHitPosition) {
        const bool add = keys == (MK_LBUTTON | MK_CONTROL);
        ClickSelection click(*this, *doc_);
        if (info.OnListLabel && mode == 0) {
            // The labels of the list's level; no drag follows.
            doc_->ListLabelSelection = false;
            click.PlaceCaret(info.CaretPos, false);
            SelectListLabels(info.CaretPos, 2);
        } else {
            if (info.LeftOfText) {
                click.Select(click.ParagraphRange(info.CaretPos.Par), add);
                SelectionUnit = UnitParagraphs;
            } else {
                const TTextRun word = WordOrCharacter(click, *doc_, info);
                RangeFromRun(word, DblClickWord);
                click.Select(DblClickWord, add);
                SelectionUnit = UnitWords;
            }
            StateFlags |= dfsDragSelect;
        }
        GoalX = kNoGoalX;
    }
    LastDblClickTick = platform::TickCount();
    const QPoint screen = mapToGlobal(QPoint(x, y));
    LastDblClickPoint = {screen.x(), screen.y()};
}
