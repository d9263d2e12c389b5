// Formatting properties and styles of ODT packages as the paragraphs that use them show
// them.
#include "OdtTestSupport.h"

#include "foundation/TTabManager.h"
#include "foundation/WindowsGlue.h"
#include "foundation/fonts/TFontManager.h"

namespace {

// Loads ODT packages with chosen styles and checks the formatting that results, mostly on the
// paragraphs themselves and once in the style list. LoadStyled covers the tests that need one
// paragraph of style P1; the others fill an OdtParts directly because they need more paragraphs, a
// second styles part or font declarations. Values are compared in the model's units: twips for
// lengths, half points for font sizes. Tab stops and fonts are reached through the shared
// managers, by the numbers that the formats hold.
class OdtStylesTest : public OdtReadTest
{
protected:
    // A paragraph of automatic style P1 (with these properties, based on Standard) and
    // the common styles given.
    std::unique_ptr<TDoc> LoadStyled(const std::string &properties, const std::string &common,
                                     const std::string &settings = {})
    {
        OdtParts parts;
        // P1 always names Standard as its parent, so relative values in the properties need a
        // Standard in the common styles to count from. The properties go in as whole child
        // elements.
        parts.automatic = "<style:style style:name=\"P1\" style:family=\"paragraph\" "
                          "style:parent-style-name=\"Standard\">" +
                          properties + "</style:style>";
        parts.styles = common;
        parts.settings = settings;
        parts.body = "<text:p text:style-name=\"P1\">Abc</text:p>";
        return Load(parts);
    }
};

// 12pt is 24 in half points. This is the base of the relative font sizes below: 150% of it is
// expected as 36.
constexpr const char *kStandard12pt =
    "<style:style style:name=\"Standard\" style:family=\"paragraph\">"
    "<style:text-properties fo:font-size=\"12pt\"/></style:style>";

// Each property as the paragraph or its first character shows it.
TEST_F(OdtStylesTest, PropertiesReachTheParagraphAndItsText)
{
    const int32_t green = static_cast<int32_t>(MakeRGB(0, 255, 0));
    const struct
    {
        const char *properties;
        int field; // a TParAttrsField, or -1 for a character attribute
        int attr;  // a TCharAttr when field is -1
        // Lengths are in twips: 1cm is 1440 / 2.54, rounded to 567, and 10mm must agree. A line
        // height of 150% is 360, 1.5 times 240, with the multiple flag 1; a fixed height of 0.5cm
        // is stored negative, -283, with the flag 0. Font sizes are in half points, so a bare 12
        // gives 24.
        int32_t value;
    } cases[] = {
        {"<style:paragraph-properties fo:margin-left=\"1cm\"/>", pfLeftIndent, 0, 567},
        {"<style:paragraph-properties fo:margin-left=\"10mm\"/>", pfLeftIndent, 0, 567},
        {"<style:paragraph-properties fo:line-height=\"150%\"/>", pfLineSpacing, 0, 360},
        {"<style:paragraph-properties fo:line-height=\"150%\"/>", pfLineMultiple, 0, 1},
        {"<style:paragraph-properties fo:line-height=\"0.5cm\"/>", pfLineSpacing, 0, -283},
        {"<style:paragraph-properties fo:line-height=\"0.5cm\"/>", pfLineMultiple, 0, 0},
        {"<style:paragraph-properties fo:text-align=\"justify\"/>", pfAlignment, 0, 3},
        {"<style:paragraph-properties fo:text-align=\"end\"/>", pfAlignment, 0, 2},
        {"<style:paragraph-properties fo:break-before=\"page\"/>", pfPageBreakBefore, 0, 1},
        {"<style:text-properties fo:font-weight=\"400\"/>", -1, caBold, 0},
        {"<style:text-properties fo:font-weight=\"700\"/>", -1, caBold, 1},
        {"<style:text-properties fo:font-weight=\"bold\"/>", -1, caBold, 1},
        {"<style:text-properties fo:color=\"#00FF00\"/>", -1, caColor, green},
        {"<style:text-properties fo:background-color=\"transparent\"/>", -1, caHighlight,
         kAutoColor},
        {"<style:text-properties fo:font-size=\"150%\"/>", -1, caSize, 36},
        {"<style:text-properties fo:font-size=\"12\"/>", -1, caSize, 24},
        {"<style:text-properties style:text-underline-style=\"solid\" "
         "style:text-underline-width=\"bold\"/>",
         -1, caUnderline, 6},
        {"<style:text-properties style:text-underline-style=\"wave\" "
         "style:text-underline-type=\"double\"/>",
         -1, caUnderline, 43},
        {"<style:text-properties style:text-position=\"super 58%\"/>", -1, caVerticalPos, 1},
    };
    // Every case loads a document of its own, so no property can leak from one row into the next.
    // Some markup appears twice because it sets two fields, and each is checked by a separate row.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.properties);
        auto doc = LoadStyled(c.properties, kStandard12pt);
        ASSERT_TRUE(doc);
        TPar &par = *doc->ParagraphAt(0);
        // The test is for >= 0 because -1 alone marks a character attribute; a field numbered 0
        // would still be a paragraph field.
        if (c.field >= 0)
            EXPECT_EQ(GetParAttr(par.Attrs(), c.field), c.value);
        else
            EXPECT_EQ(FormatAt(par, 1)[c.attr], c.value);
    }
}

