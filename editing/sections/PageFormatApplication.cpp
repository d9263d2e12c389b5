/*
 * Applies a page setup, section format or note change to the text named by an explicit range or by
 * the ApplyTo choice, as one operation. ApplyPageFormat collects the selected ranges, Target turns
 * a range into the text to change, inserting continuous breaks where a section must start or end,
 * and Apply hands the result to the operation for that kind of change. Inserted breaks renumber
 * the paragraphs behind them, so ranges are taken from last to first, and a range's end is broken
 * before its start.
 */
#include "editing/sections/PageFormatApplication.h"

#include "document/tables/TableQueries.h"
#include "editing/OwnOperation.h"
#include "editing/paragraphs/ParFormatOperations.h"
#include "editing/sections/PageSettingsOperations.h"
#include "editing/sections/SectionFormatOperations.h"
#include "editing/sections/SectionOperations.h"
#include "editing/text/TextDeletion.h"
#include "editing/text/TextInsertion.h"
#include "editing/text/Typing.h"

#include <memory>
#include <vector>

namespace {

constexpr TOperationName kNamePageSettings = 1;
constexpr TOperationName kNameFormatSections = 41;
constexpr TOperationName kNameFormatNotes = 59;

TOperationName NameOf(uint8_t what)
{
    return what == pfPageSetup      ? kNamePageSettings
           : what == pfNoteSettings ? kNameFormatNotes
                                    : kNameFormatSections;
}

TTextRange MainText(const TDoc &doc)
{
    TTextRange range;
    MakeMainTextRange(doc, range);
    return range;
}

bool AtSectionStart(TDoc &doc, const TTextPos &pos)
{
    return pos.Offset == 0 && doc.SectionOfPar(pos.Par)->FirstPar == pos.Par;
}

// The length of a paragraph includes its mark, so Length() - 1 is the offset just before it. Any
// position in the last main paragraph counts as an end, even in the middle of its text, and no
// break is put there.
bool EndsSection(TDoc &doc, const TTextPos &pos)
{
    const TPar &par = *doc.ParagraphAt(pos.Par);
    return pos.Par >= doc.MainCount() - 1 ||
           (par.GetSectionAtEnd() != kNoHandle && pos.Offset >= par.Length() - 1);
}

// A continuous break at pos, where a new section then starts; the start returned. A
// paragraph in a table keeps its format. A break at a paragraph's start ends the
// paragraph before, and the empty paragraph that a break before a mark leaves is removed.
TTextPos InsertContinuousBreak(TDoc &doc, TTextPos pos)
{
    if (pos.Offset == 0 && pos.Par > 0)
        SetPos(pos.Par - 1, doc.ParagraphAt(pos.Par - 1)->Length() - 1, pos);
    const TPar &par = *doc.ParagraphAt(pos.Par);
    // Copied before the insertion changes the paragraph; the copy is what a table paragraph gets
    // back below.
    const TParAttrs attrs = par.Attrs();
    const bool beforeMark = pos.Offset >= par.Length() - 1;
    TMemory text;
    AppendSectionBreak(text, sbContinuous);
    // The break takes the format of the text where it goes.
    doc.Caret = pos;
    UpdateTypingFormatAtCaret(doc);
    InsertFormattedFragment(doc, text, pos, ifKeepBreaksInTables);
    if (attrs.InTable) {
        TTextRange ended;
        MakeParRange(pos.Par, 0, doc.ParagraphAt(pos.Par)->Length(), ended);
        FormatParagraphs(doc, nullptr, &ended, attrs);
    }
    const int32_t next = pos.Par + 1;
    // Example: a break asked for at the start of paragraph 5 goes before the mark of paragraph 4.
    // That mark alone becomes paragraph 5 and the old 5 becomes 6. Deleting the lone mark makes
    // the old paragraph 5 the start of the new section again. The last main paragraph is left
    // alone even when it is empty.
    if (beforeMark && next + 1 < doc.MainCount() && doc.ParagraphAt(next)->Length() == 1) {
        TTextPos start{};
        TTextPos end{};
        SetPos(next, 0, start);
        SetPos(next + 1, 0, end);
        DeleteText(doc, nullptr, start, end, 0);
    }
    TTextPos start{};
    SetPos(next, 0, start);
    return start;
}

// Selection ends inside a table move to the table's start or end.
TTextRange WidenOverTables(const TDoc &doc, TTextRange range)
{
    TTextRange table;
    // The bound keeps paragraphs outside the main text away from the table queries.
    if (range.Start.Par < doc.MainCount() && IsParInTable(doc, range.Start.Par)) {
        GetTableRange(doc, range.Start.Par, table);
        range.Start = table.Start;
    }
    if (range.End.Par < doc.MainCount() && IsParInTable(doc, range.End.Par)) {
        GetTableRange(doc, range.End.Par, table);
        range.End = table.End;
    }
    return range;
}

TTextRange ThisPointForward(TDoc &doc)
{
    TTextPos start = doc.Caret;
    // A caret in a table moves to the table's start, so the break goes before the table instead of
    // splitting it.
    if (IsParInTable(doc, start.Par)) {
        TTextRange table;
        GetTableRange(doc, start.Par, table);
        start = table.Start;
    }
    if (!AtSectionStart(doc, start))
        start = InsertContinuousBreak(doc, start);
    // Measured only now, because the break may have added a paragraph.
    TTextRange range = MainText(doc);
    range.Start = start;
    return range;
}

TTextRange SelectedText(TDoc &doc, TTextRange range)
{
    // The end goes first: a break there leaves the paragraph number of the start valid.
    if (!EndsSection(doc, range.End))
        InsertContinuousBreak(doc, range.End);
    if (!AtSectionStart(doc, range.Start)) {
        const int32_t before = doc.MainCount();
        range.Start = InsertContinuousBreak(doc, range.Start);
        // Splitting a paragraph at the start moves the end down. With 10 main paragraphs before
        // and 11 after, an end in paragraph 7 is now in 8; if the empty paragraph was removed
        // again, the difference is 0.
        range.End.Par += doc.MainCount() - before;
    }
    return range;
}

TTextRange Target(TDoc &doc, const TPageFormatChange &change, const TTextRange &selected)
{
    // An explicit range is used as it stands, without inserting breaks.
    if (change.Range)
        return *change.Range;
    switch (change.ApplyTo) {
    case atThisPointForward:
        return ThisPointForward(doc);
    case atSelectedText:
        return SelectedText(doc, selected);
    case atThisSection: {
        const TSection &section = *doc.SectionOfPar(doc.Caret.Par);
        TTextRange range;
        // A stretch at the section's first paragraph is enough, since the change is applied to
        // whole sections that the range touches.
        MakeParRange(section.FirstPar, 0, 1, range);
        return range;
    }
    case atSelectedSections:
        return selected;
    default:
        return MainText(doc);
    }
}

// Mirrored margins, different odd and even pages and line numbering are not compared, so a change
// in those alone leaves the breaks around the target as they are.
bool ChangesThePage(const TPageSetup &now, const TPageSetup &merged)
{
    return now.PageWidth != merged.PageWidth || now.PageHeight != merged.PageHeight ||
           now.Orientation != merged.Orientation || now.LeftMargin != merged.LeftMargin ||
           now.RightMargin != merged.RightMargin || now.TopMargin != merged.TopMargin ||
           now.BottomMargin != merged.BottomMargin || now.HeaderDistance != merged.HeaderDistance ||
           now.FooterDistance != merged.FooterDistance ||
           now.DifferentFirstPage != merged.DifferentFirstPage;
}

void ApplyPageSetup(TDoc &doc, const TPageSetup &setup, const TTextRange &target)
{
    const std::vector<TSection *> sections = doc.SectionsInRange(target);
    if (sections.empty())
        return;
    bool changes = false;
    // Compared after merging, so a requested value that equals the section's own, or is limited to
    // it, does not count as a change.
    for (const TSection *section : sections)
        changes |= ChangesThePage(section->PageSetup, MergePageSetup(section->PageSetup, setup));
    if (changes) {
        TSection *last = sections.back();
        // BreakFlag describes the break at a section's end, so the target is bounded by the flag
        // of its last section and that of the section before it. Breaks between the target's own
        // sections are not touched. The document's final section has no following section to
        // separate from.
        if (last->Format.BreakFlag == sbContinuous && last->LastPar < doc.MainCount() - 1)
            ChangeSectionBreak(doc, last->LastPar, sbNewPage);
        const int32_t before = sections.front()->FirstPar - 1;
        TSection *previous = before >= 0 ? doc.SectionOfPar(before) : nullptr;
        if (previous && previous->Format.BreakFlag == sbContinuous)
            ChangeSectionBreak(doc, before, sbNewPage);
    }
    // Runs even when the page stays the same, since the remaining settings may still differ.
    ChangePageSettings(doc, setup, target);
}

std::vector<TTextRange> SelectedRanges(const TDoc &doc)
{
    std::vector<TTextRange> ranges;
    const TCompoundFragment &selection = doc.Selection();
    for (int32_t i = 0; i < selection.Count(); ++i)
        ranges.push_back(*selection.GetRange(i));
    // Without a selection the caret stands in as an empty range, so the loop in ApplyPageFormat
    // runs at least once.
    if (ranges.empty()) {
        TTextRange caret;
        MakeRangeFromPos(doc.Caret, doc.Caret, caret);
        ranges.push_back(caret);
    }
    return ranges;
}

void Apply(TDoc &doc, const TPageFormatChange &change, const TTextRange &target)
{
    const TNoteFormatChange &notes = change.Notes;
    if (change.What == pfSectionFormat)
        FormatSections(doc, target, change.SectionFormat);
    else if (change.What == pfNoteSettings)
        FormatNotes(doc, target, notes.Footnotes, notes.Endnotes, notes.FootnoteMarks,
                    notes.EndnoteMarks);
    else
        ApplyPageSetup(doc, change.PageSetup, target);
}

} // namespace

bool ApplyPageFormat(TDoc &doc, const TPageFormatChange &change)
{
    BeginOwnOperation(doc, NameOf(change.What));
    std::vector<TTextRange> ranges = SelectedRanges(doc);
    if (change.ApplyTo == atSelectedText) {
        // Done for all ranges before the first break is inserted, while their paragraph numbers
        // still hold.
        for (TTextRange &range : ranges)
            range = WidenOverTables(doc, range);
    }
    const bool single = change.Range || change.ApplyTo != atSelectedText;
    // Going backwards relies on the selection listing its ranges in text order: breaks made for a
    // later range then leave earlier ones valid. The other choices run once, with the last range
    // passed as the selected one.
    for (auto it = ranges.rbegin(); it != ranges.rend(); ++it) {
        const TTextRange target = Target(doc, change, *it);
        Apply(doc, change, target);
        if (single)
            break;
    }
    return EndOwnOperation(doc);
}
