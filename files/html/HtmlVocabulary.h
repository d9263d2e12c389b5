/*
 * Turns names into small integers that code can compare and switch on. A name's number is its
 * index in one of three arrays, and the consteval lookups resolve literals while compiling, so a
 * misspelt name stops the build instead of failing at run time. Element numbers feed the
 * predicates and the heading presets; text from a document goes through the functions that return
 * an optional or a fallback. The tables return views rather than copies, and the strings behind
 * them last until the program ends.
 */
#pragma once
// The fixed vocabulary that the HTML reader and writer share: element, attribute and CSS
// property names (each identified by its position), the element sets, the named
// character references, the CSS keyword tables, the heading presets, the bullets of
// unordered lists and the two colour-name tables. Colours are 0x00BBGGRR.
#include "platform/StringTypes.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

// Must stay in ascending byte order, since the element sets are built by binary search, and h1 to
// h9 must stay adjacent for the heading range test and presets. Inserting a name shifts the
// numbers after it, which is harmless for code that uses HtmlTag and breaks any number written out
// or stored. The array size has to grow along with the list: a size that is too large leaves empty
// names at the end and spoils the order.
inline constexpr std::array<std::string_view, 125> kHtmlTagNames = {
    "a",        "abbr",       "acronym", "address",  "applet",   "area",       "article",
    "aside",    "audio",      "b",       "base",     "basefont", "bdi",        "bdo",
    "big",      "blockquote", "body",    "br",       "button",   "canvas",     "caption",
    "center",   "cite",       "code",    "col",      "colgroup", "data",       "datalist",
    "dd",       "del",        "details", "dfn",      "dialog",   "dir",        "div",
    "dl",       "dt",         "em",      "embed",    "fieldset", "figcaption", "figure",
    "font",     "footer",     "form",    "frame",    "frameset", "h1",         "h2",
    "h3",       "h4",         "h5",      "h6",       "h7",       "h8",         "h9",
    "head",     "header",     "hr",      "html",     "i",        "iframe",     "img",
    "input",    "ins",        "kbd",     "label",    "legend",   "li",         "link",
    "main",     "map",        "mark",    "meta",     "meter",    "nav",        "noframes",
    "noscript", "object",     "ol",      "optgroup", "option",   "output",     "p",
    "param",    "picture",    "pre",     "progress", "q",        "rp",         "rt",
    "ruby",     "s",          "samp",    "script",   "section",  "select",     "small",
    "source",   "span",       "strike",  "strong",   "style",    "sub",        "summary",
    "sup",      "svg",        "table",   "tbody",    "td",       "template",   "textarea",
    "tfoot",    "th",         "thead",   "time",     "title",    "tr",         "track",
    "tt",       "u",          "ul",      "var",      "video",    "wbr"};

// Numbered separately from the elements and CSS properties, so a number means nothing without its
// table: "color" is 4 here and 22 among the properties.
inline constexpr std::array<std::string_view, 21> kHtmlAttributeNames = {
    "align",   "bgcolor", "border", "class", "color", "colspan", "content",
    "dir",     "face",    "height", "href",  "id",    "lang",    "rel",
    "rowspan", "src",     "start",  "style", "title", "value",   "width"};

// Each border side is followed directly by its color, style and width, so border-left is 8 and its
// parts are 9, 10 and 11. The sides themselves are not evenly spaced, at 3, 8, 12 and 17, because
// border-color and border-style sort in between. After margin and after padding come bottom, left,
// right and top, not the order of the CSS shorthand.
inline constexpr std::array<std::string_view, 54> kCssPropertyNames = {"background",
                                                                       "background-color",
                                                                       "border",
                                                                       "border-bottom",
                                                                       "border-bottom-color",
                                                                       "border-bottom-style",
                                                                       "border-bottom-width",
                                                                       "border-color",
                                                                       "border-left",
                                                                       "border-left-color",
                                                                       "border-left-style",
                                                                       "border-left-width",
                                                                       "border-right",
                                                                       "border-right-color",
                                                                       "border-right-style",
                                                                       "border-right-width",
                                                                       "border-style",
                                                                       "border-top",
                                                                       "border-top-color",
                                                                       "border-top-style",
                                                                       "border-top-width",
                                                                       "border-width",
                                                                       "color",
                                                                       "float",
                                                                       "font",
                                                                       "font-family",
                                                                       "font-size",
                                                                       "font-style",
                                                                       "font-variant",
                                                                       "font-weight",
                                                                       "height",
                                                                       "line-height",
                                                                       "list-style",
                                                                       "list-style-type",
                                                                       "margin",
                                                                       "margin-bottom",
                                                                       "margin-left",
                                                                       "margin-right",
                                                                       "margin-top",
                                                                       "padding",
                                                                       "padding-bottom",
                                                                       "padding-left",
                                                                       "padding-right",
                                                                       "padding-top",
                                                                       "quotes",
                                                                       "text-align",
                                                                       "text-decoration",
                                                                       "text-decoration-color",
                                                                       "text-decoration-line",
                                                                       "text-decoration-style",
                                                                       "text-indent",
                                                                       "text-transform",
                                                                       "vertical-align",
                                                                       "width"};

