/*
 * Builds the document's sections from master pages and from text:section elements. The last
 * section in the document is the one being filled, and it is closed by a section break on the last
 * finished paragraph. The last paragraph of a story is the one still open, so the last finished
 * one stands at the paragraph count minus 2. A master page is first recorded as pending and then
 * started before a paragraph's content is read, which brings in its headers, footers, page layout
 * and columns. Stories other than the main text, and text read for insertion, make no sections.
 */
#include "wordformats/odt/OdtSections.h"

#include "document/PasteTargetFlags.h"
#include "document/TInlineCode.h"
#include "platform/MulDiv.h"
#include "wordformats/odt/OdtBody.h"
#include "wordformats/odt/OdtProperties.h"
#include "wordformats/odt/OdtValues.h"

#include <algorithm>

namespace {

// Index in the load context's StoryPars of the list that gathers header and footer paragraphs.
constexpr size_t kHeaderFooterList = 2;

bool ReadsForInsertion(const TOdtReadState &state)
{
    return state.Doc.StateFlag(sfInsertingIntoStory);
}

// Appends a section with a copy of the given format, or with defaults when there is none. The
// break kind is set afterwards because it must win over the copied one. Ownership passes to the
// document, so the section is looked up again by its handle.
TSection &AddSectionAfterLast(TOdtReadState &state, const TSection *format, uint8_t breakKind)
{
    TDoc &doc = state.Doc;
    auto section = std::make_unique<TSection>(&doc);
    if (format)
        section->AssignFormat(*format);
    else
        section->SetDefaults();
    section->Format.BreakFlag = breakKind;
    const ObjectHandle handle =
        doc.InsertSection(static_cast<int32_t>(doc.Sections().size()), std::move(section));
    return *doc.Section(handle);
}

// A header or footer field enclosing one paragraph mark.
ObjectHandle EmptyHeaderFooter(TOdtReadState &state)
{
    const ObjectHandle field = state.Doc.AddField(NewTypedField(fkHeaderFooter));
    auto par = NewPar(state.Doc);
    par->AppendCode(icFieldBegin, static_cast<uint32_t>(field));
    par->AppendCode(icSpecialChar, scParMark);
    par->AppendCode(icFieldEnd, static_cast<uint32_t>(field));
    state.Context.StoryPars[kHeaderFooterList].push_back(std::move(par));
    return field;
}

ObjectHandle ReadHeaderFooter(TXML *element, const TSection *previous, int slot,
                              TOdtReadState &state)
{
    // An absent header after a section that had one becomes an empty header, so that the earlier
    // one does not carry on. The empty one has a handle too, so the same holds for the section
    // after this.
    if (element == TXML::EmptyNode())
        return previous && previous->HeaderFooter[slot] != kNoHandle ? EmptyHeaderFooter(state)
                                                                     : kNoHandle;
    const ObjectHandle field = state.Doc.AddField(NewTypedField(fkHeaderFooter));
    // While the scope lives, paragraphs go to the story's own list instead of the main text.
    OdtStoryScope story(state, osHeaderFooter);
    state.Context.Par->AppendCode(icFieldBegin, static_cast<uint32_t>(field));
    OdtWalk(element, state);
    // One paragraph means only the open one exists and nothing was finished, so there is no header
    // to keep.
    if (story.Pars.size() < 2)
        return kNoHandle;
    // The open paragraph at the end is dropped, and the field end goes into the last finished one,
    // so that the field encloses whole paragraphs.
    story.Pars.pop_back();
    story.Pars.back()->AppendCode(icFieldEnd, static_cast<uint32_t>(field));
    auto &list = state.Context.StoryPars[kHeaderFooterList];
    for (auto &par : story.Pars)
        list.push_back(std::move(par));
    return field;
}

void ReadHeadersAndFooters(TXML *master, TSection &section, const TSection *previous,
                           TOdtReadState &state)
{
    constexpr std::pair<std::string_view, int> kSlots[] = {{"style:header", hfOddHeader},
                                                           {"style:header-left", hfEvenHeader},
                                                           {"style:footer", hfOddFooter},
                                                           {"style:footer-left", hfEvenFooter}};
    for (const auto &[name, slot] : kSlots)
        section.HeaderFooter[slot] =
            ReadHeaderFooter(TXML::FindChild(master, name), previous, slot, state);
    // Left-page headers or footers turn on different odd and even pages only in a section that has
    // no predecessor.
    if (!previous && (section.HeaderFooter[hfEvenHeader] != kNoHandle ||
                      section.HeaderFooter[hfEvenFooter] != kNoHandle))
        section.PageSetup.DifferentOddEven = 1;
}

void ApplyLayoutProperties(const TXML *properties, TSection &section, const TSection *previous)
{
    TPageSetup &setup = section.PageSetup;
    // Lengths missing from the layout keep the value the section already has.
    std::pair<std::string_view, int32_t *> lengths[] = {
        {"fo:page-width", &setup.PageWidth},   {"fo:page-height", &setup.PageHeight},
        {"fo:margin-left", &setup.LeftMargin}, {"fo:margin-right", &setup.RightMargin},
        {"fo:margin-top", &setup.TopMargin},   {"fo:margin-bottom", &setup.BottomMargin}};
    for (const auto &[name, field] : lengths) {
        AnsiString value;
        if (TXML::GetAttribute(properties, name, value))
            *field = OdtLengthToTwips(value);
    }
    AnsiString value;
    if (TXML::GetAttribute(properties, "style:print-orientation", value))
        setup.Orientation = value == "portrait" ? poPortrait : poLandscape;
    if (TXML::GetAttribute(properties, "style:num-format", value)) {
        section.PageNumberFormat = OdtNumberFormat(value);
        // A change of number format restarts the count, so a body in arabic numbers after a
        // preface in roman ones begins at page 1.
        if (previous && previous->PageNumberFormat != section.PageNumberFormat)
            section.PageNumberStart = 1;
    }
}

// The header's or footer's height and distance come out of the page margin.
void ApplyHeaderFooterSpacing(TXML *layout, TSection &section)
{
    TPageSetup &setup = section.PageSetup;
    const TXML *header = TXML::FindChild(TXML::FindChild(layout, "style:header-style"),
                                         "style:header-footer-properties");
    AnsiString value;
    if (TXML::GetAttribute(header, "fo:margin-bottom", value)) {
        // The distance must be taken before the margin grows. With a top margin of 720, a header
        // margin of 360 and a minimum height of 720, the distance becomes 720 and the margin 1440.
        // A second run on the same section would add the height again.
        setup.HeaderDistance = setup.TopMargin;
        setup.TopMargin += std::max(OdtLengthToTwips(value),
                                    OdtLengthToTwips(OdtAttribute(header, "fo:min-height")));
    }
    const TXML *footer = TXML::FindChild(TXML::FindChild(layout, "style:footer-style"),
                                         "style:header-footer-properties");
    // Without fo:margin-top the footer spacing stays as the page layout set it.
    if (TXML::GetAttribute(footer, "fo:margin-top", value)) {
        setup.FooterDistance = setup.BottomMargin;
        setup.BottomMargin += std::max(OdtLengthToTwips(value),
                                       OdtLengthToTwips(OdtAttribute(footer, "fo:min-height")));
    }
}

void ApplyMasterPage(const WideString &name, TSection &section, TOdtReadState &state)
{
    const std::vector<TSection *> &sections = state.Doc.Sections();
    const auto at = std::find(sections.begin(), sections.end(), &section);
    // The first section has no predecessor; the neighbour before it in the list serves for
    // comparing headers and number formats.
    const TSection *previous = at == sections.begin() || at == sections.end() ? nullptr : *(at - 1);
    TXML *master =
        TXML::FindChildWithAttribute(TXML::FindChild(state.StylesRoot, "office:master-styles"),
                                     "style:master-page", "style:name", name);
    if (!ReadsForInsertion(state))
        ReadHeadersAndFooters(master, section, previous, state);
    WideString layoutName;
    // A master page that is missing or names no layout leaves the section's page setup unchanged.
    if (!TXML::GetAttributeWide(master, "style:page-layout-name", layoutName))
        return;
    TXML *layout =
        TXML::FindChildWithAttribute(TXML::FindChild(state.StylesRoot, "office:automatic-styles"),
                                     "style:page-layout", "style:name", layoutName);
    TXML *properties = TXML::FindChild(layout, "style:page-layout-properties");
    // The page size and margins must be in place before the columns are read, because relative
    // column widths are shares of the text width.
    ApplyLayoutProperties(properties, section, previous);
    OdtReadColumns(properties, section);
    ApplyHeaderFooterSpacing(layout, section);
}

} // namespace

