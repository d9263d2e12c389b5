/*
 * Turns requested section and note formats into undo records. FormatSections completes the request
 * for each touched section with that section's own values and runs one record for them all.
 * FormatNotes first formats the existing marks of a class whose format differs, then executes its
 * settings record and keeps it only if it changed something. A request can also ask to keep the
 * break kind, through a marker in its first bytes that SetKeepBreakKind writes and SectionBlock
 * tests.
 */
#include "editing/sections/SectionFormatOperations.h"

#include "document/ParCodeWalk.h"
#include "document/TDoc.h"
#include "document/undo/UndoRedo.h"
#include "editing/CharFormatOperations.h"

#include <cstring>
#include <vector>

namespace {

// The unequal widths and gaps that equal columns on the governing page setup have.
void ComputeColumnWidths(TSectionFormat &block, const TPageSetup &setup)
{
    // Set only while the equal geometry is queried; it is cleared at the end so that the block
    // uses the widths stored here.
    block.EqualWidths = 1;
    int32_t n = std::clamp(block.ColumnCount, 1, kMaxColumns);
    for (int32_t i = 0; i < n; ++i) {
        TColumnGeometry geometry{};
        GetColumnGeometry(block, setup, i, geometry);
        block.Columns[i].Width = geometry.Width;
        // The last column has no gap after it: of three columns, the first two get one and the
        // third gets 0.
        block.Columns[i].Gap = i < n - 1 ? geometry.Gap : 0;
    }
    block.EqualWidths = 0;
}

TSectionFormat SectionBlock(TDoc &doc, const TSection &section, const TSectionFormat &requested)
{
    // The column count decides for the whole block: when it is unset, the column array also comes
    // from the section, not from the request.
    bool columnsGiven = requested.ColumnCount != kUnsetSectionValue;
    TSectionFormat block = columnsGiven ? requested : section.Format;
    const TSectionFormat &own = section.Format;
    bool compute = false;
    if (requested.EqualWidths == kUnsetSectionValue) {
        block.EqualWidths = own.EqualWidths;
    } else if (requested.EqualWidths == kEqualWhereSeveral) {
        // Equal widths survive only where the section already has two or more equal columns.
        // Others, single columns included, become unequal with computed widths.
        block.EqualWidths = own.ColumnCount >= 2 && own.EqualWidths == 1 ? 1 : 0;
        compute = block.EqualWidths == 0;
    } else {
        block.EqualWidths = requested.EqualWidths;
        // Switching equal widths off without giving columns starts from the widths the equal
        // columns had, so the layout does not jump.
        compute = !columnsGiven && requested.EqualWidths == 0 && own.EqualWidths == 1;
    }
    if (compute)
        ComputeColumnWidths(block, doc.PageSetupSectionOf(section.FirstPar)->PageSetup);
    block.LineBetween =
        requested.LineBetween == kUnsetSectionValue ? own.LineBetween : requested.LineBetween;
    if (KeepsBreakKind(requested))
        block.BreakFlag = own.BreakFlag;
    return block;
}

// The stretch of a note mark field, per paragraph.
struct MarkRange
{
    TTextRange Range;
    ObjectHandle Field;
};

std::vector<MarkRange> FindMarks(const TDoc &doc, TFieldKind kind, int32_t first, int32_t last)
{
    std::vector<MarkRange> marks;
    for (int32_t p = first; p <= last; ++p) {
        // Reset for each paragraph, so a field that begins in one paragraph and ends in another
        // yields no range.
        int32_t begin = -1;
        WalkPositionlessCodes(
            doc.ParagraphAt(p)->Text(), [&](const ParTextItem &item, int32_t offset) {
                const TField *field = IsFieldCode(item.Code) ? doc.Field(item.Value) : nullptr;
                if (!field || field->Kind != kind)
                    return;
                if (item.Code == icFieldBegin) {
                    // The next code of this kind at a later offset closes the stretch; a field
                    // without any text between its codes is not listed.
                    begin = offset;
                } else if (begin >= 0 && offset > begin) {
                    TTextRange range;
                    MakeParRange(p, begin, offset, range);
                    marks.push_back({range, static_cast<ObjectHandle>(item.Value)});
                    begin = -1;
                }
            });
    }
    return marks;
}

// Gives the marks of one note class the format: the references in the text whose note
// is of that class and the marks inside that class's note texts, last first.
void FormatNoteMarks(TDoc &doc, uint8_t noteClass, const TCharAttrs &format)
{
    std::vector<MarkRange> marks;
    for (const MarkRange &mark : FindMarks(doc, fkNoteReference, 0, doc.ParagraphCount() - 1)) {
        // A reference field holds the handle of its note, and the class is the type of that note.
        // References whose note is not found are skipped.
        const TField *note = doc.Field(doc.Field(mark.Field)->Note);
        if (note && note->Type == noteClass)
            marks.push_back(mark);
    }
    TStoryPart story = noteClass == kFootnoteClass ? spFootnotes : spEndnotes;
    // An empty story has no first and last paragraph to search.
    if (doc.StoryCount(story) > 0) {
        for (const MarkRange &mark :
             FindMarks(doc, fkNoteMark, doc.StoryFirstPar(story), doc.StoryLastPar(story)))
            marks.push_back(mark);
    }
    // The ranges were collected beforehand, so working from the end backwards keeps a change at
    // one mark from disturbing those still to come.
    std::sort(marks.begin(), marks.end(), [](const MarkRange &a, const MarkRange &b) {
        return ComparePos(a.Range.Start, b.Range.Start) > 0;
    });
    for (const MarkRange &mark : marks)
        FormatFont(doc, nullptr, &mark.Range, format, 0);
}

} // namespace

