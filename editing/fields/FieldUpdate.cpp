/*
 * Brings the shown text of fields up to date, and inserts or removes single fields together with
 * the text they show. An update takes candidates from the field registry, evaluates the matching
 * ones before the first is rewritten, drops nested ones and exchanges the text of those that
 * changed. The saved texts of an edited header or footer go back by the same path, with a snapshot
 * in place of evaluation. Totals known only after pagination are stored first and read during a
 * second pagination. State flags keep an update made during page layout from paginating again.
 */
#include "editing/fields/FieldUpdate.h"

#include "document/DocumentLayout.h"
#include "document/OperationDispatcher.h"
#include "document/OperationRequests.h"
#include "document/PassStateFlags.h"
#include "document/PlainTextStack.h"
#include "document/TDoc.h"
#include "document/fields/DocumentFields.h"
#include "document/fields/FieldNames.h"
#include "document/selection/SelectionFormats.h"
#include "document/undo/FieldUndoRecords.h"
#include "document/undo/TextUndoRecords.h"
#include "document/undo/UndoRedo.h"
#include "editing/CharFormatOperations.h"
#include "editing/fields/FieldEvaluation.h"
#include "editing/fields/FieldOperations.h"
#include "editing/text/TextEditStateFlags.h"
#include "editing/text/TextReplacement.h"
#include "editing/text/Typing.h"
#include "foundation/TMemory.h"
#include "layout/PageFieldDigits.h"
#include "layout/PageLayoutState.h"
#include "layout/Pagination.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