// Relative sizes multiply up the chain of base styles: 150 % of (50 % of 12 pt) is 9 pt.
TEST_F(OdtStylesTest, RelativeSizesResolveThroughTheBaseChain)
{
    // Traced in half points: Standard is 24, Half is 50% of that, 12, and Big is 150% of 12, 18.
    // If Big took its percentage from Standard instead, it would come out as 36.
    const std::string common =
        std::string(kStandard12pt) +
        "<style:style style:name=\"Half\" style:family=\"paragraph\" "
        "style:parent-style-name=\"Standard\"><style:text-properties fo:font-size=\"50%\"/>"
        "</style:style>"
        "<style:style style:name=\"Big\" style:family=\"paragraph\" "
        "style:parent-style-name=\"Half\"><style:text-properties fo:font-size=\"150%\"/>"
        "</style:style>";
    OdtParts parts;
    parts.styles = common;
    parts.body =
        "<text:p text:style-name=\"Half\">a</text:p><text:p text:style-name=\"Big\">b</text:p>"
        "<text:p text:style-name=\"Missing\">c</text:p>";
    auto doc = Load(parts);
    ASSERT_TRUE(doc);
    EXPECT_EQ(FormatAt(*doc->ParagraphAt(0), 1)[caSize], 12);
    EXPECT_EQ(FormatAt(*doc->ParagraphAt(1), 1)[caSize], 18);
    // An unknown style gives the document's first style.
    EXPECT_EQ(FormatAt(*doc->ParagraphAt(2), 1)[caSize], 24);
    const TStyleList &styles = doc->Styles();
    const int32_t big = styles.FindStyle(u"Big");
    // A negative index must stop the test here, before it is used to read the list.
    ASSERT_GE(big, 0);
    // The style in the list must hold the resolved size as well, not only the text that uses it.
    EXPECT_EQ(styles[big].CharAttrs[caSize], 18);
}

// A style whose parent is not in the file takes what it leaves unset from the defaults.
TEST_F(OdtStylesTest, MissingParentFallsBackToTheDefaultStyle)
{
    // The parent named here is in neither part, so the top margin and the size can come only from
    // the default style. The italic is the style's own.
    const std::string common =
        "<style:default-style style:family=\"paragraph\"><style:paragraph-properties "
        "fo:margin-top=\"0.5in\"/><style:text-properties fo:font-size=\"11pt\"/>"
        "</style:default-style>"
        "<style:style style:name=\"Orphan\" style:family=\"paragraph\" "
        "style:parent-style-name=\"Nowhere\"><style:text-properties fo:font-style=\"italic\"/>"
        "</style:style>";
    OdtParts parts;
    parts.styles = common;
    parts.body = "<text:p text:style-name=\"Orphan\">x</text:p>";
    auto doc = Load(parts);
    ASSERT_TRUE(doc);
    TPar &par = *doc->ParagraphAt(0);
    // 0.5in is 720 twips, and the 11pt checked next is 22 half points.
    EXPECT_EQ(par.Attrs().SpaceBefore, 720);
    EXPECT_EQ(FormatAt(par, 1)[caSize], 22);
    // Falling back to the defaults must not cost the style the properties it sets itself.
    EXPECT_EQ(FormatAt(par, 1)[caItalic], 1);
}

