/*
 * Turns the saved range into the text of the main stream and collects the runs that format it.
 * DocWriteTextRange cuts the range where the paragraph style changes, WriteStyleGroup resolves
 * that style, and WriteParagraph walks a paragraph's items, sending characters to DocWriteUnits
 * and codes to WriteCode. The shared position is writer.TextEnd: character runs reach from
 * group.runStart to it and paragraph runs start at parStart, so text has to be written before the
 * run that covers it is added. DocWriteText adds the other stories and then the tables that need
 * the finished runs; DocWriteClx needs the final text length.
 */
#include "wordformats/doc/DocWriteText.h"

#include "document/TAutoList.h"
#include "document/TDoc.h"
#include "document/TInlineCode.h"
#include "document/TPar.h"
#include "document/TSection.h"
#include "document/fields/DropCapRecord.h"
#include "document/fields/TField.h"
#include "document/styles/ResolveStyleFormat.h"
#include "document/styles/TStyle.h"
#include "document/tables/TableQueries.h"
#include "document/view/CollapsedHeadings.h"
#include "files/TDocSavingOptions.h"
#include "files/WriterToolkit.h"
#include "foundation/TTabManager.h"
#include "foundation/text/CharacterSets.h"
#include "wordformats/doc/DocFib.h"
#include "wordformats/doc/DocSprmCodes.h"
#include "wordformats/doc/DocWriteBookmarks.h"
#include "wordformats/doc/DocWriteDrawings.h"
#include "wordformats/doc/DocWriteHeaders.h"
#include "wordformats/doc/DocWriteMarkers.h"
#include "wordformats/doc/DocWriteNotes.h"
#include "wordformats/doc/DocWriteProps.h"
#include "wordformats/doc/DocWriteRows.h"
#include "wordformats/doc/DocWriteSections.h"
#include "wordformats/doc/WordFormatDefaults.h"

#include <optional>

