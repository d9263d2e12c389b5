/*
 * Carries out text deletions as recorded operations. DeleteText feeds ranges to DeleteRange, last
 * one first when a fragment is given. DeleteRange settles how far a range may reach and which
 * paragraph format survives, then hands a non-empty range to RemoveRange. RemoveRange gathers
 * links, notes and sections while the text still exists, executes the record, and only then
 * deletes note, header and footer texts through nested DeleteText calls. The Deletion struct
 * carries flags, count and table rows to repair through these steps, and doc.Caret tells the next
 * range where the previous deletion ended.
 */
#include "editing/text/TextDeletion.h"

#include "document/TDoc.h"
#include "document/fields/DocumentFields.h"
#include "document/selection/SelectionFormats.h"
#include "document/selection/SelectionQueries.h"
#include "document/tables/TableQueries.h"
#include "document/undo/TInsDelOperation.h"
#include "document/undo/UndoRedo.h"
#include "editing/DropCapCheck.h"
#include "editing/ShapeZOrder.h"
#include "editing/fields/FieldOperations.h"
#include "editing/paragraphs/ParFormatOperations.h"
#include "editing/paragraphs/StyleOperations.h"
#include "editing/sections/PageSettingsOperations.h"
#include "editing/sections/SectionFormatOperations.h"
#include "editing/text/SpaceAdjustment.h"
#include "editing/text/TextEditSeams.h"
#include "editing/text/TextEditStateFlags.h"

#include <algorithm>
#include <vector>

