// CSS rules and declarations, and their effect on an element.
#include "files/html/HtmlCss.h"

#include "document/UnderlineStyle.h"
#include "document/styles/TStyle.h"
#include "files/html/HtmlVocabulary.h"
#include "foundation/colors/BasicColors.h"
#include "foundation/fonts/TFontManager.h"
#include "platform/MulDiv.h"
#include "platform/Unicode.h"

#include <algorithm>
#include <cmath>

namespace {

// Turns style sheet text and declaration text into entries on a property stack, then works out an
// element's character format, background, paragraph attributes and table cell settings from that
// stack. Style sheets are first split into parallel lists of selectors and declarations; matching
// an element pushes the declarations of its rules, and a later entry overrides an earlier one.
// ApplyCssProperties needs the element's entries to be on the stack already. It replays the whole
// stack over the base format in two passes: font, colour and line height first, then lengths that
// depend on the finished font size. EmitCharFormat finally appends the resulting character values
// to the paragraph as codes.
constexpr int32_t kSizeScale = 1024; // the first pass counts font sizes in 1/1024 half-point
// Both limits are in half-points, so a finished size lies between 1 pt and 1000 pt.
constexpr int32_t kMinFontSize = 2;
constexpr int32_t kMaxFontSize = 2000;

// Drops control characters as well as blanks. The cast to unsigned char keeps UTF-8 bytes above
// 0x7F from comparing as negative numbers and being stripped as if they were blanks.
std::string_view Trim(std::string_view text)
{
    while (!text.empty() && static_cast<unsigned char>(text.front()) <= ' ')
        text.remove_prefix(1);
    while (!text.empty() && static_cast<unsigned char>(text.back()) <= ' ')
        text.remove_suffix(1);
    return text;
}

std::u16string_view Trim(std::u16string_view text)
{
    while (!text.empty() && text.front() <= u' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() <= u' ')
        text.remove_suffix(1);
    return text;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && LowerAscii(a) == LowerAscii(b);
}

bool HasClass(const TXML *element, std::string_view name)
{
    const WideString *classes = HtmlAttributeValue(element, "class");
    if (classes == nullptr)
        return false;
    const AnsiString words = platform::WideToUtf8(*classes);
    size_t start = 0;
    // The end position itself is still allowed so that the last word is compared; start then
    // becomes size + 1 and the loop stops.
    while (start <= words.size()) {
        size_t end = words.find(' ', start);
        if (end == AnsiString::npos)
            end = words.size();
        if (EqualsIgnoringCase(std::string_view(words).substr(start, end - start), name))
            return true;
        start = end + 1;
    }
    return false;
}

// Takes one simple selector: "*", "#id", "name", ".class" or "name.class". For "p.note" the part
// before the dot has to be the element's name and the part after it one of its classes; for
// ".note" the name is left open.
bool SelectorMatches(std::string_view selector, const TXML *element)
{
    if (selector == "*")
        return true;
    if (selector.size() > 1 && selector[0] == '#') {
        const WideString *id = HtmlAttributeValue(element, "id");
        return id && EqualsIgnoringCase(selector.substr(1), platform::WideToUtf8(*id));
    }
    const size_t dot = selector.find('.');
    if (dot == std::string_view::npos)
        return EqualsIgnoringCase(selector, element->Name);
    if (element->FirstAttribute < 0)
        return false;
    const std::string_view name = selector.substr(0, dot);
    return (name.empty() || EqualsIgnoringCase(name, element->Name)) &&
           HasClass(element, selector.substr(dot + 1));
}

// The element's own entries of the property stack.
std::pair<int32_t, int32_t> OwnEntries(const THtmlElementState &element)
{
    // First and last index into the property stack, both inclusive, kept in the tree node.
    return {element.Node->UserWord1, element.Node->UserWord2};
}

std::string LowerValue(const WideString &value)
{
    return LowerAscii(platform::WideToUtf8(value));
}

// Limits in floating point before converting, because casting a double outside the int32_t range
// is undefined. The result is in 1/1024 half-point, from 1 to 2000 * 1024 = 2048000, with the
// fraction cut off.
int32_t ClampSize(double size)
{
    return static_cast<int32_t>(std::clamp(size, 1.0, double(kMaxFontSize) * kSizeScale));
}

// larger / smaller: from the keyword size closest to the current size (ties to the
// larger) by the difference to the next keyword size.
int32_t StepSize(int32_t size, bool larger)
{
    // The keyword table has to run from the smallest to the largest size: <= lets a later entry
    // win a tie, and the neighbours of the closest entry are taken as the next larger and next
    // smaller size.
    const auto &sizes = kCssFontSizeKeywords;
    size_t closest = 0;
    for (size_t i = 1; i < sizes.size(); ++i)
        if (std::abs(sizes[i].second * kSizeScale - size) <=
            std::abs(sizes[closest].second * kSizeScale - size))
            closest = i;
    const int32_t from = sizes[closest].second * kSizeScale;
    // The distance from the closest keyword is kept: a size one half-point above its keyword ends
    // one half-point above the neighbouring one. Beyond either end of the table there is no
    // neighbour, so the size is scaled to 133% or 75% instead.
    if (larger)
        return closest + 1 < sizes.size() ? size + sizes[closest + 1].second * kSizeScale - from
                                          : platform::MulDiv(size, 133, 100);
    return closest > 0 ? size + sizes[closest - 1].second * kSizeScale - from
                       : platform::MulDiv(size, 75, 100);
}

// What the value handlers share while one element is worked out. It only refers to the element and
// the read state, so writes through Format() and Par() land directly in the element and in the
// paragraph being read.
struct ElementContext
{
    THtmlElementState &Element;
    THtmlReadState &State;
    bool SizeScaled = true; // the first pass counts the size in 1/1024 half-point

    TCharAttrs &Format() { return Element.Format; }
    TParAttrs &Par() { return State.Context.Par->Attrs(); }
    TCSS_NumAttrVal Length(std::string_view text) const
    {
        // Lengths are measured against the font size in whole half-points, so a scaled size is
        // brought down first: 24576 becomes 24, which is 12 pt. SizeScaled must therefore change
        // together with the unit of caSize.
        const int32_t size = Element.Format[caSize];
        return ParseCssLength(text, SizeScaled ? size / kSizeScale : size, State.BaseFontSize);
    }
};

// A line spacing of 240 with LineMultiple 1 is a single line. Thus "1.5" and "150%" both give 360,
// and "normal" is read as "1" and gives 240. Other lengths are stored in twips with LineMultiple
// 0. Invalid, zero and negative values leave the paragraph's spacing as it was.
void LineHeight(std::string_view value, ElementContext &c)
{
    const TCSS_NumAttrVal length = c.Length(value == "normal" ? "1" : value);
    if (!length.Valid || length.Number <= 0)
        return;
    TParAttrs &par = c.Par();
    // The spacing field has 16 bits, so values are limited before the cast instead of wrapping
    // round.
    auto spacing = [](double v) { return static_cast<int16_t>(std::clamp(v, 0.0, 32767.0)); };
    if (length.UnitText.empty()) {
        par.LineSpacing = spacing(std::nearbyint(length.Number * 240));
        par.LineMultiple = 1;
    } else if (length.UnitKind == cuPercent) {
        const double percent = std::min(std::nearbyint(length.Number), 1e6);
        par.LineSpacing = spacing(240.0 * percent / 100);
        par.LineMultiple = 1;
    } else if (length.Twips != kUnsetHtmlLength && length.Twips > 0) {
        par.LineSpacing = spacing(length.Twips);
        par.LineMultiple = 0;
    }
}

// A size token; false when it is none.
bool SizeToken(std::string_view token, ElementContext &c)
{
    // This is the size reached so far in the first pass, in 1/1024 half-point. Relative tokens
    // build on it, which is how nested relative sizes multiply.
    int32_t &size = c.Format()[caSize];
    for (const auto &[name, halfPoints] : kCssFontSizeKeywords)
        if (token == name) {
            size = halfPoints * kSizeScale;
            return true;
        }
    if (token == "larger" || token == "smaller") {
        size = ClampSize(StepSize(size, token == "larger"));
        return true;
    }
    const TCSS_NumAttrVal length = c.Length(token);
    if (!length.Valid)
        return false;
    // Zero or a negative number still counts as a size token, so the font shorthand goes on to its
    // family list, but the size stays unchanged.
    if (length.Number <= 0)
        return true;
    const double x = length.Number;
    // With 1024 units to the half-point, 12pt gives 12 * 2 * 1024 = 24576 and 16px gives 16 * 1.5
    // * 1024, the same. From there 1.5em gives 36864, or 18 pt. A rem is taken from the base size,
    // which is in half-points, whatever the enclosing elements did.
    switch (length.UnitKind) {
    case cuPercent:
        size = ClampSize(size * x / 100);
        break;
    case cuEm:
        size = ClampSize(size * x);
        break;
    case cuPt:
        size = ClampSize(x * 2 * kSizeScale);
        break;
    case cuPx:
        size = ClampSize(x * 1.5 * kSizeScale);
        break;
    case cuRem:
        size = ClampSize(c.State.BaseFontSize * x * kSizeScale);
        break;
    default:
        break;
    }
    return true;
}

void FontSize(std::string_view value, ElementContext &c)
{
    for (const std::string &token : SplitCssTokens(value))
        SizeToken(token, c);
}

std::string_view Unquoted(std::string_view family)
{
    if (family.size() >= 2 && (family.front() == '"' || family.front() == '\'') &&
        family.back() == family.front())
        return family.substr(1, family.size() - 2);
    return family;
}

// Only the two fixed-width names change the font; other names leave what the caller has set, so
// callers put the base font back first. The names are compared in lower case, which relies on the
// value having been lowered before.
void FamilyList(std::string_view families, ElementContext &c)
{
    size_t start = 0;
    while (start <= families.size()) {
        size_t end = families.find(',', start);
        if (end == std::string_view::npos)
            end = families.size();
        const std::string_view family = Unquoted(Trim(families.substr(start, end - start)));
        if ((family == "monospace" || family == "courier new") && FontManagerExists())
            c.Format()[caFont] = static_cast<int32_t>(FontManager().GetFont(u"Courier New", 0));
        start = end + 1;
    }
}

// Puts a single blank between tokens, so a family name that was split, such as courier new, can be
// compared as a whole again.
std::string Joined(const std::vector<std::string> &tokens, size_t first)
{
    std::string joined;
    for (size_t i = first; i < tokens.size(); ++i)
        joined += (i > first ? " " : "") + tokens[i];
    return joined;
}

// Returns whether the token was taken as a weight, not whether it changed anything. 700 sets bold
// and 400 clears it, while 50, "normal" and "lighter" are taken without effect. Callers clear bold
// beforehand, so "normal" ends up as not bold.
bool WeightToken(std::string_view token, ElementContext &c)
{
    double weight;
    if (ParseCssNumber(token, weight)) {
        if (weight >= 100)
            c.Format()[caBold] = weight >= 500 ? 1 : 0;
        return true;
    }
    if (token.starts_with("bold")) {
        c.Format()[caBold] = 1;
        return true;
    }
    return token == "lighter" || token == "normal";
}

// Resets font, italic, small caps and bold, then reads tokens until one is a size; what follows it
// is the family list. "italic bold 12px/1.5 courier new" sets italic and bold, a size of 18
// half-points, a line spacing of 360 and Courier New. Without a size token the family names are
// not looked at and the base font stays.
void FontShorthand(std::string_view value, ElementContext &c)
{
    TCharAttrs &format = c.Format();
    format[caFont] = c.State.BaseFormat[caFont];
    format[caItalic] = format[caSmallCaps] = format[caBold] = 0;
    const std::vector<std::string> tokens = SplitCssTokens(value);
    for (size_t i = 0; i < tokens.size(); ++i) {
        std::string_view token = tokens[i];
        if (token == "italic" || token == "oblique")
            format[caItalic] = 1;
        else if (token == "small-caps")
            format[caSmallCaps] = 1;
        else if (WeightToken(token, c))
            continue;
        else {
            const size_t slash = token.find('/');
            // The size goes first because a line height after the slash may be a length measured
            // against the new font size.
            if (SizeToken(token.substr(0, slash), c)) {
                if (slash != std::string_view::npos)
                    LineHeight(token.substr(slash + 1), c);
                FamilyList(Joined(tokens, i + 1), c);
                return;
            }
        }
    }
}

// With reset, earlier underline and strike are removed unless the value says "inherit"; "none"
// therefore needs no case of its own. Without reset, the value only refines an underline that is
// already on.
void Decoration(std::string_view value, ElementContext &c, bool reset)
{
    TCharAttrs &format = c.Format();
    const std::vector<std::string> tokens = SplitCssTokens(value);
    if (reset && std::find(tokens.begin(), tokens.end(), "inherit") == tokens.end()) {
        format[caUnderline] = UnderlineNumber(TUnderlineStyle::None);
        format[caStrike] = 0;
    }
    for (const std::string &token : tokens) {
        if (token == "underline")
            format[caUnderline] = UnderlineNumber(TUnderlineStyle::Single);
        else if (token == "line-through")
            format[caStrike] = 1;
        else if (format[caUnderline] != UnderlineNumber(TUnderlineStyle::None)) {
            if (const std::optional<int32_t> style = CssUnderlineStyle(token))
                format[caUnderline] = *style;
            ParseCssColor(token, format[caUnderlineColor]);
        }
    }
}

// Collects the texts between pairs of double quotes and appends them to those the element already
// has. An opening quote without a closing one ends the search, and the list exists even when
// nothing was found.
void AddQuotes(const WideString &value, THtmlElementState &element)
{
    if (!element.Quotes)
        element.Quotes = std::make_unique<std::vector<WideString>>();
    for (size_t open = value.find(u'"'); open != WideString::npos;) {
        const size_t close = value.find(u'"', open + 1);
        if (close == WideString::npos)
            break;
        element.Quotes->push_back(value.substr(open + 1, close - open - 1));
        open = value.find(u'"', close + 1);
    }
}

// Applies one stack entry to the character format, the background, the quotes or the line spacing.
// Entries arrive oldest first, so what a case assigns replaces the value from an enclosing
// element.
void FirstPassEntry(int32_t property, const WideString &raw, ElementContext &c)
{
    const std::string value = LowerValue(raw);
    TCharAttrs &format = c.Format();
    switch (property) {
    case CssProperty("background"): {
        const std::vector<std::string> tokens = SplitCssTokens(value);
        // Going backwards lets the first colour among the tokens be written last and so win.
        for (size_t i = tokens.size(); i-- > 0;)
            ParseCssColor(tokens[i], c.Element.Background);
        break;
    }
    case CssProperty("background-color"):
        ParseCssColor(value, c.Element.Background);
        break;
    case CssProperty("color"):
        ParseCssColor(value, format[caColor]);
        break;
    case CssProperty("font"):
        FontShorthand(value, c);
        break;
    case CssProperty("font-family"):
        format[caFont] = c.State.BaseFormat[caFont];
        FamilyList(Joined(SplitCssTokens(value), 0), c);
        break;
    case CssProperty("font-style"):
        format[caItalic] =
            value.find("italic") != std::string::npos || value.find("oblique") != std::string::npos;
        break;
    case CssProperty("font-variant"):
        format[caSmallCaps] = value.find("small-caps") != std::string::npos;
        break;
    case CssProperty("font-weight"):
        // Cleared first because WeightToken leaves bold alone for "normal" and "lighter".
        format[caBold] = 0;
        for (const std::string &token : SplitCssTokens(value))
            WeightToken(token, c);
        break;
    case CssProperty("font-size"):
        FontSize(value, c);
        break;
    case CssProperty("line-height"):
        LineHeight(value, c);
        break;
    case CssProperty("quotes"):
        // Takes the raw value, since the lowered one would change the letters of the quote texts.
        AddQuotes(raw, c.Element);
        break;
    case CssProperty("text-decoration"):
    case CssProperty("text-decoration-line"):
        Decoration(value, c, true);
        break;
    case CssProperty("text-decoration-color"):
    case CssProperty("text-decoration-style"):
        Decoration(value, c, false);
        break;
    case CssProperty("text-transform"):
        // A value other than "uppercase" switches all caps off again, including one set further
        // out.
        format[caAllCaps] = value == "uppercase";
        break;
    default:
        break;
    }
}

void FirstPass(ElementContext &c)
{
    // Counts up to PropertyCount and not to the vector's size, since entries beyond the count are
    // left over from earlier use.
    for (int32_t i = 0; i < c.State.PropertyCount; ++i) {
        const auto &[property, value] = c.State.Properties[static_cast<size_t>(i)];
        FirstPassEntry(property, value, c);
    }
}

// The cell under construction sits at index CellCount and is not counted yet. The element must
// itself be a td or th; elements inside a cell get nullptr. So does a cell beyond kMaxTableCells,
// which has no slot in the row.
TTableCell *CellBeingBuilt(const THtmlElementState &element, THtmlReadState &state)
{
    const bool cell = element.Tag() == HtmlTag("td") || element.Tag() == HtmlTag("th");
    if (!cell || element.Ignored() || state.Row == nullptr ||
        state.Row->CellCount >= kMaxTableCells)
        return nullptr;
    return &state.Row->Cells[state.Row->CellCount];
}

void VerticalPosition(ElementContext &c)
{
    // Searches from the innermost open element outwards and stops at the first hit, so nested sub
    // and sup do not add up. With neither open, the value of the base format stays.
    for (size_t i = c.State.Open.size(); i-- > 0;) {
        const int32_t tag = c.State.Open[i]->Tag();
        if (tag == HtmlTag("sub") || tag == HtmlTag("sup")) {
            c.Format()[caVerticalPos] = tag == HtmlTag("sub") ? 2 : 1;
            return;
        }
    }
}

// The four sides of 1 to 4 tokens, in the order top, right, bottom, left.
std::array<std::string, 4> FourSides(const std::vector<std::string> &tokens)
{
    // A missing side copies its counterpart: "1px 2px 3px" gives top 1px, right 2px, bottom 3px
    // and left 2px. Tokens after the fourth are ignored. An empty list gives four empty strings,
    // which the callers skip.
    const size_t n = std::min<size_t>(tokens.size(), 4);
    if (n == 0)
        return {};
    const std::string &top = tokens[0];
    const std::string &right = n > 1 ? tokens[1] : top;
    const std::string &bottom = n > 2 ? tokens[2] : top;
    const std::string &left = n > 3 ? tokens[3] : right;
    return {top, right, bottom, left};
}

constexpr std::array<int, 4> kSideOfTrbl = {csTop, csRight, csBottom, csLeft};

// Tries the token as line type, then colour, then width, so the parts of a border value may stand
// in any order. A token that is none of these, or a width of zero, changes nothing.
void BorderToken(std::string_view token, TBorderLine &line, ElementContext &c)
{
    if (const std::optional<int32_t> type = CssBorderLineType(token)) {
        line.Type = *type;
        return;
    }
    // Preset to the unset value to tell whether the token was a colour at all.
    int32_t colour = kUnsetHtmlLength;
    ParseCssColor(token, colour);
    if (colour != kUnsetHtmlLength) {
        // Black is stored as the automatic colour.
        line.Color = colour == kBlack ? kAutoColor : colour;
        return;
    }
    const TCSS_NumAttrVal width = c.Length(token);
    if (width.Valid && width.Twips != kUnsetHtmlLength && width.Twips > 0)
        line.Width = std::min(width.Twips, kMaxTableTwips);
}

// The side a border property names; -1 for all four.
int NamedSide(std::string_view name)
{
    if (name.find("-top") != std::string_view::npos)
        return csTop;
    if (name.find("-right") != std::string_view::npos)
        return csRight;
    if (name.find("-bottom") != std::string_view::npos)
        return csBottom;
    if (name.find("-left") != std::string_view::npos)
        return csLeft;
    return -1;
}

void CellBorder(int32_t property, const std::string &value, TTableCell &cell, ElementContext &c)
{
    const std::string_view name = kCssPropertyNames[static_cast<size_t>(property)];
    const std::vector<std::string> tokens = SplitCssTokens(value);
    const bool shorthand = name == "border" || name == "border-top" || name == "border-right" ||
                           name == "border-bottom" || name == "border-left";
    // In a shorthand each token describes a whole side, so all tokens go to the named side, or to
    // all four for plain "border". Otherwise tokens stand for sides: "border-width: 1px 2px" sets
    // 1px at top and bottom and 2px at right and left.
    if (shorthand) {
        const int side = NamedSide(name);
        for (int s = 0; s < 4; ++s)
            if (side < 0 || side == s)
                for (const std::string &token : tokens)
                    BorderToken(token, cell.Borders[s], c);
        return;
    }
    const std::array<std::string, 4> sides = FourSides(tokens);
    for (size_t i = 0; i < 4; ++i)
        if (!sides[i].empty())
            BorderToken(sides[i], cell.Borders[kSideOfTrbl[i]], c);
}

bool IsBorderProperty(int32_t property)
{
    // Works because property numbers are positions in a sorted name table, where the border names
    // lie next to each other between these two.
    return property >= CssProperty("border") && property <= CssProperty("border-width");
}

// Side lengths into the block's margins or paddings (left, top, right, bottom).
void SideLengths(const std::string &value, int side, std::array<int32_t, 4> &into,
                 ElementContext &c)
{
    // Turns the CSS order into the stored one. "10pt 20pt" puts 200 twips at top [1] and bottom
    // [3] and 400 at right [2] and left [0].
    static constexpr std::array<int, 4> storeIndex = {1, 2, 3, 0}; // top right bottom left
    auto store = [&](int trbl, std::string_view token) {
        const TCSS_NumAttrVal length = c.Length(token);
        // A negative or unusable length is skipped, so an earlier value for that side stays in
        // force.
        if (length.Valid && length.Twips != kUnsetHtmlLength && length.Twips >= 0)
            into[static_cast<size_t>(storeIndex[static_cast<size_t>(trbl)])] = length.Twips;
    };
    if (side >= 0) {
        store(side, value);
        return;
    }
    const std::array<std::string, 4> sides = FourSides(SplitCssTokens(value));
    for (int i = 0; i < 4; ++i)
        if (!sides[static_cast<size_t>(i)].empty())
            store(i, sides[static_cast<size_t>(i)]);
}

// Gives the position in CSS order, 0 for top to 3 for left, as SideLengths expects; NamedSide
// gives the cs numbers used for borders instead. -1 means the property covers all four sides.
int TrblOf(std::string_view name)
{
    if (name.ends_with("-top"))
        return 0;
    if (name.ends_with("-right"))
        return 1;
    if (name.ends_with("-bottom"))
        return 2;
    if (name.ends_with("-left"))
        return 3;
    return -1;
}

void BlockSpacing(int32_t property, const std::string &value, ElementContext &c)
{
    const std::string_view name = kCssPropertyNames[static_cast<size_t>(property)];
    if (name.starts_with("margin"))
        SideLengths(value, TrblOf(name), c.State.Margins, c);
    else if (name.starts_with("padding"))
        SideLengths(value, TrblOf(name), c.State.Paddings, c);
}

// Handles the properties that are taken from the whole stack, so an alignment or indent set on an
// outer element reaches the paragraphs inside it until an inner one overrides it.
void AllEntry(int32_t property, const std::string &value, TTableCell *cell, ElementContext &c)
{
    TParAttrs &par = c.Par();
    switch (property) {
    case CssProperty("text-align"):
        if (const std::optional<int32_t> align = CssTextAlign(value))
            par.Alignment = static_cast<int8_t>(*align);
        break;
    case CssProperty("text-indent"): {
        const TCSS_NumAttrVal length = c.Length(value);
        // Negative lengths are allowed here and give a hanging first line. A percentage has no
        // twip value and is taken of the area width: 10% of 9000 is 900. Both are limited to what
        // the 16-bit field holds.
        if (length.Valid && length.Twips != kUnsetHtmlLength)
            par.FirstIndent = static_cast<int16_t>(std::clamp(length.Twips, -32767, 32767));
        else if (length.Valid && length.UnitKind == cuPercent && length.Number >= 0)
            par.FirstIndent = static_cast<int16_t>(std::clamp(
                platform::MulDiv(c.State.AreaWidth,
                                 static_cast<int32_t>(std::min(std::nearbyint(length.Number), 1e6)),
                                 100),
                -32767, 32767));
        break;
    }
    case CssProperty("vertical-align"):
        if (cell)
            if (const std::optional<int32_t> align = CssCellVerticalAlign(value))
                cell->VerticalAlignment = *align;
        break;
    default:
        break;
    }
}

// Falls back to the outermost open element when no block is open, so the stack of open elements
// must not be empty.
const THtmlElementState &NearestBlock(const THtmlReadState &state)
{
    for (size_t i = state.Open.size(); i-- > 0;)
        if (IsBlockElement(state.Open[i]->Tag()))
            return *state.Open[i];
    return *state.Open.front();
}

// One walk over the stack with three scopes: borders from the cell's own entries, margins and
// paddings from the nearest block's entries, the rest from all of them. An inline element that
// opens an empty paragraph thus gets the spacing of the block around it, while margins of blocks
// further out are not added.
void SecondPass(ElementContext &c, TTableCell *cell)
{
    THtmlReadState &state = c.State;
    // Cleared for each element, since the arrays live in the shared state and would otherwise keep
    // the previous element's sides.
    state.Margins.fill(kUnsetHtmlLength);
    state.Paddings.fill(kUnsetHtmlLength);
    const auto [ownFirst, ownLast] = OwnEntries(c.Element);
    const auto [blockFirst, blockLast] = OwnEntries(NearestBlock(state));
    for (int32_t i = 0; i < state.PropertyCount; ++i) {
        const auto &[property, raw] = state.Properties[static_cast<size_t>(i)];
        const std::string value = LowerValue(raw);
        if (cell && i >= ownFirst && i <= ownLast && IsBorderProperty(property))
            CellBorder(property, value, *cell, c);
        if (i >= blockFirst && i <= blockLast)
            BlockSpacing(property, value, c);
        AllEntry(property, value, cell, c);
    }
}

// Adds margin and padding, counting unset or negative parts as 0. The 64-bit sum cannot overflow
// before it is limited to the 16-bit maximum.
int16_t Spacing(int32_t a, int32_t b)
{
    const int64_t sum = int64_t(a == kUnsetHtmlLength ? 0 : std::max(a, 0)) +
                        (b == kUnsetHtmlLength ? 0 : std::max(b, 0));
    return static_cast<int16_t>(std::min<int64_t>(sum, 32767));
}

// Level of the innermost open heading, or 0 outside headings. The subtraction needs the heading
// tags to be numbered consecutively from h1: h3 gives 2 + 1 = 3.
int32_t HeadingLevel(const THtmlReadState &state)
{
    for (size_t i = state.Open.size(); i-- > 0;)
        if (IsHeadingElement(state.Open[i]->Tag()))
            return state.Open[i]->Tag() - HtmlTag("h1") + 1;
    return 0;
}

void ParagraphAttributes(ElementContext &c)
{
    THtmlReadState &state = c.State;
    TParAttrs &par = c.Par();
    const int32_t left = state.Margins[0];
    if (left != kUnsetHtmlLength && left >= 0)
        par.LeftIndent = static_cast<int16_t>(std::min(left, 32767));
    par.SpaceBefore = Spacing(state.Margins[1], state.Paddings[1]);
    par.SpaceAfter = Spacing(state.Margins[3], state.Paddings[3]);
    par.List = static_cast<int32_t>(state.List ? state.ListHandle : kNoHandle);
    // Levels are limited to 8, the last one used here; deeper nesting shares its format.
    par.ListLevel = static_cast<int8_t>(state.List ? std::min(state.ListLevel, 8) : 0);
    par.InTable = state.Row != nullptr;
    // Has to follow the indents from margin-left and text-indent, because inside a list the
    // indents of the list level replace them.
    if (state.List) {
        const TParAttrs &level = state.List->Levels[std::min(state.ListLevel, 8)].ParFormat;
        par.LeftIndent = level.LeftIndent;
        par.FirstIndent = level.FirstIndent;
    }
    // The heading styles are consecutive too, so level 3 looks up bsHeading1 + 2.
    if (const int32_t heading = HeadingLevel(state))
        par.Style = static_cast<int16_t>(state.Doc.Styles().FindBuiltIn(bsHeading1 + heading - 1));
}

} // namespace

// Attributes of all nodes share one store, and a node owns the inclusive range from FirstAttribute
// to LastAttribute; a negative first index means it has none. The name must match exactly. The
// result points into the store, so the caller does not own it.
const WideString *HtmlAttributeValue(const TXML *node, std::string_view name)
{
    if (node->FirstAttribute < 0)
        return nullptr;
    for (int32_t i = node->FirstAttribute; i <= node->LastAttribute; ++i)
        if (TXML::AttributeName(i) == name)
            return &TXML::AttributeValue(i);
    return nullptr;
}

// Binary search, so the name table must stay sorted and in lower case. The number returned is the
// position in that table, and -1 stands for an unknown property.
int32_t CssPropertyNumber(std::string_view name)
{
    const std::string lower = LowerAscii(name);
    const auto it = std::lower_bound(kCssPropertyNames.begin(), kCssPropertyNames.end(), lower);
    return it != kCssPropertyNames.end() && *it == lower
               ? static_cast<int32_t>(it - kCssPropertyNames.begin())
               : -1;
}

// Cuts the text into selector and declaration parts at the braces. A last rule without a closing
// brace runs to the end of the text, and text after the last rule without an opening brace is
// dropped.
void ParseCssStyleSheet(std::u16string_view text, THtmlReadState &state)
{
    while (!text.empty()) {
        const size_t open = text.find(u'{');
        if (open == std::u16string_view::npos)
            return;
        const size_t close = text.find(u'}', open);
        const std::u16string_view selector = Trim(text.substr(0, open));
        const std::u16string_view declarations = Trim(
            text.substr(open + 1, close == std::u16string_view::npos ? std::u16string_view::npos
                                                                     : close - open - 1));
        // Both lists grow together or not at all, because MatchCssRules uses the same index for a
        // selector and its declarations.
        if (!selector.empty() && !declarations.empty()) {
            state.Selectors.push_back(platform::WideToUtf8(selector));
            state.Declarations.emplace_back(declarations);
        }
        if (close == std::u16string_view::npos)
            return;
        text.remove_prefix(close + 1);
    }
}

// Pushes the declarations of the matching rules in style sheet order, so a later rule wins
// whatever its kind of selector. Selectors containing a blank are skipped, as only single elements
// are matched.
void MatchCssRules(const TXML *element, THtmlReadState &state)
{
    for (size_t rule = 0; rule < state.Selectors.size(); ++rule) {
        const std::string_view selectors = state.Selectors[rule];
        size_t end = selectors.size();
        while (true) {
            // Walks the comma list from the back. In "h1, p" the comma at 2 gives start 3 and the
            // selector "p"; end then becomes 2, no further comma is found, and "h1" from 0 is the
            // last one. The tests for end == 0 cover a list that begins with a comma.
            const size_t comma = selectors.rfind(',', end == 0 ? 0 : end - 1);
            const size_t start = comma == std::string_view::npos || end == 0 ? 0 : comma + 1;
            const std::string_view selector = Trim(selectors.substr(start, end - start));
            if (!selector.empty() && selector.find(' ') == std::string_view::npos &&
                SelectorMatches(selector, element))
                ParseCssDeclarations(state.Declarations[rule], state);
            if (start == 0)
                break;
            end = start - 1;
        }
    }
}

// Reads "name: value;" pairs and pushes those with a known name; unknown ones are skipped and
// reading goes on behind the next semicolon. The value may contain colons, since only a semicolon
// ends it.
void ParseCssDeclarations(std::u16string_view text, THtmlReadState &state)
{
    size_t i = 0;
    const size_t n = text.size();
    while (i < n) {
        while (i < n && text[i] <= u' ')
            ++i;
        const size_t nameStart = i;
        while (i < n && text[i] != u' ' && text[i] != u':' && text[i] != u';' && text[i] <= 0xFF)
            ++i;
        const std::u16string_view name = text.substr(nameStart, i - nameStart);
        while (i < n && text[i] <= u' ')
            ++i;
        if (i < n && text[i] == u':')
            ++i;
        while (i < n && text[i] <= u' ')
            ++i;
        const size_t valueStart = i;
        while (i < n && text[i] != u';')
            ++i;
        std::u16string_view value = text.substr(valueStart, i - valueStart);
        while (!value.empty() && value.back() == u' ')
            value.remove_suffix(1);
        // Stepping over the semicolon guarantees progress even when both name and value are empty,
        // as in ";;".
        if (i < n)
            ++i;
        const int32_t property = name.empty() ? -1 : CssPropertyNumber(platform::WideToUtf8(name));
        if (property >= 0)
            PushCssProperty(property, WideString(value), state);
    }
}

void PushCssProperty(int32_t property, const WideString &value, THtmlReadState &state)
{
    // Only the first PropertyCount entries are valid. A leftover slot behind them is overwritten
    // before the vector is made longer.
    const auto at = static_cast<size_t>(state.PropertyCount++);
    if (at < state.Properties.size())
        state.Properties[at] = {property, value};
    else
        state.Properties.emplace_back(property, value);
}

void ApplyCssProperties(THtmlElementState &element, THtmlReadState &state)
{
    ElementContext c{element, state};
    // Starts from the base format and not from the parent's result, because replaying the stack
    // brings the enclosing elements' entries in again.
    element.Format = state.BaseFormat;
    // The finer unit keeps rounding from piling up. Two nested 90% sizes on 24 half-points go
    // 24576, 22118, 19906 and end as 19; in whole half-points they would go 24, 21, 18.
    element.Format[caSize] = state.BaseFormat[caSize] * kSizeScale;
    element.Background = kAutoColor;
    const bool blockStartsPar = (element.Flags & hfBlock) && !(element.Flags & hfBreakForPar);
    // Paragraph attributes may be set when the element starts its own paragraph or nothing has
    // been read into the current one. Otherwise they belong to text that is already there.
    element.ParagraphLevel = blockStartsPar || state.Context.Par->Length() == 0;
    // Must come before the first pass, which already writes the line spacing into the paragraph.
    if (element.ParagraphLevel)
        SetDefaultParAttrs(c.Par());
    FirstPass(c);
    // Back to whole half-points before anything else uses the size; the flag below has to follow
    // at once so that Length no longer divides.
    element.Format[caSize] =
        std::clamp(element.Format[caSize] / kSizeScale, kMinFontSize, kMaxFontSize);
    c.SizeScaled = false;
    TTableCell *cell = CellBeingBuilt(element, state);
    // A cell carries its background itself. For other elements it becomes a highlight, unless the
    // cell around them already has the same colour, in which case highlighting the text would add
    // nothing.
    if (cell)
        cell->Background = element.Background;
    else if (!(state.Row && state.Row->CellCount < kMaxTableCells &&
               state.Row->Cells[state.Row->CellCount].Background == element.Background))
        element.Format[caHighlight] = element.Background;
    VerticalPosition(c);
    int32_t &colour = element.Format[caColor];
    // White text with no background or a white one would not show on a white page, so it gets the
    // automatic colour.
    if (colour == kWhite && (element.Background == kAutoColor || element.Background == kWhite))
        colour = kAutoColor;
    if (!element.ParagraphLevel)
        return;
    SecondPass(c, cell);
    ParagraphAttributes(c);
}

// A value that is already in effect at the end of the paragraph is not appended again,
// so that runs of empty elements do not pile up codes.
void EmitCharFormat(const THtmlElementState &element, THtmlReadState &state)
{
    static constexpr TCharAttr never[] = {caDoubleStrike, caCharStyle, caShadow,
                                          caOutline,      caEmboss,    caEngrave,
                                          caScale,        caRaise,     caKerning};
    TPar *par = state.Context.Par;
    // What was emitted holds for one paragraph only. On a new one the record is cleared, so the
    // values are written again.
    if (state.EmittedPar != par) {
        state.EmittedPar = par;
        ClearCharAttrs(state.Emitted);
    }
    for (int a = 0; a < kCharAttrCount; ++a) {
        const int32_t value = element.Format[a];
        if (value == kUnsetCharAttr ||
            std::find(std::begin(never), std::end(never), a) != std::end(never))
            continue;
        // The colour of an hr is not written as a character code.
        if ((a == caColor && element.Tag() == HtmlTag("hr")) || state.Emitted[a] == value)
            continue;
        // The attribute number serves directly as the code number, and the cast keeps the bits of
        // negative values.
        par->AppendCode(static_cast<uint8_t>(a), static_cast<uint32_t>(value));
        state.Emitted[a] = value;
    }
}
