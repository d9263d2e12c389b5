// The name every writer gives each border line type and underline style: one row per
// type across the DOC, DOCX, HTML and ePub writers, so that a renumbered type or a moved
// table row shows in the format it breaks.
#include "document/BorderLineType.h"
#include "document/TBorderSet.h"
#include "document/TCharAttrs.h"
#include "document/UnderlineStyle.h"
#include "files/html/HtmlWriterCss.h"
#include "output/EpubRun.h"
#include "wordformats/doc/DocWriteProps.h"
#include "wordformats/docx/DocxPackage.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A twip is a twentieth of a point, so 15 / 20 gives 0.75.
constexpr int32_t kHairlineTwips = 15; // written as 0.75pt

// Builds a line that differs from the others only in its type. The automatic colour comes out as
// "black" in the HTML style and is left out of the ePub entry.
TBorderLine LineOf(TBorderLineType type)
{
    TBorderLine line{};
    line.Width = kHairlineTwips;
    line.Type = BorderTypeNumber(type);
    line.Color = kAutoColor;
    return line;
}

// One expected row. The strings may be empty but never null, because the test builds std::string
// objects from them.
struct BorderWords
{
    TBorderLineType type;
    const char *docx; // empty: no name of its own, written as "single"
    const char *css;  // empty: no style word
    const char *epub;
    int32_t brc80Type; // the type byte of the 4-byte binary border record
};

using B = TBorderLineType;
// Rows are checked independently, so their order does not matter, but a type without a row goes
// unchecked here. None has its own test below because its results do not fit these columns.
const BorderWords kBorderWords[] = {
    {B::Blank, "", "", "solid", 0},
    {B::Single, "single", "solid", "solid", 1},
    {B::Thick, "thick", "solid", "solid", 2},
    {B::Double, "double", "double", "double", 3},
    {B::Reserved, "", "", "solid", 4},
    {B::Hairline, "", "solid", "solid", 5},
    {B::Dotted, "dotted", "dotted", "dotted", 6},
    {B::Dashed, "dashed", "dashed", "dashed", 7},
    {B::DotDash, "dotDash", "dashed", "dashed", 8},
    {B::DotDotDash, "dotDotDash", "dotted", "dotted", 9},
    {B::Triple, "triple", "double", "double", 10},
    {B::ThinThickSmallGap, "thinThickSmallGap", "dashed", "dashed", 11},
    {B::ThickThinSmallGap, "thickThinSmallGap", "dashed", "dashed", 12},
    {B::ThinThickThinSmallGap, "thinThickThinSmallGap", "dashed", "dashed", 13},
    {B::ThinThickMediumGap, "thinThickMediumGap", "dashed", "dashed", 14},
    {B::ThickThinMediumGap, "thickThinMediumGap", "dashed", "dashed", 15},
    {B::ThinThickThinMediumGap, "thinThickThinMediumGap", "dashed", "dashed", 16},
    {B::ThinThickLargeGap, "thinThickLargeGap", "dashed", "dashed", 17},
    {B::ThickThinLargeGap, "thickThinLargeGap", "dashed", "dashed", 18},
    {B::ThinThickThinLargeGap, "thinThickThinLargeGap", "dashed", "dashed", 19},
    {B::Wave, "wave", "solid", "solid", 20},
    {B::DoubleWave, "doubleWave", "double", "double", 21},
    {B::DashSmallGap, "dashSmallGap", "dashed", "dashed", 22},
    {B::DashDotStroked, "dashDotStroked", "dashed", "dashed", 23},
    {B::Emboss3D, "threeDEmboss", "ridge", "ridge", 24},
    {B::Engrave3D, "threeDEngrave", "groove", "groove", 25},
    // The binary record has no outset or inset; they take the medium-gap types' places.
    {B::Outset, "outset", "outset", "outset", 14},
    {B::Inset, "inset", "inset", "inset", 15},
};