namespace {

// What the deletions of one DeleteText call share.
struct Deletion
{
    TDoc &doc;
    // Can differ from the flags given to DeleteText: dfAdjustSpaces is switched for each range
    // when dfAdjustSpacesAtWords is set.
    int32_t flags;
    // Paragraph numbers at table boundaries that a deletion crossed, collected so that the rows
    // are repaired in one go after the last range.
    std::vector<int32_t> touchedRows;
    // Nested deletions of attached texts use their own Deletion and do not add to this count.
    int32_t count = 0;
};

int32_t LengthOf(const TDoc &doc, int32_t par)
{
    return doc.ParagraphAt(par)->Length();
}

bool IsCellStart(const TDoc &doc, const TTextPos &pos)
{
    TTextRange cell;
    GetCellRange(doc, pos.Par, cell);
    return pos.Offset == 0 && cell.Start.Par == pos.Par;
}

// A cell ends in front of its closing mark, so in a last paragraph of length 6 offset 5 already
// counts.
bool IsCellEnd(const TDoc &doc, const TTextPos &pos)
{
    return EndsCell(doc, pos.Par) && pos.Offset >= LengthOf(doc, pos.Par) - 1;
}

// Declared early because EmptyCells and DeleteRange call each other.
void DeleteRange(Deletion &d, TTextPos start, TTextPos end);

// The paragraph that the deletion joins to the start's takes the start's
// format, so the joined paragraph keeps the first one's look.
void KeepStartParFormat(TDoc &doc, int32_t startPar, int32_t endPar)
{
    TTextRange range;
    MakeParRange(doc, range, endPar);
    TParAttrs attrs = doc.ParagraphAt(startPar)->Attrs();
    FormatParagraphs(doc, nullptr, &range, attrs);
}

// Empties each cell of the block, last first; the cells themselves stay.
void EmptyCells(Deletion &d, const TTextPos &start, const TTextPos &end)
{
    std::vector<TTextRange> cells;
    for (int32_t par = start.Par; par <= end.Par;) {
        TTextRange cell;
        GetCellRange(d.doc, par, cell);
        // Row-end paragraphs are passed over. For a cell the end moves in front of its mark, so
        // length 6 gives offset 5, which also keeps ExtendEnd from reaching for the mark.
        if (!IsRowEndPar(d.doc, par)) {
            cell.End.Offset = std::max(cell.End.Offset - 1, 0);
            cells.push_back(cell);
        }
        par = cell.End.Par + 1;
    }
    // With sfDeleting off, DeleteRange treats a cell as an ordinary range. Left on, a whole cell
    // would match the cell-block test there and come straight back here.
    StateFlagScope scope(d.doc, {}, {sfDeleting});
    for (auto it = cells.rbegin(); it != cells.rend(); ++it)
        DeleteRange(d, it->Start, it->End);
}

// Decides whether whole paragraphs up to the end of the main text may go together with the final
// mark. Some paragraph has to remain before start, and it must not belong to a table.
bool MayTakeLastMark(TDoc &doc, const TTextPos &start, uint8_t story)
{
    if (story != spMain || start.Offset != 0 || start.Par == doc.StoryFirstPar(spMain) ||
        IsParInTable(doc, start.Par - 1))
        return false;
    // Inside a table, only a start on the first paragraph of a row qualifies.
    if (IsParInTable(doc, start.Par)) {
        TTextRange row;
        GetRowRange(doc, start.Par, row);
        if (row.Start.Par != start.Par)
            return false;
    }
    // Taking the mark cuts the paragraphs to the end of the list, so only when no
    // other story follows the main text.
    if (doc.StoryLastPar(spMain) != doc.ParagraphCount() - 1)
        return false;
    // With several sections, a start on a section's first paragraph is refused, because the
    // deletion would take all of that section's paragraphs.
    if (doc.Sections().size() > 1) {
        doc.UpdateSectionRanges();
        TSection *section = doc.SectionOfPar(start.Par);
        if (section && section->FirstPar == start.Par)
            return false;
    }
    return true;
}

// A range ending at a paragraph end takes the mark along, except where
// that would join text to a table or remove the story's last mark.
void ExtendEnd(Deletion &d, const TTextPos &start, TTextPos &end)
{
    TDoc &doc = d.doc;
    if ((d.flags & dfNoEndExtension) || end.Offset < LengthOf(doc, end.Par))
        return;
    auto story = doc.StoryOfPar(end.Par);
    // The mark in front of a table stays when some text before start remains in the paragraph:
    // with length 6, end offset 6 becomes 5.
    if (start.Offset >= 1 && !IsParInTable(doc, end.Par) && IsParInTable(doc, end.Par + 1) &&
        doc.StoryOfPar(end.Par + 1) == story) {
        --end.Offset;
    } else if (end.Par == doc.StoryLastPar(story)) {
        // Outside the main text the last mark may go only if the deletion begins at a paragraph
        // start and the caller asked for whole texts.
        const bool wholeAttached =
            (d.flags & dfWholeAttachedTexts) && story != spMain && start.Offset == 0;
        if (wholeAttached ||
            ((d.flags & dfLastMarkWithWholePars) && MayTakeLastMark(doc, start, story)))
            SetPos(end.Par + 1, 0, end);
        else
            --end.Offset;
    } else {
        SetPos(end.Par + 1, 0, end);
    }
}

// The note-reference fields lying wholly inside the range.
std::vector<ObjectHandle> NoteReferencesIn(TDoc &doc, const TTextRange &range)
{
    std::vector<ObjectHandle> candidates;
    std::vector<ObjectHandle> inside;
    CollectFieldsOfRanges(doc, nullptr, range, fkNoteReference, 255, candidates);
    for (ObjectHandle field : candidates) {
        TTextRange place;
        // A field that merely overlaps the range is left out, so its note text survives.
        if (GetFieldRange(doc, field, place) && ComparePos(place.Start, range.Start) >= 0 &&
            ComparePos(place.End, range.End) <= 0)
            inside.push_back(field);
    }
    return inside;
}

// Deletes ranges of attached texts (notes, headers, footers), last first,
// joining neighbours into blocks; the caret is kept.
void DeleteAttachedTexts(TDoc &doc, std::vector<TTextRange> ranges, int32_t flags)
{
    // Sorting lets one pass merge ranges in touching paragraphs: 4..4, 5..6 and 9..9 become 4..6
    // and 9..9. Deleting from the last block on keeps the paragraph numbers of earlier blocks
    // valid.
    std::sort(ranges.begin(), ranges.end(), [](const TTextRange &a, const TTextRange &b) {
        return ComparePos(a.Start, b.Start) < 0;
    });
    std::vector<TTextRange> blocks;
    for (const TTextRange &range : ranges) {
        if (!blocks.empty() && (blocks.back().End.Par + 1 >= range.Start.Par))
            blocks.back().End = range.End;
        else
            blocks.push_back(range);
    }
    for (auto it = blocks.rbegin(); it != blocks.rend(); ++it) {
        TTextPos caret = doc.Caret;
        TTextPos end = it->End;
        // The full paragraph length as end lets ExtendEnd take the closing mark as well.
        SetPos(end.Par, LengthOf(doc, end.Par), end);
        DeleteText(doc, nullptr, it->Start, end, flags);
        doc.Caret = caret;
    }
}

// Runs after the reference text is gone, with handles collected beforehand. A reference that no
// longer resolves, or whose note has no range, is skipped. dfKeepAttachedTexts stops the nested
// deletion from searching for further attached texts.
void DeleteNoteTexts(TDoc &doc, const std::vector<ObjectHandle> &references)
{
    std::vector<TTextRange> endnotes;
    std::vector<TTextRange> footnotes;
    for (ObjectHandle reference : references) {
        const TField *field = doc.Field(reference);
        TTextRange range;
        if (!field || !GetFieldRange(doc, field->Note, range))
            continue;
        (doc.StoryOfPar(range.Start.Par) == spEndnotes ? endnotes : footnotes).push_back(range);
    }
    DeleteAttachedTexts(doc, endnotes, dfKeepAttachedTexts | dfWholeAttachedTexts);
    DeleteAttachedTexts(doc, footnotes, dfKeepAttachedTexts | dfWholeAttachedTexts);
}

// Compares the section list from before the deletion with the current one by pointer, and collects
// the header and footer ranges of sections that dropped out. Those section objects must still
// exist here, since their slots are read.
void DeleteHeaderFootersOf(TDoc &doc, const std::vector<TSection *> &before)
{
    const std::vector<TSection *> &now = doc.Sections();
    std::vector<TTextRange> ranges;
    for (TSection *section : before) {
        if (std::find(now.begin(), now.end(), section) != now.end())
            continue;
        for (ObjectHandle slot : section->HeaderFooter) {
            TTextRange range;
            if (slot != kNoHandle && GetFieldRange(doc, slot, range))
                ranges.push_back(range);
        }
    }
    DeleteAttachedTexts(doc, ranges, dfKeepAttachedTexts | dfFixupFromEnd | dfWholeAttachedTexts);
}

// The start's section goes away with its break; the slots it has and the end's section
// lacks move over to the end's section, which holds the merged text.
void HandOverHeaderFooters(TDoc &doc, const TSection &from, const TSection &to)
{
    THeaderFooterSlots fromSlots;
    THeaderFooterSlots toSlots;
    bool moved = false;
    for (int slot = 0; slot < kHeaderFooterSlotCount; ++slot) {
        fromSlots[slot] = from.HeaderFooter[slot];
        toSlots[slot] = to.HeaderFooter[slot];
        // A slot filled in both sections is not moved, so the end section keeps its own text. A
        // moved slot is cleared at its source, otherwise DeleteHeaderFootersOf would find it in
        // the removed section and delete the text.
        if (fromSlots[slot] != kNoHandle && toSlots[slot] == kNoHandle) {
            toSlots[slot] = fromSlots[slot];
            fromSlots[slot] = kNoHandle;
            moved = true;
        }
    }
    if (!moved)
        return;
    ChangeSectionHeaders(doc, to.Handle, toSlots);
    ChangeSectionHeaders(doc, from.Handle, fromSlots);
}

// What a deletion to the end of the main text keeps of the first section.
struct FirstSectionLook
{
    bool keep = false;
    TSectionFormat format{};
    TPageSetup pageSetup{};
};

FirstSectionLook FirstSectionToKeep(TDoc &doc, const Deletion &d, const TTextPos &start,
                                    const TTextPos &end)
{
    FirstSectionLook look;
    int32_t last = doc.StoryLastPar(spMain);
    // Reaching the position before the last mark already counts as the end: with length 6, offset
    // 5 is enough.
    bool toEnd = end.Par > last || (end.Par == last && end.Offset >= LengthOf(doc, last) - 1);
    const std::vector<TSection *> &sections = doc.Sections();
    if (!toEnd || (d.flags & dfKeepSectionFormats) || sections.size() < 2 ||
        start.Par > sections.front()->LastPar)
        return look;
    // The format and page setup are copied because the first section may be gone once the record
    // has run.
    look.keep = true;
    look.format = sections.front()->Format;
    look.pageSetup = sections.front()->PageSetup;
    return look;
}

// The text that remains keeps the first section's look instead of taking the last's.
void ApplyFirstSectionLook(TDoc &doc, const FirstSectionLook &look)
{
    if (!look.keep)
        return;
    TTextRange main;
    MakeMainTextRange(doc, main);
    FormatSections(doc, main, look.format);
    ChangePageSettings(doc, look.pageSetup, main);
}

TSection *SectionAt(TDoc &doc, const TTextPos &pos)
{
    return doc.StoryOfPar(pos.Par) == spMain ? doc.SectionOfPar(pos.Par) : nullptr;
}

// Whole paragraphs taken to their story's end: the fix-up stops at the last one's end, as
// the codes that open the next story lie outside the range.
TTextPos FixupEnd(const TDoc &doc, const TTextPos &end, TStoryPart story)
{
    // Only an end at offset 0 behind the story is pulled back. If paragraph 9 is the story's last
    // and has length 6, {10, 0} becomes {9, 6}.
    if (end.Offset != 0 || end.Par <= doc.StoryLastPar(story))
        return end;
    TTextPos last{};
    SetPos(end.Par - 1, LengthOf(doc, end.Par - 1), last);
    return last;
}

// Records the deletion of a non-empty range and what goes with it.
void RemoveRange(Deletion &d, const TTextPos &start, const TTextPos &end)
{
    TDoc &doc = d.doc;
    TextEditSeams &seams = GetTextEditSeams();
    TTextRange range{start, end};
    auto story = doc.StoryOfPar(start.Par);
    bool main = story == spMain;
    // Links, note references and the section list have to be read before Execute, while the range
    // still holds them.
    std::vector<ObjectHandle> links = seams.CollectAddressHyperlinks(doc, range);
    std::vector<ObjectHandle> notes;
    if (!(d.flags & dfKeepAttachedTexts) && main)
        notes = NoteReferencesIn(doc, range);
    doc.UpdateSectionRanges();
    std::vector<TSection *> sectionsBefore = doc.Sections();
    TSection *startSection = SectionAt(doc, start);
    // An end behind whole paragraphs can equal ParagraphCount, where there is no paragraph to ask,
    // so the start is used instead.
    TSection *endSection = SectionAt(doc, end.Par < doc.ParagraphCount() ? end : start);
    if (startSection && endSection && startSection != endSection &&
        !(d.flags & dfKeepSectionFormats))
        HandOverHeaderFooters(doc, *startSection, *endSection);
    FirstSectionLook firstLook;
    if (main)
        firstLook = FirstSectionToKeep(doc, d, start, end);
    bool fixup = !doc.StateFlag(sfReplacing);
    if (fixup) {
        const TTextPos fixupEnd = FixupEnd(doc, end, story);
        // With dfFixupFromEnd the fix-up covers just the end position instead of the whole range.
        BeginFieldFixup(doc, (d.flags & dfFixupFromEnd) ? fixupEnd : start, fixupEnd, false);
    }

    // An end past the story's last mark (the mark going with whole paragraphs) has no
    // format of its own: the start's stands for it.
    SaveRangeEndFormats(doc, doc.TypingFormat,
                        {start, end.Par < doc.ParagraphCount() ? end : start});
    RemoveAnchoredShapesFromZOrder(doc, start, end);
    auto record = std::make_unique<TInsDelOperation>(&doc);
    record->Direction = 1;
    record->Story = story;
    record->Start = start;
    record->End = end;
    // The number of paragraph ends in the range: from paragraph 3 to paragraph 5 there are 2.
    record->Breaks = end.Par - start.Par;
    record->OwnsObjects = true;
    record->RecordEditPosition = doc.StateFlag(sfUserEdit) && !doc.StateFlag(sfNoEditPositions);
    record->Execute();
    AddSubOperation(doc, std::move(record));

    doc.Caret = start;
    // If the story's last paragraphs went whole, start.Par now lies past the story, and the caret
    // moves in front of the mark of the paragraph before.
    if (start.Par > doc.StoryLastPar(story))
        SetPosBeforeParMark(doc, doc.Caret, start.Par - 1);
    if (fixup)
        EndFieldFixup(doc, doc.Caret, doc.Caret);
    ApplyFirstSectionLook(doc, firstLook);
    // After whole paragraphs are removed, no two pieces of one paragraph meet at the caret, so
    // there are no spaces to adjust.
    bool wholePars = start.Offset == 0 && end.Offset == 0 && end.Par > start.Par;
    if ((d.flags & dfAdjustSpaces) && doc.Caret.Par == start.Par && !wholePars)
        NormalizeSpacesAt(doc, doc.Caret);
    if (!(d.flags & dfKeepAttachedTexts) && main) {
        // Attached texts lie outside the replaced range, so their deletions need their own field
        // fix-up. With sfReplacing still set, the nested RemoveRange would skip it.
        StateFlagScope scope(doc, {}, {sfReplacing});
        DeleteNoteTexts(doc, notes);
        if (doc.Sections().size() != sectionsBefore.size())
            DeleteHeaderFootersOf(doc, sectionsBefore);
    }
    seams.FollowHyperlinkTexts(doc, links);
    if (!(d.flags & dfNoDropCapCheck))
        CheckDropCap(doc, doc.Caret.Par);
    ++d.count;
}

void DeleteRange(Deletion &d, TTextPos start, TTextPos end)
{
    TDoc &doc = d.doc;
    // Keeps the paragraph queries below within the document. ExtendEnd may still move the end past
    // the last paragraph again.
    if (end.Par >= doc.ParagraphCount())
        SetPosAtParEnd(doc, end, doc.ParagraphCount() - 1);
    // A range from inside an ordinary paragraph into a table is left alone, since deleting it
    // would join that text to a cell.
    if (start.Offset >= 1 && !IsParInTable(doc, start.Par) && IsParInTable(doc, end.Par))
        return;
    if (doc.StateFlag(sfDeleting) && IsParInTable(doc, start.Par) &&
        InSameTable(doc, start.Par, end.Par) && IsCellStart(doc, start) && IsCellEnd(doc, end)) {
        EmptyCells(d, start, end);
        return;
    }
    ExtendEnd(d, start, end);
    // From a cell's last paragraph, an end at the start of the next paragraph would take the
    // cell's closing mark, so the range is refused unless the cell rules are off.
    if (!doc.StateFlag(sfTypeOverCellMarks) && EndsCell(doc, start.Par) &&
        PosEqual(end, {start.Par + 1, 0}))
        return;
    // Worked out before the removal, because afterwards these paragraph numbers refer to other
    // text.
    bool crossing = start.Par != end.Par &&
                    (IsParInTable(doc, start.Par) || IsParInTable(doc, end.Par)) &&
                    !InSameTable(doc, start.Par, end.Par);
    bool listItem = doc.ParagraphAt(start.Par)->Attrs().List != 0;
    // The end paragraph's mark survives the join, so its format is changed while both paragraphs
    // still exist. With start at offset 0 the end paragraph keeps its own format, except for list
    // items under dfListItemFormat.
    if (!(d.flags & dfKeepEndParFormat) && start.Par != end.Par && end.Par < doc.ParagraphCount() &&
        (start.Offset > 0 || ((d.flags & dfListItemFormat) && listItem)))
        KeepStartParFormat(doc, start.Par, end.Par);
    // ExtendEnd can shrink a range to nothing, as with an empty last paragraph selected from
    // offset 0 to 1. Then only the typing format is refreshed and the count stays as it is.
    if (PosEqual(start, end)) {
        SaveRangeEndFormats(doc, doc.TypingFormat, {start, start});
        doc.TypingFormat.RangeEnd = doc.TypingFormat.RangeStart;
        return;
    }
    RemoveRange(d, start, end);
    // Names the paragraph beside the seam: start's own if it is in a table now, otherwise the one
    // before, so 7 gives 6 and 0 stays 0.
    if (crossing)
        d.touchedRows.push_back(std::max(start.Par - (IsParInTable(doc, start.Par) ? 0 : 1), 0));
}

// Deleting everything: the first paragraph takes the normal style and the
// fields that began in the story go.
void ResetEmptiedStory(TDoc &doc)
{
    auto story = doc.StoryOfPar(doc.Caret.Par);
    TTextRange first;
    MakeParRange(doc, first, doc.StoryFirstPar(story));
    if (story != spMain || doc.ParagraphAt(first.Start.Par)->Attrs().Style == 0)
        ResetToStyleFormat(doc, nullptr, &first, 0);
    else
        ApplyStyle(doc, nullptr, &first, 0, 1, nullptr, nullptr);
    UpdateFieldPositions(doc);
    // The loop walks a copy of the handles, so RemoveField may change the registry meanwhile. Note
    // and header or footer fields are kept.
    std::vector<ObjectHandle> fields = doc.FieldRegistry().Fields();
    for (ObjectHandle handle : fields) {
        const TField *field = doc.Field(handle);
        const FieldPlace *place = doc.FieldRegistry().FindPlace(handle);
        if (field && place && field->Kind != fkNote && field->Kind != fkHeaderFooter &&
            doc.StoryOfPar(place->Begin.Par) == story)
            RemoveField(doc, handle);
    }
}

} // namespace