namespace {

constexpr TStateFlag sfKeepSelectionRanges = 91;
// One code with sfSpellingHooksSuspended: laying out page fields schedules no recheck.
constexpr TStateFlag sfLayingOutPageFields = sfSpellingHooksSuspended;
// Larger than any number of codes at one position, so the code is placed after all of them.
constexpr int32_t kAfterAllCodes = 0x7FFFFFFF;
constexpr int32_t kLongDocumentPages = 1000;
constexpr int64_t kLongDocumentIdleMs = 30000;
constexpr char16_t kParagraphEnd = 0x000D;
// Stands in for an empty result, so that a field keeps at least one character between its codes.
const char16_t kEmptyResult[] = u"(None)";

// Carries one changed field from CollectChanges to Rewrite. Range is the place at the time of
// evaluation and serves the comparison and the nesting test; Rewrite asks for the place again,
// because the rewrites before it may have moved the field.
struct KeptField
{
    ObjectHandle Field;
    WideString Text;
    TCharAttrs Attrs;
    TTextRange Range;
    // True when the new text can overwrite the old unit for unit, without taking the codes out.
    bool InPlace;
};

TFieldTypeSet TypeSet(std::initializer_list<uint8_t> types)
{
    TFieldTypeSet set;
    for (uint8_t type : types)
        set.Add(type);
    return set;
}

// A set is three words of 32 bits, one bit per type: type 37 is bit 5 of word 1.
bool Intersects(const TFieldTypeSet &a, const TFieldTypeSet &b)
{
    return (a.Words[0] & b.Words[0]) || (a.Words[1] & b.Words[1]) || (a.Words[2] & b.Words[2]);
}

bool IsAsciiAlphanumeric(const WideString &text)
{
    return std::all_of(text.begin(), text.end(), [](char16_t c) {
        return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
    });
}

// A header or footer field over more than one paragraph, or round another field's code,
// an anchor or a special character, is left alone.
bool PassesHeaderFooterTest(TDoc &doc, ObjectHandle field, const TTextRange &range)
{
    if (range.Start.Par != range.End.Par)
        return false;
    const TFieldRegistry &registry = doc.FieldRegistry();
    // Another field counts only if it begins after this one's start. With this field at offsets 4
    // to 9, a field beginning at 6 fails the test, while one beginning at 4 or earlier does not.
    for (ObjectHandle other : registry.CollectCandidates(range)) {
        const FieldPlace &place = *registry.FindPlace(other);
        if (other != field &&
            (IsPosInRange(place.Begin, range) || IsPosInRange(place.End, range)) &&
            ComparePos(place.Begin, range.Start) > 0)
            return false;
    }
    const WideString text = TextOfRange(doc, range);
    return std::none_of(text.begin(), text.end(), [](char16_t c) { return c >= 2 && c <= 5; });
}

bool AttrsDiffer(TDoc &doc, const TTextRange &range, const TCharAttrs &attrs)
{
    TCharAttrs current;
    // The format at the position after the start stands for the whole shown text. Attributes left
    // unset in the new result are not compared.
    doc.ParagraphAt(range.Start.Par)->GetCharFormatAt(range.Start.Offset + 1, current);
    for (int i = 0; i < kCharAttrCount; ++i)
        if (attrs[i] != kUnsetCharAttr && attrs[i] != current[i])
            return true;
    return false;
}

// The field's new text when it differs from the shown one.
bool Compare(TDoc &doc, KeptField &kept)
{
    // Cutting at the first paragraph end keeps the result within one paragraph, which Rewrite
    // relies on when it works out the end of the result from its length alone. Without a paragraph
    // end, find gives npos and the whole text stays.
    kept.Text = kept.Text.substr(0, kept.Text.find(kParagraphEnd));
    if (kept.Text.empty())
        kept.Text = kEmptyResult;
    const WideString old = TextOfRange(doc, kept.Range);
    // "12" to "15" can be done in place; "9" to "10" cannot, because the lengths differ. An empty
    // old text also passes the alphanumeric test, but never the length test, since the new text
    // has at least one unit by now.
    kept.InPlace = old.size() == kept.Text.size() && IsAsciiAlphanumeric(old) &&
                   IsAsciiAlphanumeric(kept.Text);
    return old != kept.Text || AttrsDiffer(doc, kept.Range, kept.Attrs);
}

std::optional<FieldValue> Evaluate(TDoc &doc, ObjectHandle field, const TTextRange &range,
                                   FieldEvaluationContext &context)
{
    // A section set by the caller holds for all fields. Otherwise each field gets the section of
    // its own paragraph, and putting the old value back keeps that section from reaching the next
    // field.
    TSection *saved = context.Section;
    if (!context.Section)
        context.Section = doc.SectionOfPar(range.Start.Par);
    std::optional<FieldValue> value = EvaluateField(doc, field, range, context);
    context.Section = saved;
    return value;
}

std::optional<FieldValue> KeptText(const FieldTextSnapshot &kept, ObjectHandle field)
{
    for (const auto &[listed, text] : kept.Texts) {
        if (listed != field)
            continue;
        FieldValue value{text, {}};
        // With all attributes unset, only the text is compared and put back, and the formatting is
        // left alone. A field the snapshot does not list yields nothing, so CollectChanges passes
        // over it.
        ClearCharAttrs(value.Attrs);
        return value;
    }
    return std::nullopt;
}

void CollectChanges(TDoc &doc, const TTextRange &part, const TFieldTypeSet &types,
                    FieldEvaluationContext &context, std::vector<ObjectHandle> &seen,
                    std::vector<KeptField> &kept)
{
    const TFieldRegistry &registry = doc.FieldRegistry();
    const std::vector<ObjectHandle> candidates = registry.CollectCandidates(part);
    // Going backwards here, as UpdateFieldsIn does over the parts, puts later fields first in the
    // list, so a rewrite mostly leaves the places of the fields still to come unchanged.
    for (auto it = candidates.rbegin(); it != candidates.rend(); ++it) {
        const FieldKind facts = doc.KindOfField(*it);
        const FieldPlace &place = *registry.FindPlace(*it);
        TTextRange range;
        MakeRangeFromPos(place.Begin, place.End, range);
        if (facts.Kind != fkCode || !types.Contains(facts.Type) ||
            !IntersectRanges(nullptr, range, part) ||
            std::find(seen.begin(), seen.end(), *it) != seen.end())
            continue;
        if (context.HeaderFooterMode && !PassesHeaderFooterTest(doc, *it, range))
            continue;
        // Remembered before evaluation, so a field that reaches into two parts of a fragment is
        // evaluated and rewritten once, even if its first evaluation gave no change.
        seen.push_back(*it);
        std::optional<FieldValue> value =
            context.Kept ? KeptText(*context.Kept, *it) : Evaluate(doc, *it, range, context);
        if (!value)
            continue;
        KeptField change{*it, std::move(value->Text), value->Attrs, range, false};
        if (Compare(doc, change))
            kept.push_back(std::move(change));
    }
}

// Only the outer one of two nested changed fields is rewritten.
void DropNested(std::vector<KeptField> &kept)
{
    std::vector<KeptField> outer;
    for (const KeptField &inner : kept) {
        // The test for equal ends is needed for an inner field that closes where the outer one
        // does: 5 to 20 lies inside 0 to 20. Rewriting the outer field replaces the text the inner
        // one stands in, so a new result for the inner one would be lost.
        const bool nested = std::any_of(kept.begin(), kept.end(), [&](const KeptField &other) {
            return other.Field != inner.Field && IsPosInRange(inner.Range.Start, other.Range) &&
                   (IsPosInRange(inner.Range.End, other.Range) ||
                    PosEqual(inner.Range.End, other.Range.End));
        });
        if (!nested)
            outer.push_back(inner);
    }
    kept.swap(outer);
}

// A begin code goes back after the codes standing at its position (the ends of fields
// before it), an end code before them (the begins of fields after it).
void MoveCode(TDoc &doc, ObjectHandle field, uint8_t part, const TTextPos &pos, bool present)
{
    // Part selects the one code that moves, so both positions can be the same. With present true
    // the code is taken out of the text, with false it is put in.
    auto record = std::make_unique<TInsDelFieldOperation>(&doc, field, present);
    record->Part = part;
    record->Begin = pos;
    record->End = pos;
    record->CodesBeforeBegin = kAfterAllCodes;
    record->CodesBeforeEnd = 0;
    RunSubOperation(std::move(record));
}

void Rewrite(TDoc &doc, const KeptField &kept, TTextPos &caret)
{
    TTextRange range;
    if (!GetFieldRange(doc, kept.Field, range))
        return; // gone since it was evaluated
    if (kept.InPlace && range.Start.Par == range.End.Par) {
        // Laid out for one page after another, a header or footer keeps its lines while
        // its page numbers keep their widths.
        if (doc.StateFlag(sfLayingOutPageFields) &&
            ExchangeDigitsKeepingLines(doc, range, kept.Text))
            return;
        auto record = std::make_unique<TFastReplaceTextOperation>(&doc);
        record->Par = range.Start.Par;
        record->Offset = range.Start.Offset;
        record->Text = kept.Text;
        RunSubOperation(std::move(record));
        return;
    }
    // Both codes leave the text before it is replaced and return at the ends of the new result, so
    // the replacement works on plain text and cannot leave a code in the wrong place.
    MoveCode(doc, kept.Field, TInsDelFieldOperation::BeginCode, range.Start, true);
    MoveCode(doc, kept.Field, TInsDelFieldOperation::EndCode, range.End, true);
    TCharAttrs differences = kept.Attrs;
    TCharAttrs base;
    // Has to be read before the replacement, while the old text still stands. Only attributes that
    // differ from it are applied afterwards; if none differ, FormatFont is not called.
    doc.ParagraphAt(range.Start.Par)->GetCharFormatAt(range.Start.Offset + 1, base);
    RemoveEqualCharAttrs(differences, base);
    TMemory text;
    text.Append(kept.Text.data(), static_cast<int32_t>(kept.Text.size() * 2));
    ReplaceRangeWithText(doc, range.Start, range.End, text, 0);
    // The result holds no paragraph break: it ends as many positions after its start as
    // it has units (a document without a window moves no caret to tell).
    TTextRange result;
    MakeParRange(range.Start.Par, range.Start.Offset,
                 range.Start.Offset + static_cast<int32_t>(kept.Text.size()), result);
    if (!IsCharAttrsEmpty(differences))
        FormatFont(doc, nullptr, &result, differences, 0);
    // A caret at or behind the old end moves with the text. If "9" at 4 to 5 becomes "10" at 4 to
    // 6, a caret at 8 goes to 9. The caret is shared by all rewrites of one update, so the shifts
    // add up.
    if (caret.Par == range.End.Par && caret.Offset >= range.End.Offset &&
        result.End.Par == caret.Par)
        caret.Offset += result.End.Offset - range.End.Offset;
    MoveCode(doc, kept.Field, TInsDelFieldOperation::BeginCode, result.Start, false);
    MoveCode(doc, kept.Field, TInsDelFieldOperation::EndCode, result.End, false);
}

void ClipToText(TDoc &doc, TTextPos &pos)
{
    pos.Par = std::clamp(pos.Par, 0, doc.ParagraphCount() - 1);
    // The last position allowed is one less than the length. The inner max keeps the upper bound
    // from falling below 0 for a paragraph of length 0, as std::clamp requires ordered bounds. The
    // document must have at least one paragraph.
    pos.Offset = std::clamp(pos.Offset, 0, std::max(0, doc.ParagraphAt(pos.Par)->Length() - 1));
}

void UpdateFieldsIn(TDoc &doc, const TCompoundFragment *fragment, const TTextRange &range,
                    const TFieldTypeSet &types, FieldEvaluationContext &context)
{
    bool switched = false;
    // Page-dependent results need finished pages. While a header or footer is being laid out, the
    // pagination is already running and must not be started from within; when kept texts are put
    // back, nothing is evaluated, so no pages are needed.
    if (Intersects(types, PageDependentFieldTypes()) && !doc.StateFlag(sfRelayingHeaderFooter) &&
        !doc.StateFlag(sfKeepFieldResults) && HasDocumentLayout()) {
        if (doc.ViewMode() != vmPrintLayout) {
            doc.EnterTemporaryViewMode(vmPrintLayout);
            switched = true;
        }
        GetLayoutRebuild().PaginateAll(doc);
    }
    std::vector<TTextRange> parts;
    // A fragment takes precedence over range and must hold at least one range, because the first
    // part is read below. The story of that first part decides the header and footer mode for all
    // parts.
    const int32_t count = fragment ? fragment->Count() : 1;
    for (int32_t i = 0; i < count; ++i)
        parts.push_back(fragment ? *fragment->GetRange(i) : range);
    context.HeaderFooterMode = doc.StoryOfPar(parts.front().Start.Par) == spHeadersFooters;
    // The registry must be current before candidates are collected, as their places are read
    // straight from it.
    UpdateFieldPositions(doc);
    std::vector<ObjectHandle> seen;
    std::vector<KeptField> kept;
    for (auto part = parts.rbegin(); part != parts.rend(); ++part)
        CollectChanges(doc, *part, types, context, seen, kept);
    DropNested(kept);
    // Carried along as a copy that Rewrite shifts, then clipped to the text and handed to the post
    // actions once all fields are done.
    TTextPos caret = doc.Caret;
    for (const KeptField &change : kept)
        Rewrite(doc, change, caret);
    SaveSelectionForUpdate(doc);
    ClipToText(doc, caret);
    CurrentPostActions(doc).Caret = caret;
    if (switched)
        doc.LeaveTemporaryViewMode(true);
}

void PlaceholderAtCaret(TDoc &doc, uint8_t type)
{
    const char16_t placeholder = type == ftNumWords ? u'a' : u'?';
    TMemory text;
    text.Append(&placeholder, sizeof placeholder);
    TypeText(doc, text, 0);
    // The caret after typing is only in the post actions so far. It is copied to the document at
    // once, because InsertFieldOfKind takes the field's end from there.
    doc.Caret = CurrentPostActions(doc).Caret;
    doc.Selection().SetRange(doc.Caret.Par, doc.Caret.Offset, doc.Caret.Par, doc.Caret.Offset);
}

void InsertOfKind(TOperationCall &call, TInsertFieldOfKindRequest &request)
{
    if (request.Type)
        request.Inserted = InsertFieldOfKind(call.Doc, *request.Type, request.Switches);
}

void Update(TOperationCall &call, TUpdateFieldsRequest &request)
{
    // A request without types, or with neither fragment nor range, does nothing. The empty range
    // used when only a fragment is given is not read.
    if ((request.Fragment || request.Range) && request.Types)
        UpdateFields(call.Doc, request.Fragment, request.Range.value_or(TTextRange{}),
                     *request.Types);
}

} // namespace