void OdtStartMasterPageSection(TOdtReadState &state)
{
    TDoc &doc = state.Doc;
    const int32_t count = OdtParCount(state);
    // With a count of 1 no paragraph is finished yet, and the master page goes to the section
    // already there. The same happens when the last finished paragraph already ends a section,
    // since the last section is then new and still empty.
    if (count > 1 && !OdtEndsWithSectionBreak(OdtParAt(count - 2, state))) {
        OdtMakeSectionBreak(OdtParAt(count - 2, state), doc.Sections().back()->Handle);
        AddSectionAfterLast(state, nullptr, sbNewPage);
    }
    TSection &last = *doc.Sections().back();
    // The name is copied and the request cleared before the master page is applied, so the request
    // is served once.
    const WideString name = state.PendingMasterPage;
    state.SectionMasterPages[last.Handle] = name;
    state.HasPendingMasterPage = false;
    state.PendingMasterPage.clear();
    // Header paragraphs are read through the same state and overwrite its current formats, so
    // these are guarded while the master page is applied.
    const OdtFormatScope formats(state);
    const ObjectHandle savedList = state.CurrentList;
    // A master page can start at a list item; the header's paragraphs must not join that list.
    state.CurrentList = kNoHandle;
    ApplyMasterPage(name, last, state);
    state.CurrentList = savedList;
}

