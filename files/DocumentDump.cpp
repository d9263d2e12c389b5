/*
 * Turns a document into text in two ways: DumpDocumentModel lists its structure with codes in
 * braces, and DumpDocumentText gives the main text roughly as a reader sees it. Both walk the
 * paragraph buffers with NextTextItem, which yields runs of text and single codes in turn. For the
 * model, the helpers append to one string in a fixed order: paragraphs, sections, styles, fields,
 * notes, shapes. LocateFields finds where the fields begin and end in one pass, and its result
 * serves both the field list and the texts of headers and notes.
 */
#include "files/DocumentDump.h"

#include "document/BorderLineType.h"
#include "document/ParCodeWalk.h"
#include "document/TInlineCode.h"
#include "document/TSection.h"
#include "document/fields/FieldCodes.h"
#include "document/fields/TField.h"
#include "files/ShapeDump.h"
#include "foundation/fonts/TFontManager.h"
#include "platform/Unicode.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>

namespace {

// CodeText indexes this with the code itself and DumpStyles with the attribute number, so the
// order must follow the attribute constants.
constexpr std::array<const char *, kCharAttrCount> kCharAttrNames = {
    "font",      "size",      "bold",    "italic",  "strike",  "dstrike", "underline", "ulcolor",
    "charstyle", "smallcaps", "allcaps", "shadow",  "outline", "emboss",  "engrave",   "color",
    "highlight", "vertpos",   "scale",   "spacing", "raise",   "kerning", "lang"};

const char *SpecialCharName(uint32_t kind)
{
    // The kind sits in the low byte; higher bits of the value are masked off, here and wherever
    // else a special character is tested.
    switch (kind & 0xFF) {
    case scParMark:
        return "par";
    case scColumnBreak:
        return "column";
    case scLineBreak:
        return "line";
    case scPageBreak:
        return "page";
    case scTab:
        return "tab";
    case scNonBreakingSpace:
        return "nbsp";
    case scNonBreakingHyphen:
        return "nbhyphen";
    case scOptionalHyphen:
        return "opthyphen";
    case scNoteNumber:
        return "notenumber";
    default:
        return "?";
    }
}

// Red is in the lowest byte, so 0x336699 prints as #996633. The two marker values are tested
// first, as they would otherwise print as colours. The buffer holds exactly the seven characters
// and the closing null.
AnsiString ColorText(int32_t value)
{
    if (value == kAutoColor)
        return "auto";
    if (value == kUnsetCharAttr)
        return "unset";
    char text[8];
    const auto rgb = static_cast<uint32_t>(value);
    std::snprintf(text, sizeof text, "#%02x%02x%02x", rgb & 0xFF, rgb >> 8 & 0xFF,
                  rgb >> 16 & 0xFF);
    return text;
}

// Fonts by their face name and colours as #rrggbb, so a reader's result can be checked
// by eye; other values as numbers.
AnsiString AttrValueText(int attr, int32_t value)
{
    if (value == kUnsetCharAttr)
        return "unset";
    // Without a font manager, or with a number it has no font for, the font falls through to its
    // plain number at the end.
    if (attr == caFont && FontManagerExists())
        if (const TRegFont *font = FontManager().Font(value))
            return "\"" + platform::WideToUtf8(font->name) + "\"";
    if (attr == caColor || attr == caHighlight || attr == caUnderlineColor)
        return ColorText(value);
    return std::to_string(value);
}

// Table measures have their own unset marker, apart from the one for character attributes.
AnsiString NumberText(int32_t value)
{
    return value == kUnsetTableValue ? "unset" : std::to_string(value);
}

// type/width, or none.
AnsiString BorderText(const TBorderLine &line)
{
    if (TBorderLineType(line.Type) == TBorderLineType::None)
        return "none";
    // Type 1 with width 4 reads 1/4 in the automatic colour and 1/4/#ff0000 in red, so a missing
    // third part means automatic.
    AnsiString text = std::to_string(line.Type) + "/" + std::to_string(line.Width);
    if (line.Color != kAutoColor)
        text += "/" + ColorText(line.Color);
    return text;
}

// Starts with a space so that it can follow another value directly. A cell with automatic
// background and a 25 percent pattern in black gives " shade=auto pattern=#000000@25"; with the
// percentage unset, the pattern colour is left out too.
AnsiString ShadingText(int32_t background, int32_t pattern, int32_t percent)
{
    AnsiString text = " shade=" + ColorText(background);
    if (percent != kUnsetTableValue)
        text += " pattern=" + ColorText(pattern) + "@" + std::to_string(percent);
    return text;
}

void DumpCell(const TTableCell &cell, int32_t k, AnsiString &out)
{
    out += "  cell " + std::to_string(k) + " right=" + NumberText(cell.RightEdge) +
           " merge=" + std::to_string(cell.MergeStart) + "," + std::to_string(cell.Merged) +
           " valign=" + std::to_string(cell.VerticalAlignment) + " pad=";
    // The sides come out in the order of their constants from csLeft to csBottom, with a comma
    // before each but the first; borders and row margins below follow the same order.
    for (int side = csLeft; side <= csBottom; ++side)
        out += (side > csLeft ? "," : "") + NumberText(cell.Margins[side]);
    out += " borders=";
    for (int side = csLeft; side <= csBottom; ++side)
        out += (side > csLeft ? "," : "") + BorderText(cell.Borders[side]);
    out += ShadingText(cell.Background, cell.PatternColor, cell.ShadingPercent);
    if (cell.RelativeWidth)
        out += " relative";
    out += "\n";
}

// The row with its cells, after the paragraph that holds its row-end code.
void DumpRow(const TTableRow &row, AnsiString &out)
{
    out += "  row align=" + std::to_string(row.Alignment) +
           " left=" + std::to_string(row.LeftEdge) + " height=" + std::to_string(row.Height) +
           " width=" + std::to_string(row.RelativeWidth) + " pad=";
    for (int side = csLeft; side <= csBottom; ++side)
        out += (side > csLeft ? "," : "") + NumberText(row.CellMargins[side]);
    out += ShadingText(row.Background, row.PatternColor, row.ShadingPercent);
    out += " flags=";
    // The four lines together give header, nosplit, "header,nosplit" or none; the comma appears
    // when both flags are set.
    out += row.HeaderRow ? "header" : "";
    out += row.HeaderRow && row.MayNotSplit ? "," : "";
    out += row.MayNotSplit ? "nosplit" : "";
    out += row.HeaderRow || row.MayNotSplit ? "" : "none";
    out += " cells=" + std::to_string(row.CellCount) + "\n";
    // The count above is printed as stored, while the loop is held between 0 and kMaxTableCells,
    // so a wrong count shows in the dump but does not lead outside the Cells array.
    for (int32_t k = 0; k < std::clamp(row.CellCount, 0, kMaxTableCells); ++k)
        DumpCell(row.Cells[k], k, out);
}

// Gives one code in braces, such as {bold=1}, {tab} or {field 7}. EscapedText escapes braces in
// the text itself, so a brace in a paragraph's content line marks a code.
AnsiString CodeText(uint8_t code, uint32_t value)
{
    // Values are stored unsigned but shown signed, so 0xFFFFFFFF reads -1.
    const std::string number = std::to_string(static_cast<int32_t>(value));
    // Must come before the switch and guards the name table, which has entries for attribute codes
    // alone.
    if (IsAttrCode(code))
        return std::string("{") + kCharAttrNames[code] + "=" +
               AttrValueText(code, static_cast<int32_t>(value)) + "}";
    switch (code) {
    case icSpecialChar:
        return std::string("{") + SpecialCharName(value) + "}";
    case icSectionBreak:
        return "{sectionbreak " + number + "}";
    case icCellEnd:
        return "{cell}";
    case icRowEnd:
        return "{row " + number + "}";
    case icObject:
        return "{object " + number + "}";
    case icFieldBegin:
        return "{field " + number + "}";
    default:
        return "{fieldend " + number + "}";
    }
}

// Text with quotes, backslashes, braces and controls escaped, so codes stand out.
AnsiString EscapedText(std::u16string_view units)
{
    WideString visible;
    AnsiString out;
    // Ordinary units are gathered and converted as one piece, which keeps the two halves of a
    // surrogate pair together. The gathered text has to be written out before an escape is added,
    // or the order would change.
    auto flush = [&] {
        out += platform::WideToUtf8(visible);
        visible.clear();
    };
    for (char16_t c : units) {
        if (c < 0x20 || c == u'\\' || c == u'{' || c == u'}') {
            flush();
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04X", static_cast<unsigned>(c));
            out += escape;
        } else
            visible += c;
    }
    flush();
    return out;
}

// Units after a code stand at odd byte offsets, so they are copied out.
WideString UnitsAt(const TMemory &text, const ParTextItem &item)
{
    // Bytes and Pos count bytes of the buffer, while the result counts 16-bit units, hence the
    // halving here and the doubling in the copy.
    WideString units(static_cast<size_t>(item.Bytes / 2), u'\0');
    std::memcpy(units.data(), text.Data() + item.Pos, units.size() * 2);
    return units;
}

// The label as the paragraph shows it, its follow character a space; empty without one.
WideString ShownLabel(const TPar &par)
{
    // The label is a paragraph of its own with text and codes. A paragraph that has none, or whose
    // list number is not above 0, shows an empty label.
    const TPar *label = par.HasListLabel() ? par.LabelPar() : nullptr;
    WideString text;
    if (!label || par.Attrs().List <= 0)
        return text;
    const TMemory &buffer = label->Text();
    ParTextItem item;
    // NextTextItem moves pos past the item it returns and ends the loop when there are no more, so
    // the loop has no step of its own. Formatting codes in the label are passed over.
    for (int32_t pos = 0; NextTextItem(buffer, pos, item);) {
        if (!item.IsCode)
            text += UnitsAt(buffer, item);
        else if (item.Code == icSpecialChar && (item.Value & 0xFF) == scTab)
            text += u' ';
    }
    return text;
}

// Adds a line for list members alone; a list number of 0 or below means the paragraph is in no
// list.
void DumpListFields(const TPar &par, AnsiString &out)
{
    const TParAttrs &attrs = par.Attrs();
    if (attrs.List <= 0)
        return;
    out += "  list=" + std::to_string(attrs.List) + " level=" + std::to_string(attrs.ListLevel) +
           " number=" + std::to_string(par.ListNumber) + " label=\"" +
           EscapedText(ShownLabel(par)) + "\"\n";
}

// Writes the attributes on one line, then the content on an indented second line, such as
// {bold=1}Hello{par}. Lines for the list and the table row follow when there is something to show.
void DumpParagraph(const TDoc &doc, const TPar &par, int32_t index, AnsiString &out)
{
    const TParAttrs &attrs = par.Attrs();
    out +=
        "par " + std::to_string(index) + " length=" + std::to_string(par.Length()) +
        " style=" + std::to_string(static_cast<int32_t>(attrs.Style)) +
        " align=" + std::to_string(attrs.Alignment) + " intable=" + std::to_string(attrs.InTable) +
        " indents=" + std::to_string(attrs.LeftIndent) + "," + std::to_string(attrs.FirstIndent) +
        "," + std::to_string(attrs.RightIndent) + " spacing=" + std::to_string(attrs.SpaceBefore) +
        "," + std::to_string(attrs.SpaceAfter) + "\n  ";
    const TMemory &text = par.Text();
    ParTextItem item;
    const TTableRow *row = nullptr;
    // The row is just remembered here and printed after the content line, because its own lines
    // would otherwise cut the paragraph's text in two. TableRow may give null, which leaves the
    // row out.
    for (int32_t pos = 0; NextTextItem(text, pos, item);) {
        out += item.IsCode ? CodeText(item.Code, item.Value) : EscapedText(UnitsAt(text, item));
        if (item.IsCode && item.Code == icRowEnd)
            row = doc.TableRow(static_cast<ObjectHandle>(item.Value));
    }
    out += "\n";
    DumpListFields(par, out);
    if (row)
        DumpRow(*row, out);
}

// Order of the four numbers: position, number format, start, restart. DumpSection uses it for
// footnotes and endnotes alike.
AnsiString NoteSettingsText(const TNoteSettings &notes)
{
    return std::to_string(notes.Position) + "/" + std::to_string(notes.NumberFormat) + "/" +
           std::to_string(notes.StartNumber) + "/" + std::to_string(notes.Restart);
}

// Widths and gaps of unequal columns, "equal" for equal ones.
AnsiString ColumnsText(const TSectionFormat &format)
{
    AnsiString text =
        std::to_string(format.ColumnCount) + " gap=" + std::to_string(format.ColumnGap);
    if (format.EqualWidths)
        return text + " equal";
    // Two columns with a common gap of 720 might read "2 gap=720 widths=4000/720,3000/0". The
    // count is held to the size of the Columns array, while the number printed first is the stored
    // one.
    for (int32_t k = 0; k < std::clamp(format.ColumnCount, 0, kMaxColumns); ++k)
        text += (k ? "," : " widths=") + std::to_string(format.Columns[k].Width) + "/" +
                std::to_string(format.Columns[k].Gap);
    return text;
}

void DumpSection(const TSection &section, int32_t i, AnsiString &out)
{
    // Indexed like the section's HeaderFooter array, so these names must stay in the order of its
    // slots.
    static constexpr std::array<const char *, kHeaderFooterSlotCount> slots = {
        "evenheader", "header", "evenfooter", "footer", "firstheader", "firstfooter"};
    const TPageSetup &page = section.PageSetup;
    out += "section " + std::to_string(i) + " break=" + std::to_string(section.Format.BreakFlag) +
           " columns=" + std::to_string(section.Format.ColumnCount) +
           " page=" + std::to_string(page.PageWidth) + "x" + std::to_string(page.PageHeight) +
           " margins=" + std::to_string(page.LeftMargin) + "," + std::to_string(page.TopMargin) +
           "," + std::to_string(page.RightMargin) + "," + std::to_string(page.BottomMargin) + "\n";
    out += "  columns=" + ColumnsText(section.Format) +
           " linebetween=" + std::to_string(section.Format.LineBetween) +
           " landscape=" + std::to_string(page.Orientation) +
           " headerfooter=" + std::to_string(page.HeaderDistance) + "," +
           std::to_string(page.FooterDistance) + " mirror=" + std::to_string(page.MirrorMargins) +
           " facing=" + std::to_string(page.DifferentOddEven) +
           " titlepage=" + std::to_string(page.DifferentFirstPage) +
           " endnotesatend=" + std::to_string(page.SuppressEndnotes) + "\n";
    out += "  pagenumbers=" + std::to_string(section.PageNumberFormat) + "/" +
           std::to_string(section.PageNumberStart) +
           " lines=" + std::to_string(page.LineNumberStep) + "/" +
           std::to_string(page.LineNumberDistance) + "/" + std::to_string(page.LineNumberStart) +
           "/" + std::to_string(page.LineNumberRestart) +
           " footnotes=" + NoteSettingsText(section.Footnotes) +
           " endnotes=" + NoteSettingsText(section.Endnotes) + "\n  slots";
    // A slot without a header or footer shows "-"; a filled one shows the field handle, under
    // which the fields list and the headerfooter lines give its place and text.
    for (int slot = 0; slot < kHeaderFooterSlotCount; ++slot)
        out +=
            std::string(" ") + slots[slot] + "=" +
            (section.HeaderFooter[slot] == kNoHandle ? std::string("-")
                                                     : std::to_string(section.HeaderFooter[slot]));
    out += "\n";
}

void DumpSections(const TDoc &doc, AnsiString &out)
{
    out += "sections " + std::to_string(doc.Sections().size()) +
           " separators=" + std::to_string(doc.NoteSeparators) + "\n";
    int32_t i = 0;
    // Sections are numbered from 0 in list order, which ties a "section" line to its place in the
    // document.
    for (const TSection *section : doc.Sections())
        DumpSection(*section, i++, out);
}

const char *ParFieldName(int field)
{
    switch (field) {
    case pfLeftIndent:
        return "li";
    case pfFirstIndent:
        return "fi";
    case pfRightIndent:
        return "ri";
    case pfAlignment:
        return "align";
    case pfSpaceBefore:
        return "sb";
    case pfSpaceAfter:
        return "sa";
    // Stands for pfOutlineLevel, the one field DumpStyles asks for that has no case above. A field
    // added to its list needs a case here, or it would be printed as outline.
    default:
        return "outline";
    }
}

// Lists just the attributes a style sets itself; unset ones are left out rather than looked up in
// the base style. A line may read: style 1 "Title" builtin=3 base=0 next=0 bold=1 sb=240.
void DumpStyles(const TDoc &doc, AnsiString &out)
{
    const TStyleList &styles = doc.Styles();
    out += "styles " + std::to_string(styles.Count()) + "\n";
    for (int32_t i = 0; i < styles.Count(); ++i) {
        const TStyle &style = styles[i];
        out += "style " + std::to_string(i) + " \"" + EscapedText(style.Name) +
               "\" builtin=" + std::to_string(style.BuiltInId) +
               " base=" + std::to_string(style.Base) + " next=" + std::to_string(style.Next);
        for (int attr = 0; attr < kCharAttrCount; ++attr)
            if (style.CharAttrs[attr] != kUnsetCharAttr)
                out += std::string(" ") + kCharAttrNames[attr] + "=" +
                       AttrValueText(attr, style.CharAttrs[attr]);
        for (int field : {pfLeftIndent, pfFirstIndent, pfRightIndent, pfAlignment, pfSpaceBefore,
                          pfSpaceAfter, pfOutlineLevel})
            if (!IsParAttrUnset(style.ParAttrs, field))
                out += " " + std::string(ParFieldName(field)) + "=" +
                       std::to_string(GetParAttr(style.ParAttrs, field));
        out += "\n";
    }
}

// Where a field's begin and end codes stand. End has a meaning just when Ended is true; RangeText
// and TextOfExtent check that before they read it.
struct FieldExtent
{
    ObjectHandle Field;
    TTextPos Begin{};
    TTextPos End{};
    bool Ended = false;
};

// Every field's codes in text order of their begins, with where they stand.
std::vector<FieldExtent> LocateFields(const TDoc &doc)
{
    std::vector<FieldExtent> fields;
    // Maps a field's handle to its place in the vector, by index because push_back may move the
    // elements. It is kept across paragraphs, so a field may begin in one and end in a later one.
    std::map<ObjectHandle, size_t> index;
    for (int32_t i = 0; i < doc.ParagraphCount(); ++i) {
        WalkPositionlessCodes(doc.ParagraphAt(i)->Text(),
                              [&](const ParTextItem &item, int32_t offset) {
                                  const auto field = static_cast<ObjectHandle>(item.Value);
                                  if (item.Code == icFieldBegin) {
                                      index[field] = fields.size();
                                      FieldExtent extent{field};
                                      SetPos(i, offset, extent.Begin);
                                      fields.push_back(extent);
                                  } else if (item.Code == icFieldEnd && index.contains(field)) {
                                      // Reached just for a handle whose begin was met earlier in
                                      // the walk; an end code without one is ignored.
                                      FieldExtent &extent = fields[index[field]];
                                      SetPos(i, offset, extent.End);
                                      extent.Ended = true;
                                  }
                              });
    }
    return fields;
}

// A field's code text or a bookmark's name in double quotes, quotes and backslashes
// escaped.
AnsiString QuotedText(const WideString &text)
{
    AnsiString out = "\"";
    // Works on UTF-8 bytes. Quote and backslash are ASCII, and such bytes do not occur inside a
    // longer sequence, so no character is split.
    for (char c : platform::WideToUtf8(text)) {
        if (c == '"' || c == '\\')
            out += '\\';
        out += c;
    }
    return out + "\"";
}

// Gives paragraph:offset pairs, such as 3:0-3:12, or 3:0-open when no end code was found.
AnsiString RangeText(const FieldExtent &extent)
{
    auto pos = [](const TTextPos &p) {
        return std::to_string(p.Par) + ":" + std::to_string(p.Offset);
    };
    return pos(extent.Begin) + "-" + (extent.Ended ? pos(extent.End) : std::string("open"));
}

void DumpFields(const TDoc &doc, const std::vector<FieldExtent> &fields, AnsiString &out)
{
    // Bookmarks are gathered apart while the fields are listed, because their count has to be
    // written before them and they follow the whole field list.
    AnsiString bookmarks;
    int32_t bookmarkCount = 0;
    out += "fields " + std::to_string(fields.size()) + "\n";
    for (const FieldExtent &extent : fields) {
        const TField &field = *doc.Field(extent.Field);
        const AnsiString code = QuotedText(field.CodeText);
        out += "  field " + std::to_string(extent.Field) + " kind=" + std::to_string(field.Kind) +
               " type=" + std::to_string(field.Type) + " " + RangeText(extent) + " " + code + "\n";
        if (field.Kind != fkBookmark)
            continue;
        ++bookmarkCount;
        // A bookmark is a field whose code text is its name, so the quoted text made for the field
        // line serves here as well.
        bookmarks += "  bookmark " + code + " " + RangeText(extent) +
                     ((field.Flags & kBookmarkHidden) ? " hidden" : "") + "\n";
    }
    out += "bookmarks " + std::to_string(bookmarkCount) + "\n" + bookmarks;
}

// The text between a field's codes, its paragraphs joined by line ends; the automatic
// note number shows as "#".
WideString TextOfExtent(const TDoc &doc, const FieldExtent &extent)
{
    WideString text;
    // Without an end code, End still holds its initial value and would give a wrong range.
    if (!extent.Ended)
        return text;
    for (int32_t i = extent.Begin.Par; i <= extent.End.Par; ++i) {
        const TMemory &buffer = doc.ParagraphAt(i)->Text();
        ParTextItem item;
        int32_t offset = 0;
        for (int32_t pos = 0; NextTextItem(buffer, pos, item);) {
            // Counts as text positions do: a run by its units, a character code such as a tab as
            // 1, and other codes as 0.
            const int32_t width = item.IsCode ? (IsCharCode(item.Code) ? 1 : 0) : item.Bytes / 2;
            // The range includes its begin and excludes its end. The field's own codes stand in
            // the buffer and split the text there, so no run reaches across either end and testing
            // where an item starts is enough.
            const bool inside = (i > extent.Begin.Par || offset >= extent.Begin.Offset) &&
                                (i < extent.End.Par || offset < extent.End.Offset);
            if (inside && !item.IsCode)
                text +=
                    UnitsAt(buffer, item)
                        .substr(static_cast<size_t>(
                            i == extent.Begin.Par ? std::max(extent.Begin.Offset - offset, 0) : 0));
            else if (inside && item.Code == icSpecialChar && (item.Value & 0xFF) == scNoteNumber)
                text += u'#';
            offset += width;
        }
        // Put between paragraphs and not after the last: a note of two paragraphs "a" and "b"
        // gives "a", a line end and "b".
        if (i < extent.End.Par)
            text += u'\n';
    }
    return text;
}

// Header and footer texts, and every note reference with its note's text.
void DumpStories(const TDoc &doc, const std::vector<FieldExtent> &fields, AnsiString &out)
{
    // Leads from a note reference to the extent of the note it names. It points into the caller's
    // vector, which must not change meanwhile.
    std::map<ObjectHandle, const FieldExtent *> byField;
    for (const FieldExtent &extent : fields)
        byField[extent.Field] = &extent;
    AnsiString notes;
    int32_t noteCount = 0;
    for (const FieldExtent &extent : fields) {
        const TField &field = *doc.Field(extent.Field);
        // Headers and footers go straight to the output, while notes are collected first because
        // their count stands above them.
        if (field.Kind == fkHeaderFooter)
            out += "headerfooter " + std::to_string(extent.Field) + " " + RangeText(extent) +
                   " \"" + EscapedText(TextOfExtent(doc, extent)) + "\"\n";
        if (field.Kind != fkNoteReference)
            continue;
        ++noteCount;
        // The reference and the note are two fields: the first marks the place in the text, the
        // second, found by its handle, holds the note's kind and encloses its text. A reference
        // whose note has no field counts as a footnote.
        const TField *note = doc.Field(field.Note);
        // A note without located codes is printed as "text=none" rather than left out, so the
        // count and the lines agree.
        auto text = byField.find(field.Note);
        notes +=
            "  note " + std::string(note && note->Type == kEndnoteClass ? "endnote" : "footnote") +
            " reference=" + RangeText(extent) + " \"" + EscapedText(TextOfExtent(doc, extent)) +
            "\"" + ((field.NoteFlags & kNoteAutoNumbered) ? " auto" : "") + " text=" +
            (text == byField.end() ? std::string("none")
                                   : RangeText(*text->second) + " \"" +
                                         EscapedText(TextOfExtent(doc, *text->second)) + "\"") +
            "\n";
    }
    // A document without note references gets no notes heading, unlike fields and bookmarks, whose
    // counts are printed even at 0.
    if (noteCount > 0)
        out += "notes " + std::to_string(noteCount) + "\n" + notes;
}

} // namespace

