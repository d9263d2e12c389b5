/*
 * Translates the keywords for highlights, underlines and borders to the model's codes and back,
 * and builds the type strings and prefix list that go with the package. Both directions share one
 * table per kind, so a new row serves reading and writing alike. The way back takes the first row
 * with the code, which makes row order matter where two names share one. Nothing here keeps
 * changing state, so the functions can be called in any order.
 */
#include "wordformats/docx/DocxPackage.h"

#include "document/BorderLineType.h"
#include "document/UnderlineStyle.h"
#include "files/xml/TXML.h"
#include "foundation/text/NamedValues.h"

namespace {

using TKeywordCode = TNamedValue<int32_t>;

// Blue is the high byte and red the low one: "blue" is 0xFF0000 and "darkRed" 0x000080. "none" has
// the automatic colour, which is also the answer for an unknown name, so the two cannot be told
// apart after reading.
constexpr TKeywordCode kHighlights[] = {
    {"black", 0x000000},      {"blue", 0xFF0000},        {"cyan", 0xFFFF00},
    {"darkBlue", 0x800000},   {"darkCyan", 0x808000},    {"darkGray", 0x808080},
    {"darkGreen", 0x008000},  {"darkMagenta", 0x800080}, {"darkRed", 0x000080},
    {"darkYellow", 0x008080}, {"green", 0x00FF00},       {"lightGray", 0xC0C0C0},
    {"magenta", 0xFF00FF},    {"none", kDocxAutoColor},  {"red", 0x0000FF},
    {"white", 0xFFFFFF},      {"yellow", 0x00FFFF},
};

// Each name has an enumerator of its own, so an underline read and written again keeps its
// keyword. The word order often differs between the two sides: "dashLongHeavy" is HeavyLongDash,
// "wavyDouble" is DoubleWave.
constexpr TKeywordCode kUnderlines[] = {
    {"dash", UnderlineNumber(TUnderlineStyle::Dash)},
    {"dashDotDotHeavy", UnderlineNumber(TUnderlineStyle::HeavyDotDotDash)},
    {"dashDotHeavy", UnderlineNumber(TUnderlineStyle::HeavyDotDash)},
    {"dashedHeavy", UnderlineNumber(TUnderlineStyle::HeavyDash)},
    {"dashLong", UnderlineNumber(TUnderlineStyle::LongDash)},
    {"dashLongHeavy", UnderlineNumber(TUnderlineStyle::HeavyLongDash)},
    {"dotDash", UnderlineNumber(TUnderlineStyle::DotDash)},
    {"dotDotDash", UnderlineNumber(TUnderlineStyle::DotDotDash)},
    {"dotted", UnderlineNumber(TUnderlineStyle::Dotted)},
    {"dottedHeavy", UnderlineNumber(TUnderlineStyle::HeavyDotted)},
    {"double", UnderlineNumber(TUnderlineStyle::Double)},
    {"none", UnderlineNumber(TUnderlineStyle::None)},
    {"single", UnderlineNumber(TUnderlineStyle::Single)},
    {"thick", UnderlineNumber(TUnderlineStyle::Thick)},
    {"wave", UnderlineNumber(TUnderlineStyle::Wave)},
    {"wavyDouble", UnderlineNumber(TUnderlineStyle::DoubleWave)},
    {"wavyHeavy", UnderlineNumber(TUnderlineStyle::HeavyWave)},
    {"words", UnderlineNumber(TUnderlineStyle::Words)},
};

// "nil" and "none" both mean no line. As "nil" comes first, it is the name given back for that
// code; swapping the two rows would change what is written.
constexpr TKeywordCode kBorders[] = {
    {"dashDotStroked", BorderTypeNumber(TBorderLineType::DashDotStroked)},
    {"dashed", BorderTypeNumber(TBorderLineType::Dashed)},
    {"dashSmallGap", BorderTypeNumber(TBorderLineType::DashSmallGap)},
    {"dotDash", BorderTypeNumber(TBorderLineType::DotDash)},
    {"dotDotDash", BorderTypeNumber(TBorderLineType::DotDotDash)},
    {"dotted", BorderTypeNumber(TBorderLineType::Dotted)},
    {"double", BorderTypeNumber(TBorderLineType::Double)},
    {"doubleWave", BorderTypeNumber(TBorderLineType::DoubleWave)},
    {"inset", BorderTypeNumber(TBorderLineType::Inset)},
    {"nil", BorderTypeNumber(TBorderLineType::None)},
    {"none", BorderTypeNumber(TBorderLineType::None)},
    {"outset", BorderTypeNumber(TBorderLineType::Outset)},
    {"single", BorderTypeNumber(TBorderLineType::Single)},
    {"thick", BorderTypeNumber(TBorderLineType::Thick)},
    {"thickThinLargeGap", BorderTypeNumber(TBorderLineType::ThickThinLargeGap)},
    {"thickThinMediumGap", BorderTypeNumber(TBorderLineType::ThickThinMediumGap)},
    {"thickThinSmallGap", BorderTypeNumber(TBorderLineType::ThickThinSmallGap)},
    {"thinThickLargeGap", BorderTypeNumber(TBorderLineType::ThinThickLargeGap)},
    {"thinThickMediumGap", BorderTypeNumber(TBorderLineType::ThinThickMediumGap)},
    {"thinThickSmallGap", BorderTypeNumber(TBorderLineType::ThinThickSmallGap)},
    {"thinThickThinLargeGap", BorderTypeNumber(TBorderLineType::ThinThickThinLargeGap)},
    {"thinThickThinMediumGap", BorderTypeNumber(TBorderLineType::ThinThickThinMediumGap)},
    {"thinThickThinSmallGap", BorderTypeNumber(TBorderLineType::ThinThickThinSmallGap)},
    {"threeDEmboss", BorderTypeNumber(TBorderLineType::Emboss3D)},
    {"threeDEngrave", BorderTypeNumber(TBorderLineType::Engrave3D)},
    {"triple", BorderTypeNumber(TBorderLineType::Triple)},
    {"wave", BorderTypeNumber(TBorderLineType::Wave)},
};

// Sets `code` only when the table names it.
bool Lookup(std::span<const TKeywordCode> table, std::string_view name, int32_t &code)
{
    const std::optional<int32_t> found = ValueNamed(table, name);
    // When the name is missing, `code` is assigned its own value, so the caller's default
    // survives.
    code = found.value_or(code);
    return found.has_value();
}

} // namespace

