/*
 * Puts bookmarks and index entries into the text as undoable field insertions, and lists, suggests
 * and finds bookmark names. Each request type is bound to a thin handler that passes its values on
 * to a plain function. An insertion first adds the field to the document, then PutFieldIn records
 * where its codes go, and KeepSelectionAfterEdit runs once after the last record. Code that reads
 * places from the field registry refreshes the field positions first. Walking to the next or
 * previous bookmark follows document order, even when the names are listed by name.
 */
#include "editing/fields/BookmarkOperations.h"

#include "document/BookmarkNames.h"
#include "document/OperationDispatcher.h"
#include "document/OperationRequests.h"
#include "document/TDoc.h"
#include "document/fields/DocumentFields.h"
#include "document/fields/FieldNames.h"
#include "document/undo/EditStateFlags.h"
#include "document/undo/FieldUndoRecords.h"
#include "document/undo/UndoRedo.h"
#include "document/words/WordUnits.h"
#include "editing/CaretPlacement.h"
#include "editing/fields/FieldOperations.h"
#include "editing/fields/LinkHistory.h"
#include "foundation/settings/TOptionsHolder.h"
#include "foundation/text/CharClasses.h"
#include "platform/Unicode.h"

#include <algorithm>
#include <memory>

namespace {

constexpr int32_t kSortBookmarksByName = 0x20000; // bit of the "General" "Flags"
constexpr int32_t kLastInOrder = INT32_MAX;       // after every field code at the position

// Records the field's codes going in at begin (before the codes there) and end (after
// them).
void PutFieldIn(TDoc &doc, ObjectHandle field, const TTextPos &begin, const TTextPos &end)
{
    auto record = std::make_unique<TInsDelFieldOperation>(&doc, field, false);
    record->Begin = begin;
    record->End = end;
    // For an empty range, where Begin equals End, codes already at that position come to lie
    // between the new begin and end codes.
    record->CodesBeforeBegin = 0;
    record->CodesBeforeEnd = kLastInOrder;
    RunSubOperation(std::move(record));
}

void KeepSelectionAfterEdit(TDoc &doc)
{
    SaveSelectionForUpdate(doc);
    CurrentPostActions(doc).Caret.Line = 0;
}

WideString NumberedName(const WideString &base, int32_t n)
{
    return base + u"_" + platform::Utf8ToWide(std::to_string(n));
}

// The document takes ownership of the entry and gives back its handle. The entry has no place in
// the text until PutFieldIn records one.
ObjectHandle NewIndexEntry(TDoc &doc, const WideString &code)
{
    std::unique_ptr<TField> entry = NewTypedMarker(ftIndexEntry);
    entry->CodeText = code;
    return doc.AddField(std::move(entry));
}

bool IsWordChar(char16_t c)
{
    return !IsWordSeparator(c);
}

// The offset of the first whole-word occurrence of text in the paragraph that ends
// before its last position; -1 when there is none.
int32_t FindWholeWord(const TPar &par, const WideString &text)
{
    const std::u16string_view plain(par.GetPlainText(), static_cast<size_t>(par.Length()));
    // The text must not be empty; MarkAllIndexEntries skips empty ones. Where the text itself
    // starts or ends with a separator, no word boundary is needed on that side.
    const bool wordStart = IsWordChar(text.front());
    const bool wordEnd = IsWordChar(text.back());
    // For "cat" in "concat cat" the match at 3 is refused because "n" stands before it; the search
    // goes on from 4 and takes the match at 7 if the paragraph mark follows.
    for (size_t at = plain.find(text); at != std::u16string_view::npos;
         at = plain.find(text, at + 1)) {
        const size_t after = at + text.size();
        // At least one character, normally the paragraph mark, must follow the match, which keeps
        // plain[after] in range. Later matches would end even further on, so the search stops.
        if (static_cast<int32_t>(after) >= par.Length())
            break;
        if (wordStart && at > 0 && IsWordChar(plain[at - 1]))
            continue;
        if (wordEnd && IsWordChar(plain[after]))
            continue;
        return static_cast<int32_t>(at);
    }
    return -1;
}

// Whether the position already holds an index entry of that code text, or lies in an
// index or a table of contents.
bool AlreadyIndexed(TDoc &doc, const TTextPos &pos, const WideString &code)
{
    UpdateFieldPositions(doc);
    TTextRange at;
    MakeRangeFromPos(pos, pos, at);
    const TFieldRegistry &registry = doc.FieldRegistry();
    // The candidates still need the exact test. Code texts are compared to the letter, so entries
    // that differ in case count as different.
    for (ObjectHandle field : registry.CollectCandidates(at)) {
        const TField *entry = doc.Field(field);
        if (entry->Kind == fkCode && entry->Type == ftIndexEntry &&
            PosEqual(registry.FindPlace(field)->Begin, pos) && entry->CodeText == code)
            return true;
    }
    StateFlagScope closedEnds(doc, {sfFieldEndsInside});
    return FindFieldOfType(doc, pos, ftIndex) != kNoHandle ||
           FindFieldOfType(doc, pos, ftToc) != kNoHandle;
}

// The paragraph loop starts at 0, so the result takes in the stories before it: with footnotes but
// no endnotes, the main text and the footnotes are searched.
int32_t LastSearchedPar(TDoc &doc)
{
    if (doc.EditedHeaderFooter != kNoHandle)
        return doc.StoryLastPar(spHeadersFooters);
    return doc.StoryLastPar(doc.StoryCount(spEndnotes) > 0    ? spEndnotes
                            : doc.StoryCount(spFootnotes) > 0 ? spFootnotes
                                                              : spMain);
}

// The range's text in its start paragraph, without the paragraph mark.
WideString RangeText(TDoc &doc, const TTextRange &range)
{
    const TPar &par = *doc.ParagraphAt(range.Start.Par);
    // Length counts the paragraph mark. With a length of 6 the text ends at 5, so a range from 2
    // to 6 gives 3 characters, and a range that runs into later paragraphs is cut at 5.
    const int32_t textEnd = std::max(par.Length() - 1, 0);
    const int32_t end =
        range.End.Par == range.Start.Par ? std::min(range.End.Offset, textEnd) : textEnd;
    const int32_t start = std::min(range.Start.Offset, end);
    return WideString(par.GetPlainText() + start, static_cast<size_t>(end - start));
}

// Comes back empty when neither the text nor the list label leaves a usable character;
// SuggestBookmarkName then falls back to a fixed word.
WideString NameBase(TDoc &doc, TTextRange range)
{
    if (IsRangeEmpty(range)) {
        TTextRange sentence = WordUnits(doc, nullptr).GetSentenceAt(range.Start);
        range.End = sentence.End;
    }
    WideString base = RangeText(doc, range).substr(0, kMaxBookmarkNameLength);
    if (base.empty())
        base =
            doc.ParagraphAt(range.Start.Par)->GetListLabelText().substr(0, kMaxBookmarkNameLength);
    // The order matters: "2 cats " becomes "2_cats_", then "_2_cats_" for the leading digit, and
    // "_2_cats" once trailing underscores go. Text made up of separators ends empty.
    for (char16_t &c : base)
        if (IsWordSeparator(c) || IsQuoteMark(c))
            c = u'_';
    if (!base.empty() && base[0] >= u'0' && base[0] <= u'9')
        base.insert(0, u"_");
    while (!base.empty() && base.back() == u'_')
        base.pop_back();
    return base;
}

void GoToBookmarkAt(TDoc &doc, const BookmarkEntry &entry)
{
    GoToBookmark(doc, entry.Name, false, kNoHandle);
}

TTextPos ReferencePos(TDoc &doc, bool atEnd)
{
    if (IsFragmentEmpty(&doc.Selection()))
        return doc.Caret;
    const TTextRange &first = *doc.Selection().GetRange(0);
    return atEnd ? first.End : first.Start;
}

void InsertBookmarkHandler(TOperationCall &call, TInsertBookmarkRequest &request)
{
    InsertBookmark(call.Doc, request.Name);
}

void RemoveBookmarkHandler(TOperationCall &call, TRemoveBookmarkRequest &request)
{
    RemoveField(call.Doc, request.Bookmark);
}

void MarkIndexEntryHandler(TOperationCall &call, TMarkIndexEntryRequest &request)
{
    MarkIndexEntry(call.Doc, request.Code);
}

void MarkAllHandler(TOperationCall &call, TMarkAllIndexEntriesRequest &request)
{
    MarkAllIndexEntries(call.Doc, request.Texts, request.Codes);
}

void RenameBookmarkHandler(TOperationCall &call, TRenameBookmarkRequest &request)
{
    EditFieldCode(call.Doc, request.Field, request.Code);
}

} // namespace