AnsiString DumpDocumentModel(const TDoc &doc)
{
    AnsiString out;
    static constexpr std::array<const char *, kStoryPartCount> stories = {
        "main", "footnotes", "endnotes", "headers-footers"};
    // Runs on through the stories, as the document keeps their paragraphs in one list in story
    // order, while i starts again in each. With 5 main paragraphs and 2 footnote paragraphs, the
    // latter are printed as par 5 and par 6.
    int32_t index = 0;
    for (int story = spMain; story < kStoryPartCount; ++story) {
        const int32_t count = doc.StoryCount(static_cast<TStoryPart>(story));
        out += std::string("story ") + stories[story] + " " + std::to_string(count) + "\n";
        for (int32_t i = 0; i < count; ++i, ++index)
            DumpParagraph(doc, *doc.ParagraphAt(index), index, out);
    }
    DumpSections(doc, out);
    DumpStyles(doc, out);
    // Located once, after the paragraphs, and shared by the two dumps below; the positions use the
    // same paragraph numbers as the "par" lines.
    const std::vector<FieldExtent> fields = LocateFields(doc);
    DumpFields(doc, fields, out);
    DumpStories(doc, fields, out);
    DumpShapes(doc, out);
    return out;
}

namespace {

// The section whose main-text range holds the paragraph; the last one past every range.
// Not the document's own lookup, which reads a sorted copy of the section list that only a
// refresh of the section ranges brings up to date, and the dump changes nothing.
const TSection *SectionHolding(const TDoc &doc, int32_t par)
{
    const TSection *found = nullptr;
    for (const TSection *section : doc.Sections()) {
        // Set before the test, so a paragraph past the last range keeps the last section; null
        // comes back just when there are no sections. With ranges ending at 4 and 9, paragraph 5
        // gives the second section, and so does paragraph 20.
        found = section;
        if (par <= section->LastPar)
            break;
    }
    return found;
}

} // namespace

