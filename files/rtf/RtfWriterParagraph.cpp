/*
 * Writes a paragraph, or the part between two character positions, as RTF text and control words.
 * ReadItems flattens the stored text and inline codes into one list, FindBegin and FindEnd choose
 * the span, WriteStartFormat brings the reader to the format in effect there and WriteItems walks
 * the span. CurrentChars, CurrentPar and CodePageIndex in the state mirror what a reader has in
 * effect at that point, so code that writes a format or closes a group must update them too. The
 * work can re-enter itself: list labels and notes are paragraphs written in the middle of another
 * one.
 */
#include "files/rtf/RtfWriterParagraph.h"

#include "document/TCharAttrs.h"
#include "document/TDoc.h"
#include "document/TInlineCode.h"
#include "document/TPar.h"
#include "document/shapes/TShape.h"
#include "files/rtf/RtfControlWords.h"
#include "files/rtf/RtfPictures.h"
#include "files/rtf/RtfWriterDropCap.h"
#include "files/rtf/RtfWriterFormats.h"
#include "files/rtf/RtfWriterMarkers.h"
#include "files/rtf/RtfWriterPrimitives.h"
#include "files/rtf/RtfWriterSections.h"
#include "files/rtf/RtfWriterTables.h"
#include "foundation/TTabManager.h"
#include "foundation/text/CharacterSets.h"
#include "platform/CodePage.h"

#include <algorithm>
#include <vector>

namespace {

constexpr int32_t kListTabType = 6;
constexpr int32_t kFirstCodePage = 1249; // code page of index i is 1249 + i

// One text unit or one inline code of a paragraph, in text order.
struct TextItem
{
    bool IsCode = false;
    uint8_t Code = 0;
    // Its meaning depends on Code: an attribute's value, a kind of special character or an object
    // handle.
    uint32_t Value = 0;
    char16_t Unit = 0;
    int32_t Offset = 0; // character position

