/*
 * Turns a section properties element into the format, page setup, note settings and header and
 * footer slots of the document's last section. DocxReadSectionProps starts the note settings from
 * the defaults in the read state, so DocxReadSettings has to fill those first. ReadSectionChild
 * then picks a reader for each child by its element name, and the readers mostly leave a field
 * alone when its attribute is absent. The break kind is the one value that goes to the section
 * before. What depends on several children, the unequal column count and the page limits, is
 * settled after the loop.
 */
#include "wordformats/docx/DocxSections.h"

#include "document/TSection.h"
#include "wordformats/docx/DocxKeywords.h"
#include "wordformats/docx/DocxSettings.h"
#include "wordformats/docx/DocxStories.h"
#include "wordformats/docx/DocxValues.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Lengths are in twentieths of a point, as WordprocessingML gives them: 720 is half an inch, 12240
// by 15840 is 8.5 by 11 inches. The defaults stand in for an attribute that is present but not a
// number; an absent one leaves the field as it was.
constexpr int32_t kDefaultColumnGap = 720;
constexpr int32_t kDefaultMargin = 1440;
constexpr int32_t kDefaultHeaderDistance = 720;
constexpr int32_t kDefaultPageWidth = 12240;
constexpr int32_t kDefaultPageHeight = 15840;
constexpr int32_t kMaxLineNumberStep = 100;
constexpr int32_t kMaxLineNumberDistance = 31680;
constexpr int32_t kMaxLineNumberStart = 32767;

// The attribute when present; def when it is not a number.
bool ReadInt(const TXML *element, std::string_view name, int32_t def, int32_t &value)
{
    AnsiString text;
    // An absent attribute leaves value untouched, which lets callers pass a live field straight
    // in, as ReadMargins does with FooterDistance.
    if (!TXML::GetWordAttribute(element, name, text))
        return false;
    value = XmlInt(text, def);
    return true;
}

// Replaces an outlier and does not clamp it: a line number step of 150 against 0 to 100 becomes 0,
// not 100.
int32_t InRangeOr(int32_t value, int32_t low, int32_t high, int32_t outside)
{
    return value < low || value > high ? outside : value;
}

// Unequal columns count only the entries of a width; a hostile count stays within the
// column table.
void ReadColumns(const TXML *cols, TSectionFormat &format, int32_t &counted)
{
    // The flags change only when their attributes are present.
    bool equal = format.EqualWidths != 0;
    DocxReadWordOnOffAttr(cols, "equalWidth", equal);
    format.EqualWidths = equal;
    int32_t value = 0;
    // For unequal columns this count is provisional; DocxReadSectionProps replaces it with the
    // number of usable entries.
    if (ReadInt(cols, "num", 1, value))
        format.ColumnCount = std::clamp(value, 1, kMaxColumns);
    bool line = format.LineBetween != 0;
    DocxReadWordOnOffAttr(cols, "sep", line);
    format.LineBetween = line;
    if (ReadInt(cols, "space", kDefaultColumnGap, value))
        format.ColumnGap = value;
    if (format.EqualWidths)
        return;
    // A second column element with unequal widths fills the table from its start again.
    counted = 0;
    for (const TXML *col : cols->Children) {
        if (col->Name != "w:col" || counted >= kMaxColumns || !ReadInt(col, "w", 0, value))
            continue;
        TColumnGeometry &entry = format.Columns[counted];
        // The width is stored before it is tested, but a zero width does not advance counted, so
        // the next entry takes the same slot. Widths 3000, 0, 4000 leave 3000 and 4000 in the
        // first two slots and counted at 2.
        entry.Width = value;
        if (value == 0)
            continue;
        ReadInt(col, "space", kDefaultColumnGap, entry.Gap);
        ++counted;
    }
}

void ReadLineNumbers(const TXML *element, TPageSetup &page)
{
    int32_t value = 0;
    if (ReadInt(element, "countBy", 0, value))
        page.LineNumberStep = InRangeOr(value, 0, kMaxLineNumberStep, 0);
    if (ReadInt(element, "distance", 0, value))
        page.LineNumberDistance = InRangeOr(value, 0, kMaxLineNumberDistance, 0);
    AnsiString restart;
    // A restart value other than these two, known or not, means each page; without the attribute
    // the earlier setting stays.
    if (TXML::GetWordAttribute(element, "restart", restart))
        page.LineNumberRestart = restart == "newSection"   ? lrEachSection
                                 : restart == "continuous" ? lrContinuous
                                                           : lrEachPage;
    // The stored number is one more than the attribute: 0 becomes 1 and 4 becomes 5. An attribute
    // of 32767 gives 32768, which is past the limit and so becomes 1.
    if (ReadInt(element, "start", 0, value))
        page.LineNumberStart = InRangeOr(value + 1, 1, kMaxLineNumberStart, 1);
}

void ReadMargins(const TXML *element, TPageSetup &page)
{
    int32_t value = 0;
    // Top and bottom lose their sign, so -1440 is stored as 1440; left and right are stored with
    // the sign they have.
    if (ReadInt(element, "bottom", kDefaultMargin, value))
        page.BottomMargin = std::abs(value);
    ReadInt(element, "footer", kDefaultHeaderDistance, page.FooterDistance);
    ReadInt(element, "header", kDefaultHeaderDistance, page.HeaderDistance);
    ReadInt(element, "left", kDefaultMargin, page.LeftMargin);
    ReadInt(element, "right", kDefaultMargin, page.RightMargin);
    if (ReadInt(element, "top", kDefaultMargin, value))
        page.TopMargin = std::abs(value);
}

