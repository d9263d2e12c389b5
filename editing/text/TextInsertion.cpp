/*
 * Turns plain input into document text with inline codes and inserts it as one recorded operation.
 * InsertFormattedFragment walks the input with ConsumeInput, which lets a FragmentBuilder write
 * characters, paragraph ends, breaks and font changes while counting positions and paragraph ends.
 * InsertFragment then executes the record between the two halves of the field fix-up, adjusts
 * spaces if asked, and publishes caret and selection through the post actions. The typing format
 * has to be current before the call, since the builder starts from it and the text closes with it.
 */
#include "editing/text/TextInsertion.h"

#include "document/SpecialCharKind.h"
#include "document/TDoc.h"
#include "document/TInlineCode.h"
#include "document/fields/DocumentFields.h"
#include "document/selection/SelectionFormats.h"
#include "document/undo/TInsDelOperation.h"
#include "document/undo/UndoRedo.h"

#include "editing/DropCapCheck.h"
#include "editing/FontFallback.h"
#include "editing/notes/NoteOrder.h"
#include "editing/sections/SectionFormatOperations.h"
#include "editing/text/SpaceAdjustment.h"
#include "editing/text/TextEditSeams.h"
#include "editing/text/TextEditStateFlags.h"
#include <algorithm>

namespace {

// Begins a five-byte sequence in the input: this unit, a zero unit, then one byte with the kind of
// break. AppendSectionBreak writes it and ConsumeInput reads it.
constexpr char16_t kSectionBreakLead = 0x000C;

// The fragment text InsertFormattedFragment builds, with the format in effect.
struct FragmentBuilder
{
    TDoc &doc;
    TTextPos pos;
    int32_t flags;
    bool inTable;
    // Must match the codes already written to text, because RestateFormat repeats it after a
    // paragraph or section end.
    TCharAttrs current;
    int32_t startFont;
    TMemory text;
    int32_t parEnds = 0;
    // Counts only what takes up a place in the document, not format codes. Zero at the end means
    // there is nothing to insert.
    int32_t positions = 0;
    bool sectionBroken = false;

    void Code(uint8_t code, uint32_t value)
    {
        AppendInlineCode(text, code, value);
        if (IsCharCode(code))
            ++positions;
    }
    void Unit(char16_t unit)
    {
        text.AppendWord(unit);
        ++positions;
    }
    void RestateFormat() { AppendCharFormatCodes(text, current, nullptr); }
    void SwitchFont(int32_t font)
    {
        current[caFont] = font;
        Code(caFont, static_cast<uint32_t>(font));
    }

