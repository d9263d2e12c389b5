/*
 * Reads the styles of tables, columns, rows and cells into values of the table model. Each reader
 * goes from the element's style name to the style, then to one properties element below it, and
 * converts the attributes there to twips, type numbers or flags. A missing style gives the empty
 * node instead of null, so the readers need no branch for it. Table and column values are returned
 * afresh, while rows and cells are written into the caller's record, where some fields keep their
 * earlier value. Parent styles are not followed.
 */
#include "wordformats/odt/OdtTableStyles.h"

#include "document/BorderLineType.h"
#include "document/TCharAttrs.h"
#include "wordformats/odt/OdtProperties.h"
#include "wordformats/odt/OdtValues.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace {

constexpr int32_t kWholeRelativeWidth = 5000; // fiftieths of a percent
// A relative width of 45% becomes 45 * 50 = 2250.
constexpr int32_t kRelativeWidthPerPercent = 50;
// Relative column shares are held so that 63 of them still add up within 32 bits.
constexpr int32_t kMaxColumnShare = 1 << 24;

TXML *Properties(const TXML *element, std::string_view name, const TOdtReadState &state)
{
    return TXML::FindChild(OdtTableElementStyle(element, state), name);
}

// Negative lengths pass, as a left margin may be negative; callers that need a width, height or
// padding raise them to 0 themselves.
int32_t TableTwips(std::string_view length)
{
    return std::clamp(OdtLengthToTwips(length), -kMaxTableTwips, kMaxTableTwips);
}

int32_t BorderType(std::string_view style)
{
    using enum TBorderLineType;
    static constexpr std::array<std::pair<std::string_view, TBorderLineType>, 6> kStyles = {{
        {"none", None},
        {"hidden", None},
        {"double", Double},
        {"dotted", Dotted},
        {"dashed", Dashed},
        {"dot-dash", DotDash},
    }};
    for (const auto &[name, type] : kStyles)
        if (name == style)
            return BorderTypeNumber(type);
    // Any other word, "solid" among them, draws a single line.
    return BorderTypeNumber(Single);
}

// "width style #colour" in any order; a line of style none has no width.
void ReadBorder(std::string_view value, TBorderLine &line)
{
    // Writes just the parts the value names, the rest of the line stays. "1pt solid #ff0000" sets
    // the width by its leading digit, the type by the word and the colour by the '#'.
    while (!value.empty()) {
        const size_t start = value.find_first_not_of(' ');
        if (start == std::string_view::npos)
            break;
        value.remove_prefix(start);
        // Leading blanks are gone, so the token has at least one character and front() is valid;
        // with no further blank it is the whole rest.
        const std::string_view token = value.substr(0, value.find(' '));
        value.remove_prefix(token.size());
        if (token.front() == '#')
            line.Color = OdtColor(token.substr(1));
        else if (token.front() == '.' || (token.front() >= '0' && token.front() <= '9'))
            line.Width = std::clamp(OdtLengthToTwips(token), 0, kMaxTableTwips);
        else
            line.Type = BorderType(token);
    }
    // Checked after the loop because the style word may come before or after the width: both "none
    // 1pt" and "1pt none" end with width 0.
    if (line.Type == BorderTypeNumber(TBorderLineType::None))
        line.Width = 0;
}

// The attribute "name" for all four sides, then "name-left" and the other sides over it.
template <class Apply> void ReadSides(const TXML *properties, const AnsiString &name, Apply apply)
{
    AnsiString value;
    if (TXML::GetAttribute(properties, name, value))
        for (const TCellSide side : {csLeft, csTop, csRight, csBottom})
            apply(side, value);
    // These come second so that a single side wins: "fo:border" of "none" with "fo:border-top" of
    // "1pt solid #000000" leaves a line at the top alone.
    constexpr std::pair<std::string_view, TCellSide> kSides[] = {
        {"-left", csLeft}, {"-top", csTop}, {"-right", csRight}, {"-bottom", csBottom}};
    for (const auto &[suffix, side] : kSides)
        if (TXML::GetAttribute(properties, name + AnsiString(suffix), value))
            apply(side, value);
}

// The number before the "*" of a relative width.
int32_t Share(std::string_view text)
{
    int32_t share = 0;
    // Parsing stops at the first character that is no digit, so "3276*" gives 3276. With no
    // leading number, or one too large for 32 bits, share stays 0; a negative one is raised to 0.
    std::from_chars(text.data(), text.data() + text.size(), share);
    return std::clamp(share, 0, kMaxColumnShare);
}

} // namespace