bool OdtReadsPagesOfMainText(const TOdtReadState &state)
{
    return state.Story == osMain && !ReadsForInsertion(state);
}

void OdtSetPendingMasterPage(const WideString &name, TOdtReadState &state)
{
    state.PendingMasterPage = name;
    state.HasPendingMasterPage = true;
}

void OdtStartPendingMasterPage(TOdtReadState &state)
{
    if (!OdtReadsPagesOfMainText(state))
        return;
    // The very first paragraph starts "Standard" when nothing else was asked for, so the first
    // section also gets its layout and headers.
    if (!state.HasPendingMasterPage && OdtParCount(state) == 1)
        OdtSetPendingMasterPage(u"Standard", state);
    if (state.HasPendingMasterPage)
        OdtStartMasterPageSection(state);
}

void OdtReadSection(TXML *element, TOdtReadState &state)
{
    // A section inside a table cell would break the table; its text stays in the cell.
    if (state.InSection || state.TableDepth > 0 || !OdtReadsPagesOfMainText(state)) {
        OdtWalk(element, state);
        return;
    }
    state.InSection = true;
    // The walk may finish any number of paragraphs, so the counts before and after mark the
    // section's range. With 4 before and 6 after, paragraphs 3 and 4 belong to the section, and
    // the breaks go on paragraphs 2 and 4.
    const int32_t before = OdtParCount(state);
    OdtWalk(element, state);
    state.InSection = false;
    const int32_t after = OdtParCount(state);
    // No finished paragraph means there is nothing to carry the closing break.
    if (after <= before)
        return;
    TDoc &doc = state.Doc;
    TSection *section = doc.Sections().back();
    // Text before the section is closed off first, unless a break already stands there or the
    // section opens the document.
    if (before > 1 && !OdtEndsWithSectionBreak(OdtParAt(before - 2, state))) {
        OdtMakeSectionBreak(OdtParAt(before - 2, state), section->Handle);
        section->Format.BreakFlag = sbContinuous;
        section = &AddSectionAfterLast(state, section, sbContinuous);
    }
    WideString styleName;
    if (TXML::GetAttributeWide(element, "text:style-name", styleName))
        OdtReadColumns(
            TXML::FindChild(TXML::FindChildWithAttribute(
                                TXML::FindChild(state.ContentRoot, "office:automatic-styles"),
                                "style:style", "style:name", styleName),
                            "style:section-properties"),
            *section);
    // Closes the section on its last finished paragraph; the text after it runs on in a new
    // section on the same page.
    OdtMakeSectionBreak(OdtParAt(after - 2, state), section->Handle);
    AddSectionAfterLast(state, section, sbContinuous);
}

