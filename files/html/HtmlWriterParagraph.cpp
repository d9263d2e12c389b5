/*
 * Writes paragraphs as p elements, inside div elements for borders and shading. A THtmlParWriter
 * serves one paragraph: the walk over its items keeps the current character format in Run and
 * collects escaped text in Pending, and FlushHtmlRun wraps that text in the markup its format
 * needs. Pending text has to be flushed before the format changes or markup is written directly,
 * or it would come out in the wrong format or place. Links, symbol fields, drop caps and
 * suppressed text are remembered by field handle, so that the end code of the same field closes
 * them.
 */
#include "files/html/HtmlWriterParagraph.h"

#include "document/BorderLineType.h"
#include "document/PlainTextStack.h"
#include "document/TBorderSet.h"
#include "document/TDoc.h"
#include "document/TInlineCode.h"
#include "document/fields/DocumentFields.h"
#include "document/fields/DropCapRecord.h"
#include "document/fields/FieldCodes.h"
#include "document/fields/FieldResults.h"
#include "document/selection/SelectionFormats.h"
#include "document/shapes/TShape.h"
#include "editing/fields/FieldEvaluation.h"
#include "editing/notes/NoteOperations.h"
#include "files/WriterToolkit.h"
#include "files/html/HtmlLinks.h"
#include "files/html/HtmlVocabulary.h"
#include "files/html/HtmlWriterPictures.h"
#include "files/html/HtmlWriterTabs.h"
#include "foundation/fonts/TFontManager.h"
#include "foundation/settings/TOptionsHolder.h"
#include "platform/Unicode.h"

#include <string>
#include <vector>