TXML *OdtTableElementStyle(const TXML *element, const TOdtReadState &state)
{
    WideString name;
    if (!TXML::GetAttributeWide(element, "table:style-name", name))
        return TXML::EmptyNode();
    // The order decides: the first match is returned, so a name used in both parts means the style
    // of content.xml.
    const std::pair<TXML *, std::string_view> places[] = {
        {state.ContentRoot, "office:automatic-styles"},
        {state.StylesRoot, "office:automatic-styles"},
        {state.StylesRoot, "office:styles"}};
    for (const auto &[root, part] : places)
        if (TXML *style = TXML::FindChildWithAttribute(TXML::FindChild(root, part), "style:style",
                                                       "style:name", name);
            style != TXML::EmptyNode())
            return style;
    return TXML::EmptyNode();
}

TOdtTableLook OdtReadTableLook(const TXML *table, const TOdtReadState &state)
{
    const TXML *properties = Properties(table, "style:table-properties", state);
    TOdtTableLook look;
    const AnsiString align = OdtAttribute(properties, "table:align");
    look.Alignment = align == "center" ? 1 : align == "right" ? 2 : 0;
    // The left margin counts just for tables that are neither centred nor right-aligned; "margins"
    // falls under 0 too and reads it.
    if (look.Alignment == 0)
        look.LeftEdge = TableTwips(OdtAttribute(properties, "fo:margin-left"));
    // A negative width ends as 0, which stands for no width given.
    look.Width = std::max(TableTwips(OdtAttribute(properties, "style:width")), 0);
    // A table aligned to the margins fills the text width whatever its nominal width.
    if (align == "margins")
        look.RelativeWidth = kWholeRelativeWidth;
    else if (const TOdtLength relative =
                 OdtSplitLength(OdtAttribute(properties, "style:rel-width"));
             relative.Unit == kOdtPercent && relative.Number > 0)
        look.RelativeWidth = std::min(
            static_cast<int32_t>(relative.Number * kRelativeWidthPerPercent), kWholeRelativeWidth);
    return look;
}

TOdtColumnWidth OdtReadColumnWidth(const TXML *column, const TOdtReadState &state)
{
    const TXML *properties = Properties(column, "style:table-column-properties", state);
    // Both widths are handed over as read, with no choice made between them; either may be 0.
    return {std::max(TableTwips(OdtAttribute(properties, "style:column-width")), 0),
            Share(OdtAttribute(properties, "style:rel-column-width"))};
}

void OdtApplyRowStyle(const TXML *row, TTableRow &record, const TOdtReadState &state)
{
    const TXML *properties = Properties(row, "style:table-row-properties", state);
    AnsiString value;
    // The sign tells the two kinds apart: a minimum height is positive, a fixed one negative, so
    // "0.5in" gives 720 or -720. The minimum wins when both are given, and with neither the record
    // keeps its height.
    if (TXML::GetAttribute(properties, "style:min-row-height", value))
        record.Height = std::max(TableTwips(value), 0);
    else if (TXML::GetAttribute(properties, "style:row-height", value))
        record.Height = -std::max(TableTwips(value), 0);
    record.MayNotSplit = TXML::AttributeEquals(properties, "fo:keep-together", "always") ? 1 : 0;
}

void OdtApplyCellStyle(const TXML *cell, TTableCell &record, const TOdtReadState &state)
{
    const TXML *properties = Properties(cell, "style:table-cell-properties", state);
    ReadSides(properties, "fo:border", [&record](TCellSide side, const AnsiString &value) {
        ReadBorder(value, record.Borders[side]);
    });
    ReadSides(properties, "fo:padding", [&record](TCellSide side, const AnsiString &value) {
        record.Margins[side] = std::max(TableTwips(value), 0);
    });
    AnsiString value;
    // Just a '#' colour that OdtColor can turn into a real one is stored; with "transparent" or no
    // attribute the record's background stays.
    if (TXML::GetAttribute(properties, "fo:background-color", value) && value.starts_with('#'))
        if (const int32_t color = OdtColor(std::string_view(value).substr(1)); color != kAutoColor)
            record.Background = color;
    const AnsiString align = OdtAttribute(properties, "style:vertical-align");
    // Written in each case, unlike the background: "top", an unknown word or a missing attribute
    // resets it to 0.
    record.VerticalAlignment = align == "middle" ? 1 : align == "bottom" ? 2 : 0;
}