TFieldTypeSet UpdatableFieldTypes()
{
    return TypeSet({ftStyleRef,    ftTitle,        ftSubject,  ftAuthor,    ftKeywords, ftComments,
                    ftLastSavedBy, ftCreateDate,   ftSaveDate, ftPrintDate, ftNumPages, ftNumWords,
                    ftNumChars,    ftFileName,     ftDate,     ftTime,      ftPage,     ftPageRef,
                    ftSection,     ftSectionPages, ftFileSize, ftNoteRef});
}

TFieldTypeSet PageDependentFieldTypes()
{
    return TypeSet({ftStyleRef, ftNumPages, ftPage, ftPageRef, ftSectionPages, ftNoteRef});
}

ObjectHandle InsertFieldOfKind(TDoc &doc, uint8_t type, const WideString &switches)
{
    PlaceholderAtCaret(doc, type);
    const TTextPos end = doc.Caret;
    // The field goes round the placeholder just typed: typed at offset 7, it leaves the caret at
    // 8, so the codes go to 7 and 8. The placeholder is what the field shows until an update
    // replaces it.
    TTextPos begin = end;
    begin.Offset = std::max(0, begin.Offset - 1);
    // The type must have a name, since its length is taken without a null test. The name is
    // widened character by character, and switches follow after one space.
    const char *keyword = FieldTypeName(type);
    WideString code(keyword, keyword + std::char_traits<char>::length(keyword));
    if (!switches.empty())
        code += u" " + switches;
    auto field = NewTypedMarker(type);
    field->CodeText = code;
    const ObjectHandle handle = doc.AddField(std::move(field));
    auto record = std::make_unique<TInsDelFieldOperation>(&doc, handle, false);
    record->Begin = begin;
    // The begin goes after the codes at its position and the end before those at its own, so
    // neighbouring fields are not enclosed by the new one.
    record->CodesBeforeBegin = kAfterAllCodes;
    record->End = end;
    record->CodesBeforeEnd = 0;
    RunSubOperation(std::move(record));
    CurrentPostActions(doc).Caret = end;
    return handle;
}