namespace {

constexpr std::string_view kNoBreakHyphenUtf8 = "\xE2\x80\x91";
constexpr char16_t kFirstBreakChar = 2;
constexpr char16_t kLastBreakChar = 8;

std::string Number(int32_t n)
{
    return std::to_string(n);
}

bool IsSymbolFontHandle(int32_t font)
{
    return IsProgramSymbolFont(static_cast<ObjectHandle>(font));
}

// The items are gathered up front because NextIsBreak and WriteFieldCodes look ahead in them.
std::vector<ParTextItem> ReadItems(const TPar &par)
{
    std::vector<ParTextItem> items;
    ParTextItem item;
    for (int32_t pos = 0; NextTextItem(par.Text(), pos, item);)
        items.push_back(item);
    return items;
}

// Whether the next character after item k (skipping codes without a position) is one of
// the break placeholders U+0002..U+0008.
bool NextIsBreak(const std::vector<ParTextItem> &items, size_t k)
{
    for (size_t j = k + 1; j < items.size(); ++j) {
        const ParTextItem &item = items[j];
        if (!item.IsCode)
            return false;
        if (!IsCharCode(item.Code))
            continue;
        const char16_t placeholder = CodePlaceholder(item.Code, item.Value);
        return placeholder >= kFirstBreakChar && placeholder <= kLastBreakChar;
    }
    return true; // the paragraph ends
}

// The colour is stored resolved, never as automatic, because BaseChars was counted from resolved
// colours and FlushHtmlRun compares the two.
void SetRunAttr(THtmlParWriter &w, uint8_t code, uint32_t value)
{
    w.Run[code] =
        code == caColor
            ? static_cast<int32_t>(EffectiveTextColor(w.State, static_cast<int32_t>(value), w.Par))
            : static_cast<int32_t>(value);
}

void Write(THtmlParWriter &w, std::string_view text)
{
    w.Write(text);
}

void WriteTextRun(THtmlParWriter &w, std::u16string_view text)
{
    size_t start = 0;
    // Browsers drop ordinary spaces at the start of a line, so these become no-break spaces. A
    // text of nothing but spaces leaves AtLineStart on, and the spaces of the next text are then
    // kept in the same way.
    if (w.AtLineStart) {
        while (start < text.size() && text[start] == u' ') {
            w.Pending += "&nbsp;";
            ++start;
        }
        w.AtLineStart = start == text.size();
    }
    if (w.Suppressed != kNoHandle || start == text.size())
        return;
    text.remove_prefix(start);
    if (IsSymbolFontHandle(w.Run[caFont])) {
        for (char16_t c : text)
            WriteHtmlGlyph(w, c);
        return;
    }
    // Inside a symbol field the text takes the field's font from a span of its own, which ends up
    // within the markup of the run.
    if (w.SymbolField != kNoHandle && !w.SymbolFont.empty()) {
        w.Pending += "<span style=\"font-family:" + CssFontName(w.SymbolFont) + "\">";
        w.Pending += HtmlEscapeText(text);
        w.Pending += "</span>";
        return;
    }
    w.Pending += HtmlEscapeText(text);
}

// The low byte of the code's value names the character; one not listed writes nothing. The offset
// is the character position in the walked paragraph, which the tab writer needs.
void WriteSpecialChar(THtmlParWriter &w, const TPar &walked, const std::vector<ParTextItem> &items,
                      size_t k, int32_t offset)
{
    if (w.Suppressed != kNoHandle)
        return;
    switch (items[k].Value & 0xFF) {
    case scColumnBreak:
    case scLineBreak:
    case scPageBreak:
        w.Pending += "<br>";
        // A break before another break or the paragraph's end starts an empty line. The no-break
        // space gives that line content; a browser shows no line for a br that ends its paragraph.
        if (NextIsBreak(items, k))
            w.Pending += "&nbsp;";
        w.AtLineStart = true;
        break;
    case scTab:
        WriteHtmlTab(w, walked, offset);
        break;
    case scNonBreakingSpace:
        w.Pending += "&nbsp;";
        break;
    case scNonBreakingHyphen:
        w.Pending += kNoBreakHyphenUtf8;
        break;
    case scOptionalHyphen:
        w.Pending += "&shy;";
        break;
    default:
        break;
    }
}

// "<a id>" for an anchor, or a span while a link is open (links do not nest).
void WriteAnchor(THtmlParWriter &w, const AnsiString &id)
{
    if (w.OpenLink != kNoHandle)
        Write(w, "<span id=\"" + id + "\"></span>");
    else
        Write(w, "<a id=\"" + id + "\"></a>");
}

// The section of the paragraph being written decides between its footnote and endnote number
// formats. Without a section the number is plain decimal; a note that cannot be found is formatted
// as a footnote.
WideString NoteNumberText(THtmlParWriter &w, ObjectHandle reference, int32_t number)
{
    const TField *field = w.Doc.Field(reference);
    const TField *note = field ? w.Doc.Field(field->Note) : nullptr;
    const TSection *section = w.Doc.SectionOfPar(w.Par);
    if (!section)
        return platform::Utf8ToWide(Number(number));
    const bool endnote = note && note->Type == kEndnoteClass;
    return FormatNumberByNumberingType(number, endnote ? section->Endnotes.NumberFormat
                                                       : section->Footnotes.NumberFormat);
}

// The running number of an automatically numbered reference; 0 for another.
int32_t AutoNoteNumber(const THtmlParWriter &w, ObjectHandle reference)
{
    const auto it = w.State.NoteNumbers.find(reference);
    return it == w.State.NoteNumbers.end() ? 0 : it->second;
}

// Flushing at once puts the number into the page in the current format before the caller writes
// the closing tag.
void WriteNoteNumberRun(THtmlParWriter &w, ObjectHandle reference, int32_t number)
{
    w.Pending += HtmlEscapeText(NoteNumberText(w, reference, number));
    FlushHtmlRun(w);
}

// Works out a target for the three kinds of linking field and opens the a element. The caller has
// made sure that no other link is open and that earlier text is flushed.
void BeginLink(THtmlParWriter &w, ObjectHandle handle, const TField &field)
{
    WideString target;
    WideString tooltip;
    int32_t noteNumber = 0;
    ObjectHandle reference = kNoHandle;
    if (field.Type == ftHyperlink) {
        WideString bookmark;
        ParseHyperlinkCode(field.CodeText, target, bookmark, &tooltip);
        // Without a scheme a browser would take such a target for a file beside the page.
        if (target.starts_with(u"www."))
            target = u"http://" + target;
        AppendLinkAnchor(target, bookmark);
    } else if (field.Type == ftPageRef) {
        WideString bookmark;
        ParsePageRefCode(field.CodeText, nullptr, nullptr, bookmark);
        target = u"#" + bookmark;
    } else {
        reference = FindReferencedNote(w.Doc, field);
        // The target is the id that BeginField gives the note's text: an underscore and the note's
        // field handle.
        if (const TField *mark = w.Doc.Field(reference)) {
            target = platform::Utf8ToWide("#_" + Number(static_cast<int32_t>(mark->Note)));
            noteNumber = AutoNoteNumber(w, reference);
        }
    }
    // Without a target no link is opened; the field's text is written as ordinary text, and
    // EndField finds no link of this field to close.
    if (target.empty())
        return;
    // EndField puts this format back, so that format changes made within the link do not reach the
    // text after it.
    w.SavedRun = w.Run;
    if (w.TableOfContents) {
        w.Run[caColor] = static_cast<int32_t>(w.LinkColor);
        w.Run[caUnderline] = w.LinkUnderline;
    }
    // Set before any text of the link is flushed, because FlushHtmlRun looks at OpenLink to leave
    // out the link's colour and underline.
    w.OpenLink = handle;
    AnsiString markup = "<a href=\"" + HtmlLinkTarget(w.State, target) + "\"";
    if (!tooltip.empty())
        markup += " title=\"" + HtmlEscapeAttribute(tooltip) + "\"";
    markup += HtmlLinkStyle(w.Run, w.LinkColor, w.LinkUnderline);
    Write(w, markup + ">");
    // The number just counted replaces the text stored in the field: it is written now, and
    // Suppressed mutes the stored text until the field's end code.
    if (noteNumber > 0) {
        WriteNoteNumberRun(w, reference, noteNumber);
        w.Suppressed = handle;
    }
}

// The id carries the reference's own handle, which the mark in the note links back to, while the
// link goes to the handle of the note. Inside an open link the id alone is written.
void BeginNoteReference(THtmlParWriter &w, ObjectHandle handle, const TField &field)
{
    const AnsiString id = "_" + Number(static_cast<int32_t>(handle));
    if (w.OpenLink != kNoHandle) {
        Write(w, "<span id=\"" + id + "\"></span>");
        return;
    }
    Write(w, "<a id=\"" + id + "\"></a><a href=\"#_" + Number(static_cast<int32_t>(field.Note)) +
                 "\">");
    // An automatic number is complete here, so its link closes at once. Otherwise the link stays
    // open around the field's own text, and EndField closes it.
    if (const int32_t number = AutoNoteNumber(w, handle)) {
        WriteNoteNumberRun(w, handle, number);
        Write(w, "</a>");
    } else {
        w.OpenLink = handle;
    }
}

// The mark at the start of a note's text links back to its reference.
void BeginNoteMark(THtmlParWriter &w, ObjectHandle handle)
{
    if (w.State.Story == hsMain)
        return;
    const ObjectHandle noteText = FindFieldAt(w.Doc, {w.Par, 1}, fkNote);
    const TField *note = w.Doc.Field(noteText);
    if (!note)
        return;
    // The Note member points both ways: in a reference it holds the note, in a note it holds the
    // reference. The numbers are stored under the reference's handle.
    const ObjectHandle reference = note->Note;
    const bool linkWasOpen = w.OpenLink != kNoHandle;
    if (!linkWasOpen)
        Write(w, "<a href=\"#_" + Number(static_cast<int32_t>(reference)) + "\">");
    // The number is shown even when another link is already open; what is left out then is the
    // link back.
    if (const int32_t number = AutoNoteNumber(w, reference)) {
        WriteNoteNumberRun(w, reference, number);
        if (!linkWasOpen)
            Write(w, "</a>");
    } else if (!linkWasOpen) {
        w.OpenLink = handle;
    }
}

void BeginField(THtmlParWriter &w, ObjectHandle handle, const TField &field)
{
    switch (field.Kind) {
    case fkCode:
        if (field.Type == ftToc)
            w.TableOfContents = true;
        else if (field.Type == ftSymbol) {
            w.SymbolField = handle;
            ParseSymbolCode(field.CodeText, w.SymbolFont, IsRegisteredSymbolFont);
        } else if ((field.Type == ftHyperlink ||
                    ((field.Type == ftPageRef || field.Type == ftNoteRef) &&
                     IsHyperlinkedRef(field))) &&
                   w.OpenLink == kNoHandle)
            BeginLink(w, handle, field);
        break;
    case fkBookmark:
        if (!(field.Flags & kBookmarkHidden))
            WriteAnchor(w, HtmlEscapeAttribute(field.CodeText));
        break;
    case fkNote:
        // References and note links point at this id.
        WriteAnchor(w, "_" + Number(static_cast<int32_t>(handle)));
        break;
    case fkNoteReference:
        BeginNoteReference(w, handle, field);
        break;
    case fkNoteMark:
        BeginNoteMark(w, handle);
        break;
    default:
        break;
    }
}

// The flush must come while OpenLink is still set: it puts the last text inside the link and lets
// FlushHtmlRun leave out what the link's own style says.
void CloseLink(THtmlParWriter &w)
{
    FlushHtmlRun(w);
    Write(w, "</a>");
    w.OpenLink = kNoHandle;
}

void EndField(THtmlParWriter &w, ObjectHandle handle, const TField &field)
{
    // BeginDropCap opened this span ahead of the paragraph's items; the field's end code is where
    // it closes.
    if (field.Kind == fkDropCap && handle == w.DropCap) {
        FlushHtmlRun(w);
        Write(w, "</span>");
        w.InDropCap = false;
        return;
    }
    if ((field.Kind == fkNoteReference || field.Kind == fkNoteMark) && w.OpenLink == handle) {
        CloseLink(w);
        return;
    }
    if (field.Kind != fkCode)
        return;
    if (field.Type == ftHyperlink || field.Type == ftPageRef || field.Type == ftNoteRef) {
        // Text collected so far belongs to the format inside the field, so it goes out before Run
        // is restored.
        FlushHtmlRun(w);
        if (w.OpenLink == handle) {
            CloseLink(w);
            w.Run = w.SavedRun;
        }
        // The field that began the suppression ends it; end codes of fields nested within it leave
        // it on.
        if (w.Suppressed == handle)
            w.Suppressed = kNoHandle;
    } else if (field.Type == ftSymbol && w.SymbolField == handle) {
        w.SymbolField = kNoHandle;
        w.SymbolFont.clear();
    }
}

// Field codes: the formats right after the run of field codes apply first, so that link
// markup sees the format of its text.
size_t WriteFieldCodes(THtmlParWriter &w, const std::vector<ParTextItem> &items, size_t k)
{
    FlushHtmlRun(w);
    // Returns the index of the first item after the run of field codes. The format codes applied
    // ahead are not consumed: with field codes at 4 and 5 and a format code at 6 the result is 6,
    // and WriteItems applies that format again. The repeat matters, since EndField may have
    // overwritten Run with the format saved before the link.
    size_t end = k;
    while (end < items.size() && items[end].IsCode && IsFieldCode(items[end].Code))
        ++end;
    for (size_t j = end; j < items.size() && items[j].IsCode && IsAttrCode(items[j].Code); ++j)
        SetRunAttr(w, items[j].Code, items[j].Value);
    for (size_t j = k; j < end; ++j) {
        const ObjectHandle handle = items[j].Value;
        const TField *field = w.Doc.Field(handle);
        if (!field)
            continue;
        if (items[j].Code == icFieldBegin)
            BeginField(w, handle, *field);
        else
            EndField(w, handle, *field);
    }
    return end;
}

void WriteItems(THtmlParWriter &w, const TPar &walked)
{
    // Tabs are measured on their laid-out lines, each of which reads the paragraph's text:
    // cached, a paragraph of many tabs is read once, not once per line.
    const CachedParagraphScope cached(walked);
    const std::vector<ParTextItem> items = ReadItems(walked);
    const TMemory &text = walked.Text();
    // Counts character positions: a text item adds its units, a code that takes a place adds one,
    // and format and field codes add none. An 8-byte text followed by a tab moves it by 5.
    int32_t offset = 0;
    for (size_t k = 0; k < items.size();) {
        const ParTextItem &item = items[k];
        if (!item.IsCode) {
            // Units after a code are not aligned: copied out one by one.
            WideString units(static_cast<size_t>(item.Bytes / 2), u' ');
            for (size_t u = 0; u < units.size(); ++u)
                units[u] = UnitAt(text.Data(), item.Pos + static_cast<int32_t>(2 * u));
            WriteTextRun(w, units);
            offset += item.Bytes / 2;
        } else if (IsAttrCode(item.Code)) {
            FlushHtmlRun(w);
            SetRunAttr(w, item.Code, item.Value);
        } else if (IsFieldCode(item.Code)) {
            // The returned index already lies past the field codes, so the increment at the loop's
            // end must be skipped or an item would be lost.
            k = WriteFieldCodes(w, items, k);
            continue;
        } else {
            if (item.Code == icSpecialChar)
                WriteSpecialChar(w, walked, items, k, offset);
            else if (item.Code == icObject && w.Suppressed == kNoHandle)
                if (TShape *shape = w.Doc.Shape(item.Value))
                    WriteHtmlShape(w, *shape);
            // After these codes the text is at the start of a line again, and its leading spaces
            // have to be protected.
            if (item.Code >= icSectionBreak && item.Code <= icRowEnd)
                w.AtLineStart = true;
            // Counted even when the character wrote nothing or was suppressed, or the offsets of
            // later tabs would shift.
            ++offset;
        }
        ++k;
    }
}

// The same starting format as in CountCharFormats: the defaults, with automatic colour resolved
// for this paragraph.
void ResetRun(THtmlParWriter &w)
{
    SetDefaultCharAttrs(w.Run);
    w.Run[caColor] = static_cast<int32_t>(EffectiveTextColor(w.State, kAutoColor, w.Par));
}

// Floating shapes anchored in the paragraph come before its text.
void WriteFloatingShapes(THtmlParWriter &w, const TPar &par)
{
    for (ObjectHandle handle : par.ShapeFields()) {
        const TField *field = w.Doc.Field(handle);
        TShape *shape = field ? w.Doc.Shape(field->Shape) : nullptr;
        // Inline shapes are passed over here; WriteItems writes shapes where their object code
        // stands in the text.
        if (shape && shape->Props.WrapKind != kWrapInline)
            WriteHtmlShape(w, *shape);
    }
    FlushHtmlRun(w);
}

// Writes the label's items with the writer of the paragraph itself, so colours resolve against
// this paragraph's background. A label of length 1 or less has no text to show.
void WriteListLabel(THtmlParWriter &w, TPar &par)
{
    TPar *label = par.HasListLabel() ? par.LabelPar() : nullptr;
    if (!label || label->Length() <= 1)
        return;
    WriteItems(w, *label);
    FlushHtmlRun(w);
    TCharAttrs start;
    // The label leaves its own format in Run. The format at the paragraph's start replaces it, or
    // the first words would look like the label.
    GetParCharFormatAt(w.Doc, w.Par, 0, start);
    for (int code = 0; code < kCharAttrCount; ++code)
        if (start[code] != kUnsetCharAttr)
            SetRunAttr(w, static_cast<uint8_t>(code), static_cast<uint32_t>(start[code]));
}

// Opens the floating span before the items are walked. InDropCap stays on until the field's end
// code, or until the paragraph closes if that code does not come first.
void BeginDropCap(THtmlParWriter &w)
{
    const ObjectHandle dropCap = w.Doc.DropCapOfPar(w.Par);
    const TField *field = w.Doc.Field(dropCap);
    if (!field)
        return;
    w.DropCap = dropCap;
    w.InDropCap = true;
    Write(w, "<span style=\"float:left;margin-right:" +
                 TwipsToCssPt(ReadDropCapRecord(*field).Distance) + "\">");
}

// The empty line keeps its height: its format around a no-break space.
void WriteEmptyParagraph(THtmlParWriter &w, TPar &par)
{
    TCharAttrs attrs;
    par.GetCharFormatAt(1, attrs);
    RemoveEqualCharAttrs(attrs, w.State.BaseChars);
    // Colour makes no difference to a blank, and an underline would draw a visible line beneath
    // it.
    attrs[caColor] = kUnsetCharAttr;
    attrs[caUnderline] = kUnsetCharAttr;
    const THtmlMarkup markup = CharAttrsToHtml(attrs, w.Par, w.State.CharContext);
    Write(w, markup.Open + "&nbsp;" + markup.Close);
}

// Where a paragraph stands among neighbours that share one border. All false means it has no
// border; a group of one is both first and last.
struct BorderGroupPlace
{
    bool Grouped = false;
    bool First = false;
    bool Last = false;
};

// The first paragraph of a group opens the bordered div, which then stays open across the
// following paragraphs until WriteHtmlParagraph closes it after the last. In a group from 4 to 6,
// paragraph 4 opens it, 5 and 6 may draw the line between, and 6 closes it.
BorderGroupPlace WriteBorderGroupStart(THtmlParWriter &w, const TPar &par)
{
    BorderGroupPlace place;
    const int32_t setNumber = GetParAttr(par.Attrs(), pfBorderSet);
    if (setNumber <= 0)
        return place;
    int32_t first = w.Par;
    int32_t last = w.Par;
    w.Doc.GetBorderGroup(w.Par, first, last);
    place = {true, first == w.Par, last == w.Par};
    const TBorderLine *lines = GetBorderSet(setNumber)->Lines;
    if (place.First) {
        // Goes through HtmlWrite and not w.Write, which would put the p tag in front of the div.
        HtmlWrite(w.State,
                  "<div style=\"" +
                      BordersToCss(lines[bsLeft], lines[bsRight], lines[bsTop], lines[bsBottom]) +
                      PaddingToCss(lines[bsLeft].Spacing, lines[bsRight].Spacing,
                                   lines[bsTop].Spacing, lines[bsBottom].Spacing) +
                      "\">\r\n");
    } else if (TBorderLineType(lines[bsBetween].Type) != TBorderLineType::None) {
        HtmlWrite(w.State, "<div style=\"" + BorderLineToCss(lines[bsBetween], "border-top") +
                               "padding-bottom:" + TwipsToCssPt(lines[bsBetween].Spacing) +
                               "\"></div>\r\n");
    }
    return place;
}

// Prepares the opening tag without writing it; the writer's first Write does that. The laid-out
// spaces replace the stored ones, just as in ComputeBaseFormats, so that equal spacing cancels out
// against BasePar and a paragraph in the base format gets a bare p.
void WriteParagraphOpen(THtmlParWriter &w, const TPar &par)
{
    TParAttrs attrs = par.Attrs();
    SetParAttr(attrs, pfSpaceBefore, LaidOutSpace(w.State, w.Par, true));
    SetParAttr(attrs, pfSpaceAfter, LaidOutSpace(w.State, w.Par, false));
    RemoveEqualParFields(attrs, w.State.BasePar);
    const AnsiString css = ParAttrsToCss(attrs);
    w.ParOpen = css.empty() ? AnsiString("<p>") : "<p style=\"" + css + "\">";
}

} // namespace