    void ParagraphEnd()
    {
        Code(icSpecialChar, scParMark);
        text.AppendWord(kParSeparatorChar);
        ++parEnds;
        RestateFormat();
    }
    void SectionBreak(uint8_t kind);
    void Special(int kind)
    {
        // Page and column breaks are not put into table cells; they become line breaks.
        if (inTable && (kind == scPageBreak || kind == scColumnBreak))
            kind = scLineBreak;
        Code(icSpecialChar, static_cast<uint32_t>(kind));
    }
    void Character(uint32_t ch);
};

void FragmentBuilder::SectionBreak(uint8_t kind)
{
    // The section at pos is looked up by paragraph, so the ranges have to be up to date first.
    doc.UpdateSectionRanges();
    auto section = std::make_unique<TSection>(&doc);
    TSection *atPos = doc.SectionOfPar(pos.Par);
    if (atPos)
        section->AssignFormat(*atPos);
    else
        section->SetDefaults();
    section->Format.BreakFlag = kind;
    ObjectHandle handle = doc.InsertSection(0, std::move(section));
    // The insert record lists it when its text enters the document.
    doc.UnlistSection(handle);
    // The text before the first new break keeps the headers and footers; the section
    // after it starts without any.
    if (!sectionBroken && atPos) {
        // The slots are copied out first, then given to the new section and cleared in the old
        // one, so the two do not share header and footer texts.
        THeaderFooterSlots slots;
        std::copy(std::begin(atPos->HeaderFooter), std::end(atPos->HeaderFooter), slots.begin());
        ChangeSectionHeaders(doc, handle, slots);
        ChangeSectionHeaders(doc, atPos->Handle, THeaderFooterSlots{});
    }
    sectionBroken = true;
    Code(icSectionBreak, handle);
    text.AppendWord(kParSeparatorChar);
    ++parEnds;
    RestateFormat();
}

void FragmentBuilder::Character(uint32_t ch)
{
    if (!(flags & ifNoFontChecks) && FontCoverageKnown()) {
        // Goes back to the starting font as soon as it covers a character, so a fallback font
        // lasts only as long as needed. If no fallback face is found, the current font stays.
        if (current[caFont] != startFont && FontCovers(startFont, ch)) {
            SwitchFont(startFont);
        } else if (!FontCovers(current[caFont], ch)) {
            WideString face = FindFontForCharacter(doc, ch, current[caFont]);
            int32_t font = face.empty() ? current[caFont] : RegisterFallbackFont(face);
            if (font != current[caFont])
                SwitchFont(font);
        }
    }
    // Characters above 0xFFFF become a surrogate pair and count as two positions: 0x1F600 gives
    // 0xD83D and 0xDE00.
    if (ch > 0xFFFF) {
        text.AppendWord(static_cast<char16_t>(0xD800 + ((ch - 0x10000) >> 10)));
        text.AppendWord(static_cast<char16_t>(0xDC00 + ((ch - 0x10000) & 0x3FF)));
        positions += 2;
    } else {
        Unit(static_cast<char16_t>(ch));
    }
}

// Gives 0 past the end, so callers can look ahead without checking the size.
char16_t UnitAtByte(const TMemory &text, int32_t at)
{
    return at + 2 <= text.Size() ? UnitAt(text.Data(), at) : 0;
}

// Walks the input units; returns the byte after what was consumed at at.
int32_t ConsumeInput(FragmentBuilder &b, const TMemory &input, int32_t at)
{
    char16_t unit = UnitAtByte(input, at);
    if (unit == u'\r' || unit == u'\n') {
        char16_t next = UnitAtByte(input, at + 2);
        // Two different line-end units in a row make one paragraph end, so "\r\n" takes 4 bytes.
        // Two equal ones, such as "\r\r", make two paragraph ends.
        bool pair = (next == u'\r' || next == u'\n') && next != unit;
        b.ParagraphEnd();
        return at + (pair ? 4 : 2);
    }
    if (unit == kSectionBreakLead && at + 4 < input.Size() && UnitAtByte(input, at + 2) == 0) {
        if (b.inTable)
            b.Special(scLineBreak);
        else
            b.SectionBreak(input.Data()[at + 4]);
        return at + 5;
    }
    if (int kind = SpecialCharKind(unit)) {
        b.Special(kind);
        return at + 2;
    }
    // Other control characters are dropped from the text.
    if (unit < 0x20)
        return at + 2;
    // Joins a surrogate pair so that the font check sees the whole character. An unpaired
    // surrogate is passed on as a single unit.
    char16_t low = UnitAtByte(input, at + 2);
    if (unit >= 0xD800 && unit < 0xDC00 && low >= 0xDC00 && low < 0xE000) {
        b.Character(0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
        return at + 4;
    }
    b.Character(unit);
    return at + 2;
}

// With spaces adjusted, the caret and the selection to restore follow
// the spaces removed and inserted at both ends.
TTextPos AdjustSpacesAround(TDoc &doc, const TTextPos &pos, const TTextPos &end, int32_t flags)
{
    // The end is handled first, so that changes there leave pos valid.
    TSpaceAdjustment atEnd = NormalizeSpacesAt(doc, end);
    TSpaceAdjustment atStart{};
    // If the spaces removed before end reach back to pos, both ends are now one place and a second
    // run is skipped: with pos 4, end 6 and 2 removed, 4 < 4 fails.
    bool ranAtStart = end.Par != pos.Par || pos.Offset < end.Offset - atEnd.RemovedBefore;
    if (ranAtStart)
        atStart = NormalizeSpacesAt(doc, pos);
    TTextPos caret = end;
    caret.Offset += atEnd.Inserted - atEnd.RemovedBefore;
    if (end.Par == pos.Par)
        caret.Offset += atStart.Inserted - atStart.RemovedBefore - atStart.RemovedAfter;
    // With pos 4, end 10 and one space inserted at both ends, the caret is 12 and the selection
    // runs from 5 to 11, leaving out the added spaces.
    if (flags & ifSelectInserted) {
        TTextPos selEnd = caret;
        selEnd.Offset -= atEnd.Inserted;
        TTextPos selStart = pos;
        selStart.Offset += atStart.Inserted - atStart.RemovedBefore;
        if (!ranAtStart)
            selStart = selEnd;
        TTextRange range;
        MakeRangeFromPos(selStart, selEnd, range);
        CurrentPostActions(doc).Selection->SetRange(range.Start.Par, range.Start.Offset,
                                                    range.End.Par, range.End.Offset);
    }
    return caret;
}

} // namespace

void InsertPlainText(TDoc &doc, std::u16string_view text, const TTextPos &pos, int32_t flags)
{
    TMemory memory;
    memory.Append(text.data(), static_cast<int32_t>(text.size() * sizeof(char16_t)));
    InsertFormattedFragment(doc, memory, pos, flags);
}

TTextPos InsertFragment(TDoc &doc, const TMemory &text, const TTextPos &pos, int32_t parEnds,
                        uint8_t story, int32_t flags)
{
    TextEditSeams &seams = GetTextEditSeams();
    std::vector<ObjectHandle> links;
    if (parEnds == 0)
        links = seams.CollectAddressHyperlinks(doc, {pos, pos});
    bool fixup = !doc.StateFlag(sfInsertWithoutFixup);
    if (fixup) {
        // The flag is set only while BeginFieldFixup runs; the scope closes before the insertion.
        const StateFlagScope pars(doc, parEnds > 0
                                           ? std::initializer_list<TStateFlag>{sfFixupInsertsPars}
                                           : std::initializer_list<TStateFlag>{});
        BeginFieldFixup(doc, pos, pos, true);
    }

    auto record = std::make_unique<TInsDelOperation>(&doc);
    record->Store.Assign(text);
    // Ends the text with the format that applies after it, so following text keeps its look.
    // Callers that pass ifRestoreCodesGiven have dealt with this already.
    if (!(flags & ifRestoreCodesGiven))
        AppendCharFormatCodes(record->Store, doc.TypingFormat.After, nullptr);
    record->Story = story;
    record->Start = pos;
    record->Breaks = parEnds;
    record->OwnsObjects = true;
    record->RecordEditPosition = doc.StateFlag(sfUserEdit) && !doc.StateFlag(sfNoEditPositions);
    record->Execute();
    TTextPos end = record->ResultPos();
    AddSubOperation(doc, std::move(record));
    ResetFragment(*CurrentPostActions(doc).Selection);

    if (fixup)
        EndFieldFixup(doc, end, end);
    if (flags & ifAdjustSpaces) {
        doc.Caret = AdjustSpacesAround(doc, pos, end, flags);
    } else {
        doc.Caret = end;
        if (flags & ifSelectInserted)
            CurrentPostActions(doc).Selection->SetRange(pos.Par, pos.Offset, end.Par, end.Offset);
    }
    CurrentPostActions(doc).Caret = doc.Caret;

    seams.FollowHyperlinkTexts(doc, links);
    CheckDropCap(doc, pos.Par);
    if (doc.Caret.Par != pos.Par)
        CheckDropCap(doc, doc.Caret.Par);
    ReorderNotes(doc);
    return doc.Caret;
}

void InsertWholeParagraphs(TDoc &doc, const TMemory &text, int32_t parEnds, uint8_t story)
{
    const auto part = static_cast<TStoryPart>(story);
    // The position is one past the story's last paragraph: first paragraph 3 and count 4 give
    // paragraph 7.
    const TTextPos end{doc.StoryFirstPar(part) + doc.StoryCount(part), 0, 0, 0};
    doc.PushStateFlagOn(sfInsertWithoutFixup);
    InsertFragment(doc, text, end, parEnds, story, ifRestoreCodesGiven);
    doc.PopStateFlag();
}

void BreakParagraphAt(TDoc &doc, const TTextPos &pos, int32_t flags)
{
    // The insertion takes its format from doc.TypingFormat, so it has to be refreshed for pos
    // first.
    UpdateTypingFormat(doc, doc.TypingFormat, pos, 1);
    InsertPlainText(doc, u"\r", pos, flags);
}

void AppendSectionBreak(TMemory &text, uint8_t kind)
{
    text.AppendInt32Byte(kSectionBreakLead, kind);
}

void InsertFormattedFragment(TDoc &doc, const TMemory &text, const TTextPos &pos, int32_t flags)
{
    const TPar &par = *doc.ParagraphAt(pos.Par);
    bool inTable = par.Attrs().InTable && !(flags & ifKeepBreaksInTables);
    TCharAttrs typing = doc.TypingFormat.Typing;
    FragmentBuilder b{doc, pos, flags, inTable, typing, typing[caFont], {}};
    b.RestateFormat();
    // Each pass consumes at least one unit, so the loop ends; an odd last byte is ignored.
    for (int32_t at = 0; at + 1 < text.Size();)
        at = ConsumeInput(b, text, at);
    AppendCharFormatCodes(b.text, doc.TypingFormat.After, &b.current);
    // The text holds nothing but format codes, so no record is made and the caret stays.
    if (b.positions == 0) {
        CurrentPostActions(doc).Caret = doc.Caret;
        return;
    }
    InsertFragment(doc, b.text, pos, b.parEnds, doc.StoryOfPar(pos.Par),
                   flags | ifRestoreCodesGiven);
}
