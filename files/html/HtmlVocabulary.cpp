/*
 * Answers questions about HTML elements, entities, CSS keywords and colours from fixed tables. The
 * element sets are bitsets indexed by element number, built from names on first use, and the
 * public predicates reach them through one range-checked test. Keyword lookups pass a small local
 * table to ValueNamed, so an unknown word comes back as no value or as a fallback. The CSS colour
 * list is derived once from NamedColors and then kept sorted for binary search, while the writer's
 * direction, from colour to text, scans the short HTML list and falls back to hex digits.
 */
#include "files/html/HtmlVocabulary.h"

#include "document/BorderLineType.h"
#include "document/UnderlineStyle.h"
#include "foundation/colors/NamedColors.h"
#include "foundation/text/NamedValues.h"

#include <bitset>
#include <cstdio>
#include <vector>

namespace {

using ElementSet = std::bitset<kKnownHtmlTagCount>;

// Finds each name by binary search, so kHtmlTagNames must stay sorted. There is no equality check:
// a name that is not in the table would set the bit of the next name, or make set() throw when it
// sorts after the last one.
ElementSet MakeSet(std::initializer_list<std::string_view> names)
{
    ElementSet set;
    for (std::string_view name : names)
        set.set(
            static_cast<size_t>(std::lower_bound(kHtmlTagNames.begin(), kHtmlTagNames.end(), name) -
                                kHtmlTagNames.begin()));
    return set;
}

// The range test comes first because bitset::test throws on a bad index. Text nodes (-1), the root
// (INT32_MIN) and numbers given to unknown elements therefore all belong to no set.
bool InSet(const ElementSet &set, int32_t element)
{
    return element >= 0 && element < kKnownHtmlTagCount && set.test(static_cast<size_t>(element));
}

const ElementSet &VoidElements()
{
    static const ElementSet set =
        MakeSet({"area", "base", "br", "col", "embed", "hr", "img", "input", "link", "meta",
                 "param", "source", "track", "wbr"});
    return set;
}

// tbody is not listed, but the white-space pass still handles one with a tr inside as block
// content, because MarkBlocks passes the property up to the ancestors.
const ElementSet &BlockElements()
{
    static const ElementSet set =
        MakeSet({"address", "article",  "aside", "blockquote", "body",       "canvas",  "dd",
                 "div",     "dl",       "dt",    "fieldset",   "figcaption", "figure",  "footer",
                 "form",    "h1",       "h2",    "h3",         "h4",         "h5",      "h6",
                 "h7",      "h8",       "h9",    "header",     "hr",         "li",      "main",
                 "nav",     "noscript", "ol",    "p",          "pre",        "section", "table",
                 "td",      "tfoot",    "th",    "thead",      "tr",         "ul",      "video"});
    return set;
}

// Close to BlockElements but not interchangeable with it: details is only here, while li, dd, dt,
// td, th and tr are among those found only there.
const ElementSet &ParagraphClosers()
{
    static const ElementSet set = MakeSet(
        {"address",    "article", "aside",  "blockquote", "details", "div",    "dl", "fieldset",
         "figcaption", "figure",  "footer", "form",       "h1",      "h2",     "h3", "h4",
         "h5",         "h6",      "h7",     "h8",         "h9",      "header", "hr", "main",
         "nav",        "ol",      "p",      "pre",        "section", "table",  "ul"});
    return set;
}

// Red is the low byte, so the literals read backwards compared with HTML notation: maroon,
// "#800000" in HTML, is 0x000080 here.
constexpr THtmlColorName kHtmlColors[] = {
    {0x000000, "black"},  {0x000080, "maroon"},  {0x008000, "green"},  {0x800000, "navy"},
    {0xC0C0C0, "silver"}, {0x0000FF, "red"},     {0x00FF00, "lime"},   {0xFF0000, "blue"},
    {0x808080, "gray"},   {0x800080, "purple"},  {0x008080, "olive"},  {0x808000, "teal"},
    {0xFFFFFF, "white"},  {0xFF00FF, "fuchsia"}, {0x00FFFF, "yellow"}, {0xFFFF00, "aqua"},
};

// The keyword of a display name: lower case without blanks ("Dark Slate Gray" gives
// "darkslategray").
std::string Keyword(const char *displayName)
{
    std::string keyword;
    for (const char *c = displayName; *c; ++c)
        if (*c != ' ')
            keyword += static_cast<char>(*c >= 'A' && *c <= 'Z' ? *c + 32 : *c);
    return keyword;
}

// The CSS keywords come from the display names of the same colours; the CSS table knows
// neither of two of them, and names two values twice.
struct CssColorTable
{
    std::vector<std::string> Keywords;
    // The names are views into the strings of Keywords, so Keywords must not change once this is
    // filled, and a copied table would still refer to the strings of the one it came from.
    std::vector<THtmlColorName> Entries;