namespace {

constexpr size_t kTextBufferSize = 65536;
constexpr char16_t kLastFieldCodeChar = 0x00FF;
constexpr char16_t kParagraphMark = 13;
constexpr char16_t kCellMark = 7;
constexpr char16_t kSectionMark = 12;
constexpr char16_t kNoteNumberChar = 2;
constexpr int32_t kListTabType = 6;
constexpr uint8_t kDropCapInMarginPc = 0xA0;
constexpr uint8_t kDropCapPc = 0x20;
constexpr uint32_t kCompressedFlag = 0x40000000;
constexpr uint8_t kClxPcdt = 2;

// What a special character is written as; 0 for nothing.
char16_t SpecialCharUnit(uint8_t kind)
{
    switch (kind) {
    case scParMark:
        return kParagraphMark;
    case scColumnBreak:
        return 14;
    case scLineBreak:
        return 11;
    // The same character as kSectionMark. What ends a section is the entry WriteCode adds to
    // writer.Sections, and a page break gets none.
    case scPageBreak:
        return 12;
    case scTab:
        return 9;
    case scNonBreakingSpace:
        return 0xA0;
    case scNonBreakingHyphen:
        return 30;
    case scOptionalHyphen:
        return 31;
    default:
        return 0;
    }
}

void FlushText(TDocWriter &writer)
{
    writer.Main->Write(writer.TextBuffer);
    writer.TextBuffer.clear();
}

// The character 2 stands for the automatic number only with sprmCFSpec set, so it needs a run of
// its own rather than a place in the surrounding text.
void WriteNoteNumber(TDocWriter &writer, TStyleGroup &group)
{
    TDocObjectChar number{kNoteNumberChar, {}};
    PutValue(number.sprms, kSprmCFSpec, 1, 1);
    DocWriteObjectChar(writer, group, number);
}

// A list paragraph with a hanging indent gets a list stop at its left indent.
void AddListTab(TParAttrs &attrs)
{
    if (GetParAttr(attrs, pfList) <= 0 || GetParAttr(attrs, pfFirstIndent) >= 0)
        return;
    const int32_t left = GetParAttr(attrs, pfLeftIndent);
    const int32_t number = GetParAttr(attrs, pfTabTable);
    // A copy, since the table may be shared by its number; AddTable below returns the number for
    // the changed one. With a left indent of 720 and a first indent of -360 the stop goes to 720,
    // unless the table already has one there.
    TTabTable tabs = TabManager().Table(static_cast<int16_t>(number > 0 ? number : 0));
    if (left <= 0 || left == kUnsetParAttr || TabListHasPosition(tabs, left))
        return;
    AddTab(tabs, left, kListTabType, tlNone);
    SortTabList(tabs);
    SetParAttr(attrs, pfTabTable, TabManager().AddTable(tabs));
}

// The fields the paragraph's list level defines are always written.
void CopyListLevelFields(const TDoc &doc, TParAttrs &attrs, const TParAttrs &own)
{
    // Runs after RemoveEqualParFields and puts back what that dropped. If style and paragraph both
    // have a left indent of 0 and the list level has 360, the dropped 0 would let a reader apply
    // the level's 360.
    const TAutoList *list = GetParAttr(own, pfList) > 0
                                ? doc.List(static_cast<ObjectHandle>(GetParAttr(own, pfList)))
                                : nullptr;
    if (list == nullptr)
        return;
    const TParAttrs &defined =
        list->Levels[list->UsedLevel(GetParAttr(own, pfListLevel))].ParFormat;
    for (int f = 0; f < kParAttrsFieldCount; ++f)
        if (!IsParAttrUnset(defined, f))
            CopyParAttr(attrs, f, own);
}

// The paragraph's PAPX, for its run from start to end.
std::string WriteParagraphProps(TDocWriter &writer, const TStyleGroup &group, int32_t index,
                                uint32_t start, uint32_t end, const DropCapRecord *dropCap)
{
    TDoc &doc = writer.Doc;
    const TPar &par = *doc.ParagraphAt(index);
    TParAttrs attrs = par.Attrs();
    if (dropCap) {
        // The drop cap's paragraph starts from defaults and takes just its left indent and page
        // break from the real paragraph; list, borders and the like stay with the text that
        // follows.
        SetDefaultParAttrs(attrs);
        SetParAttr(attrs, pfLineSpacing, dropCap->VerticalOffset);
        SetParAttr(attrs, pfLineMultiple, 0);
        CopyParAttr(attrs, pfLeftIndent, par.Attrs());
        CopyParAttr(attrs, pfPageBreakBefore, par.Attrs());
        SetParAttr(attrs, pfKeepWithNext, 1);
    } else if (par.Flags() & kParHasDropCap) {
        // The drop cap's paragraph comes first and carries the page break. Repeating it here would
        // push the text to another page than its letter.
        SetParAttr(attrs, pfPageBreakBefore, 0);
    }
    AddListTab(attrs);
    // Taken after AddListTab, so that the added stop counts as the paragraph's own, and before the
    // comparison with the style, which unsets fields. Table membership is copied back even when it
    // equals the style's, and the style number is set last, as group.style may be 0 for a
    // paragraph whose own number is not valid.
    const TParAttrs own = attrs;
    RemoveEqualParFields(attrs, group.basePar);
    CopyListLevelFields(doc, attrs, own);
    CopyParAttr(attrs, pfInTable, own);
    SetParAttr(attrs, pfStyle, group.style);
    std::string block = DocBuildPapx(writer, attrs, false);
    if (writer.Context.TableWidthsFixed && IsParInTable(doc, index))
        DocAppendRowProps(writer, index, block);
    if (dropCap) {
        PutWord(block, kSprmPPc);
        PutByte(block, dropCap->Position == kDropCapInMargin ? kDropCapInMarginPc : kDropCapPc);
        PutWord(block, kSprmPDcs);
        // The shift binds tighter than the |, so the line count is moved up first and the position
        // fills the bits below it.
        PutWord(block, static_cast<uint32_t>(dropCap->Position) | dropCap->Lines << kDcsLinesShift);
        if (dropCap->Distance > 0) {
            PutWord(block, kSprmPDxaFromText);
            PutWord(block, static_cast<uint32_t>(dropCap->Distance));
        }
    }
    DocMoveHugePapx(writer, block);
    writer.Papx.AddRun(start, end, block);
    // Handed back so that WriteParagraph can give an extra mark the same properties.
    return block;
}

// One paragraph clipped to the saved range, in character offsets. A range from paragraph 3, offset
// 5 to paragraph 4, offset 2 gives {3, 5, its length, false} and {4, 0, 2, true}.
struct TParWalk
{
    int32_t index;
    int32_t start;
    int32_t end; // exclusive
    bool last;   // the last paragraph of the saved range
};

// A drop cap's letters end as a paragraph of their own.
void EndDropCap(TDocWriter &writer, TStyleGroup &group, const TParWalk &walk, const TField &field,
                uint32_t &parStart)
{
    const TPar &par = *writer.Doc.ParagraphAt(walk.index);
    // A range that starts inside the paragraph writes what is left of the letters as ordinary
    // text.
    if (walk.start != 0 || !(par.Flags() & kParHasDropCap))
        return;
    DocWriteUnit(writer, kParagraphMark);
    const DropCapRecord record = ReadDropCapRecord(field);
    WriteParagraphProps(writer, group, walk.index, parStart, writer.TextEnd, &record);
    // The caller's start moves on, so the rest of the paragraph gets a run of its own. In 8-bit
    // text a letter at 1536 and its mark at 1537 take the run 1536 to 1538, and the rest starts at
    // 1538.
    parStart = writer.TextEnd;
}

void WriteCode(TDocWriter &writer, TStyleGroup &group, const TParWalk &walk,
               const ParTextItem &item, int32_t offset, uint32_t &parStart)
{
    TDoc &doc = writer.Doc;
    if (IsAttrCode(item.Code)) {
        // The pending characters have to be closed off while group.current still describes them. A
        // code that repeats the current value starts no new run.
        if (group.current[item.Code] != static_cast<int32_t>(item.Value))
            DocFlushCharRun(writer, group);
        group.current[item.Code] = static_cast<int32_t>(item.Value);
        return;
    }
    switch (item.Code) {
    case icSpecialChar: {
        const auto kind = static_cast<uint8_t>(item.Value & 0xFF);
        if (kind == scNoteNumber)
            return WriteNoteNumber(writer, group);
        if (const char16_t unit = SpecialCharUnit(kind))
            DocWriteUnit(writer, unit);
        return;
    }
    case icSectionBreak:
        // The last section's entry is added by DocWriteText once the other stories are written, so
        // the range ends with a plain paragraph mark here.
        if (walk.last) {
            DocWriteUnit(writer, kParagraphMark);
            return;
        }
        DocWriteUnit(writer, kSectionMark);
        // Added after the mark, so that the section's end lies behind it: a mark at CP 9 gives an
        // entry of 10.
        writer.Sections.emplace_back(writer.Cp(), doc.Section(item.Value));
        return;
    case icCellEnd:
    case icRowEnd:
        // Cell and row ends share the character; the paragraph's properties tell them apart.
        DocWriteUnit(writer, kCellMark);
        return;
    case icObject:
        if (const auto picture = WriteInlinePicture(writer, item.Value))
            DocWriteObjectChar(writer, group, *picture);
        return;
    case icFieldBegin:
    case icFieldEnd: {
        const TField *field = DocMarkerField(writer, item.Value);
        if (field == nullptr)
            return;
        // A drop cap has no field characters in the file: its begin code writes nothing and its
        // end code closes the letters' paragraph.
        if (field->Kind != fkDropCap)
            DocWriteMarkerCode(writer, group, item.Code, item.Value, {walk.index, offset});
        else if (item.Code == icFieldEnd)
            EndDropCap(writer, group, walk, *field, parStart);
        return;
    }
    default:
        return;
    }
}

// Declared ahead because CloseTableAtRangeEnd, which WriteParagraph calls at its end, calls it
// back for the row's end paragraph.
void WriteParagraph(TDocWriter &writer, TStyleGroup &group, const TParWalk &walk);

// A range that ends inside a table closes its row, then ends with a paragraph mark
// outside the table: other readers take no table whose last row the text ends with.
void CloseTableAtRangeEnd(TDocWriter &writer, TStyleGroup &group, const TParWalk &walk)
{
    TDoc &doc = writer.Doc;
    if (!walk.last || !writer.Context.TableWidthsFixed ||
        (writer.Context.Options.Flags & SaveFlagNoParAfterRow) || !IsParInTable(doc, walk.index))
        return;
    int32_t markFormat = walk.index;
    // On a row end the row is already closed and just the extra mark is missing. Elsewhere the row
    // can be closed only behind a finished cell, so a paragraph that does not end one is left as
    // it is.
    if (!IsRowEndPar(doc, walk.index)) {
        if (doc.ParagraphAt(walk.index)->LastChar() != kCellEndChar)
            return;
        TTextRange row;
        GetRowRange(doc, walk.index, row);
        if (row.End.Par <= walk.index)
            return;
        // This paragraph lies outside the saved range. Passing false for last makes the nested
        // CloseTableAtRangeEnd return at once, which keeps the recursion to one level.
        WriteParagraph(writer, group,
                       {row.End.Par, 0, doc.ParagraphAt(row.End.Par)->Length(), false});
        markFormat = doc.StoryLastPar(spMain);
    }
    // The extra mark adds its own character run, so the pending run has to end before it, and
    // runStart is then moved behind it. Otherwise the next flush would cover the mark a second
    // time.
    DocFlushCharRun(writer, group);
    DocWriteExtraParagraphMark(writer, markFormat);
    group.runStart = writer.TextEnd;
}

// The ends of fields that close after the paragraph's mark, written after it.
void WriteTrailingFieldEnds(TDocWriter &writer, TStyleGroup &group, const TParWalk &walk,
                            int32_t pos, uint32_t &parStart)
{
    const TMemory &text = writer.Doc.ParagraphAt(walk.index)->Text();
    ParTextItem item;
    // Carries on at the position where the caller's walk stopped. Attribute codes between the
    // field ends are passed over without being applied, and the first item of another kind ends
    // the search.
    while (NextTextItem(text, pos, item) && item.IsCode &&
           (item.Code == icFieldEnd || IsAttrCode(item.Code)))
        if (item.Code == icFieldEnd)
            WriteCode(writer, group, walk, item, walk.end, parStart);
}

// Collapsed headings of the main text carry a bookmark at their start.
void MarkCollapsedHeading(TDocWriter &writer, const TParWalk &walk)
{
    const TDoc &doc = writer.Doc;
    const TPar &par = *doc.ParagraphAt(walk.index);
    const TParAttrs &attrs = par.Attrs();
    const int32_t level = GetParAttr(attrs, pfOutlineLevel);
    if (walk.start == 0 && doc.StoryOfPar(walk.index) == spMain && attrs.Collapsed == 1 &&
        level >= 0 && level < kBodyTextOutlineLevel && attrs.InTable != 1 &&
        CollapsedHeadingsKeptInFiles())
        DocMarkCollapsedHeading(writer);
}

// The code that ends the range's last paragraph with a character 13.
bool IsClosingMark(const ParTextItem &item)
{
    return item.Code == icSectionBreak ||
           (item.Code == icSpecialChar && (item.Value & 0xFF) == scParMark);
}

void WriteParagraph(TDocWriter &writer, TStyleGroup &group, const TParWalk &walk)
{
    TPar &par = *writer.Doc.ParagraphAt(walk.index);
    // Comes before the format lookup and the walk, so that both see the same codes.
    par.NormalizeCodes();
    uint32_t parStart = writer.TextEnd;
    TCharAttrs at;
    // Looked up rather than gathered from the codes, because the walk skips those before
    // walk.start. If the format equals the current one, the pending run simply goes on across the
    // paragraph border.
    par.GetCharFormatAt(walk.start, at);
    if (writer.TextEnd != group.runStart && !CharAttrsEqual(at, group.current))
        DocFlushCharRun(writer, group);
    group.current = at;
    MarkCollapsedHeading(writer, walk);
    // True when the range takes in the paragraph's own mark. With a length of 6, an end of 6 is
    // whole, while an end of 4 cuts the paragraph and has a mark added below.
    const bool wholeEnd = walk.end >= par.Length();
    const TMemory &text = par.Text();
    int32_t offset = 0;
    int32_t pos = 0;
    ParTextItem item;
    std::optional<ParTextItem> closingMark;
    std::u16string units;
    while (offset < walk.end && NextTextItem(text, pos, item)) {
        if (!item.IsCode) {
            for (int32_t b = item.Pos; b + 1 < item.Pos + item.Bytes && offset < walk.end;
                 b += 2, ++offset)
                if (offset >= walk.start)
                    units += static_cast<char16_t>(UnitAt(text.Data(), b));
            continue;
        }
        if (offset >= walk.start) {
            // The gathered characters go out before the code is handled: WriteCode may end a run
            // at TextEnd, and they belong in front of that border.
            DocWriteUnits(writer, units.data(), units.size());
            units.clear();
            // Nothing may follow the range's last mark: the field ends behind it in the
            // paragraph are written before it, or they would need a paragraph of their own.
            if (walk.last && wholeEnd && offset + 1 == walk.end && IsClosingMark(item))
                closingMark = item;
            else
                WriteCode(writer, group, walk, item, offset, parStart);
        }
        // Codes that are no characters leave the offset alone: in "ab", an attribute code, "c",
        // both the code and the "c" have offset 2.
        offset += IsCharCode(item.Code) ? 1 : 0;
    }
    DocWriteUnits(writer, units.data(), units.size());
    const uint32_t markEnd = writer.TextEnd;
    if (wholeEnd)
        WriteTrailingFieldEnds(writer, group, walk, pos, parStart);
    // Comes before the closing mark is written, so that the ends of markers still open stand in
    // front of it.
    if (walk.last)
        DocCloseOpenMarkers(writer, group);
    if (closingMark)
        WriteCode(writer, group, walk, *closingMark, walk.end - 1, parStart);
    else if (!wholeEnd)
        DocWriteUnit(writer, kParagraphMark);
    // When the mark was written during the walk, the paragraph ends there and not behind the field
    // ends that follow. With a closing or added mark, that mark is the last thing written and
    // TextEnd is right.
    const uint32_t papxEnd = wholeEnd && !closingMark ? markEnd : writer.TextEnd;
    const std::string block =
        WriteParagraphProps(writer, group, walk.index, parStart, papxEnd, nullptr);
    // In 8-bit text, a cell mark at 1540 and a field end at 1541 give a paragraph run up to 1541;
    // the extra mark at 1542 then closes a second run from 1541 to 1543 with the same properties.
    if (walk.last && papxEnd < writer.TextEnd) {
        // The field ends after the last mark get a mark of their own.
        DocFlushCharRun(writer, group);
        DocWriteUnit(writer, kParagraphMark);
        writer.Papx.AddRun(papxEnd, writer.TextEnd, block);
        DocFlushCharRun(writer, group);
    }
    ++writer.Context.ProgressPosition;
    ReportSaveProgress(writer.Context);
    CloseTableAtRangeEnd(writer, group, walk);
}

void WriteStyleGroup(TDocWriter &writer, int32_t first, int32_t last, const TTextRange &range)
{
    TDoc &doc = writer.Doc;
    TStyleGroup group;
    group.style = GetParAttr(doc.ParagraphAt(first)->Attrs(), pfStyle);
    if (IsStyleIndex(doc, group.style)) {
        ResolveStyleFormat(doc.Styles()[group.style], &group.baseChars, &group.basePar, 0);
    } else {
        // A document without styles: its paragraphs are measured against what a reader of
        // the file takes without a Normal style, Word's size and the FIB's language.
        group.style = 0;
        group.baseChars = DefaultCharAttrs();
        group.baseChars[caSize] = kWordDefaultHalfPoints;
        group.baseChars[caLanguage] = DocFib::kWriterLid;
        group.basePar = DefaultParAttrs();
    }
    group.current = group.baseChars;
    group.runStart = writer.TextEnd;
    for (int32_t i = first; i <= last; ++i) {
        const TParWalk walk{i, i == range.Start.Par ? range.Start.Offset : 0,
                            i == range.End.Par ? range.End.Offset : doc.ParagraphAt(i)->Length(),
                            i == range.End.Par};
        WriteParagraph(writer, group, walk);
    }
    // The next group measures its runs against another style, so nothing may stay pending across
    // the border.
    DocFlushCharRun(writer, group);
}

} // namespace

