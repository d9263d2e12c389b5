/*
 * Checks the built-in styles that the style manager creates and how it recognises them in other
 * lists. Binding looks up a style's name among the canonical and the translated names, then sets
 * its identifier, both names and the outline level. The manager and the text catalogue are shared
 * by the whole program, so the fixture builds the manager for each test and puts the texts back
 * afterwards.
 */
#include "document/styles/TStyleManager.h"
#include "embedded/UITextIds.h"

#include "StyleListBuilder.h"
#include "document/styles/StyleNameLookup.h"
#include "foundation/text/UITextCatalogue.h"

#include <gtest/gtest.h>

namespace {

// Handle passed in as the font of the default styles; the test of the default list expects it in
// "Normal".
constexpr int32_t kArialHandle = 17;

class StyleManagerTest : public ::testing::Test
{
protected:
    void SetUp() override { CreateStyleManager(kArialHandle); }
    // One test binds a translated heading. The built-in texts have to return before the lookups
    // are rebuilt from them, or later tests would still recognise the translation.
    void TearDown() override
    {
        UITextCatalogue().BindBuiltInTexts();
        BuildStyleNameLookups();
        DestroyStyleManager();
    }
};

TEST_F(StyleManagerTest, DefaultListHoldsTheBuiltInSet)
{
    const TStyleList &list = StyleManager().DefaultList();
    ASSERT_EQ(list.Count(), 34);
    struct Row
    {
        int32_t index;
        const char *name;
        TBuiltInStyleId id;
        int32_t base, next;
    };
    // Samples the ends of each run of styles, as a wrong count in one run would shift all indices
    // behind it. The identifiers do not follow the list order: "TOC 1" at 13 has 19, while "Index
    // 1" at 22 has 10.
    const Row rows[] = {
        {0, "Normal", 0, -1, 0},          {1, "Heading 1", 1, 0, 0},
        {9, "Heading 9", 9, 0, 0},        {10, "Header", 31, 0, 10},
        {11, "Footer", 32, 0, 11},        {12, "TOC Title", 91, -1, 12},
        {13, "TOC 1", 19, -1, 13},        {21, "TOC 9", 27, -1, 21},
        {22, "Index 1", 10, 0, 22},       {30, "Index 9", 18, 0, 30},
        {31, "Index Heading", 33, 0, 31}, {32, "Footnote Text", 29, 0, 32},
        {33, "Endnote Text", 43, 0, 33},
    };
    for (const Row &r : rows) {
        const TStyle &s = list[r.index];
        EXPECT_EQ(s.Name, W(r.name)) << r.index;
        EXPECT_EQ(s.DisplayName, W(r.name)) << r.index;
        EXPECT_EQ(s.BuiltInId, r.id) << r.name;
        EXPECT_EQ(s.Base, r.base) << r.name;
        EXPECT_EQ(s.Next, r.next) << r.name;
        EXPECT_EQ(s.ParAttrs.Style, r.index) << r.name;
    }
    EXPECT_EQ(list[0].CharAttrs[caFont], kArialHandle);
    EXPECT_EQ(list[0].CharAttrs[caSize], 20);
    EXPECT_EQ(list[0].CharAttrs[caBold], kUnsetCharAttr);
    // Levels count from 0, so "Heading 4" at index 4 has level 3. It has a list level although it
    // belongs to no list.
    EXPECT_EQ(list[4].ParAttrs.OutlineLevel, 3);
    EXPECT_EQ(list[4].ParAttrs.ListLevel, 3);
    EXPECT_FALSE(list[4].HasList());
    EXPECT_EQ(list[12].CharAttrs[caSize], 24);
    EXPECT_EQ(list[12].CharAttrs[caBold], 1);
    EXPECT_EQ(list[12].ParAttrs.Alignment, 1);
    EXPECT_EQ(list[12].ParAttrs.KeepWithNext, 1);
    EXPECT_EQ(list[12].ParAttrs.SpaceBefore, 120);
    EXPECT_EQ(list[15].ParAttrs.LeftIndent, 480);
    EXPECT_EQ(list[15].ParAttrs.FirstIndent, kUnsetParWord);
    // The negative first indent makes the first line of "Index 2" hang out to 720 - 240 = 480.
    EXPECT_EQ(list[23].ParAttrs.LeftIndent, 720);
    EXPECT_EQ(list[23].ParAttrs.FirstIndent, -240);
    EXPECT_EQ(list[23].ParAttrs.WidowControl, 1);
    EXPECT_EQ(list[31].ParAttrs.SpaceBefore, 144);
    EXPECT_EQ(list[31].ParAttrs.SpaceAfter, 72);
    EXPECT_EQ(list[33].CharAttrs[caSize], 20);
}

TEST_F(StyleManagerTest, BindingRecognisesDisplayAndCanonicalNames)
{
    ASSERT_TRUE(UITextCatalogue().Bind(kTextHeading1, "Überschrift 1"));
    // The lookups are built from the catalogue, so they must be rebuilt after a text was bound and
    // before names are matched.
    BuildStyleNameLookups();
    TStyleList list;
    // Covers a translated name in other case, a canonical name in other case, and the plain
    // canonical name of a heading that now has a translation. The first and the fourth style both
    // become "Heading 1", as binding does not remove duplicates.
    FillStyleList(list, {{"Normal"}, {"überschrift 1"}, {"HEADING 2"}, {"Heading 1"}, {"Mine"}});
    // An unknown name must lose a leftover identifier and display name; otherwise "Mine" would
    // still pass for heading 5.
    list[4].BuiltInId = 5;
    list[4].DisplayName = u"stale";
    StyleManager().BindBuiltInStyles(list);
    struct Row
    {
        TBuiltInStyleId id;
        const char16_t *name, *displayName;
        int8_t outlineLevel;
    };
    const Row rows[] = {
        {0, u"Normal", u"Normal", kUnsetParByte}, {1, u"Heading 1", u"Überschrift 1", 0},
        {2, u"Heading 2", u"Heading 2", 1},       {1, u"Heading 1", u"Überschrift 1", 0},
        {-1, u"Mine", u"Mine", kUnsetParByte},
    };
    for (int32_t i = 0; i < list.Count(); ++i) {
        EXPECT_EQ(list[i].BuiltInId, rows[i].id) << i;
        EXPECT_EQ(list[i].Name, rows[i].name) << i;
        EXPECT_EQ(list[i].DisplayName, rows[i].displayName) << i;
        EXPECT_EQ(list[i].ParAttrs.OutlineLevel, rows[i].outlineLevel) << i;
    }
}

TEST_F(StyleManagerTest, SuspendedBindingLeavesStylesAlone)
{
    TStyleList list;
    FillStyleList(list, {{"heading 3"}});
    // The call returns the state before it, so a caller can restore it: false here, then true when
    // binding is switched on again.
    EXPECT_FALSE(StyleManager().SuspendBinding(true));
    StyleManager().BindBuiltInStyles(list);
    EXPECT_EQ(list[0].BuiltInId, -1);
    EXPECT_TRUE(StyleManager().SuspendBinding(false));
    StyleManager().BindBuiltInStyles(list);
    EXPECT_EQ(list[0].BuiltInId, 3);
    EXPECT_EQ(list[0].Name, u"Heading 3");
}

// Both answers depend on the identifier alone, so one style is reused and no style manager is
// needed. Identifiers 1 and 9 are headings, while 10 and 46 have lower-case names without being
// headings. The neighbours 0, 45 and 47 guard the edges.
TEST(TStyle, RtfLowerCaseNamesAndHeadings)
{
    struct Case
    {
        TBuiltInStyleId id;
        bool lowerCase, heading;
    };
    const Case cases[] = {{-1, false, false}, {0, false, false}, {1, true, true},
                          {9, true, true},    {10, true, false}, {28, false, false},
                          {45, false, false}, {46, true, false}, {47, false, false},
                          {91, false, false}};
    TStyleList list;
    TStyle style(&list);
    for (const Case &c : cases) {
        style.BuiltInId = c.id;
        EXPECT_EQ(style.HasLowerCaseRtfName(), c.lowerCase) << c.id;
        EXPECT_EQ(style.IsHeading(), c.heading) << c.id;
    }
}

} // namespace