    CssColorTable()
    {
        for (const TNamedColor &named : NamedColors()) {
            std::string keyword = Keyword(named.Name);
            if (keyword == "darkgoldenrod" || keyword == "rebeccapurple")
                continue;
            Keywords.push_back(std::move(keyword));
            // The second spelling is added next to the first; ValueOf maps it back to the display
            // name that carries the value.
            if (Keywords.back() == "aqua")
                Keywords.push_back("cyan");
            else if (Keywords.back() == "magenta")
                Keywords.push_back("fuchsia");
        }
        // Views are taken only now that Keywords is complete. A later push_back could reallocate
        // the vector and leave them dangling.
        std::vector<std::pair<std::string_view, uint32_t>> byName;
        for (const std::string &keyword : Keywords)
            byName.emplace_back(keyword, ValueOf(keyword));
        // FindCssColor depends on this order.
        std::sort(byName.begin(), byName.end());
        for (const auto &[name, color] : byName)
            Entries.push_back({color, name});
    }

    static uint32_t ValueOf(std::string_view keyword)
    {
        const std::string_view display = keyword == "cyan"      ? "aqua"
                                         : keyword == "fuchsia" ? "magenta"
                                                                : keyword;
        for (const TNamedColor &named : NamedColors())
            if (Keyword(named.Name) == display)
                return named.Color;
        // Not reached for the strings in Keywords, since each one is a NamedColors keyword or one
        // of the two aliases resolved above.
        return 0;
    }
};

const CssColorTable &CssColors()
{
    static const CssColorTable table;
    return table;
}

} // namespace

bool IsVoidElement(int32_t element)
{
    return InSet(VoidElements(), element);
}

bool IsBlockElement(int32_t element)
{
    return InSet(BlockElements(), element);
}

bool ClosesOpenParagraph(int32_t element)
{
    return InSet(ParagraphClosers(), element);
}

// Works as a range test because h1 to h9 hold the consecutive positions 47 to 55 in kHtmlTagNames.
bool IsHeadingElement(int32_t element)
{
    return element >= HtmlTag("h1") && element <= HtmlTag("h9");
}

std::optional<char16_t> HtmlEntityCode(std::string_view name)
{
    static constexpr std::array<std::pair<std::string_view, char16_t>, 6> entities = {
        {{"quot", u'"'},
         {"amp", u'&'},
         {"apos", u'\''},
         {"lt", u'<'},
         {"gt", u'>'},
         {"nbsp", u'\u00A0'}}};
    return ValueNamed(entities, name);
}

TCssUnit CssUnitKind(std::string_view lowerUnit)
{
    static constexpr std::array<std::pair<std::string_view, TCssUnit>, 10> units = {
        {{"%", cuPercent},
         {"cm", cuCm},
         {"em", cuEm},
         {"in", cuIn},
         {"mm", cuMm},
         {"pc", cuPc},
         {"pt", cuPt},
         {"px", cuPx},
         {"rem", cuRem},
         {"", cuPx}}};
    return ValueNamed(units, lowerUnit).value_or(cuUnknown);
}

std::optional<int32_t> CssBorderLineType(std::string_view lower)
{
    constexpr int32_t kNone = BorderTypeNumber(TBorderLineType::None);
    constexpr int32_t kSingle = BorderTypeNumber(TBorderLineType::Single);
    // "hidden" and "initial" yield the number of None, which is a recognised style and differs
    // from the empty result for an unknown word.
    static constexpr std::array<std::pair<std::string_view, int32_t>, 11> styles = {
        {{"none", kNone},
         {"hidden", kNone},
         {"initial", kNone},
         {"dotted", kSingle},
         {"dashed", kSingle},
         {"solid", kSingle},
         {"double", kSingle},
         {"groove", kSingle},
         {"ridge", kSingle},
         {"inset", kSingle},
         {"outset", kSingle}}};
    return ValueNamed(styles, lower);
}

