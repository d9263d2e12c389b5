/*
 * Collects the places the Go To dialog can move to and moves the caret there. For each kind except
 * bookmarks, a collector walks the document and returns the targets in order with the index of the
 * one the caret is at; bookmarks are kept as a list of names. GoToModel holds the result of the
 * last Refresh, and its captions, enabled states and moves are all worked out from that. What is
 * typed counts from 1 while targets count from 0, and GoToTargetIndex converts between them. A
 * successful move refreshes the model, so the next step starts from the new caret.
 */
#include "dialogs/GoToModel.h"

#include "document/TDoc.h"
#include "document/TPar.h"
#include "document/TSection.h"
#include "document/fields/DocumentFields.h"
#include "document/notes/NoteNumberText.h"
#include "document/notes/NoteSelection.h"
#include "document/tables/TableQueries.h"
#include "document/undo/EditStateFlags.h"
#include "document/view/CollapsedHeadings.h"
#include "editing/CaretPlacement.h"
#include "editing/fields/BookmarkOperations.h"
#include "foundation/ValueEditRules.h"
#include "layout/BoxQueries.h"
#include "layout/LocatePosition.h"
#include "layout/Pagination.h"
#include "layout/TPage.h"
#include "layout/lines/TLine.h"

#include <algorithm>

namespace {

struct KindTexts
{
    const char *text;
    const char *label;
};

// Indexed directly by TGoToKind, so the entries have to stay in the order of that enumeration.
constexpr KindTexts kKindTexts[kGoToKindCount] = {
    {"Page", "&Enter page number:"},           {"Section", "&Enter section number:"},
    {"Paragraph", "&Enter paragraph number:"}, {"Line", "&Enter line number:"},
    {"Bookmark", "&Choose bookmark:"},         {"Footnote", "&Enter footnote number:"},
    {"Endnote", "&Enter endnote number:"},     {"Table", "&Enter table number:"},
};

// Marks an item that has a number but no place to go to; MoveTo recognises it by the negative
// paragraph.
constexpr TTextPos kNoTarget{-1, 0};

// The text the window walks: the main text and the notes, not headers and footers.
bool InWalkedStory(const TDoc &doc, int32_t par)
{
    return doc.StoryOfPar(par) != spHeadersFooters;
}

// One bit for each story, at the position of the story's number.
constexpr StorySet kTextStories =
    static_cast<StorySet>((1u << spMain) | (1u << spFootnotes) | (1u << spEndnotes));

TTextPos LineStart(const TLine &line)
{
    TTextRange range;
    line.GetTextRange(range);
    return range.Start;
}

// The caret with its page and line filled in by layout.
TTextPos LocatedCaret(TDoc &doc)
{
    // Works on a copy, so the document's own caret is left as it was.
    TTextPos caret = doc.Caret;
    LocatePosition(doc, caret, false, nullptr);
    return caret;
}

GoToItems PageItems(TDoc &doc)
{
    GoToItems items;
    PaginateAll(doc);
    const int32_t count = PageCount(doc);
    for (int32_t i = 0; i < count; ++i) {
        const TLine *line = FirstLine(PageAt(doc, i), kTextStories);
        // A page without such lines still gets an entry. Leaving it out would shift the later
        // ones, and page 7 would no longer be at index 6.
        items.Targets.push_back(line ? LineStart(*line) : kNoTarget);
    }
    if (count > 0)
        items.Current = std::clamp(LocatedCaret(doc).Page, 0, count - 1);
    return items;
}

GoToItems LineItems(TDoc &doc)
{
    GoToItems items;
    PaginateAll(doc);
    const TTextPos caret = LocatedCaret(doc);
    const int32_t count = PageCount(doc);
    for (int32_t i = 0; i < count; ++i) {
        for (const TLine *line : CollectLines(PageAt(doc, i), kTextStories)) {
            // Later matches overwrite earlier ones: with lines starting at offsets 0, 80 and 160
            // and the caret at 100, the line at 80 remains.
            const TTextPos start = LineStart(*line);
            // The caret's line: the last line of its paragraph that starts at or before it.
            if (start.Par == caret.Par && start.Offset <= caret.Offset)
                items.Current = static_cast<int32_t>(items.Targets.size());
            items.Targets.push_back(start);
        }
    }
    return items;
}

GoToItems SectionItems(TDoc &doc)
{
    GoToItems items;
    // The ranges have to be current before SectionOfPar and FirstPar are used below.
    doc.UpdateSectionRanges();
    // With the caret in a note there is no current section, so nothing matches in the loop and
    // Current keeps its initial value.
    const TSection *current =
        doc.StoryOfPar(doc.Caret.Par) == spMain ? doc.SectionOfPar(doc.Caret.Par) : nullptr;
    for (const TSection *section : doc.Sections()) {
        if (section == current)
            items.Current = static_cast<int32_t>(items.Targets.size());
        items.Targets.push_back({section->FirstPar, 0});
    }
    return items;
}

// Shown paragraphs with text: not hidden in a merged-away cell or under a collapsed
// heading, and longer than their paragraph mark. The caret's place is the last counted
// paragraph at or before its own, so "&Next" never skips one.
GoToItems ParagraphItems(TDoc &doc)
{
    GoToItems items;
    // A fresh reader of the collapsed ranges must build them itself.
    doc.SetStateFlag(sfCollapsedRangesStale, true);
    CollapsedHeadings hidden(doc);
    for (int32_t p = 0; p < doc.ParagraphCount(); ++p) {
        if (!InWalkedStory(doc, p) || doc.ParagraphAt(p)->Length() <= 1 || hidden.IsParHidden(p))
            continue;
        if (p <= doc.Caret.Par)
            items.Current = static_cast<int32_t>(items.Targets.size());
        items.Targets.push_back({p, 0});
    }
    return items;
}

// Each table once, at its first paragraph; the caret's is the last starting at or before
// the caret's paragraph.
GoToItems TableItems(TDoc &doc)
{
    GoToItems items;
    for (int32_t p = 0; p < doc.ParagraphCount(); ++p) {
        if (!InWalkedStory(doc, p) || !IsParInTable(doc, p))
            continue;
        // A table starts where the paragraph before is outside a table or belongs to another
        // story. The story test keeps a table that ends one story apart from one that opens the
        // next.
        const bool starts =
            p == 0 || !IsParInTable(doc, p - 1) || doc.StoryOfPar(p - 1) != doc.StoryOfPar(p);
        if (!starts)
            continue;
        if (p <= doc.Caret.Par)
            items.Current = static_cast<int32_t>(items.Targets.size());
        items.Targets.push_back({p, 0});
    }
    return items;
}

// The reference marks in document order; the caret's note is the one whose reference or
// text holds it.
GoToItems NoteItems(TDoc &doc, uint8_t story)
{
    GoToItems items;
    // Brings the field positions up to date before the ranges of the notes are read from them.
    UpdateFieldPositions(doc);
    for (ObjectHandle note : CollectNotes(doc, story)) {
        TTextRange reference, text;
        // A note whose reference has no range gets no entry, so the numbers count only notes that
        // can be reached.
        if (!GetFieldRange(doc, ReferenceOfNote(doc, note), reference))
            continue;
        if (IsPosInRangeClosed(doc.Caret, reference) ||
            (GetFieldRange(doc, note, text) && IsPosInRangeClosed(doc.Caret, text)))
            items.Current = static_cast<int32_t>(items.Targets.size());
        items.Targets.push_back(reference.Start);
    }
    return items;
}

bool IsDraftView(const TDoc &doc)
{
    return doc.ViewMode() == vmDraft || doc.ViewMode() == vmDraftWrapped;
}

} // namespace