void UpdateFields(TDoc &doc, const TCompoundFragment *fragment, const TTextRange &range,
                  const TFieldTypeSet &types)
{
    FieldEvaluationContext context;
    UpdateFieldsIn(doc, fragment, range, types, context);
}

void RemoveFieldAndKeepText(TDoc &doc, ObjectHandle field)
{
    TTextRange range;
    if (!GetFieldRange(doc, field, range))
        return;
    // Page references and hyperlinks that start inside the field are collected before it is
    // removed, while its range can still be read. Handles are enough here, because RemoveField
    // looks up each place again.
    std::vector<ObjectHandle> inside;
    for (uint8_t type : {ftPageRef, ftHyperlink}) {
        std::vector<ObjectHandle> found;
        CollectFieldsOfRanges(doc, nullptr, range, fkCode, type, found);
        for (ObjectHandle candidate : found) {
            TTextRange extent;
            if (candidate != field && GetFieldRange(doc, candidate, extent) &&
                IsPosInRange(extent.Start, range))
                inside.push_back(candidate);
        }
    }
    RemoveField(doc, field);
    for (ObjectHandle candidate : inside)
        RemoveField(doc, candidate);
}

void UpdateFieldsOfKinds(TDoc &doc, const TCompoundFragment *fragment, const TTextRange *range)
{
    UpdateFieldPositions(doc);
    if (doc.FieldRegistry().Fields().empty())
        return;
    // Pages are built first so that page numbers are evaluated from a current layout, and again at
    // the end because new results can change lines and page breaks.
    if (HasDocumentLayout())
        GetLayoutRebuild().PaginateAll(doc);
    TUpdateFieldsRequest update{.Fragment = fragment, .Types = UpdatableFieldTypes()};
    if (range)
        update.Range = *range;
    Perform(doc, update);
    if (HasDocumentLayout())
        GetLayoutRebuild().PaginateAll(doc);
}