std::string DocRunChpx(const TDocWriter &writer, const TStyleGroup &group, TCharAttrs attrs)
{
    // Works on its own copy of the attributes, so group.current stays complete for the next
    // comparison.
    RemoveEqualCharAttrs(attrs, group.baseChars);
    attrs[caCharStyle] = kUnsetCharAttr;
    return DocBuildChpx(writer, attrs);
}

void DocFlushCharRun(TDocWriter &writer, TStyleGroup &group)
{
    // Makes a repeated flush harmless: no empty run is added.
    if (writer.TextEnd == group.runStart)
        return;
    writer.Chpx.AddRun(group.runStart, writer.TextEnd, DocRunChpx(writer, group, group.current));
    group.runStart = writer.TextEnd;
}

void DocWriteCharRun(TDocWriter &writer, TStyleGroup &group, char16_t unit, const std::string &chpx)
{
    // After this runStart equals TextEnd whether or not anything was pending, so the run added
    // below holds exactly this character.
    DocFlushCharRun(writer, group);
    DocWriteUnit(writer, unit);
    writer.Chpx.AddRun(group.runStart, writer.TextEnd, chpx);
    group.runStart = writer.TextEnd;
}

void DocWriteObjectChar(TDocWriter &writer, TStyleGroup &group, const TDocObjectChar &object)
{
    // The object's SPRMs come last, as a later SPRM overrides an earlier one for the same
    // property.
    DocWriteCharRun(writer, group, object.unit,
                    DocRunChpx(writer, group, group.current) + object.sprms);
}