AnsiString MakeWordprocessingContentType(std::string_view name)
{
    // The name goes in as it is: "fontTable" gives a type that ends in
    // "wordprocessingml.fontTable+xml", the ending by which the font table reader asks for its
    // part.
    return AnsiString(kOfficeDocumentTypePrefix) + "wordprocessingml." + AnsiString(name) + "+xml";
}

AnsiString MakeRelationshipType(std::string_view suffix)
{
    // No separator is added, so the suffix must bring its own slash: "/image" gives
    // ".../relationships/image".
    return MakeSchemaUri("/officeDocument/2006/relationships") + AnsiString(suffix);
}

std::span<const TXmlNamespace> DocxCustomaryPrefixes()
{
    // The readers compare whole names such as "w:lvl" or "w:font" as literals, so changing a
    // prefix here means changing those literals too. Names from a namespace with an empty prefix
    // carry none, and several namespaces share that, so such a name alone does not tell which one
    // it came from. The array is static because the returned span only points into it.
    static constexpr TXmlNamespace kNamespaces[] = {
        {"http://schemas.openxmlformats.org/wordprocessingml/2006/main", "w"},
        {"http://schemas.openxmlformats.org/officeDocument/2006/relationships", "r"},
        {"http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing", "wp"},
        {"http://schemas.openxmlformats.org/drawingml/2006/main", "a"},
        {"http://schemas.openxmlformats.org/drawingml/2006/picture", "pic"},
        {"http://schemas.openxmlformats.org/markup-compatibility/2006", "mc"},
        {"http://schemas.openxmlformats.org/package/2006/metadata/core-properties", "cp"},
        {"http://schemas.openxmlformats.org/package/2006/relationships", ""},
        {"http://schemas.openxmlformats.org/package/2006/content-types", ""},
        {"http://schemas.openxmlformats.org/officeDocument/2006/extended-properties", ""},
        {"http://schemas.openxmlformats.org/officeDocument/2006/docPropsVTypes", "vt"},
        {"http://schemas.microsoft.com/office/word/2010/wordml", "w14"},
        {"http://schemas.microsoft.com/office/word/2012/wordml", "w15"},
        {"http://schemas.microsoft.com/office/word/2010/wordprocessingDrawing", "wp14"},
        {"http://schemas.microsoft.com/office/drawing/2016/SVG/main", "asvg"},
        {"urn:schemas-microsoft-com:vml", "v"},
        {"urn:schemas-microsoft-com:office:office", "o"},
        {"urn:schemas-microsoft-com:office:word", "w10"},
        {"http://purl.org/dc/elements/1.1/", "dc"},
        {"http://purl.org/dc/terms/", "dcterms"},
    };
    return kNamespaces;
}

int32_t DocxHighlightColor(std::string_view name)
{
    // Unlike the underline and border lookups, this one does not report an unknown name; the
    // caller simply gets the automatic colour.
    return ValueNamed(kHighlights, name).value_or(kDocxAutoColor);
}

bool DocxUnderlineKind(std::string_view name, int32_t &kind)
{
    // The caller must give `kind` a value beforehand if it means to use it after a false result.
    // "dashed", a border keyword, is not an underline name: it returns false and changes nothing.
    return Lookup(kUnderlines, name, kind);
}

bool DocxBorderKind(std::string_view name, int32_t &kind)
{
    // "nil" and "none" return true with the number for no line, so an explicit absence of a border
    // differs from an unknown keyword, which returns false.
    return Lookup(kBorders, name, kind);
}

std::string_view DocxHighlightName(int32_t color)
{
    // Only an exact match has a name: 0x0000FF gives "red", while 0x0000FE gives an empty view.
    // The automatic colour gives "none", not an empty view.
    return NameOfValue(kHighlights, color);
}

std::string_view DocxUnderlineName(int32_t kind)
{
    return NameOfValue(kUnderlines, kind);
}

std::string_view DocxBorderName(int32_t kind)
{
    // The code for no line comes back as "nil", even when the border was read from "none".
    return NameOfValue(kBorders, kind);
}