void ReadPageNumbers(const TXML *element, TSection &section)
{
    // A start that is not a number is stored as -1.
    ReadInt(element, "start", -1, section.PageNumberStart);
    AnsiString format;
    if (TXML::GetWordAttribute(element, "fmt", format))
        section.PageNumberFormat = format == "lowerLetter"   ? nfLowerLetter
                                   : format == "lowerRoman"  ? nfLowerRoman
                                   : format == "upperLetter" ? nfUpperLetter
                                   : format == "upperRoman"  ? nfUpperRoman
                                                             : nfDecimal;
}

void ReadPageSize(const TXML *element, TPageSetup &page)
{
    ReadInt(element, "h", kDefaultPageHeight, page.PageHeight);
    AnsiString orient;
    // Only landscape is acted on. Height and width are stored as the file gives them and are not
    // swapped for it.
    if (TXML::GetWordAttribute(element, "orient", orient) && orient == "landscape")
        page.Orientation = poLandscape;
    ReadInt(element, "w", kDefaultPageWidth, page.PageWidth);
}

// The references' "w:type" to the slots.
int HeaderFooterSlot(bool footer, const TXML *element)
{
    AnsiString type;
    TXML::GetWordAttribute(element, "type", type);
    if (type == "even")
        return footer ? hfEvenFooter : hfEvenHeader;
    if (type == "first")
        return footer ? hfFirstFooter : hfFirstHeader;
    // A missing type and any type other than even or first end up in the odd slot.
    return footer ? hfOddFooter : hfOddHeader;
}

void ReadHeaderFooterReference(bool footer, const TXML *element, TDocxReadState &state)
{
    WideString id;
    // The first call only proves that a type is there; the second overwrites id with the
    // relationship id. A reference lacking either one is skipped.
    if (!TXML::GetWordAttributeWide(element, "type", id) ||
        !TXML::GetAttributeWide(element, "r:id", id))
        return;
    DocxReadHeaderFooter(HeaderFooterSlot(footer, element), id, state);
}

void ReadBreakKind(const TXML *element, TDocxReadState &state)
{
    // The file states how a section begins, while BreakFlag sits on the section that comes before
    // the break. With three sections the value goes to index 1; a sole section has nothing before
    // it, so its type is dropped.
    const std::vector<TSection *> &sections = state.Context.Doc.Sections();
    if (sections.size() < 2)
        return;
    const AnsiString value = DocxWordVal(element);
    sections[sections.size() - 2]->Format.BreakFlag = value == "continuous" ? sbContinuous
                                                      : value == "evenPage" ? sbEvenPage
                                                      : value == "oddPage"  ? sbOddPage
                                                                            : sbNewPage;
}

// Children are applied in file order, so a repeated element overrides the values it states again.
// Unknown elements are ignored.
void ReadSectionChild(TXML *child, TSection &section, int32_t &counted, TDocxReadState &state)
{
    TPageSetup &page = section.PageSetup;
    switch (DocxElementIndex(child->Name)) {
    case deCols:
        ReadColumns(child, section.Format, counted);
        break;
    case deFootnotePr:
        DocxReadNoteProps(section.Footnotes, child);
        break;
    case deEndnotePr:
        DocxReadNoteProps(section.Endnotes, child);
        break;
    case deHeaderReference:
        ReadHeaderFooterReference(false, child, state);
        break;
    case deFooterReference:
        ReadHeaderFooterReference(true, child, state);
        break;
    case deLnNumType:
        ReadLineNumbers(child, page);
        break;
    case deNoEndnote:
        page.SuppressEndnotes = DocxReadToggle(child, state) != 0;
        break;
    case dePgMar:
        ReadMargins(child, page);
        break;
    case dePgNumType:
        ReadPageNumbers(child, section);
        break;
    case dePgSz:
        ReadPageSize(child, page);
        break;
    case deTitlePg:
        page.DifferentFirstPage = DocxReadToggle(child, state) != 0;
        break;
    case deType:
        ReadBreakKind(child, state);
        break;
    default:
        break;
    }
}

} // namespace

void DocxReadSectionProps(TXML *sectPr, TDocxReadState &state)
{
    // The section being described must already be the last in the list, because
    // DocxReadHeaderFooter also stores its field in the last one.
    TSection &section = *state.Context.Doc.Sections().back();
    // Assigned before the children are read, so that a section's own note element changes only the
    // properties it names.
    section.Footnotes = state.FootnoteDefaults;
    section.Endnotes = state.EndnoteDefaults;
    int32_t counted = 0;
    for (TXML *child : sectPr->Children)
        ReadSectionChild(child, section, counted, state);
    // With unequal widths the entries decide, not the stated number: a stated 3 with two usable
    // widths gives 2, and no usable width gives 1.
    if (!section.Format.EqualWidths)
        section.Format.ColumnCount = std::max(1, counted);
    // Left until the end so that it sees page size and margins together, whichever the file puts
    // first.
    ClampPageSetup(section.PageSetup);
}