std::optional<int32_t> CssUnderlineStyle(std::string_view lower)
{
    // "none" has no entry, so it gives no value, just like an unknown word.
    static constexpr std::array<std::pair<std::string_view, int32_t>, 5> styles = {
        {{"solid", UnderlineNumber(TUnderlineStyle::Single)},
         {"double", UnderlineNumber(TUnderlineStyle::Double)},
         {"dotted", UnderlineNumber(TUnderlineStyle::Dotted)},
         {"dashed", UnderlineNumber(TUnderlineStyle::Dash)},
         {"wavy", UnderlineNumber(TUnderlineStyle::Wave)}}};
    return ValueNamed(styles, lower);
}

std::optional<int32_t> CssTextAlign(std::string_view lower)
{
    static constexpr std::array<std::pair<std::string_view, int32_t>, 4> aligns = {
        {{"left", 0}, {"center", 1}, {"right", 2}, {"justify", 3}}};
    return ValueNamed(aligns, lower);
}

std::optional<int32_t> CssCellVerticalAlign(std::string_view lower)
{
    static constexpr std::array<std::pair<std::string_view, int32_t>, 3> aligns = {
        {{"top", 0}, {"middle", 1}, {"bottom", 2}}};
    return ValueNamed(aligns, lower);
}

THeadingPreset HeadingPreset(int32_t element)
{
    static constexpr THeadingPreset presets[] = {{200, 67},  {150, 83}, {117, 100},
                                                 {100, 133}, {83, 167}, {67, 233},
                                                 {67, 233},  {67, 233}, {67, 233}};
    // Clamping keeps the index valid for other elements too: a number below h1 gets the h1 preset
    // and one above h9 gets the h9 preset.
    const int32_t i = std::clamp(element - HtmlTag("h1"), 0, 8);
    return presets[i];
}

TBulletPreset BulletForLevel(int32_t level)
{
    static constexpr TBulletPreset bullets[] = {
        {u'\u00B7', u"Symbol"}, {u'\u00B0', u"Symbol"}, {u'\u00A7', u"Wingdings"}};
    // The remainder of a negative number is negative in C++, hence the added 3: level -1 gives (-1
    // + 3) % 3 = 2, and level 4 gives 1.
    return bullets[((level % 3) + 3) % 3];
}

std::span<const THtmlColorName> HtmlColorNames()
{
    return kHtmlColors;
}

// The first call builds the table; later calls return a view of the same entries.
std::span<const THtmlColorName> CssColorNames()
{
    return CssColors().Entries;
}

std::optional<uint32_t> FindCssColor(std::string_view lowerName)
{
    const std::span<const THtmlColorName> names = CssColorNames();
    const auto it = std::lower_bound(
        names.begin(), names.end(), lowerName,
        [](const THtmlColorName &entry, std::string_view key) { return entry.Name < key; });
    // lower_bound returns the first name not below the key, which for an unknown name is merely
    // its successor or the end, so equality has to be tested.
    if (it == names.end() || it->Name != lowerName)
        return std::nullopt;
    return it->Color;
}

AnsiString ColorToHtml(uint32_t color)
{
    for (const THtmlColorName &entry : kHtmlColors)
        if (entry.Color == color)
            return AnsiString(entry.Name);
    return ColorToHtmlHex(color);
}

AnsiString ColorToHtmlHex(uint32_t color)
{
    // Swaps the red and blue bytes and drops the top one: 0x00112233 becomes 0x332211 and prints
    // as "#332211".
    const uint32_t rgb = ((color & 0xFF) << 16) | (color & 0xFF00) | ((color >> 16) & 0xFF);
    // Exactly enough for "#", six digits and the terminator, which holds because rgb never exceeds
    // 24 bits.
    char text[8];
    std::snprintf(text, sizeof text, "#%.6x", rgb);
    return text;
}
