#include "app/commands/edit/BrowseCommands.h"

#include "app/commands/edit/BrowseTargets.h"
#include "app/commands/format/HeaderFooterCommands.h"
#include "app/core/EnabledRuleContext.h"
#include "app/core/TCommandManager.h"
#include "app/core/UIUpdate.h"
#include "app/dialogs/OverusedWordsWindow.h"
#include "app/shell/TMainForm.h"
#include "app/shell/toolbars/TFloatingToolbar.h"
#include "document/TDoc.h"
#include "document/fields/DocumentFields.h"
#include "editing/CaretPlacement.h"
#include "editing/notes/NoteNavigation.h"
#include "foundation/BrowseKinds.h"
#include "foundation/settings/TOptionsHolder.h"
#include "layout/BoxQueries.h"
#include "layout/LocatePosition.h"
#include "layout/PageArrangement.h"
#include "layout/Pagination.h"
#include "layout/TPage.h"
#include "layout/lines/TLine.h"
#include "platform/keyboard/KeyState.h"
#include "platform/keyboard/VirtualKeys.h"
#include "sideboard/find/SearchSettings.h"
#include "sideboard/find/TFindReplaceForm.h"

#include <QCursor>
#include <QPushButton>

#include <algorithm>

namespace {

// A page browsed to shows its top this far below the window's top.
constexpr int32_t kPageTopMargin = 10;
constexpr int32_t kFindNextAction = 0;

// The find form searches on in the browse direction, its own direction kept.
void BrowseFind(bool next)
{
    TFindReplaceForm &form = GetFindReplaceForm(GetMainForm());
    const bool backward = SearchSettings().Has(kFindBackward);
    SearchSettings().Set(kFindBackward, !next);
    form.UpdateLayout(false);
    form.RunFindAction(kFindNextAction);
    SearchSettings().Set(kFindBackward, backward);
    form.UpdateLayout(false);
}

const TLine *FirstTextLine(TDoc &doc, int32_t page)
{
    return FirstLine(PageAt(doc, page), StoryBit(spMain));
}

// The page before or after the caret's, one further when that one is empty; the view
// shows its top and the caret goes to its first line.
void BrowsePage(TDoc &doc, bool next)
{
    if (doc.ViewMode() != vmPrintLayout)
        return;
    PaginateAll(doc);
    const int32_t last = PageCount(doc) - 1;
    TTextPos caret = doc.Caret;
    LocatePosition(doc, caret, false, nullptr);
    const int32_t step = next ? 1 : -1;
    int32_t page = std::clamp(caret.Page + step, 0, last);
    const TLine *line = FirstTextLine(doc, page);
    if (line == nullptr) {
        page = std::clamp(page + step, 0, last);
        line = FirstTextLine(doc, page);
    }
    doc.ScrollToVertical(GetPageRect(doc, page).top - kPageTopMargin);
    if (line == nullptr)
        return;
    TTextRange range;
    line->GetTextRange(range);
    if (!platform::IsKeyDown(platform::VK_SHIFT))
        return PlaceCaret(doc, range.Start, nullptr);
    // Shift extends the selection from its anchor to the page's first line.
    TTextRange extended;
    if (ComparePos(doc.Anchor, range.Start) <= 0)
        MakeRangeFromPos(doc.Anchor, range.Start, extended);
    else
        MakeRangeFromPos(range.Start, doc.Anchor, extended);
    PlaceCaret(doc, range.Start, &extended);
}

// Browsing goes through the body and the notes: a header or footer edited in place is
// left first.
void LeaveHeaderFooter(TDoc &doc)
{
    if (doc.EditedHeaderFooter != kNoHandle)
        ExecuteHeaderFooterCommandOn(doc, kCmdHeaderFooter);
}

// The Overused Words window searches on from its Repetitions page.
void BrowseRepetitions(bool next)
{
    TOverusedWordsForm &window = ShowOverusedWordsWindow();
    window.ShowPage(OverusedWordsPage::Repetitions);
    (next ? window.NextBtn : window.PrevBtn)->click();
}

// And from its Overlong Sentences page.
void BrowseOverlongSentences(bool next)
{
    TOverusedWordsForm &window = ShowOverusedWordsWindow();
    window.ShowPage(OverusedWordsPage::OverlongSentences);
    (next ? window.OverlongNextBtn : window.OverlongPrevBtn)->click();
}

// Inside its own story a note kind goes from note to note.
bool BrowseNotesInStory(TDoc &doc, uint8_t kind, bool next)
{
    const uint8_t story = kind == brFootnote ? spFootnotes : spEndnotes;
    if ((kind != brFootnote && kind != brEndnote) || doc.StoryOfPar(doc.Caret.Par) != story)
        return false;
    MoveToNote(doc, story, next ? NoteMove::Next : NoteMove::Previous);
    return true;
}

void BrowseInText(TDoc &doc, uint8_t kind, bool next)
{
    UpdateFieldPositions(doc);
    if (BrowseNotesInStory(doc, kind, next))
        return;
    const std::optional<TBrowseTarget> target = FindBrowseTarget(doc, kind, next);
    if (!target)
        return;
    TTextRange object{target->Start, {target->Start.Par, target->Start.Offset + 1}};
    PlaceCaret(doc, target->Start, target->SelectOneCharacter ? &object : nullptr);
}

} // namespace

bool BrowseCommandCarried(TCommandId id)
{
    return id == kCmdBrowsePrevious || id == kCmdBrowseNext || id == kCmdSelectBrowseObject ||
           (id >= kCmdFind4230 && id <= kCmdTable);
}

bool ExecuteBrowseCommand(TDoc &doc, TCommandId id)
{
    if (id == kCmdBrowsePrevious || id == kCmdBrowseNext) {
        BrowseNextObject(doc, id == kCmdBrowseNext);
        return true;
    }
    if (id == kCmdSelectBrowseObject) {
        // Opened from the browse button under the mouse: the chooser stands left of it.
        ShowSelectObjectToolbar(QCursor::pos());
        return true;
    }
    if (id < kCmdFind4230 || id > kCmdTable)
        return false;
    GetOptionsHolder().General.NavObjType = id - kCmdFind4230;
    RequestUIUpdate(); // the browse commands are named after the kind
    return true;
}

void BrowseNextObject(TDoc &doc, bool next)
{
    uint32_t &runState = GetCommandManager().RunState();
    runState |= kRunBrowsing;
    switch (const uint8_t kind = BrowseObjectKind()) {
    case brFind:
        BrowseFind(next);
        break;
    case brRepetition:
        BrowseRepetitions(next);
        break;
    case brOverlongSentence:
        BrowseOverlongSentences(next);
        break;
    case brPage:
        LeaveHeaderFooter(doc);
        BrowsePage(doc, next);
        break;
    default:
        LeaveHeaderFooter(doc);
        BrowseInText(doc, kind, next);
        break;
    }
    runState &= ~kRunBrowsing;
}

bool IsBrowseCommandEnabled(TCommandId id, const EnabledRuleContext &c)
{
    if (id != kCmdBrowsePrevious && id != kCmdBrowseNext)
        return true;
    return BrowseObjectKind() != brPage || c.PrintLayout();
}