FieldTextSnapshot SnapshotFieldTexts(TDoc &doc)
{
    FieldTextSnapshot snapshot;
    TTextRange range;
    if (!MakeEditedHeaderFooterRange(doc, range))
        return snapshot;
    // Kept as a handle, not a range, so that RestoreFieldTexts can find the header or footer where
    // it stands by then.
    snapshot.HeaderFooter = doc.EditedHeaderFooter;
    UpdateFieldPositions(doc);
    const TFieldTypeSet types = PageDependentFieldTypes();
    const TFieldRegistry &registry = doc.FieldRegistry();
    for (ObjectHandle field : registry.CollectCandidates(range)) {
        const FieldKind facts = doc.KindOfField(field);
        const FieldPlace &place = *registry.FindPlace(field);
        TTextRange shown;
        MakeRangeFromPos(place.Begin, place.End, shown);
        // Only fields lying wholly within the edited header or footer are saved; touching the
        // range is not enough.
        if (facts.Kind == fkCode && types.Contains(facts.Type) &&
            ComparePos(shown.Start, range.Start) >= 0 && ComparePos(shown.End, range.End) <= 0)
            snapshot.Texts.push_back({field, TextOfRange(doc, shown)});
    }
    return snapshot;
}

void RestoreFieldTexts(TDoc &doc, const FieldTextSnapshot &texts)
{
    TTextRange range;
    if (texts.Texts.empty() || !GetFieldRange(doc, texts.HeaderFooter, range))
        return;
    // sfKeepFieldResults makes UpdateFieldsIn skip its pagination, and Kept makes it take the
    // saved texts instead of evaluating.
    StateFlagScope scope(doc, {sfKeepFieldResults, sfNoNoteReordering});
    FieldEvaluationContext context;
    context.Kept = &texts;
    BeginNilLevel(doc);
    UpdateFieldsIn(doc, nullptr, range, PageDependentFieldTypes(), context);
    EndOperationLevel(doc);
}