THtmlParWriter::THtmlParWriter(THtmlWriteState &state, int32_t par)
    : State(state), Doc(state.Context.Doc), Par(par)
{
    const TEditOptions &options = GetOptionsHolder().Edit;
    // Resolving the link colour keeps it comparable with the resolved colours in Run, and gives an
    // automatic one contrast with this paragraph's background.
    LinkColor = EffectiveTextColor(state, options.HLinkColor, par);
    LinkUnderline = options.HLinkULine;
    ResetRun(*this);
}

// The p tag goes out with the first write, even an empty one. Until then nothing shows that the
// paragraph exists, so that div elements can still be placed in front of it.
void THtmlParWriter::Write(std::string_view text)
{
    if (!ParIsOpen) {
        HtmlWrite(State, ParOpen);
        ParIsOpen = true;
    }
    HtmlWrite(State, text);
}

// Ends the p element early, with any link or drop cap span still open in it, for callers that put
// a block of their own on the page. ParOpen is kept, so later text opens a new p with the same
// style, and BlockWritten stops WriteHtmlParagraph from adding an empty one.
void THtmlParWriter::CloseParagraph()
{
    FlushHtmlRun(*this);
    if (OpenLink != kNoHandle)
        CloseLink(*this);
    if (InDropCap) {
        Write("</span>");
        InDropCap = false;
    }
    if (ParIsOpen)
        HtmlWrite(State, "</p>\r\n");
    ParIsOpen = false;
    BlockWritten = true;
}