void DocWriteUnits(TDocWriter &writer, const char16_t *units, size_t n)
{
    const size_t bytes = n << (writer.Unicode ? 1 : 0);
    // Flushes before appending, so a call's units stay together: with 65530 bytes waiting, 10 more
    // empty the buffer first and then lie in it alone. A single call larger than the limit is
    // still buffered whole.
    if (writer.TextBuffer.size() + bytes > kTextBufferSize)
        FlushText(writer);
    for (size_t i = 0; i < n; ++i) {
        if (writer.Unicode)
            PutWord(writer.TextBuffer, units[i]);
        else
            PutByte(writer.TextBuffer, static_cast<uint32_t>(Windows1252Byte(units[i])));
    }
    // Counts buffered bytes too, so positions do not depend on when the buffer is flushed.
    writer.TextEnd += static_cast<uint32_t>(bytes);
}

void DocWriteUnit(TDocWriter &writer, char16_t unit)
{
    DocWriteUnits(writer, &unit, 1);
}

void DocWriteExtraParagraphMark(TDocWriter &writer, int32_t index)
{
    TDoc &doc = writer.Doc;
    TPar &par = *doc.ParagraphAt(index);
    const uint32_t start = writer.TextEnd;
    DocWriteUnit(writer, kParagraphMark);
    TParAttrs attrs = par.Attrs();
    SetParAttr(attrs, pfInTable, 0); // a mark of its own belongs to no row
    AddListTab(attrs);
    const TParAttrs own = attrs;
    int32_t style = GetParAttr(own, pfStyle);
    // There is no style group to lean on here, so the paragraph's style is resolved anew. Without
    // a valid style nothing is dropped and the mark refers to style 0.
    if (IsStyleIndex(doc, style)) {
        TParAttrs styleAttrs;
        ResolveStyleFormat(doc.Styles()[style], nullptr, &styleAttrs, rsStartUnset);
        RemoveEqualParFields(attrs, styleAttrs);
    } else {
        style = 0;
    }
    CopyListLevelFields(doc, attrs, own);
    SetParAttr(attrs, pfStyle, style);
    writer.Papx.AddRun(start, writer.TextEnd, DocBuildPapx(writer, attrs, false));
    TCharAttrs chars;
    par.GetCharFormatAt(par.Length(), chars);
    chars[caCharStyle] = kUnsetCharAttr;
    // The characters are not compared with a style either, so the run stands without a group's
    // base format.
    writer.Chpx.AddRun(start, writer.TextEnd, DocBuildChpx(writer, chars));
}

