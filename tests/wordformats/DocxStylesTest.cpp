// Numbering definitions and styles of small packages: lists by id, level texts, restart,
// style links; style bases, next styles, types, duplicates, hot keys and the default
// language.
#include "DocxTestSupport.h"

#include "document/TAutoList.h"
#include "document/styles/TStyle.h"
#include "wordformats/docx/DocxNumbering.h"

namespace {

// Wraps abstract definitions and instances in the root of a numbering.xml part, with the namespace
// their prefixes need.
std::string Numbering(const std::string &children)
{
    return std::string("<w:numbering ") + kWordNamespace + ">" + children + "</w:numbering>";
}

std::string Styles(const std::string &children)
{
    return std::string("<w:styles ") + kWordNamespace + ">" + children + "</w:styles>";
}

class DocxStylesTest : public DocxReadTest
{
protected:
    // Finds a list by the id the file gave it, which need not equal its handle. The search runs
    // from the highest handle down to 1, so of several lists with one id the last added wins, and
    // handles without a list are skipped. Returns nullptr if there is none.
    const TAutoList *ListWithId(int32_t id) const
    {
        for (ObjectHandle h = doc->ListHandleCount(); h > kNoHandle; --h)
            if (const TAutoList *list = doc->List(h); list && list->ListId == id)
                return list;
        return nullptr;
    }