// Returns copies, so a caller can insert fields while looping without reading a selection that
// changes under it.
std::vector<TTextRange> SelectedRangesOrCaret(TDoc &doc)
{
    std::vector<TTextRange> ranges;
    const TCompoundFragment &selection = doc.Selection();
    if (IsFragmentEmpty(&selection)) {
        TTextRange caret;
        MakeRangeFromPos(doc.Caret, doc.Caret, caret);
        ranges.push_back(caret);
        return ranges;
    }
    for (int32_t i = 0; i < selection.Count(); ++i)
        ranges.push_back(*selection.GetRange(i));
    return ranges;
}

void RegisterBookmarkOperations()
{
    RegisterOperation<TInsertBookmarkRequest>(InsertBookmarkHandler);
    RegisterOperation<TRemoveBookmarkRequest>(RemoveBookmarkHandler);
    RegisterOperation<TMarkIndexEntryRequest>(MarkIndexEntryHandler);
    RegisterOperation<TMarkAllIndexEntriesRequest>(MarkAllHandler);
    RegisterOperation<TRenameBookmarkRequest>(RenameBookmarkHandler);
}

void InsertBookmark(TDoc &doc, const WideString &name)
{
    if (name.empty())
        return;
    const std::vector<TTextRange> ranges = SelectedRangesOrCaret(doc);
    for (size_t i = 0; i < ranges.size(); ++i) {
        WideString rangeName = name;
        // The first range skips this loop and keeps the name as given. For "Part" the second range
        // gets "Part_2"; the third finds that taken and gets "Part_3", because each bookmark is in
        // the document before the next name is sought.
        for (int32_t n = 2; i > 0; ++n) {
            rangeName = NumberedName(name, n);
            if (!BookmarkExists(doc, rangeName))
                break;
        }
        ObjectHandle bookmark = doc.AddField(NewCodeField(rangeName));
        PutFieldIn(doc, bookmark, ranges[i].Start, ranges[i].End);
    }
    KeepSelectionAfterEdit(doc);
}