void UpdatePageFields(TDoc &doc, int32_t page, TTextRange &range)
{
    const StateFlagScope flags(doc, {sfRelayingHeaderFooter, sfLayingOutPageFields,
                                     sfKeepSelectionRanges, sfNoNoteReordering,
                                     sfKeepSelectedShapes, sfNoChangedPars});
    const TTextPos caret = doc.Caret;
    const bool wasClean = !doc.StateFlag(sfFieldPositionsStale);
    // This has to be a copy: it is compared with the registry's list after the rewriting, which
    // may have changed that list.
    const std::vector<ObjectHandle> listed = doc.FieldRegistry().Fields();
    FieldEvaluationContext context;
    context.LaidOutPage = page + 1;
    // Set in advance so that fields are evaluated for the section of this page, not for the one
    // found from the header or footer paragraph. Page index 0 gives LaidOutPage 1.
    context.Section = doc.SectionOfPage(page);
    BeginNilLevel(doc);
    // The fields' texts are read several times before any of them is rewritten.
    std::optional<CachedParagraphScope> cached;
    if (const TPar *first = doc.ParagraphAt(range.Start.Par))
        cached.emplace(*first);
    UpdateFieldsIn(doc, nullptr, range, UpdatableFieldTypes(), context);
    cached.reset();
    // New results can change the paragraph's length, so the caller gets its range back with the
    // end adjusted.
    if (const TPar *last = doc.ParagraphAt(range.End.Par))
        range.End.Offset = last->Length();
    // Refreshing the header or footer paragraphs only is enough while the registry still
    // lists the fields it did. A rewritten field's codes are out of the text while its new
    // result goes in, and a full refresh then drops it from the list: only another full
    // one lists it again.
    if (wasClean && doc.StateFlag(sfFieldPositionsStale)) {
        if (doc.FieldRegistry().Fields() == listed)
            RefreshFieldPositions(doc, range.Start.Par, range.End.Par);
        else
            UpdateFieldPositions(doc);
    }
    EndOperationLevel(doc);
    // UpdateFieldsIn hands its own caret to the post actions, so the caller's is put back only
    // after the level has ended.
    doc.Caret = caret;
}