void SetKeepBreakKind(TSectionFormat &format)
{
    // The marker fills the first four bytes of the struct, whichever fields lie there, and
    // overwrites their values. Changing the order of the fields changes what it covers.
    std::memset(&format, 0xFF, sizeof(int32_t));
}

bool KeepsBreakKind(const TSectionFormat &format)
{
    int32_t first;
    // Four bytes of 0xFF read as a signed integer give -1. Copying them avoids reading the struct
    // through a pointer of another type.
    std::memcpy(&first, &format, sizeof first);
    return first == -1;
}

void FormatSections(TDoc &doc, const TTextRange &range, const TSectionFormat &requested)
{
    std::vector<TSection *> sections = doc.SectionsInRange(range);
    if (sections.empty())
        return;
    auto record = std::make_unique<TFormatSectOperation>(&doc);
    for (TSection *section : sections) {
        record->Sections.push_back(section->Handle);
        // The record stores page numbering together with the format, so the section's present
        // numbering is passed along to keep it.
        record->Stored.push_back({SectionBlock(doc, *section, requested), section->PageNumberFormat,
                                  section->PageNumberStart});
    }
    RunSubOperation(std::move(record));
    SaveSelectionForUpdate(doc);
    CurrentPostActions(doc).Caret.Line = 0;
}

void ChangeSectionHeaders(TDoc &doc, ObjectHandle section, const THeaderFooterSlots &slots)
{
    auto record = std::make_unique<TChangeSectHeadersOperation>(&doc);
    record->Section = section;
    // The record takes the complete set of slots, so a caller that changes one has to fill in the
    // others as well.
    record->Slots = slots;
    RunSubOperation(std::move(record));
}

void FormatNotes(TDoc &doc, const TTextRange &range, const TNoteSettings &footnotes,
                 const TNoteSettings &endnotes, const TCharAttrs &footnoteMarks,
                 const TCharAttrs &endnoteMarks)
{
    // Compared before the record with the new formats is executed. When they are equal, existing
    // marks are not touched, even those formatted differently by hand.
    if (!CharAttrsEqual(footnoteMarks, doc.FootnoteReferenceFormat))
        FormatNoteMarks(doc, kFootnoteClass, footnoteMarks);
    if (!CharAttrsEqual(endnoteMarks, doc.EndnoteReferenceFormat))
        FormatNoteMarks(doc, kEndnoteClass, endnoteMarks);
    auto record = std::make_unique<TFormatNotesOperation>(&doc);
    TSection *from = doc.SectionOfPar(range.Start.Par);
    TSection *to = doc.SectionOfPar(range.End.Par);
    // One pair of settings for each section, both ends included: sections 2 to 4 give three
    // entries.
    for (int32_t s = from->Index; s <= to->Index; ++s) {
        record->Footnotes.push_back(footnotes);
        record->Endnotes.push_back(endnotes);
    }
    record->FootnoteMarks = footnoteMarks;
    record->EndnoteMarks = endnoteMarks;
    record->First = range.Start;
    record->Last = range.End;
    // Executed directly, because whether it changed anything is known only afterwards and an idle
    // record should not be added. Mark formatting done above remains recorded even when this
    // returns early.
    record->Execute();
    if (!record->Changed)
        return;
    AddSubOperation(doc, std::move(record));
    SaveSelectionForUpdate(doc);
    CurrentPostActions(doc).Caret.Line = 0;
}

void SetNoteSeparator(TDoc &doc, uint8_t switches)
{
    auto record = std::make_unique<TNoteSeparatorOperation>(&doc);
    record->Value = switches;
    RunSubOperation(std::move(record));
}