void MarkIndexEntry(TDoc &doc, const WideString &code)
{
    for (const TTextRange &range : SelectedRangesOrCaret(doc))
        PutFieldIn(doc, NewIndexEntry(doc, code), range.Start, range.Start);
    KeepSelectionAfterEdit(doc);
}

void MarkAllIndexEntries(TDoc &doc, const std::vector<WideString> &texts,
                         const std::vector<WideString> &codes)
{
    const size_t count = std::min(texts.size(), codes.size());
    const int32_t last = LastSearchedPar(doc);
    for (size_t i = 0; i < count; ++i) {
        if (texts[i].empty())
            continue;
        for (int32_t p = 0; p <= last && p < doc.ParagraphCount(); ++p) {
            const TPar &par = *doc.ParagraphAt(p);
            if (par.Length() <= static_cast<int32_t>(texts[i].size()))
                continue;
            const int32_t at = FindWholeWord(par, texts[i]);
            if (at < 0)
                continue;
            TTextPos pos;
            SetPos(p, at, pos);
            // If the first match is already marked, later matches in the paragraph are not tried.
            if (!AlreadyIndexed(doc, pos, codes[i]))
                PutFieldIn(doc, NewIndexEntry(doc, codes[i]), pos, pos);
        }
    }
    KeepSelectionAfterEdit(doc);
}

void EditFieldCode(TDoc &doc, ObjectHandle field, const WideString &code)
{
    // An unknown field or an unchanged code text leaves no undo record.
    const TField *target = doc.Field(field);
    if (!target || target->CodeText == code)
        return;
    auto record = std::make_unique<TEditFieldOperation>(&doc);
    record->Field = field;
    record->Text = code;
    RunSubOperation(std::move(record));
}