// Writes the pending text inside markup for the way Run differs from the base format. With nothing
// pending it returns without opening the p element, so extra calls cost nothing.
void FlushHtmlRun(THtmlParWriter &w)
{
    if (w.Pending.empty())
        return;
    TCharAttrs attrs = w.Run;
    RemoveEqualCharAttrs(attrs, w.State.BaseChars);
    // The a element already carries the link's colour and underline, so a run that has the same
    // ones does not repeat them; a run with others still states its own.
    if (w.OpenLink != kNoHandle) {
        if (attrs[caColor] == static_cast<int32_t>(w.LinkColor))
            attrs[caColor] = kUnsetCharAttr;
        if (attrs[caUnderline] == w.LinkUnderline)
            attrs[caUnderline] = kUnsetCharAttr;
    }
    // Inside a drop cap the floating span sets the position, and a raise would add sup or sub
    // elements to it.
    if (w.InDropCap)
        attrs[caRaise] = kUnsetCharAttr;
    const THtmlMarkup markup = CharAttrsToHtml(attrs, w.Par, w.State.CharContext);
    Write(w, markup.Open);
    Write(w, w.Pending);
    Write(w, markup.Close);
    w.Pending.clear();
}

// Writes the paragraph at CurrentPar. The nesting is border div, shading div, p, and the closing
// tags at the end follow in reverse. ParOpen has to be set before anything calls w.Write, which is
// why WriteParagraphOpen precedes the shapes and text.
void WriteHtmlParagraph(THtmlWriteState &state)
{
    // Moves on before writing, which is what lets the loops over CurrentPar end.
    const int32_t index = state.CurrentPar++;
    TPar &par = *state.Context.Doc.ParagraphAt(index);
    par.NormalizeCodes();
    THtmlParWriter w(state, index);
    const BorderGroupPlace group = WriteBorderGroupStart(w, par);
    const int32_t shading = GetParAttr(par.Attrs(), pfShading);
    const bool shaded = shading != kUnsetParAttr && shading != kAutoColor;
    if (shaded)
        HtmlWrite(state, "<div style=\"background:" + ColorToHtml(static_cast<uint32_t>(shading)) +
                             "\">\r\n");
    WriteParagraphOpen(w, par);
    WriteFloatingShapes(w, par);
    // A list item without text still shows its label, so it must not take the path for empty
    // paragraphs.
    const bool labelled = par.HasListLabel() && par.LabelPar() && par.LabelPar()->Length() > 1;
    if (par.Length() <= 1 && !labelled) {
        WriteEmptyParagraph(w, par);
    } else {
        WriteListLabel(w, par);
        BeginDropCap(w);
        WriteItems(w, par);
        FlushHtmlRun(w);
        if (w.OpenLink != kNoHandle)
            CloseLink(w);
        if (w.InDropCap)
            Write(w, "</span>");
    }
    if (!w.ParIsOpen && !w.BlockWritten)
        w.Write({}); // a paragraph whose codes wrote nothing is still a paragraph
    if (w.ParIsOpen)
        HtmlWrite(state, "</p>\r\n");
    if (shaded)
        HtmlWrite(state, "</div>\r\n");
    // The group's div was opened by its first paragraph, possibly several calls ago; closing it
    // anywhere but at the last would cut the border short.
    if (group.Grouped && group.Last)
        HtmlWrite(state, "</div>\r\n");
    ++state.Context.ProgressPosition;
    ReportSaveProgress(state.Context);
}

// Writes from CurrentPar through last and leaves CurrentPar at last + 1; when it is already past
// last, nothing is written.
void WriteHtmlParagraphs(THtmlWriteState &state, int32_t last)
{
    while (state.CurrentPar <= last)
        WriteHtmlParagraph(state);
}