// Searches linearly, so it works whatever the order of the table. Called at run time with an
// unknown name, it would really throw a string literal; the consteval wrappers below rule that out
// by forcing evaluation during compilation.
template <size_t N>
constexpr int32_t PositionIn(const std::array<std::string_view, N> &names, std::string_view name)
{
    for (size_t i = 0; i < N; ++i)
        if (names[i] == name)
            return static_cast<int32_t>(i);
    throw "not in the vocabulary"; // a compile-time error where used in a constant
}
// Accepts only constant names and gives a constant, usable as a case label: HtmlTag("h1") is 47. A
// tag name read from a document needs a different lookup.
consteval int32_t HtmlTag(std::string_view name)
{
    return PositionIn(kHtmlTagNames, name);
}
// Numbers a property by its place in kCssPropertyNames, so CssProperty("color") is 22.
consteval int32_t CssProperty(std::string_view name)
{
    return PositionIn(kCssPropertyNames, name);
}
// Numbers an attribute by its place in kHtmlAttributeNames, so HtmlAttribute("href") is 10.
consteval int32_t HtmlAttribute(std::string_view name)
{
    return PositionIn(kHtmlAttributeNames, name);
}

// Element numbers from here on are given to unknown names while reading.
constexpr int32_t kKnownHtmlTagCount = static_cast<int32_t>(kHtmlTagNames.size());

// Like the next two predicates, takes any number: text nodes, the root and elements outside the
// vocabulary give false.
bool IsVoidElement(int32_t element);
// Decides where the white-space pass splits inline content into runs, so changing the set changes
// which spaces survive around an element.
bool IsBlockElement(int32_t element);
// Asks about the element being started, not the one that is open. A p belongs to the set itself,
// so paragraphs do not nest.
bool ClosesOpenParagraph(int32_t element);
// Covers h7 to h9 too, although HTML itself defines headings only up to h6.
bool IsHeadingElement(int32_t element);

// The code of a named character reference (exact case); none when the name is unknown.
std::optional<char16_t> HtmlEntityCode(std::string_view name);

// CSS length unit kinds.
enum TCssUnit : uint8_t
{
    // Relative to a quantity that this enumeration does not record, as are em and rem; only the
    // caller can turn these into a length.
    cuPercent = 0,
    cuCm = 1,
    cuEm = 2,
    cuIn = 3,
    cuMm = 4,
    cuPc = 5,
    cuPt = 6,
    cuPx = 7, // also no unit
    cuRem = 8,
    // Lies outside the range of the real kinds and is returned in place of an optional, so test
    // for it before using the value as an index or converting a length.
    cuUnknown = 255,
};
// Takes the unit alone, without the number, already in lower case: "px" gives cuPx, "PX" gives
// cuUnknown.
TCssUnit CssUnitKind(std::string_view lowerUnit);

// The font-size keywords "xx-small" .. "xx-large" in half-points, smallest first.
inline constexpr std::array<std::pair<std::string_view, int32_t>, 7> kCssFontSizeKeywords = {
    {{"xx-small", 15},
     {"x-small", 20},
     {"small", 24},
     {"medium", 27},
     {"large", 36},
     {"x-large", 48},
     {"xx-large", 72}}};

// The TBorderLineType number of a border style keyword: single for every visible style,
// none for none; nothing when not a style.
std::optional<int32_t> CssBorderLineType(std::string_view lower);
// The TUnderlineStyle number of a text-decoration style keyword; nothing when not a style.
std::optional<int32_t> CssUnderlineStyle(std::string_view lower);
// Left is 0, center 1, right 2 and justify 3. Other words, "start" and "end" among them, give no
// value.
std::optional<int32_t> CssTextAlign(std::string_view lower);
// Top is 0, middle 1 and bottom 2. "baseline" gives no value, so the caller must choose its own
// default.
std::optional<int32_t> CssCellVerticalAlign(std::string_view lower);

// Whole hundredths avoid fractions: the h1 preset {200, 67} means a size of 2 em and margins of
// 0.67 em.
struct THeadingPreset
{
    int32_t FontSize; // hundredths of an em
    int32_t Margin;   // top and bottom, hundredths of an em
};
// Of h1 .. h9.
THeadingPreset HeadingPreset(int32_t element);

// The two fields belong together, because the symbol fonts draw their own glyphs: U+00A7 is a
// section sign in an ordinary font but a square bullet in Wingdings.
struct TBulletPreset
{
    char16_t Character;
    // Views a string literal, so it stays valid without an owner.
    std::u16string_view Font;
};
// Of an unordered list's nesting level, by the level modulo 3.
TBulletPreset BulletForLevel(int32_t level);

// Does not own its name. The text is either a literal or a string held by the CSS colour table, so
// copies of an entry stay usable.
struct THtmlColorName
{
    // Red is in the low byte: "red" is 0x0000FF and "blue" is 0xFF0000.
    uint32_t Color;
    std::string_view Name;
};
// The sixteen basic colours in no sorted order, so search them linearly. Their values are
// distinct, which makes the name for a value unambiguous.
std::span<const THtmlColorName> HtmlColorNames();
// The CSS colour keywords, sorted by name.
std::span<const THtmlColorName> CssColorNames();
// Matches the exact lower-case keyword only. Hex notation and rgb() are not parsed here and give
// no value.
std::optional<uint32_t> FindCssColor(std::string_view lowerName);

// The name of HtmlColorNames for exactly this value, else ColorToHtmlHex.
AnsiString ColorToHtml(uint32_t color);
// "#rrggbb" of the low 24 bits.
AnsiString ColorToHtmlHex(uint32_t color);