bool BookmarksSortedByName()
{
    return (GetOptionsHolder().General.Flags & kSortBookmarksByName) != 0;
}

void SetBookmarksSortedByName(bool byName)
{
    int32_t &flags = GetOptionsHolder().General.Flags;
    flags = byName ? flags | kSortBookmarksByName : flags & ~kSortBookmarksByName;
}

std::vector<BookmarkEntry> GetBookmarkNames(TDoc &doc)
{
    // The walking functions also call this for the refresh, since they read places from the
    // registry afterwards.
    UpdateFieldPositions(doc);
    const TFieldRegistry &registry = doc.FieldRegistry();
    return BookmarksSortedByName() ? registry.SortedBookmarks() : registry.Bookmarks();
}

bool BookmarkExists(TDoc &doc, const WideString &name)
{
    return FindBookmark(doc, name) != kNoHandle;
}

WideString SuggestBookmarkName(TDoc &doc, const TTextRange &range)
{
    const WideString base = NameBase(doc, range);
    if (!base.empty() && !BookmarkExists(doc, base))
        return base;
    // A taken "Intro" is followed by "Intro_1", "Intro_2" and so on. Without a base the first try
    // is "Bookmark_1", not the bare word.
    for (int32_t n = 1;; ++n) {
        WideString name = NumberedName(base.empty() ? WideString(u"Bookmark") : base, n);
        if (!BookmarkExists(doc, name))
            return name;
    }
}

bool GoToBookmark(TDoc &doc, const WideString &name, bool select, ObjectHandle link)
{
    UpdateFieldPositions(doc);
    const ObjectHandle bookmark = FindBookmark(doc, name);
    TTextRange range;
    // Fails before the caret, the link history or LastBookmarkGoneTo has been touched.
    if (bookmark == kNoHandle || !GetFieldRange(doc, bookmark, range))
        return false;
    PlaceCaret(doc, range.Start, select ? &range : nullptr);
    if (link != kNoHandle)
        RecordLinkJump(doc, link);
    doc.LastBookmarkGoneTo = bookmark;
    return true;
}

void GoToPreviousBookmark(TDoc &doc)
{
    const std::vector<BookmarkEntry> names = GetBookmarkNames(doc);
    if (names.empty())
        return;
    const std::vector<BookmarkEntry> &list = doc.FieldRegistry().Bookmarks();
    const TTextPos reference = ReferencePos(doc, false);
    const TFieldRegistry &registry = doc.FieldRegistry();
    for (size_t i = 0; i < list.size(); ++i) {
        // Stops at the first bookmark that ends at or after the reference and goes to the one
        // before it. With ends at 5, 10 and 20, a caret at 10 leads to the one ending at 5, and a
        // caret at 3 wraps to the last.
        if (ComparePos(registry.FindPlace(list[i].Field)->End, reference) >= 0) {
            GoToBookmarkAt(doc, i == 0 ? list.back() : list[i - 1]);
            return;
        }
    }
    GoToBookmarkAt(doc, list.back());
}

void GoToNextBookmark(TDoc &doc)
{
    const std::vector<BookmarkEntry> names = GetBookmarkNames(doc);
    if (names.empty())
        return;
    const std::vector<BookmarkEntry> &list = doc.FieldRegistry().Bookmarks();
    const TTextPos reference = ReferencePos(doc, true);
    const TFieldRegistry &registry = doc.FieldRegistry();
    size_t passed = list.size();
    // Counts down past the bookmarks that begin after the reference, so list[passed] is the first
    // of them. With begins at 2, 8 and 15, a caret at 8 stops at passed = 2 and leads to 15; a
    // caret at 15 wraps to the first. The strict comparison lets a caret on a bookmark's begin
    // move on.
    while (passed > 0 &&
           ComparePos(registry.FindPlace(list[passed - 1].Field)->Begin, reference) > 0)
        --passed;
    GoToBookmarkAt(doc, passed < list.size() ? list[passed] : list.front());
}