const char *GoToKindText(TGoToKind kind)
{
    return kKindTexts[kind].text;
}

const char *GoToKindLabel(TGoToKind kind)
{
    return kKindTexts[kind].label;
}

// Bookmarks give an empty result here, because the model reaches them by name and not by number.
GoToItems CollectGoToItems(TDoc &doc, TGoToKind kind)
{
    switch (kind) {
    case gkPage:
        return PageItems(doc);
    case gkSection:
        return SectionItems(doc);
    case gkParagraph:
        return ParagraphItems(doc);
    case gkLine:
        return LineItems(doc);
    case gkFootnote:
        return NoteItems(doc, spFootnotes);
    case gkEndnote:
        return NoteItems(doc, spEndnotes);
    case gkTable:
        return TableItems(doc);
    case gkBookmark:
        break;
    }
    return {};
}

// Turns the typed text into a target index from 0. Empty text means the next item, which at the
// last one gives count itself; MoveTo then does nothing. Text that fails the check gives no index
// and, if asked for, a message.
std::optional<int32_t> GoToTargetIndex(std::u16string_view typed, int32_t current, int32_t count,
                                       UserMessage *message)
{
    if (typed.empty())
        return current + 1;
    const char16_t sign = typed.front();
    const bool relative = sign == u'+' || sign == u'-';
    TValEditRules rules;
    rules.Min = 1;
    // Kept at 1 or more so that the rules, which the message is also made from, hold a proper
    // range even when there are no items.
    rules.Max = std::max(count, 1);
    rules.SepDigits = 0;
    const std::u16string_view digits = relative ? typed.substr(1) : typed;
    // A signed distance has to lie within 1 to count just as a plain number does. With no items,
    // whatever was typed is out of range.
    const TValCheck check = count > 0 ? CheckValue(rules, digits) : TValCheck::OutOfRange;
    if (check != TValCheck::Valid) {
        if (message)
            *message = InvalidValueMessage(rules, check);
        return std::nullopt;
    }
    const int32_t n = ReadValue(rules, digits).value_or(1);
    // Steps stop at the ends. With current 4, the fifth of 10 items, "+3" gives 7, "+9" gives 9
    // and "-9" gives 0.
    if (sign == u'+')
        return std::min(count, current + 1 + n) - 1;
    if (sign == u'-')
        return std::max(1, current + 1 - n) - 1;
    return n - 1;
}

