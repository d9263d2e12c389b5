/*
 * Takes selected paragraphs out of their lists, resizes list labels and binds the list requests to
 * their operations. Both edits start from the selection, or the caret's paragraph, and group what
 * they find: removal by runs of one list and style, resizing by list and level. They change the
 * document through FormatParagraphs and recorded sub-operations, not by writing to paragraphs or
 * levels directly. Labels are not rebuilt here.
 */
#include "editing/lists/ListOperations.h"

#include "document/OperationDispatcher.h"
#include "document/TDoc.h"
#include "document/selection/SelectionFormats.h"
#include "document/selection/TCompoundFragment.h"
#include "document/styles/ResolveStyleFormat.h"
#include "document/styles/TStyle.h"
#include "document/undo/DocumentUndoRecords.h"
#include "document/undo/UndoRedo.h"
#include "editing/paragraphs/ParFormatOperations.h"
#include "editing/paragraphs/StyleOperations.h"
#include "foundation/Geometry.h"

#include <algorithm>
#include <set>
#include <vector>

namespace {

constexpr int32_t kLabelStepPercent = 15;
constexpr int32_t kMinLabelStep = 4; // half-points
constexpr int32_t kMinLabelSize = 8; // half-points
constexpr int32_t kMaxLabelSize = 144;

bool StyleCarriesList(const TPar &par)
{
    const TStyle *style = par.GetStyle();
    return style && style->HasList();
}

// A handle the document no longer resolves to a list counts as no list.
bool InList(const TDoc &doc, const TPar &par)
{
    return par.Attrs().List > 0 && doc.List(par.Attrs().List);
}

// A paragraph that can lend its indents: no list, the run's style.
bool IsPlainOfStyle(const TDoc &doc, int32_t i, int16_t style)
{
    const TPar &par = *doc.ParagraphAt(i);
    return !InList(doc, par) && par.Attrs().Style == style;
}

void TakeIndents(const TParAttrs &from, TParAttrs &record)
{
    record.FirstIndent = from.FirstIndent;
    record.LeftIndent = from.LeftIndent;
}

// The indents of a run that leaves its list.
void RunIndents(TDoc &doc, int32_t first, int32_t last, TParAttrs &record)
{
    // Only paragraphs of the current story can lend indents, so the search stops at its ends.
    TTextRange story;
    MakeCurrentStoryRange(doc, story);
    const int16_t style = doc.ParagraphAt(first)->Attrs().Style;
    for (int32_t i = first - 1; i >= story.Start.Par; --i) {
        if (!IsPlainOfStyle(doc, i, style))
            continue;
        const int32_t after = last + 1;
        const bool afterUnfit = after > story.End.Par || !IsPlainOfStyle(doc, after, style);
        // The paragraph just before the run comes first, then the one just after it, then the
        // nearest earlier one. For a run of 5 to 7 with 4 unfit and 3 plain, paragraph 8 lends its
        // indents if it fits, else 3 does.
        TakeIndents(doc.ParagraphAt(i == first - 1 || afterUnfit ? i : after)->Attrs(), record);
        return;
    }
    // Reached only when nothing before the run fits; the nearest fitting paragraph after it is
    // taken.
    for (int32_t i = last + 1; i <= story.End.Par; ++i) {
        if (IsPlainOfStyle(doc, i, style)) {
            TakeIndents(doc.ParagraphAt(i)->Attrs(), record);
            return;
        }
    }
    // With no neighbour to copy, the style's resolved indents are used; without a style the
    // record's indents stay unset.
    if (const TStyle *own = doc.ParagraphAt(first)->GetStyle()) {
        TParAttrs resolved;
        ResolveStyleFormat(*own, nullptr, &resolved, 0);
        TakeIndents(resolved, record);
    }
}

void RemoveRunFromList(TDoc &doc, int32_t first, int32_t last)
{
    // Starts with everything unset, so that the request names only the list, its level and, unless
    // the document keeps list indents, the indents.
    TParAttrs record = AllUnsetParAttrs();
    record.List = kNoHandle;
    record.ListLevel = 0;
    if (!doc.StateFlag(sfKeepListIndents))
        RunIndents(doc, first, last, record);
    const TTextRange range{{first, 0}, {last, doc.ParagraphAt(last)->Length()}};
    FormatParagraphs(doc, nullptr, &range, record);
}

void RemoveFromRange(TDoc &doc, const TTextRange &range)
{
    // Splits the range into runs of one list and one style, since a single record of indents is
    // applied to a whole run. The shared style also means that the check on the run's first
    // paragraph holds for the rest.
    for (int32_t i = range.Start.Par; i <= range.End.Par;) {
        const TPar &par = *doc.ParagraphAt(i);
        if (!InList(doc, par) || StyleCarriesList(par)) {
            ++i;
            continue;
        }
        int32_t last = i;
        while (last + 1 <= range.End.Par) {
            const TParAttrs &next = doc.ParagraphAt(last + 1)->Attrs();
            if (next.List != par.Attrs().List || next.Style != par.Attrs().Style)
                break;
            ++last;
        }
        RemoveRunFromList(doc, i, last);
        i = last + 1;
    }
}

// The label size to start from: the level's own, else (flag 88) the smallest or largest
// paragraph-end size of the level's paragraphs.
int32_t LabelSize(TDoc &doc, ObjectHandle handle, const TAutoList &list, int32_t level, bool grow)
{
    const int32_t own = list.Levels[level].LabelFormat[caSize];
    if (own != kUnsetCharAttr)
        return own;
    // With paragraph ends of 20 and 28 half-points, growing starts from 28 and shrinking from 20.
    // The size stays unset when the level has no paragraphs, and the caller then skips it.
    int32_t size = kUnsetCharAttr;
    StateFlagScope fieldRules(doc, {sfBeforeFieldRules});
    for (int32_t i = 0; i < doc.ParagraphCount(); ++i) {
        const TPar &par = *doc.ParagraphAt(i);
        // In a single-level list a paragraph counts whatever level it records.
        if (par.Attrs().List != handle || (!list.SingleLevel && par.Attrs().ListLevel != level))
            continue;
        TCharAttrs end;
        GetParCharFormatAt(doc, i, par.Length(), end);
        if (size == kUnsetCharAttr || (grow ? end[caSize] > size : end[caSize] < size))
            size = end[caSize];
    }
    return size;
}

// At 20 half-points 15 percent is only 3, so the step is 4 and growing gives 24; at 40 the step is
// 6 and gives 46. At a limit the size comes back unchanged, which ApplyListLevelFormat reads as no
// change possible.
int32_t ResizedLabel(int32_t size, bool grow)
{
    const int32_t step = std::max(kMinLabelStep, MulDivPercent(size, kLabelStepPercent));
    return grow ? std::min(kMaxLabelSize, size + step) : std::max(kMinLabelSize, size - step);
}

// Registers a handler that runs op on the request's list.
template <class Request> void RegisterOnList(void (*op)(TDoc &, ObjectHandle))
{
    RegisterOperation<Request>(
        [op](TOperationCall &call, Request &request) { op(call.Doc, request.List); });
}

} // namespace