    // Text units and character codes are one position wide; attributes and other codes have no
    // width and share the offset of what follows them.
    bool TakesPosition() const { return !IsCode || IsCharCode(Code); }
    bool IsAttr() const { return IsCode && IsAttrCode(Code); }
};

// For the text ab, a tab code, an attribute and then c, the offsets are 0, 1, 2, 3 and 3: the
// attribute does not move the count.
std::vector<TextItem> ReadItems(const TPar &par)
{
    std::vector<TextItem> items;
    const TMemory &text = par.Text();
    int32_t offset = 0;
    ParTextItem item;
    for (int32_t pos = 0; NextTextItem(text, pos, item);) {
        if (item.IsCode) {
            items.push_back({true, item.Code, item.Value, 0, offset});
            offset += IsCharCode(item.Code) ? 1 : 0;
            continue;
        }
        // Text is stored as two-byte units; the bound keeps the read inside the run if a single
        // byte were left over.
        for (int32_t at = item.Pos; at + 1 < item.Pos + item.Bytes; at += 2)
            items.push_back({false, 0, 0, UnitAt(text.Data(), at), offset++});
    }
    return items;
}

// The span of items one write covers, and the temporary group open in it.
struct ParWrite
{
    std::vector<TextItem> Items;
    // The span is half open: Items[End] is not written.
    size_t Begin = 0;
    size_t End = 0;
    bool GroupOpen = false;
    size_t GroupCloseAt = 0; // the first code of the run that ends the group
    size_t GroupCloseEnd = 0;
    // The format and code page in effect just before the opening brace, to which a reader returns
    // at the closing one.
    TCharAttrs GroupSavedChars{};
    int32_t GroupSavedCodePage = 0;
    ObjectHandle DropCap = kNoHandle; // its end code closes the framed paragraph
    TParAttrs Attrs{};
};

size_t AttrRunEnd(const std::vector<TextItem> &items, size_t i, size_t end)
{
    while (i < end && items[i].IsAttr())
        ++i;
    return i;
}

// Whether the attribute run at i is undone by the next run before the end of the text,
// with only characters and codes 23-27 between; closeAt receives that run's start.
bool IsTemporaryFormatRun(const TRtfWriterState &state, const ParWrite &w, size_t i,
                          size_t &closeAt)
{
    const size_t runEnd = AttrRunEnd(w.Items, i, w.End);
    size_t k = runEnd;
    // A field code takes no position and is no attribute, so it stops the scan and the test fails.
    // The temporary group therefore cannot cross the braces of a field or bookmark.
    while (k < w.End && w.Items[k].TakesPosition())
        ++k;
    if (k >= w.End || !w.Items[k].IsAttr())
        return false;
    // Both runs must set the same codes, and the second must bring them back to the values in
    // CurrentChars. Bold on, a word, bold off qualifies; bold on, a word, italic on does not. This
    // has to be tested before the first run is applied, while CurrentChars still holds the old
    // values.
    bool inFirst[kCharAttrCount] = {};
    bool restored[kCharAttrCount] = {};
    for (size_t j = i; j < runEnd; ++j)
        inFirst[w.Items[j].Code] = true;
    for (size_t j = k; j < AttrRunEnd(w.Items, k, w.End); ++j) {
        const uint8_t code = w.Items[j].Code;
        if (!inFirst[code] || !RtfSameCharAttr(code, static_cast<int32_t>(w.Items[j].Value),
                                               state.CurrentChars[code]))
            return false;
        restored[code] = true;
    }
    for (int code = 0; code < kCharAttrCount; ++code)
        if (inFirst[code] && !restored[code])
            return false;
    closeAt = k;
    return true;
}

void ApplyAttr(TRtfWriterState &state, const TextItem &item)
{
    RtfWriteCharAttr(state, item.Code, static_cast<int32_t>(item.Value));
    state.CurrentChars[item.Code] = static_cast<int32_t>(item.Value);
}

// Returns the index after the run.
size_t WriteAttrRun(TRtfWriterState &state, ParWrite &w, size_t i)
{
    // A run directly after a field code opens no group.
    const bool runStart = i == w.Begin || w.Items[i - 1].TakesPosition();
    size_t closeAt = 0;
    const size_t runEnd = AttrRunEnd(w.Items, i, w.End);
    // One group is open at a time. The state is saved ahead of the loop that applies the run,
    // since the closing brace undoes those attributes.
    if (runStart && !w.GroupOpen && IsTemporaryFormatRun(state, w, i, closeAt)) {
        w.GroupOpen = true;
        w.GroupCloseAt = closeAt;
        w.GroupCloseEnd = AttrRunEnd(w.Items, closeAt, w.End);
        w.GroupSavedChars = state.CurrentChars;
        w.GroupSavedCodePage = state.CodePageIndex;
        RtfWriteLiteral(state, "{");
    }
    for (size_t j = i; j < runEnd; ++j)
        ApplyAttr(state, w.Items[j]);
    return runEnd;
}

void CloseTemporaryGroup(TRtfWriterState &state, ParWrite &w)
{
    RtfCloseGroup(state);
    // The brace has restored the reader's format, so the state follows. The code page is included
    // because text inside the group may have switched it.
    state.CurrentChars = w.GroupSavedChars;
    state.CodePageIndex = w.GroupSavedCodePage;
    w.GroupOpen = false;
}

// The byte of unit in the code page of index, or 0.
uint8_t ByteInCodePage(int32_t index, char16_t unit)
{
    // Index 0 marks no code page, so there is no byte for it.
    if (index <= 0 || index >= kCodePageIndexCount)
        return 0;
    bool usedDefault = false;
    // A unit counts as found only if it converts to one byte without the default character. With
    // index 3 the page is 1252, where U+00E9 gives E9.
    auto bytes = platform::WideToCodePage(kFirstCodePage + index, std::u16string_view(&unit, 1),
                                          '\0', &usedDefault);
    if (!bytes || usedDefault || bytes->size() != 1)
        return 0;
    return static_cast<uint8_t>((*bytes)[0]);
}

// A font without an entry in state.Fonts is taken as an ordinary one.
bool IsSymbolFont(const TRtfWriterState &state, int32_t font)
{
    auto it = state.Fonts.find(FaceOfFont(font));
    return it != state.Fonts.end() && it->second.Symbol;
}

void SwitchCodePage(TRtfWriterState &state, int32_t index)
{
    // The index is set first, because the font word that follows must name the entry of the new
    // code page. The font itself does not change.
    state.CodePageIndex = index;
    RtfWriteCharAttr(state, caFont, state.CurrentChars[caFont]);
}

// A unit of 128 and above as a byte of the current code page (or of a symbol font), or
// 0 when it is written as \u: a code that is no byte of the code page a reader applies
// would come back as another character.
uint8_t ChooseCharByte(TRtfWriterState &state, char16_t unit)
{
    const int32_t font = state.CurrentChars[caFont];
    if (IsSymbolFont(state, font))
        return unit <= 0xFF ? static_cast<uint8_t>(unit) : 0;
    const int32_t k = CodePageIndexOfChar(unit);
    if (k == 0)
        return 0;
    if (k != state.CodePageIndex) {
        // A western character may also exist in the current page, as U+00E9 is E9 in both 1250 and
        // 1252. Using it there saves a change of font entry.
        if (k == kWesternCodePageIndex && state.CodePageIndex != 0)
            if (uint8_t byte = ByteInCodePage(state.CodePageIndex, unit))
                return byte;
        if (RtfFontNumber(state, font, k) < 0)
            return 0; // no font entry to switch to
        SwitchCodePage(state, k);
    }
    return ByteInCodePage(state.CodePageIndex, unit);
}

void WriteTextUnit(TRtfWriterState &state, char16_t unit)
{
    if (state.SuppressText)
        return;
    // ASCII has the same bytes in these code pages, so it needs no font switch. The backslash and
    // braces are RTF syntax and must be escaped.
    if (unit < 128) {
        if (unit == '\\' || unit == '{' || unit == '}')
            RtfWriteEscapedText(state, std::u16string_view(&unit, 1));
        else
            RtfWriteTextChar(state, static_cast<char>(unit));
        return;
    }
    const uint8_t byte = ChooseCharByte(state, unit);
    if (byte == 0)
        RtfWriteUnicodeChar(state, unit);
    else if (state.Compact) {
        // A control word still waiting for its delimiter gets a space before the raw byte. Compact
        // output spends one byte here, where the hexadecimal form takes four.
        if (state.Context.DelimiterPending)
            RtfWriteLiteral(state, " ");
        RtfWriteLiteral(state, std::string(1, static_cast<char>(byte)));
    } else
        RtfWriteHexByte(state, byte);
}

void WriteSpecialChar(TRtfWriterState &state, uint8_t kind)
{
    struct KindWord
    {
        uint8_t Kind;
        std::string_view Text;
    };
    constexpr KindWord symbols[] = {
        {scNonBreakingSpace, "\\~"}, {scNonBreakingHyphen, "\\_"}, {scOptionalHyphen, "\\-"}};
    constexpr std::pair<uint8_t, int32_t> words[] = {{scColumnBreak, RtfKeyword("column")},
                                                     {scLineBreak, RtfKeyword("line")},
                                                     {scPageBreak, RtfKeyword("page")},
                                                     {scTab, RtfKeyword("tab")},
                                                     {scNoteNumber, RtfKeyword("chftn")}};
    // RTF reads a backslash followed by a carriage return as \par, which makes the compact form
    // shorter.
    if (kind == scParMark) {
        if (state.Compact)
            RtfWriteLiteral(state, "\\\r");
        else
            RtfWriteWord(state, RtfKeyword("par"));
        return;
    }
    // Control symbols end by themselves and go out as literals, while the words below may need a
    // delimiter before the text after them. A kind in neither table writes nothing.
    for (const KindWord &symbol : symbols)
        if (symbol.Kind == kind)
            return RtfWriteLiteral(state, symbol.Text);
    for (auto [k, word] : words)
        if (k == kind)
            return RtfWriteWord(state, word);
}

// Whether a note number written now numbers a note the output holds: it stands in the
// text of a written note or in a written reference.
bool NumbersAWrittenNote(const TRtfWriterState &state)
{
    const TDoc &doc = state.Context.Doc;
    // With SaveFlagTextOnly RtfWriteMarker opens no markers and no note is written, so the number
    // counts as standing alone and goes out as text.
    return state.InNoteText ||
           std::any_of(state.OpenMarkers.begin(), state.OpenMarkers.end(), [&](ObjectHandle h) {
               const TField *field = doc.Field(h);
               return field && field->Kind == fkNoteReference;
           });
}

// A copy of part of a note's text, or of a reference without its begin, holds the number
// without its note; pasted, it would number nothing. Its number goes as text instead.
void WriteNoteNumber(TRtfWriterState &state, int32_t offset)
{
    // Empty when the number belongs to a written note, when there is no current paragraph or when
    // the document gives no text for it; in these cases \chftn is written.
    const WideString number =
        NumbersAWrittenNote(state) || !state.CurrentParagraph
            ? WideString{}
            : state.Context.Doc.NoteNumberTextAt(*state.CurrentParagraph, offset);
    if (number.empty())
        return WriteSpecialChar(state, scNoteNumber);
    // Goes through WriteTextUnit so that escaping, code pages and suppression apply as for
    // ordinary text.
    for (char16_t unit : number)
        WriteTextUnit(state, unit);
}

// A code without a case here, or an object whose shape is not found, writes nothing.
void WriteCharCode(TRtfWriterState &state, const TextItem &item)
{
    switch (item.Code) {
    case icSpecialChar:
        if (item.Value == scNoteNumber)
            WriteNoteNumber(state, item.Offset);
        else
            WriteSpecialChar(state, static_cast<uint8_t>(item.Value));
        break;
    case icSectionBreak:
        RtfWriteSectionBreak(state, state.ParagraphIndex, static_cast<ObjectHandle>(item.Value));
        break;
    case icCellEnd:
        RtfWriteCellEnd(state);
        break;
    case icRowEnd:
        RtfWriteWord(state, RtfKeyword("row"));
        break;
    case icObject:
        if (TShape *shape = state.Context.Doc.Shape(ObjectHandle(item.Value)))
            RtfWritePicture(state, *shape);
        break;
    default:
        break;
    }
}

// The character format with the attribute codes right after item i applied.
TCharAttrs FormatAfterCode(const TRtfWriterState &state, const ParWrite &w, size_t i)
{
    // Looks ahead without writing: BeginField needs the font of the field's result before
    // WriteItems reaches the attributes that set it.
    TCharAttrs after = state.CurrentChars;
    for (size_t j = i + 1; j < w.End && w.Items[j].IsAttr(); ++j)
        after[w.Items[j].Code] = static_cast<int32_t>(w.Items[j].Value);
    return after;
}

void WriteItems(TRtfWriterState &state, ParWrite &w)
{
    for (size_t i = w.Begin; i < w.End;) {
        const TextItem &item = w.Items[i];
        // The closing run is skipped, as the brace has already undone the format. With bold on,
        // two letters, bold off and a letter as items 0 to 4, the group opens at 0, closes at 3
        // and the walk goes on at 4.
        if (w.GroupOpen && i == w.GroupCloseAt) {
            CloseTemporaryGroup(state, w);
            i = w.GroupCloseEnd;
        } else if (item.IsAttr()) {
            i = WriteAttrRun(state, w, i);
        } else {
            // The drop cap's begin was handled by RtfBeginDropCap, so its end code finishes the
            // framed paragraph instead of going to RtfWriteMarker.
            if (item.IsCode && item.Code == icFieldEnd && w.DropCap != kNoHandle &&
                item.Value == w.DropCap)
                RtfEndDropCap(state, w.Attrs);
            else if (item.IsCode && (item.Code == icFieldBegin || item.Code == icFieldEnd))
                RtfWriteMarker(state, item.Code, static_cast<ObjectHandle>(item.Value),
                               FormatAfterCode(state, w, i));
            else {
                if (!item.IsCode)
                    WriteTextUnit(state, item.Unit);
                else
                    WriteCharCode(state, item);
                // A note follows the character its reference encloses.
                if (state.PendingNote != kNoHandle && !state.SuppressText)
                    RtfWriteNote(state);
            }
            ++i;
        }
    }
    if (w.GroupOpen)
        CloseTemporaryGroup(state, w);
}

// The item that starts the write and the character format a reader needs there.
size_t FindBegin(const std::vector<TextItem> &items, int32_t start, TCharAttrs &chars)
{
    // Attributes passed on the way are collected over the defaults, so a write from the middle of
    // a paragraph still knows its format. If nothing lies at or after start, the result is the end
    // of the list.
    chars = DefaultCharAttrs();
    size_t i = 0;
    for (; i < items.size(); ++i) {
        const TextItem &item = items[i];
        // From the paragraph's start, a code such as a field begin stops the search although it
        // has no width, so that WriteItems gets to write it.
        if (start == 0 && item.IsCode && !item.IsAttr())
            break;
        if (item.TakesPosition() && item.Offset >= start)
            break;
        if (item.IsAttr())
            chars[item.Code] = static_cast<int32_t>(item.Value);
    }
    return i;
}

size_t FindEnd(const std::vector<TextItem> &items, int32_t end)
{
    if (end < 0)
        return items.size();
    size_t i = 0;
    while (i < items.size() && !(items[i].TakesPosition() && items[i].Offset >= end))
        ++i;
    // For a, b, c, a field end, bold on and d with end 3, i stops at d, index 5. The walk back
    // gives 3, and the field end moves it to 4: the field is closed inside the span and the bold
    // is left out.
    size_t last = i;
    while (last > 0 && !items[last - 1].TakesPosition())
        --last; // codes without a position before the end belong to what follows
    while (last < items.size() && items[last].IsCode && items[last].Code == icFieldEnd)
        ++last;
    return last;
}

// The label is a paragraph of its own, written through RtfWriteParagraph. That call changes the
// formats, the code page and CurrentParagraph, so they are saved here and put back to match what
// the closing brace restores for the reader. InListText keeps the label from getting a label
// itself.
void WriteListText(TRtfWriterState &state, TPar &par)
{
    state.InListText = true;
    RtfOpenGroupWord(state, RtfKeyword("listtext"));
    const TCharAttrs savedChars = state.CurrentChars;
    const TParAttrs savedPar = state.CurrentPar;
    const int32_t savedCodePage = state.CodePageIndex;
    TPar *const savedParagraph = state.CurrentParagraph;
    RtfResetFormat(state);
    // The label's paragraph format is compared with that of its list paragraph, not with the
    // paragraph before it.
    state.CurrentPar = par.Attrs();
    RtfWriteParagraph(state, *par.LabelPar(), 0, -1);
    state.CurrentChars = savedChars;
    state.CurrentPar = savedPar;
    state.CodePageIndex = savedCodePage;
    state.CurrentParagraph = savedParagraph;
    RtfCloseGroup(state);
    state.InListText = false;
}

// A hanging list paragraph gets a list stop at its left indent.
TParAttrs WithListTab(const TParAttrs &attrs)
{
    const int32_t left = GetParAttr(attrs, pfLeftIndent);
    const int32_t first = GetParAttr(attrs, pfFirstIndent);
    // Unset indents, a first line that does not hang and a left indent of 0 or less leave the
    // attributes as they are. Left 720 with first line -360 goes on and gets a stop at 720 unless
    // one is there.
    if (GetParAttr(attrs, pfList) <= 0 || first == kUnsetParAttr || first >= 0 ||
        left == kUnsetParAttr || left <= 0)
        return attrs;
    const int32_t table = GetParAttr(attrs, pfTabTable);
    TTabTable stops = table > 0 ? TabManager().Table(static_cast<int16_t>(table)) : TTabTable{};
    if (TabListHasPosition(stops, left))
        return attrs;
    AddTab(stops, left, kListTabType, tlNone);
    SortTabList(stops);
    // The stop goes into a copy, so the paragraph in the document keeps its own tab table.
    TParAttrs result = attrs;
    SetParAttr(result, pfTabTable, TabManager().AddTable(stops));
    return result;
}

// CurrentChars carries over from what was written before, so a paragraph that starts in the same
// format writes no words here.
void WriteStartFormat(TRtfWriterState &state, const TCharAttrs &chars)
{
    for (int code = 0; code < kCharAttrCount; ++code) {
        if (RtfSameCharAttr(code, chars[code], state.CurrentChars[code]))
            continue;
        RtfWriteCharAttr(state, code, chars[code]);
        state.CurrentChars[code] = chars[code];
    }
}

} // namespace