int32_t DocWriteTextRange(TDocWriter &writer, const TTextRange &range)
{
    const TDoc &doc = writer.Doc;
    const int32_t before = writer.Cp();
    writer.Context.ProgressPosition = 0;
    int32_t first = range.Start.Par;
    auto styleOf = [&](int32_t i) { return GetParAttr(doc.ParagraphAt(i)->Attrs(), pfStyle); };
    // Goes one step past the last paragraph to write the final group; the range test comes first
    // so that styleOf does not read beyond it. Paragraphs 4 to 6 with styles 1, 1, 2 give the
    // group 4-5 at i = 6 and the group 6-6 at i = 7.
    for (int32_t i = range.Start.Par + 1; i <= range.End.Par + 1; ++i) {
        if (i <= range.End.Par && styleOf(i) == styleOf(first))
            continue;
        WriteStyleGroup(writer, first, i - 1, range);
        first = i;
    }
    return writer.Cp() - before;
}

namespace {

bool FieldCodesAreLatin1(const TDoc &doc, const TPar &par)
{
    bool latin1 = true;
    int32_t pos = 0;
    ParTextItem item;
    while (latin1 && NextTextItem(par.Text(), pos, item)) {
        const TField *field =
            item.IsCode && item.Code == icFieldBegin ? doc.Field(item.Value) : nullptr;
        if (field && field->Kind == fkCode)
            for (char16_t unit : field->CodeText)
                latin1 = latin1 && unit <= kLastFieldCodeChar;
    }
    return latin1;
}

bool TextIsWindows1252(const TPar &par)
{
    int32_t pos = 0;
    ParTextItem item;
    const TMemory &text = par.Text();
    while (NextTextItem(text, pos, item)) {
        // Codes need no test: the characters written for them here, from 2 to 0xA0, have a
        // Windows-1252 byte.
        if (item.IsCode)
            continue;
        for (int32_t b = item.Pos; b + 1 < item.Pos + item.Bytes; b += 2)
            if (Windows1252Byte(UnitAt(text.Data(), b)) < 0)
                return false;
    }
    return true;
}

} // namespace