void RemoveListFormatting(TDoc &doc)
{
    std::unique_ptr<TCompoundFragment> ranges = SelectionOrCaretPar(doc);
    for (int32_t r = ranges->Count() - 1; r >= 0; --r)
        RemoveFromRange(doc, *ranges->GetRange(r));
    // The fragment is handed back through ReleaseFragment once the ranges are no longer needed.
    ReleaseFragment(std::move(ranges));
}

bool ApplyListLevelFormat(TDoc &doc, bool grow, bool apply)
{
    // The levels of the selected paragraphs, list by list in the order first met.
    std::vector<ObjectHandle> lists;
    // A set, so a level shared by many selected paragraphs is resized once and not once for each
    // of them.
    std::set<std::pair<ObjectHandle, int32_t>> levels;
    std::unique_ptr<TCompoundFragment> ranges = SelectionOrCaretPar(doc);
    for (int32_t r = 0; r < ranges->Count(); ++r) {
        const TTextRange &range = *ranges->GetRange(r);
        for (int32_t i = range.Start.Par; i <= range.End.Par; ++i) {
            const TPar &par = *doc.ParagraphAt(i);
            if (!InList(doc, par))
                continue;
            const ObjectHandle handle = par.Attrs().List;
            if (std::find(lists.begin(), lists.end(), handle) == lists.end())
                lists.push_back(handle);
            // Stores the level the list really uses, which can differ from the one the paragraph
            // records.
            levels.insert({handle, doc.List(handle)->UsedLevel(par.Attrs().ListLevel)});
        }
    }
    ReleaseFragment(std::move(ranges));
    bool possible = false;
    for (auto list = lists.rbegin(); list != lists.rend(); ++list) {
        const TAutoList &definition = *doc.List(*list);
        for (int32_t level = kListLevelCount - 1; level >= 0; --level) {
            if (!levels.count({*list, level}))
                continue;
            const int32_t size = LabelSize(doc, *list, definition, level, grow);
            if (size == kUnsetCharAttr)
                continue;
            const int32_t resized = ResizedLabel(size, grow);
            if (resized == size)
                continue;
            // Set before apply is looked at, so a mere query gives the same answer as the real
            // change.
            possible = true;
            if (!apply)
                continue;
            auto record = std::make_unique<TFormatListLevelOperation>(&doc);
            record->List = *list;
            record->Level = level;
            // Starts from the level's whole label format, so the operation carries its other
            // attributes along unchanged.
            record->Format = definition.Levels[level].LabelFormat;
            record->Format[caSize] = resized;
            RunSubOperation(std::move(record));
        }
    }
    if (apply)
        SaveSelectionForUpdate(doc);
    return possible;
}

// Binds each request type to its operation. Requests whose list or definition is optional are
// checked here, because the operations themselves take a definite value.
void RegisterListOperationHandlers()
{
    RegisterOperation<TRemoveListFormattingRequest>(
        [](TOperationCall &call, TRemoveListFormattingRequest &) {
            RemoveListFormatting(call.Doc);
        });
    RegisterOnList<TApplyListRequest>(ApplyList);
    RegisterOperation<TRemoveListRequest>([](TOperationCall &call, TRemoveListRequest &request) {
        if (request.List)
            RemoveList(call.Doc, *request.List);
    });
    RegisterOnList<TRedefineListRequest>(RedefineList);
    RegisterOnList<TConvertListToTextRequest>(ConvertListToText);
    RegisterOperation<TFormatAutoListRequest>(
        [](TOperationCall &call, TFormatAutoListRequest &request) {
            if (request.Definition)
                FormatAutoList(call.Doc, request.List, *request.Definition);
        });
    RegisterOperation<TApplyListLevelFormatRequest>(
        [](TOperationCall &call, TApplyListLevelFormatRequest &request) {
            ApplyListLevelFormat(call.Doc, request.Grow, true);
        });
}