namespace {

// Stores the page, word and section counts the page fields show, then paginates with the
// fields reading those counts.
void RepaginateWithPageCounts(TDoc &doc, int32_t pages)
{
    const StateFlagScope keep(doc, {sfKeepFindState, sfKeepSelectedShapes});
    // The main text is counted only when some header or footer shows words or characters.
    if (HasHeaderFooterFieldsOfTypes(doc, TypeSet({ftNumWords, ftNumChars}))) {
        const TDocStatistics counted = CountMainText(doc);
        doc.FieldStatistics[1] = counted.Words;
        doc.FieldStatistics[2] = counted.CharsWithoutSpaces;
    }
    // Page totals are stored while the old pages still stand. ClearPages removes them, and a
    // header on page 1 of 12 is laid out before the other eleven exist, so it has to read the
    // stored 12.
    doc.FieldStatistics[0] = pages;
    for (TSection *section : doc.Sections())
        doc.UpdateSectionPages(section);
    doc.SetStateFlag(sfUseStoredCounts, true);
    {
        const StateFlagScope quiet(doc, {sfNoArrangeControls, sfPaginatingAfterEdit}, {sfShown});
        ClearPages(doc);
        PaginateAll(doc);
    }
    doc.SetStateFlag(sfUseStoredCounts, false);
}

} // namespace

void RefreshHeaderFooterFields(TDoc &doc, bool force, int64_t idleMs)
{
    // Leaving here keeps sfPageFieldsStale as it is, so a refresh that was due stays due for a
    // later call.
    if (!HasDocumentLayout() || !LayoutStateOf(doc).Complete || !doc.StateFlag(sfPageFieldsStale) ||
        doc.StateFlag(sfBackgroundPass) || doc.ViewMode() != vmPrintLayout)
        return;
    if (!doc.StateFlag(sfHeaderFooterChanged)) {
        TFieldTypeSet types = UpdatableFieldTypes();
        // Page and section numbers are left out of the test because they do not depend on totals.
        // If headers and footers hold no other updatable field, the flag is cleared without a new
        // pagination.
        types.Words[ftPage / 32] &= ~(1u << (ftPage % 32));
        types.Words[ftSection / 32] &= ~(1u << (ftSection % 32));
        if (!HasHeaderFooterFieldsOfTypes(doc, types)) {
            doc.SetStateFlag(sfPageFieldsStale, false);
            return;
        }
    }
    const int32_t pages = PageCount(doc);
    // With 1200 pages and 5000 ms idle the refresh waits, flags untouched; with 999 pages, or with
    // force, it runs at once.
    if (!force && pages >= kLongDocumentPages && idleMs < kLongDocumentIdleMs)
        return;
    RepaginateWithPageCounts(doc, pages);
    if (HasDocumentLayout())
        GetCaretAndView().Repaint(doc);
    // Both flags are cleared last, so that whatever the pagination itself set does not cause
    // another refresh.
    doc.SetStateFlag(sfHeaderFooterChanged, false);
    doc.SetStateFlag(sfPageFieldsStale, false);
}

// Has to run before the first Perform of either request, for example the one in
// UpdateFieldsOfKinds.
void RegisterFieldUpdateOperations()
{
    RegisterOperation<TInsertFieldOfKindRequest>(InsertOfKind);
    RegisterOperation<TUpdateFieldsRequest>(Update);
}