// Leaves out pages in the draft views, so a position in this list is not always the number of the
// kind.
std::vector<TGoToKind> GoToModel::Kinds() const
{
    std::vector<TGoToKind> kinds;
    for (int32_t k = 0; k < kGoToKindCount; ++k)
        if (k != gkPage || !draft_)
            kinds.push_back(static_cast<TGoToKind>(k));
    return kinds;
}

void GoToModel::SelectKind(TGoToKind kind)
{
    kind_ = kind == gkPage && draft_ ? gkSection : kind;
}

// Has to run again whenever the document, its view or the caret may have changed. The view is read
// first, because SelectKind then replaces a page kind that the draft views do not offer with
// sections. Without a document both lists end up empty.
void GoToModel::Refresh(TDoc *doc)
{
    draft_ = doc != nullptr && IsDraftView(*doc);
    SelectKind(kind_);
    items_ = {};
    if (doc == nullptr) {
        Bookmarks.clear();
        return;
    }
    if (kind_ == gkBookmark) {
        std::vector<WideString> names;
        for (const BookmarkEntry &entry : GetBookmarkNames(*doc))
            names.push_back(entry.Name);
        // The chosen bookmark is an index, so it survives only while the names are unchanged; a
        // different list starts again at its first entry.
        if (names != Bookmarks) {
            Bookmarks = std::move(names);
            Bookmark = 0;
        }
        return;
    }
    items_ = CollectGoToItems(*doc, kind_);
}

const char *GoToModel::GoCaption() const
{
    return Number.empty() && !IsBookmarkKind() ? "&Next" : "&Go";
}

// With nothing typed the button steps forward, so it needs an item after the current one. With
// something typed, only notes and tables need at least one item; a wrong number is left for Go to
// answer with a message.
bool GoToModel::GoEnabled() const
{
    if (IsBookmarkKind())
        return !Bookmarks.empty();
    if (Number.empty())
        return Current() < Count() - 1;
    const bool needsItems = kind_ == gkFootnote || kind_ == gkEndnote || kind_ == gkTable;
    return !(needsItems && Count() == 0);
}

bool GoToModel::PreviousEnabled() const
{
    return !IsBookmarkKind() && Current() >= 1;
}

// Returns a message only when the typed text was refused. No message does not prove that the caret
// moved: a bookmark index outside the list, or a step past the last item, ends quietly.
std::optional<UserMessage> GoToModel::Go(TDoc &doc)
{
    if (IsBookmarkKind()) {
        if (Bookmark >= 0 && Bookmark < static_cast<int32_t>(Bookmarks.size()))
            GoToBookmark(doc, Bookmarks[Bookmark], true, kNoHandle);
        return std::nullopt;
    }
    UserMessage message;
    const std::optional<int32_t> target = GoToTargetIndex(Number, Current(), Count(), &message);
    if (!target)
        return message;
    MoveTo(doc, *target, 1);
    return std::nullopt;
}

void GoToModel::Previous(TDoc &doc)
{
    if (PreviousEnabled())
        MoveTo(doc, Current() - 1, -1);
}

// The step says which way to look when the target has no place. If page 3 has no lines, Go to 3
// lands on page 4, while Previous from page 4 lands on page 2. Running off either end leaves the
// caret and the model as they were.
void GoToModel::MoveTo(TDoc &doc, int32_t index, int32_t step)
{
    // An item that cannot be gone to (a page without lines) is passed over.
    while (index >= 0 && index < Count() && items_.Targets[index].Par < 0)
        index += step;
    if (index < 0 || index >= Count())
        return;
    {
        StateFlagScope placing(doc, {sfPlacingCaret});
        PlaceCaret(doc, items_.Targets[index], nullptr);
    }
    // Scrolled into view once the placing is over.
    ShowPlacedCaret(doc);
    // The caret has moved, so the current index is out of date; without this a second Next would
    // go to the same item again.
    Refresh(&doc);
}