// Reads the columns of a page layout or of a section style. Without fo:column-count the section
// keeps the columns it has. The section's page width and side margins must already be set, since
// they give the text width that is shared out.
void OdtReadColumns(TXML *properties, TSection &section)
{
    const TXML *columns = TXML::FindChild(properties, "style:columns");
    AnsiString countText;
    if (!TXML::GetAttribute(columns, "fo:column-count", countText))
        return;
    TSectionFormat &format = section.Format;
    format.ColumnCount = OdtClampedInt(countText, 1, 1, kMaxColumns);
    const int32_t gap = OdtLengthToTwips(OdtAttribute(columns, "fo:column-gap"));
    format.ColumnGap = gap;
    std::vector<int32_t> widths;
    std::vector<int32_t> spaces;
    for (const TXML *child : columns->Children) {
        if (child->Name == "style:column-sep") {
            // A separator element draws a line between the columns unless its style is "none".
            format.LineBetween = TXML::AttributeEquals(child, "style:style", "none") ? 0 : 1;
            continue;
        }
        if (child->Name != "style:column" || widths.size() >= static_cast<size_t>(kMaxColumns))
            continue;
        AnsiString relative = OdtAttribute(child, "style:rel-width");
        // Relative widths end in a star, as in "4819*", which is removed before the number is
        // read. The test is needed because pop_back on an empty string is undefined.
        if (!relative.empty())
            relative.pop_back();
        widths.push_back(OdtClampedInt(relative, 0, 0, INT16_MAX));
        AnsiString end;
        spaces.push_back(TXML::GetAttribute(child, "fo:end-indent", end) ? OdtLengthToTwips(end)
                                                                         : gap);
        // The space between two columns is the end indent of the first plus the start indent of
        // the second, so a start indent is added to the previous column's entry.
        if (spaces.size() > 1)
            spaces[spaces.size() - 2] += OdtLengthToTwips(OdtAttribute(child, "fo:start-indent"));
    }
    int64_t sum = 0;
    for (int32_t width : widths)
        sum += width;
    // Without relative widths the columns are equal.
    format.EqualWidths = sum <= 0 ? 1 : 0;
    if (sum <= 0)
        return;
    // The columns actually listed replace the stated count, so that each one counted has a width.
    format.ColumnCount = static_cast<int32_t>(widths.size());
    const TPageSetup &setup = section.PageSetup;
    const int32_t text = setup.PageWidth - setup.LeftMargin - setup.RightMargin;
    for (size_t i = 0; i < widths.size(); ++i) {
        // Each column takes its share of the text width less half of the gap on either side. With
        // 9000 twips, widths 1* and 2* and a gap of 600, the columns get 3000 - 300 = 2700 and
        // 6000 - 300 = 5700, and with the gap they fill the 9000 again.
        int32_t width = platform::MulDiv(widths[i], text, static_cast<int32_t>(sum));
        if (i + 1 < widths.size())
            width -= spaces[i] / 2;
        if (i > 0)
            width -= spaces[i - 1] / 2;
        // Gaps wider than a column's share would make the width negative, so it stops at 0.
        format.Columns[i].Width = std::max(0, width);
        format.Columns[i].Gap = spaces[i];
    }
}
