/*
 * Turns a change of character format into undoable operations on text, or into the pending format
 * when the target stays a bare caret. FormatFont is the funnel: it settles attributes that exclude
 * each other, widens a caret to a word or to an empty paragraph's mark where that applies, and
 * runs one sub-operation per non-empty range. FormatFontRelative works out absolute values from
 * the present ones and hands them to FormatFont, splitting a range of mixed values into runs. The
 * font size list is shared state and must stay sorted, since size steps search it by halving.
 */
#include "editing/CharFormatOperations.h"

#include "document/EditOptions.h"
#include "document/ParCodeWalk.h"
#include "document/TDoc.h"
#include "document/selection/SelectionFormats.h"
#include "document/undo/FormatUndoRecords.h"
#include "document/undo/UndoRedo.h"
#include "document/words/WordUnits.h"
#include "editing/OperationFragment.h"
#include "editing/text/PendingFormat.h"
#include "foundation/settings/OptionSections.h"
#include "platform/MulDiv.h"

#include <algorithm>

namespace {

constexpr TStateFlag sfFormatWordAtCaret = 49;

// Gives the attributes that must be off while n is on. Shadow and outline exclude emboss and
// engrave but not each other. Each exclusion has to be listed from both sides, because
// ResolveExclusiveAttrs looks up just the attribute that stays.
std::vector<int> ExcludedBy(int n)
{
    switch (n) {
    case caStrike:
        return {caDoubleStrike};
    case caDoubleStrike:
        return {caStrike};
    case caSmallCaps:
        return {caAllCaps};
    case caAllCaps:
        return {caSmallCaps};
    case caShadow:
    case caOutline:
        return {caEmboss, caEngrave};
    case caEmboss:
        return {caShadow, caOutline, caEngrave};
    case caEngrave:
        return {caShadow, caOutline, caEmboss};
    default:
        return {};
    }
}

std::vector<int32_t> &SizeList()
{
    static std::vector<int32_t> sizes = BuiltInFontSizes();
    return sizes;
}

int32_t StepSize(int32_t current, int32_t step)
{
    const std::vector<int32_t> &sizes = SizeList();
    // lower_bound stops at the first size not below current, so the entry before it is strictly
    // smaller even if current is not listed: with 16, 20, 24 a current of 22 steps down to 20, and
    // 16 stays 16.
    if (step == kNextSmallerSize) {
        auto it = std::lower_bound(sizes.begin(), sizes.end(), current);
        return it == sizes.begin() ? current : *(it - 1);
    }
    if (step == kNextLargerSize) {
        auto it = std::upper_bound(sizes.begin(), sizes.end(), current);
        return it == sizes.end() ? current : *it;
    }
    if (step > kNextSmallerSize && step < kNextLargerSize)
        return current + step;
    // A step above 2000 carries a percentage on top of it: 2150 turns 24 into 24 * 150 / 100 = 36.
    return platform::MulDiv(current, step - kNextLargerSize, 100);
}

// The fragment of a caret that formats more than the pending format: the word the caret
// lies in, or the mark of an empty paragraph.
void WidenCaret(TDoc &doc, TCompoundFragment &fragment, const TCharAttrs &attrs)
{
    bool wordFlag = doc.StateFlag(sfFormatWordAtCaret);
    TTextPos caret = fragment.GetRange(0)->Start;
    TPar *par = doc.ParagraphAt(caret.Par);
    if (!par)
        return;
    if ((GetEditOptions().EditFlags() & kEditFlagFormatWholeWord) || wordFlag) {
        TTextRun word = WordUnits(doc, nullptr).GetWordAt(caret);
        // Strictly inside counts for any attribute; the edges count just for a language under the
        // state flag. For a word at offset 5 of length 4, carets 6 to 8 are inside, 5 and 9 are
        // edges.
        bool inside = caret.Offset > word.Offset && caret.Offset < word.Offset + word.Length;
        bool atEdge = caret.Offset >= word.Offset && caret.Offset <= word.Offset + word.Length;
        bool language = attrs[caLanguage] != kUnsetCharAttr;
        if (word.Length > 0 && (inside || (wordFlag && language && atEdge))) {
            fragment.SetRange(word.Par, word.Offset, word.Par, word.Offset + word.Length);
            return;
        }
    }
    if (par->Length() == 1)
        fragment.SetRange(caret.Par, 0, caret.Par, 1);
}

void RecordFormatFont(TDoc &doc, const TTextRange &range, const TCharAttrs &attrs)
{
    auto record = std::make_unique<TFormatFontOperation>(&doc);
    record->FirstPar = range.Start.Par;
    record->StartOffset = range.Start.Offset;
    record->LastPar = range.End.Par;
    record->EndOffset = range.End.Offset;
    record->Attrs = attrs;
    RunSubOperation(std::move(record));
}

// A stretch of one paragraph holding one value of an attribute.
struct ValueRun
{
    TTextRange Range;
    int32_t Value;
};

// Cuts [start, end) of the paragraph into runs of equal value of attribute n.
void CollectValueRuns(TDoc &doc, int32_t par, int32_t start, int32_t end, int n,
                      std::vector<ValueRun> &runs)
{
    TPar &p = *doc.ParagraphAt(par);
    int32_t runStart = start;
    int32_t runValue = DefaultCharAttrs()[n];
    auto close = [&](int32_t at) {
        if (at > runStart)
            runs.push_back({{{par, runStart}, {par, at}}, runValue});
    };
    WalkPositionlessCodes(p.Text(), [&](const ParTextItem &item, int32_t offset) {
        if (item.Code != n || offset >= end)
            return;
        auto value = static_cast<int32_t>(item.Value);
        // Codes up to start just set the value in force there. For start 2 and end 10, with 24 set
        // at 0 and 28 at 6, the runs are 2 to 6 with 24 and 6 to 10 with 28.
        if (offset <= start) {
            runValue = value;
        } else if (value != runValue) {
            close(offset);
            runStart = offset;
            runValue = value;
        }
    });
    close(end);
}

void FormatRangeRelative(TDoc &doc, const TTextRange &range, int n, int32_t step)
{
    TCharAttrs common;
    GetCommonCharFormat(doc, nullptr, range, common);
    TCharAttrs attrs;
    ClearCharAttrs(attrs);
    if (common[n] != kUnsetCharAttr) {
        attrs[n] = RelativeAttrValue(n, common[n], step);
        if (attrs[n] != common[n])
            FormatFont(doc, nullptr, &range, attrs, 0);
        return;
    }
    // Runs are gathered before any is formatted, since FormatFont changes the codes the walk
    // reads.
    std::vector<ValueRun> runs;
    for (int32_t p = range.Start.Par; p <= range.End.Par; ++p) {
        int32_t start = p == range.Start.Par ? range.Start.Offset : 0;
        int32_t end = p == range.End.Par ? range.End.Offset : doc.ParagraphAt(p)->Length();
        CollectValueRuns(doc, p, start, end, n, runs);
    }
    for (const ValueRun &run : runs) {
        attrs[n] = RelativeAttrValue(n, run.Value, step);
        FormatFont(doc, nullptr, &run.Range, attrs, 0);
    }
}

} // namespace