// Looks beyond the saved range, because notes and headers share the one piece and its character
// width. A euro sign still allows 8-bit text; one Chinese character makes the whole text UTF-16.
bool DocChooseUnicode(const TDoc &doc)
{
    for (int32_t i = 0; i < doc.ParagraphCount(); ++i) {
        const TPar &par = *doc.ParagraphAt(i);
        if (!TextIsWindows1252(par) || !FieldCodesAreLatin1(doc, par))
            return true;
    }
    return false;
}

void DocWriteText(TDocWriter &writer)
{
    TDoc &doc = writer.Doc;
    const TTextRange &range = writer.Context.Options.Range;
    // Leaves room for the FIB, which is written at the start of the stream last. The width is then
    // chosen before the first character, as TextEnd and the CPs depend on it.
    writer.Main->Seek(kDocTextStart);
    writer.Unicode = DocChooseUnicode(doc);
    const int32_t ccpText = DocWriteTextRange(writer, range);
    writer.SetFib32(DocFibStoryOffset(dsMain), static_cast<uint32_t>(ccpText));
    writer.Markers.StoryCpBase = ccpText;
    // The format expects the stories in this order behind the main text. The results are kept in
    // variables so that || cannot skip a story.
    const bool footnotes = DocWriteNoteStory(writer, kFootnoteClass);
    const bool headers = DocWriteHeaderStory(writer);
    const bool endnotes = DocWriteNoteStory(writer, kEndnoteClass);
    // The format asks for one more paragraph mark at the very end when there is text besides the
    // main story.
    if (footnotes || headers || endnotes)
        DocWriteExtraParagraphMark(writer, range.End.Par);
    // The last buffered text has to reach the stream before anything else is written to it, and
    // the runs are finished before their tables are made.
    FlushText(writer);
    writer.Chpx.Finish();
    writer.Papx.Finish();
    writer.Sections.emplace_back(writer.Cp(), doc.SectionOfPar(range.End.Par));
    WriteDrawings(writer);
    DocWritePlcfHdd(writer);
    DocWriteFkpTables(writer);
    DocWriteSections(writer);
    WriteShapeAnchorPlcfs(writer);
}

void DocWriteClx(TDocWriter &writer)
{
    // One tag byte, a 4-byte size and 16 bytes of data: CPs 0 and the text length, then a
    // descriptor of 2 + 4 + 2 bytes.
    constexpr uint32_t kPlcPcdSize = 16; // two CPs and one 8-byte descriptor
    std::string clx;
    PutByte(clx, kClxPcdt);
    PutLong(clx, kPlcPcdSize);
    PutLong(clx, 0);
    PutLong(clx, static_cast<uint32_t>(writer.Cp()));
    PutWord(clx, 0);
    // An 8-bit piece stores twice its offset plus the flag: 1536 becomes 3072 | 0x40000000, or
    // 0x40000C00. UTF-16 text stores 1536 as it is.
    PutLong(clx, writer.Unicode ? kDocTextStart : kDocTextStart * 2 | kCompressedFlag);
    PutWord(clx, 0);
    DocWriteTableBlock(writer, DocFibBlockOffset(fbClx), clx);
}