    // Gives the index of the first style with this name, or -1. Base and Next of a style are
    // indexes into the same list, so the results can be compared with them directly.
    int32_t StyleNamed(std::u16string_view name) const
    {
        const TStyleList &styles = doc->Styles();
        for (int32_t i = 0; i < styles.Count(); ++i)
            if (styles[i].Name == name)
                return i;
        return -1;
    }
};

// A percent sign with a digit from 1 to 9 becomes one character whose code is the digit less one:
// "%6." turns into code 5 and a full stop. "%0", "%a" and a percent sign at the end are no
// placeholders and stay as written.
TEST_F(DocxStylesTest, LevelTexts)
{
    using namespace std::string_view_literals;
    const struct
    {
        std::u16string_view text;
        // Results with a placeholder use the sv suffix because it keeps the literal's length. A
        // view made from a plain pointer would end at the zero character that stands for level 1.
        std::u16string_view result;
    } cases[] = {
        // A deeper level's number is kept, as the label shows it (a bullet level naming
        // level 6 shows "1." and not ".").
        {u"%1.%2.", u"\x0000.\x0001."sv},
        {u"%6.", u"\x0005."sv},
        {u"(%9)%", u"(\x0008)%"sv},
        {u"%0%a%", u"%0%a%"},
        // A symbol font's bullet in its private range is its byte code, as DOC files give it.
        {u"\xF0B7", u"\x00B7"sv},
        {u"\xF100\xEFFF", u"\xF100\xEFFF"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(DocxLevelText(c.text), c.result);
    }
}

// Instance 1 uses the definition and overrides one value; instance 2 names a definition that does
// not exist. A style then refers to instance 1.
TEST_F(DocxStylesTest, NumberingDefinitionsAndInstances)
{
    // Level 0 has every property set, level 1 a format that is not known, and level 2 a picture
    // bullet whose picture is not defined in this part.
    const std::string numbering = Numbering(
        "<w:abstractNum w:abstractNumId=\"4\"><w:multiLevelType w:val=\"singleLevel\"/>"
        "<w:lvl w:ilvl=\"0\"><w:start w:val=\"3\"/><w:numFmt w:val=\"upperRoman\"/><w:lvlText "
        "w:val=\"%1)\"/>"
        "<w:lvlJc w:val=\"right\"/><w:suff w:val=\"space\"/><w:isLgl/>"
        "<w:pPr><w:ind w:left=\"720\"/></w:pPr><w:rPr><w:b/></w:rPr></w:lvl>"
        "<w:lvl w:ilvl=\"1\"><w:lvlRestart w:val=\"0\"/><w:numFmt w:val=\"fancy\"/></w:lvl>"
        "<w:lvl w:ilvl=\"2\"><w:lvlRestart w:val=\"1\"/><w:lvlPicBulletId "
        "w:val=\"0\"/></w:lvl></w:abstractNum>"
        "<w:num w:numId=\"1\"><w:abstractNumId w:val=\"4\"/>"
        "<w:lvlOverride w:ilvl=\"0\"><w:lvl w:ilvl=\"0\"><w:start "
        "w:val=\"7\"/></w:lvl></w:lvlOverride></w:num>"
        "<w:num w:numId=\"2\"><w:abstractNumId w:val=\"99\"/></w:num>");
    // The style names its list by the id 1 of the instance, not by the id 4 of the abstract
    // definition.
    const std::string styles = Styles(
        "<w:style w:type=\"paragraph\" w:styleId=\"L\"><w:name w:val=\"Listed\"/>"
        "<w:pPr><w:numPr><w:numId w:val=\"1\"/><w:ilvl w:val=\"1\"/></w:numPr></w:pPr></w:style>");
    ASSERT_TRUE(Read(DocxPackage({{"numbering.xml", numbering}, {"styles.xml", styles}})));
    EXPECT_TRUE(context->ListTableRead);
    // One abstract definition was read; the two instances do not count as definitions.
    ASSERT_EQ(context->ListDefinitions.size(), 1u);
    const TAutoList *one = ListWithId(1);
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(one->SingleLevel, 1);
    const TListLevel &first = one->Levels[0];
    // The override holds nothing but a start, so 7 replaces 3 while the format, text and indent
    // checked below still come from the abstract level.
    EXPECT_EQ(first.StartNumber, 7); // the override
    EXPECT_EQ(first.NumberFormat, 1);
    // The length is given because the text begins with a zero character, where a string built from
    // the pointer alone would stop.
    EXPECT_EQ(first.LevelText, std::u16string(u"\x0000)", 2));
    EXPECT_EQ(first.Option(loAlignment), laRight);
    EXPECT_EQ(first.Option(loFollow), lfSpace);
    EXPECT_EQ(first.Option(loLegal), 1);
    EXPECT_EQ(first.ParFormat.LeftIndent, 720);
    EXPECT_EQ(first.LabelFormat[caBold], 1);
    // A restart value of 0 means that the level never restarts. Level 2 has the value 1, which
    // names a level to restart after, so its option stays off.
    EXPECT_EQ(one->Levels[1].Option(loNoRestart), 1);
    // The unknown format leaves what a new list has on this level, and comparing with a new list
    // avoids fixing that value here.
    EXPECT_EQ(one->Levels[1].NumberFormat, NewAutoList()->Levels[1].NumberFormat);
    EXPECT_EQ(one->Levels[2].Option(loNoRestart), 0);
    EXPECT_EQ(one->Levels[2].PictureBullet, kNoHandle);
    // An unknown definition: the levels of a new list, and still its own id.
    const TAutoList *two = ListWithId(2);
    ASSERT_NE(two, nullptr);
    EXPECT_EQ(two->Levels[0].StartNumber, NewAutoList()->Levels[0].StartNumber);
    // A style's list is found by its id, after the numbering was read.
    const int32_t listed = StyleNamed(u"Listed");
    ASSERT_GE(listed, 0);
    // The style stores a handle. Looking it up and comparing the pointers proves that it is the
    // same list, whatever its handle is.
    EXPECT_EQ(doc->List(doc->Styles()[listed].ParAttrs.List), one);
    EXPECT_EQ(doc->Styles()[listed].ParAttrs.ListLevel, 1);
}

// One styles part holds the awkward cases together: a base that does not exist, a missing type,
// two styles with one id, a style based on its own id, and toggles that meet an inherited value.
TEST_F(DocxStylesTest, StylesTheirRelativesAndDefaults)
{
    const std::string styles = Styles(
        "<w:docDefaults><w:rPrDefault><w:rPr><w:sz w:val=\"22\"/><w:i/></w:rPr></w:rPrDefault>"
        "<w:pPrDefault><w:pPr><w:spacing w:after=\"160\"/></w:pPr></w:pPrDefault>"
        "<!-- qmr:defLang=1031 --></w:docDefaults>"
        "<w:style w:type=\"paragraph\" w:styleId=\"Normal\"><w:name w:val=\"Normal\"/>"
        "<w:pPr><w:jc w:val=\"both\"/></w:pPr><w:rPr><w:b/></w:rPr><!-- qmr:hotKey=0 --></w:style>"
        "<w:style w:type=\"paragraph\" w:styleId=\"Plain\"><w:name w:val=\"Plain\"/><w:basedOn "
        "w:val=\"Normal\"/>"
        "<w:next w:val=\"Normal\"/><w:rPr><w:b/><w:i/></w:rPr><!-- qmr:hotKey=1234 --></w:style>"
        "<w:style w:styleId=\"Orphan\"><w:name w:val=\"Orphan\"/><w:basedOn "
        "w:val=\"Nowhere\"/></w:style>"
        "<w:style w:type=\"table\" w:styleId=\"Grid\"><w:name w:val=\"Grid\"/></w:style>"
        "<w:style w:type=\"character\" w:styleId=\"Strong\"><w:name "
        "w:val=\"Strong\"/><w:rPr><w:b/></w:rPr></w:style>"
        "<w:style w:type=\"paragraph\" w:styleId=\"Dup\"><w:name w:val=\"First\"/></w:style>"
        "<w:style w:type=\"paragraph\" w:styleId=\"Dup\"><w:name w:val=\"Second\"/><w:basedOn "
        "w:val=\"Dup\"/>"
        "</w:style>"
        "<w:style w:type=\"paragraph\" w:styleId=\"After\"><w:name w:val=\"After\"/><w:basedOn "
        "w:val=\"Dup\"/>"
        "<w:next w:val=\"Dup\"/></w:style>");
    ASSERT_TRUE(Read(DocxPackage({{"styles.xml", styles}})));
    const TStyleList &list = doc->Styles();
    const int32_t normal = StyleNamed(u"Normal"), plain = StyleNamed(u"Plain"),
                  orphan = StyleNamed(u"Orphan");
    const int32_t second = StyleNamed(u"Second"), after = StyleNamed(u"After");
    ASSERT_GE(normal, 0);
    ASSERT_GE(plain, 0);
    // Orphan has no type attribute, so finding it among the document's styles shows that it was
    // taken as a paragraph style.
    ASSERT_GE(orphan, 0);
    // The document's list takes neither the table style nor the character style. The character
    // style is kept in the context's file styles, and the count of 1 there shows that the table
    // style is not.
    EXPECT_EQ(StyleNamed(u"Grid"), -1);
    EXPECT_EQ(StyleNamed(u"Strong"), -1);
    ASSERT_EQ(context->FileStyles.Count(), 1);
    EXPECT_EQ(context->FileStyles[0].Name, u"Strong");

    EXPECT_EQ(list[plain].Base, normal);
    EXPECT_EQ(list[plain].Next, normal);
    // An unknown base gives -1, no base, and a style that names no next style is followed by
    // itself.
    EXPECT_EQ(list[orphan].Base, -1);
    EXPECT_EQ(list[orphan].Next, orphan);
    EXPECT_EQ(list[plain].HotKey, 1234u);
    EXPECT_EQ(list[normal].HotKey, 0u);
    // Toggles of a style are the opposite of what it inherits.
    EXPECT_EQ(list[normal].CharAttrs[caBold], 1);
    // Normal is bold over defaults that are not, giving 1. Plain sets bold again on top of
    // Normal's 1, giving 0.
    EXPECT_EQ(list[plain].CharAttrs[caBold], 0);
    EXPECT_EQ(list[plain].CharAttrs[caItalic], 0); // the defaults are italic
    EXPECT_EQ(list[plain].ParAttrs.Alignment, 3);  // inherited
    // A style's own paragraph attributes carry the index of that style.
    EXPECT_EQ(list[plain].ParAttrs.Style, plain);
    // Lookups find the later of two styles of one id; a base on itself is cut.
    EXPECT_EQ(list[after].Base, second);
    EXPECT_EQ(list[after].Next, second);
    // Second names the id Dup as its base, and the lookup finds Second itself, so the link has to
    // be removed or following the bases would not end.
    EXPECT_EQ(list[second].Base, -1);

    // The size is kept in half-points as the file has it, so 22 stands for 11 points.
    EXPECT_EQ(context->DefaultCharAttrs[caSize], 22);
    EXPECT_EQ(context->DefaultParAttrs.SpaceAfter, 160);
    // The file does not mention widow control; 1 is what the defaults hold without it.
    EXPECT_EQ(context->DefaultParAttrs.WidowControl, 1);
    // The language comes from the comment inside the document defaults, not from an element.
    EXPECT_EQ(doc->DefaultLanguage, 1031);
}

TEST_F(DocxStylesTest, APackageWithoutStylesGetsNormal)
{
    ASSERT_TRUE(Read(DocxPackage({})));
    // The read has to leave at least one style even though the package brings none. The count is
    // checked, not the name.
    ASSERT_GE(doc->Styles().Count(), 1);
    EXPECT_EQ(doc->DefaultLanguage, 0); // no document defaults
}

} // namespace