// Automatic styles of content.xml and styles.xml may share a name: the body finds the
// first, the header the second.
TEST_F(OdtStylesTest, AutomaticStylesOfTheTwoPartsStayApart)
{
    // The two P1 styles differ only in alignment, centre here and end in the styles part. The
    // resulting values 1 and 2 therefore show which of them a paragraph found.
    OdtParts parts;
    parts.automatic = "<style:style style:name=\"P1\" style:family=\"paragraph\">"
                      "<style:paragraph-properties fo:text-align=\"center\"/></style:style>";
    parts.styles = kStandard12pt;
    parts.stylesRest =
        "<office:automatic-styles><style:style style:name=\"P1\" style:family=\"paragraph\">"
        "<style:paragraph-properties fo:text-align=\"end\"/></style:style>"
        "</office:automatic-styles><office:master-styles><style:master-page "
        "style:name=\"Standard\"><style:header><text:p text:style-name=\"P1\">Head</text:p>"
        "</style:header></style:master-page></office:master-styles>";
    parts.body = "<text:p text:style-name=\"P1\">Body</text:p>";
    auto doc = Load(parts);
    ASSERT_TRUE(doc);
    EXPECT_EQ(doc->ParagraphAt(0)->Attrs().Alignment, 1);
    // Without this flag the test would pass even if no header had been read, as the loop would
    // then check nothing.
    bool headerFound = false;
    // Paragraphs outside the body follow it in the numbering, so the search for the header starts
    // at MainCount.
    for (int32_t i = doc->MainCount(); i < doc->ParagraphCount(); ++i) {
        const std::u16string text = Text(*doc->ParagraphAt(i));
        // The word is looked for within the text, so anything else the paragraph holds does not
        // matter.
        if (text.find(u"Head") != std::u16string::npos) {
            headerFound = true;
            EXPECT_EQ(doc->ParagraphAt(i)->Attrs().Alignment, 2);
        }
    }
    EXPECT_TRUE(headerFound);
}

// Tab stops count from the indent unless settings.xml says otherwise.
TEST_F(OdtStylesTest, TabsMoveWithTheIndentUnlessTheSettingsSayNo)
{
    // Indent and tab stop are both 1in. Counted from the indent the stop lies at 2in, 2880 twips;
    // counted from the margin it lies at 1in, 1440.
    const std::string properties =
        "<style:paragraph-properties fo:margin-left=\"1in\"><style:tab-stops>"
        "<style:tab-stop style:position=\"1in\" style:type=\"right\" style:leader-text=\".\"/>"
        "</style:tab-stops></style:paragraph-properties>";
    const std::string notRelative =
        "<office:document-settings><office:settings><config:config-item-set "
        "config:name=\"ooo:configuration-settings\"><config:config-item "
        "config:name=\"TabsRelativeToIndent\" config:type=\"boolean\">false</config:config-item>"
        "</config:config-item-set></office:settings></office:document-settings>";
    const struct
    {
        std::string settings;
        int32_t position;
    } cases[] = {{"", 2880}, {notRelative, 1440}};
    for (const auto &c : cases) {
        auto doc = LoadStyled(properties, kStandard12pt, c.settings);
        ASSERT_TRUE(doc);
        // The paragraph holds only the number of its tab table, and the tab manager gives the
        // stops behind it.
        const TTabTable &tabs = TabManager().Table(doc->ParagraphAt(0)->Attrs().TabTable);
        // Asserted rather than expected, since the next line reads the first entry.
        ASSERT_EQ(tabs.size(), 1u);
        // A stop is stored as one packed word, so position, type and leader can be compared only
        // after unpacking.
        const TTabStop stop = UnpackTabWord(tabs[0]);
        EXPECT_EQ(stop.Position, c.position);
        EXPECT_EQ(stop.Type, ttRight);
        EXPECT_EQ(stop.Leader, tlDots);
    }
}

// A quoted family followed by a generic one names the quoted family.
TEST_F(OdtStylesTest, FontFaceTakesTheFirstFamilyOfItsList)
{
    // The span reaches the font in two steps: T1 names Face1, and the declaration of Face1 names
    // the family. Face1 is only a label within the file and must not end up as the font's name.
    OdtParts parts;
    parts.automatic = "<style:style style:name=\"T1\" style:family=\"text\">"
                      "<style:text-properties style:font-name=\"Face1\"/></style:style>";
    parts.body = "<text:p><text:span text:style-name=\"T1\">x</text:span></text:p>";
    parts.stylesRest = "<office:font-face-decls><style:font-face style:name=\"Face1\" "
                       "svg:font-family=\"'DejaVu Serif', serif\"/></office:font-face-decls>";
    auto doc = Load(parts);
    ASSERT_TRUE(doc);
    const auto font = static_cast<ObjectHandle>(FormatAt(*doc->ParagraphAt(0), 1)[caFont]);
    // Handles are compared, not names, so this relies on GetFont giving the same handle again for
    // the same name and second argument.
    EXPECT_EQ(font, FontManager().GetFont(u"DejaVu Serif", 0));
}

} // namespace
