/*
 * Maps element names and attribute values to enumerators by binary search in two sorted tables. A
 * name's position in its table is the number of its enumerator, so a table and its enum must
 * change together, entry for entry. Position 0 holds the empty name and doubles as the answer for
 * a name that is not found. The two functions at the end hand out the same tables, so that an
 * enumerator's number leads back to its name.
 */
#include "wordformats/docx/DocxKeywords.h"

#include <algorithm>

namespace {

constexpr std::string_view kWordPrefix = "w:";

// Sorted by byte value, so capitals come first.
constexpr std::string_view kElements[] = {
    "",
    "autoHyphenation",
    "b",
    "bookmarkEnd",
    "bookmarkStart",
    "br",
    "caps",
    "col",
    "color",
    "cols",
    "contextualSpacing",
    "defaultTabStop",
    "doNotHyphenateCaps",
    "docDefaults",
    "drawing",
    "dstrike",
    "emboss",
    "endnotePr",
    "endnoteRef",
    "endnoteReference",
    "evenAndOddHeaders",
    "fldChar",
    "fldSimple",
    "footerReference",
    "footnotePr",
    "footnoteRef",
    "footnoteReference",
    "framePr",
    "headerReference",
    "highlight",
    "hyperlink",
    "hyphenationZone",
    "i",
    "imprint",
    "ind",
    "instrText",
    "isLgl",
    "jc",
    "keepLines",
    "keepNext",
    "kern",
    "kerning",
    "lang",
    "lnNumType",
    "lvl",
    "lvlJc",
    "lvlPicBulletId",
    "lvlRestart",
    "lvlText",
    "mirrorMargins",
    "noBreakHyphen",
    "noEndnote",
    "noProof",
    "numFmt",
    "numPr",
    "numRestart",
    "numStart",
    "numStyleLink",
    "object",
    "outline",
    "outlineLvl",
    "p",
    "pBdr",
    "pPr",
    "pStyle",
    "pageBreakBefore",
    "pgMar",
    "pgNum",
    "pgNumType",
    "pgSz",
    "pict",
    "pos",
    "position",
    "ptab",
    "r",
    "rFonts",
    "rPr",
    "rStyle",
    "rt",
    "sectPr",
    "shadow",
    "shd",
    "smallCaps",
    "softHyphen",
    "spacing",
    "start",
    "strike",
    "style",
    "suff",
    "suppressAutoHyphens",
    "suppressLineNumbers",
    "sym",
    "sz",
    "t",
    "tab",
    "tabs",
    "tbl",
    "tc",
    "titlePg",
    "tr",
    "trPr",
    "type",
    "u",
    "vertAlign",
    "w",
    "widowControl",
    "zoom",
};

// Sorted like kElements, because the search depends on it: a new value goes in at its sorted
// place, not at the end. A shorter name precedes a longer one that begins with it, as "decimal"
// does "decimalZero".
constexpr std::string_view kValues[] = {
    "",
    "bar",
    "begin",
    "beneathText",
    "bestFit",
    "both",
    "bullet",
    "cardinalText",
    "center",
    "character",
    "chicago",
    "clear",
    "column",
    "continuous",
    "decimal",
    "decimalZero",
    "default",
    "docEnd",
    "dot",
    "eachPage",
    "eachSect",
    "end",
    "even",
    "evenPage",
    "first",
    "fullPage",
    "heavy",
    "hyphen",
    "left",
    "lowerLetter",
    "lowerRoman",
    "middleDot",
    "none",
    "nothing",
    "numbering",
    "oddPage",
    "ordinal",
    "ordinalText",
    "page",
    "pageBottom",
    "paragraph",
    "right",
    "sectEnd",
    "separate",
    "space",
    "subscript",
    "superscript",
    "textFit",
    "textWrapping",
    "underscore",
    "upperLetter",
    "upperRoman",
};

int32_t Search(std::span<const std::string_view> table, std::string_view key)
{
    // The empty first entry stays out of the search; the 1 added to the result makes up for it, so
    // "b", second of the remaining names, gives 2.
    const auto names = table.subspan(1);
    const auto it = std::lower_bound(names.begin(), names.end(), key);
    // The lower bound is only the first name not less than the key, hence the test for equality:
    // "bb" lands on "bookmarkEnd" and gives 0.
    return it != names.end() && *it == key ? static_cast<int32_t>(it - names.begin()) + 1 : 0;
}

} // namespace

TDocxElement DocxElementIndex(std::string_view name)
{
    // Another prefix must not match by its local name: "w:tab" is looked up as "tab", but "a:tab"
    // is unknown. A bare "w:" is unknown too.
    if (name.size() <= kWordPrefix.size() || !name.starts_with(kWordPrefix))
        return deUnknown;
    return static_cast<TDocxElement>(Search(kElements, name.substr(kWordPrefix.size())));
}

TDocxValue DocxValueIndex(std::string_view text)
{
    // The comparison is by exact bytes, so "Center" is not "center".
    return text.empty() ? dvUnknown : static_cast<TDocxValue>(Search(kValues, text));
}

std::span<const std::string_view> DocxElementNames()
{
    return kElements;
}

std::span<const std::string_view> DocxValueNames()
{
    return kValues;
}