AnsiString DumpDocumentText(const TDoc &doc)
{
    WideString text;
    // Automatic note numbers as the notes count them, footnotes and endnotes apart, in the
    // number format of the reference's section as the page shows them.
    const TField *reference = nullptr;
    // Footnotes count in the first element, endnotes in the second.
    std::array<int32_t, 2> noteNumbers = {0, 0};
    auto noteNumber = [&](int32_t par) {
        const TField *note = reference ? doc.Field(reference->Note) : nullptr;
        const bool endnote = note && note->Type == kEndnoteClass;
        int32_t &counter = noteNumbers[endnote ? 1 : 0];
        // Counts even when the reference brings its own number, so that a later reference without
        // one carries on from the right place. With stored numbers 1 and 2 and none on the third
        // footnote, the third gets 3.
        ++counter;
        const int32_t number =
            reference && reference->NoteNumber > 0 ? reference->NoteNumber : counter;
        const TSection *section = SectionHolding(doc, par);
        // Without a section there is no number format to follow, so the number stays in plain
        // digits.
        if (!section)
            return platform::Utf8ToWide(std::to_string(number));
        return FormatNumberByNumberingType(number, endnote ? section->Endnotes.NumberFormat
                                                           : section->Footnotes.NumberFormat);
    };
    // Stops at MainCount, so headers, footers and the notes' own texts are left out; of a note,
    // its number in the main text remains.
    for (int32_t i = 0; i < doc.MainCount(); ++i) {
        text += ShownLabel(*doc.ParagraphAt(i));
        const TMemory &buffer = doc.ParagraphAt(i)->Text();
        ParTextItem item;
        // Set when a cell or row end has already written its separator, so the paragraph adds none
        // of its own at the bottom of the loop.
        bool lineEnded = false;
        for (int32_t pos = 0; NextTextItem(buffer, pos, item);) {
            if (!item.IsCode)
                text += UnitsAt(buffer, item);
            else if (item.Code == icFieldBegin || item.Code == icFieldEnd) {
                // Remembers the note reference the walk is inside, so that a note number met
                // before its end code knows which note it belongs to. Other kinds of field do not
                // disturb it.
                const TField *field = doc.Field(static_cast<ObjectHandle>(item.Value));
                if (field && field->Kind == fkNoteReference)
                    reference = item.Code == icFieldBegin ? field : nullptr;
            } else if (item.Code == icCellEnd) {
                text += u'\t';
                lineEnded = true;
            } else if (item.Code == icRowEnd) {
                // Each cell end leaves a tab, so the one after the last cell is taken back: cells
                // A and B give "A", tab, "B" and a line end. Just one is removed, which keeps an
                // empty last cell visible.
                if (!text.empty() && text.back() == u'\t')
                    text.pop_back();
                text += u'\n';
                lineEnded = true;
            } else if (item.Code == icSpecialChar) {
                // A paragraph mark matches no case below and adds nothing, as the line end is
                // written after the loop. Line, page and column breaks become spaces, which keeps
                // a paragraph on one line.
                const uint8_t kind = item.Value & 0xFF;
                if (kind == scTab)
                    text += u'\t';
                else if (kind == scNonBreakingSpace || kind == scLineBreak || kind == scPageBreak ||
                         kind == scColumnBreak)
                    text += u' ';
                else if (kind == scNonBreakingHyphen)
                    text += u'-';
                else if (kind == scOptionalHyphen)
                    text += u'\u00AD'; // as the plain-text writer: the character is there
                else if (kind == scNoteNumber)
                    text += noteNumber(i);
            }
        }
        // Paragraphs of one cell share their row's line.
        const bool cellGoesOn = i + 1 < doc.MainCount() && doc.ParagraphAt(i)->Attrs().InTable &&
                                doc.ParagraphAt(i + 1)->Attrs().InTable;
        // A cell holding paragraphs "a" and "b", followed by a cell "c", gives "a b", a tab, "c"
        // and a line end: "a" adds the space here, and the cell and row ends supply the rest.
        if (!lineEnded)
            text += cellGoesOn ? u' ' : u'\n';
    }
    return platform::WideToUtf8(text);
}