int32_t DeleteText(TDoc &doc, const TCompoundFragment *fragment, const TTextPos &start,
                   const TTextPos &end, int32_t flags)
{
    if ((flags & dfSelectedShapes) && !doc.SelectedShapes.empty())
        DeleteSelectedShapes(doc, flags & dfNoDropCapCheck);
    StateFlagScope scope(doc, {sfOuterTableOperation});
    Deletion d{doc, flags, {}};
    if (fragment) {
        // Normalize changes the fragment, so it works on a clone and the caller's ranges stay as
        // they were.
        std::unique_ptr<TCompoundFragment> ranges = CloneFragment(*fragment);
        ranges->Normalize();
        // Going from last to first keeps the positions of the ranges still to come valid.
        for (int32_t i = ranges->Count() - 1; i >= 0; --i) {
            TTextRange range = *ranges->GetRange(i);
            if (IsRangeEmpty(range))
                continue;
            // The caret shows where the previous deletion, further back in the text, left off. A
            // range that reaches past it is cut there, because what followed has already been
            // dealt with.
            if (d.count > 0) {
                if (ComparePos(range.End, doc.Caret) > 0)
                    range.End = doc.Caret;
                if (ComparePos(range.Start, doc.Caret) > 0)
                    range.Start = doc.Caret;
            }
            if (flags & dfAdjustSpacesAtWords)
                d.flags = IsWholeWordRange(doc, range) ? (flags | dfAdjustSpaces)
                                                       : (flags & ~dfAdjustSpaces);
            DeleteRange(d, range.Start, range.End);
        }
        ReleaseFragment(std::move(ranges));
    } else {
        DeleteRange(d, start, end);
    }
    GetTextEditSeams().RepairTableRows(doc, d.touchedRows);
    // With sfDeleteEverything the story is reset even when no range was deleted, for example
    // because it was already empty. sfNoEditPositions leaves both the story and the selection
    // alone.
    if ((d.count > 0 || doc.StateFlag(sfDeleteEverything)) && !doc.StateFlag(sfNoEditPositions)) {
        if (doc.StateFlag(sfDeleteEverything))
            ResetEmptiedStory(doc);
        ResetFragment(*CurrentPostActions(doc).Selection);
    }
    return d.count;
}