TEST(BorderLineWordsTest, EveryLineTypeHasItsWordInEachWriter)
{
    for (const BorderWords &row : kBorderWords) {
        const TBorderLine line = LineOf(row.type);
        const std::string docx(row.docx), css(row.css);
        // Adds the type number to a failure from this pass; otherwise it would not show which row
        // broke.
        SCOPED_TRACE("type " + std::to_string(line.Type));

        EXPECT_EQ(DocxBorderName(line.Type), docx);
        // Starting from -1 shows whether the lookup wrote anything. A known name must give back
        // the type it came from; for an empty name the lookup must return false and leave -1 in
        // place.
        int32_t kind = -1;
        EXPECT_EQ(DocxBorderKind(docx, kind), !docx.empty());
        EXPECT_EQ(kind, docx.empty() ? -1 : line.Type);

        // Outset and inset lines take no colour.
        const bool coloured = css != "outset" && css != "inset";
        // The expected text is put together from the row: Dotted gives "border:0.75pt dotted
        // black;", Outset gives "border:0.75pt outset;", and Blank, having no style word, gives
        // "border:0.75pt black;".
        EXPECT_EQ(BorderLineToCss(line, "border"), "border:0.75pt" +
                                                       (css.empty() ? "" : " " + css) +
                                                       (coloured ? " black" : "") + ";");
        // The ePub entry carries neither width nor colour here, so Wave gives just
        // "border:solid;".
        EXPECT_EQ(EpubBorderEntry("border", line.Type, kAutoColor),
                  "border:" + std::string(row.epub) + ";");
        // The shift binds tighter than the mask, so this takes bits 8 to 15 of the record, the
        // type byte. The other three bytes are not compared.
        EXPECT_EQ(DocBrc80(line) >> 8 & 0xFF, static_cast<uint32_t>(row.brc80Type));
    }
}

TEST(BorderLineWordsTest, NoLineIsWrittenAsNoneEverywhere)
{
    // None is a real type with a written form in each format, unlike Blank, which has no DOCX
    // name.
    const TBorderLine line = LineOf(TBorderLineType::None);
    EXPECT_EQ(DocxBorderName(line.Type), "nil");
    for (const char *name : {"nil", "none"}) {
        // Set back for each name, so "none" cannot pass on the value that "nil" left behind. Both
        // are read as the same type, though only "nil" is written.
        int32_t kind = -1;
        EXPECT_TRUE(DocxBorderKind(name, kind));
        EXPECT_EQ(kind, line.Type) << name;
    }
    EXPECT_EQ(BorderLineToCss(line, "border"), "border:none;");
    EXPECT_EQ(EpubBorderEntry("border", line.Type, kAutoColor), "border:none;");
    // The whole record is ones, so its type byte is 0xFF and not a number from the table.
    EXPECT_EQ(DocBrc80(line), 0xFFFFFFFFu);
}

TEST(BorderLineWordsTest, EveryUnderlineStyleHasItsDocxName)
{
    using U = TUnderlineStyle;
    // The names cannot be derived from the enumerators: DotDash is "dotDash" but HeavyDotDash is
    // "dashDotHeavy", and HeavyWave is "wavyHeavy". A new style needs its own row.
    const std::pair<TUnderlineStyle, const char *> names[] = {
        {U::None, "none"},
        {U::Single, "single"},
        {U::Words, "words"},
        {U::Double, "double"},
        {U::Dotted, "dotted"},
        {U::Thick, "thick"},
        {U::Dash, "dash"},
        {U::DotDash, "dotDash"},
        {U::DotDotDash, "dotDotDash"},
        {U::Wave, "wave"},
        {U::HeavyDotted, "dottedHeavy"},
        {U::HeavyDash, "dashedHeavy"},
        {U::HeavyDotDash, "dashDotHeavy"},
        {U::HeavyDotDotDash, "dashDotDotHeavy"},
        {U::HeavyWave, "wavyHeavy"},
        {U::LongDash, "dashLong"},
        {U::DoubleWave, "wavyDouble"},
        {U::HeavyLongDash, "dashLongHeavy"},
    };
    // Each pair is checked both ways, from number to name and from name back to the same number.
    for (auto [style, name] : names) {
        EXPECT_EQ(DocxUnderlineName(UnderlineNumber(style)), name);
        int32_t kind = -1;
        EXPECT_TRUE(DocxUnderlineKind(name, kind));
        EXPECT_EQ(kind, UnderlineNumber(style)) << name;
    }
}

} // namespace