void RtfWriteParagraph(TRtfWriterState &state, int32_t index, int32_t start, int32_t end)
{
    TPar *par = state.Context.Doc.ParagraphAt(index);
    if (par == nullptr)
        return;
    // Set before the row definition and the text, because section breaks, shapes and note marks
    // use this index. The other overload leaves it alone, as a list label has no index to give.
    state.ParagraphIndex = index;
    RtfWriteRowDefinition(state, index);
    RtfWriteParagraph(state, *par, start, end);
}

void RtfWriteParagraph(TRtfWriterState &state, TPar &par, int32_t start, int32_t end)
{
    // Changes the stored codes of the paragraph, so it must come before ReadItems takes its copy.
    par.NormalizeCodes();
    state.CurrentParagraph = &par;
    // A write that starts inside the paragraph leaves the label out.
    if (start == 0 && GetParAttr(par.Attrs(), pfList) > 0 && par.HasListLabel() &&
        !state.InListText)
        WriteListText(state, par);
    const TParAttrs attrs = WithListTab(par.Attrs());
    ParWrite w;
    w.DropCap = RtfDropCapToWrite(state, par, start);
    w.Attrs = attrs;
    // A paragraph with a drop cap hands its format to RtfBeginDropCap; WriteItems passes the same
    // attributes to RtfEndDropCap at the cap's end code.
    if (w.DropCap != kNoHandle)
        RtfBeginDropCap(state, par, w.DropCap);
    else if (RtfWriteParFormatChange(state, attrs))
        state.CurrentPar = attrs;
    w.Items = ReadItems(par);
    TCharAttrs chars;
    w.Begin = FindBegin(w.Items, start, chars);
    // An end that lies before the start gives an empty span instead of one that runs backwards.
    w.End = std::max(FindEnd(w.Items, end), w.Begin);
    // Has to come before WriteItems, whose test for temporary runs compares with CurrentChars.
    WriteStartFormat(state, chars);
    WriteItems(state, w);
    // A bare line break is not text in RTF; it just splits the file into lines, so compact output
    // omits it.
    if (!state.Compact)
        RtfWriteLiteral(state, "\r\n");
}