void ResolveExclusiveAttrs(TCharAttrs &attrs)
{
    // When a format switches on two attributes that exclude each other, the higher numbered one
    // wins: it is met first and zeroes the other, which is then skipped. Zero rather than unset is
    // written so that the other is also switched off in the text.
    for (int n = kCharAttrCount - 1; n >= 0; --n) {
        if (attrs[n] == kUnsetCharAttr || attrs[n] <= 0)
            continue;
        for (int other : ExcludedBy(n))
            attrs[other] = 0;
    }
}

const std::vector<int32_t> &FontSizeList()
{
    return SizeList();
}

void SetFontSizeList(std::vector<int32_t> sizes)
{
    std::sort(sizes.begin(), sizes.end());
    SizeList() = std::move(sizes);
}

int32_t RelativeAttrValue(int n, int32_t current, int32_t step)
{
    switch (n) {
    case caSize:
        return std::clamp(StepSize(current, step), 2, 2000);
    case caSpacing:
        // Halving and doubling in integers makes the current spacing even before the step is
        // added; an odd 7 becomes 6 or 8, as MulDiv rounds.
        return std::clamp(platform::MulDiv(current, 1, 2) * 2 + step, -20000, 20000);
    case caRaise:
        return std::clamp(current + step, -1000, 1000);
    default:
        return current + step;
    }
}

void FormatFont(TDoc &doc, const TCompoundFragment *fragment, const TTextRange *range,
                const TCharAttrs &given, uint8_t options)
{
    TCharAttrs attrs = given;
    if (attrs[caHighlight] == kKeepHighlight)
        attrs[caHighlight] = kUnsetCharAttr;
    if (IsCharAttrsEmpty(attrs))
        return;
    ResolveExclusiveAttrs(attrs);
    OperationFragment target(doc, fragment, range);
    if (target.IsCaret())
        WidenCaret(doc, *target, attrs);
    // Asked again because WidenCaret may have turned the caret into a range; a caret left as it
    // was changes no text.
    if (target.IsCaret()) {
        SetPendingFormat(doc, attrs);
        return;
    }
    FillFromPendingFormat(doc, attrs);
    for (int32_t i = 0; i < target->Count(); ++i) {
        if (!IsRangeEmpty(*target->GetRange(i)))
            RecordFormatFont(doc, *target->GetRange(i), attrs);
    }
    SaveSelectionForUpdate(doc);
    if (options & kFormatFontClearSelection) {
        TPostActions &actions = CurrentPostActions(doc);
        if (actions.Selection)
            ReleaseFragment(std::move(actions.Selection));
    }
}

void FormatFontRelative(TDoc &doc, const TCompoundFragment *fragment, const TTextRange *range,
                        int n, int32_t step)
{
    if (n < 0 || n >= kCharAttrCount)
        return;
    OperationFragment target(doc, fragment, range);
    if (target.IsCaret()) {
        if (doc.SelectionCharFormat[n] == kUnsetCharAttr)
            return;
        TCharAttrs attrs;
        ClearCharAttrs(attrs);
        // One value from the caret's format; if FormatFont widens the caret to a word, the whole
        // word gets it, mixed or not.
        attrs[n] = RelativeAttrValue(n, doc.SelectionCharFormat[n], step);
        FormatFont(doc, &*target, nullptr, attrs, 0);
        return;
    }
    for (int32_t i = 0; i < target->Count(); ++i)
        FormatRangeRelative(doc, *target->GetRange(i), n, step);
}
