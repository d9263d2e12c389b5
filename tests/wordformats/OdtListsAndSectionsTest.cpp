// Lists, master pages, sections and columns of ODT packages.
#include "OdtTestSupport.h"

#include "document/shapes/TShape.h"

#include <fstream>
#include <iterator>

namespace {

// Loads small ODT packages built from markup strings and checks the lists, sections, columns and
// header handles of the resulting document. Each test fills an OdtParts, calls Load, asserts that
// a document came back, and only then reads its paragraphs and sections. Tests share no document,
// but two of them use kListStyle, so a change to that markup affects both. Levels are numbered
// from 1 in the markup and from 0 in the model, and lengths come out in twips, 1440 to the inch.
class OdtListsAndSectionsTest : public OdtReadTest
{
protected:
    // The paragraph keeps its list as a plain number, which is cast to a handle for the lookup.
    // The paragraph pointer is used unchecked, so par must be a valid index; callers assert the
    // returned pointer before they read Levels.
    static const TAutoList *ListOf(const TDoc &doc, int32_t par)
    {
        return doc.List(static_cast<ObjectHandle>(doc.ParagraphAt(par)->Attrs().List));
    }
};

// Level 2 stands last on purpose of the checks: each level must land by its text:level, not by its
// place in the markup, so level 3 is read from Levels[2]. Level 4 gives no number format at all.
// The bullet is written as the UTF-8 bytes of U+2022.
constexpr const char *kListStyle =
    "<text:list-style style:name=\"L1\">"
    "<text:list-level-style-bullet text:level=\"1\" text:bullet-char=\"\xE2\x80\xA2\"/>"
    "<text:list-level-style-number text:level=\"3\" style:num-format=\"1\" "
    "text:display-levels=\"3\" style:num-prefix=\"(\" style:num-suffix=\")\" "
    "text:start-value=\"4\"/>"
    "<text:list-level-style-number text:level=\"4\"/>"
    "<text:list-level-style-image text:level=\"2\" xlink:href=\"Pictures/dot.bmp\"/>"
    "</text:list-style>";

// Each kind of level as the list style gives it.
TEST_F(OdtListsAndSectionsTest, ListLevelsFromTheListStyle)
{
    // Binary mode keeps the picture's bytes unchanged on platforms that translate line ends. A
    // file that does not open raises no error here; the iterators then simply yield no bytes.
    std::ifstream picture(QM_TEST_DATA_DIR "/pictures/bmp-24.bmp", std::ios::binary);
    OdtParts parts;
    parts.automatic = kListStyle;
    parts.body = "<text:list text:style-name=\"L1\"><text:list-item><text:p>one</text:p>"
                 "</text:list-item></text:list>";
    // The entry name must equal the xlink:href of level 2 in kListStyle, or the bullet refers to
    // no picture in the package.
    parts.extra = {{"Pictures/dot.bmp", std::string(std::istreambuf_iterator<char>(picture), {})}};
    auto doc = Load(parts);
    ASSERT_TRUE(doc);
    const TAutoList *list = ListOf(*doc, 0);
    ASSERT_TRUE(list);
    EXPECT_EQ(list->Levels[0].LevelText, u"\u2022");
    EXPECT_EQ(list->Levels[0].NumberFormat, nfFirstBullet);
    // Each shown level is a character whose code is the level's index: 0, 1 and 2 for three
    // display levels, joined by dots between the prefix and the suffix. The length 7 is needed
    // because the embedded zero would otherwise end the string after "(".
    EXPECT_EQ(list->Levels[2].LevelText, std::u16string(u"(\0.\x01.\x02)", 7));
    EXPECT_EQ(list->Levels[2].NumberFormat, nfDecimal);
    EXPECT_EQ(list->Levels[2].StartNumber, 4);
    EXPECT_EQ(list->Levels[3].NumberFormat, nfNone);
    EXPECT_TRUE(list->Levels[3].LevelText.empty());
    // The picture shows as the bullet, its label sized so that the picture fits.
    EXPECT_EQ(list->Levels[1].LevelText, u"\u00B7");
    // The handle is checked before it is looked up, and the lookup must then give a real shape.
    ASSERT_NE(list->Levels[1].PictureBullet, kNoHandle);
    ASSERT_TRUE(doc->Shape(list->Levels[1].PictureBullet));
    EXPECT_NE(list->Levels[1].LabelFormat[caSize], kUnsetCharAttr);
}

// A heading level that shows no number puts no tab after its empty label, so the heading
// starts at its first-line indent; a numbered level keeps the tab the file asks for.
TEST_F(OdtListsAndSectionsTest, AnOutlineLevelWithoutANumberIsFollowedByNothing)
{
    // Only the number format varies. Both variants ask for a tab after the label, so a difference
    // in the result can come from nothing else.
    auto level = [](const char *format) {
        return std::string("<text:outline-level-style text:level=\"1\" style:num-format=\"") +
               format +
               "\"><style:list-level-properties "
               "text:list-level-position-and-space-mode=\"label-alignment\">"
               "<style:list-level-label-alignment text:label-followed-by=\"listtab\" "
               "fo:text-indent=\"-0.762cm\" fo:margin-left=\"0.762cm\"/>"
               "</style:list-level-properties></text:outline-level-style>";
    };
    // std::pair turns both string literals into const char *, which gives the two entries the one
    // type that the braced list needs.
    for (const auto &[format, follow] : {std::pair{"", lfNothing}, std::pair{"1", lfTab}}) {
        SCOPED_TRACE(format);
        OdtParts parts;
        parts.styles = "<text:outline-style style:name=\"Outline\">" + level(format) +
                       "</text:outline-style><style:style style:name=\"Heading_20_1\" "
                       "style:family=\"paragraph\" style:default-outline-level=\"1\"/>";
        parts.body = "<text:h text:style-name=\"Heading_20_1\" text:outline-level=\"1\">A "
                     "chapter</text:h>";
        auto doc = Load(parts);
        ASSERT_TRUE(doc);
        // The body holds no text:list, so the list found here comes from the outline style through
        // the heading.
        const TAutoList *list = ListOf(*doc, 0);
        ASSERT_TRUE(list);
        EXPECT_EQ(list->Levels[0].Options[loFollow], follow);
    }
}

// A list that continues numbering takes the list of the earlier one with its style, one
// that continues a list by id that list; another gets a list of its own.
TEST_F(OdtListsAndSectionsTest, ListsContinue)
{
    OdtParts parts;
    parts.automatic = kListStyle;
    // The paragraphs count from 0 to 6, "between" included as number 1. The lists with
    // continue-list name no style of their own, so what they get depends on the id alone.
    parts.body = "<text:list xml:id=\"a\" text:style-name=\"L1\"><text:list-item><text:p>1</text:p>"
                 "</text:list-item></text:list><text:p>between</text:p>"
                 "<text:list text:style-name=\"L1\" text:continue-numbering=\"true\">"
                 "<text:list-item><text:p>2</text:p></text:list-item></text:list>"
                 "<text:list text:continue-list=\"a\" xml:id=\"b\"><text:list-item><text:p>3"
                 "</text:p></text:list-item></text:list>"
                 "<text:list text:continue-list=\"b\"><text:list-item><text:p>4</text:p>"
                 "</text:list-item></text:list>"
                 "<text:list text:style-name=\"L1\"><text:list-item><text:p>new</text:p>"
                 "</text:list-item></text:list>"
                 "<text:list text:continue-list=\"nowhere\"><text:list-item><text:p>none</text:p>"
                 "</text:list-item></text:list>";
    auto doc = Load(parts);
    ASSERT_TRUE(doc);
    const auto list = [&](int32_t i) { return doc->ParagraphAt(i)->Attrs().List; };
    EXPECT_NE(list(0), 0);
    EXPECT_EQ(list(1), 0);
    EXPECT_EQ(list(2), list(0));
    EXPECT_EQ(list(3), list(0));
    // This list continues "b", which itself continues "a", so the chain must lead back to the
    // first list.
    EXPECT_EQ(list(4), list(0));
    EXPECT_NE(list(5), 0);
    // Sharing the style L1 is not enough to join a list; without a continue attribute a new one
    // starts.
    EXPECT_NE(list(5), list(0));
    // With an unknown id and no style name the paragraph ends up in no list, which is the value 0.
    EXPECT_EQ(list(6), 0);
}

// Standard has both headers and two columns, while Wide has no header and a landscape page. The
// differences let the test tell which master page each section took.
constexpr const char *kPageLayouts =
    "<office:automatic-styles><style:page-layout style:name=\"pm1\">"
    "<style:page-layout-properties fo:page-width=\"8.5in\" fo:page-height=\"11in\" "
    "fo:margin-left=\"1in\" fo:margin-right=\"1in\" fo:margin-top=\"1in\" fo:margin-bottom=\"1in\">"
    "<style:columns fo:column-count=\"2\" fo:column-gap=\"0.5in\"><style:column "
    "style:rel-width=\"1*\"/><style:column style:rel-width=\"1*\"/><style:column-sep "
    "style:style=\"solid\"/></style:columns></style:page-layout-properties></style:page-layout>"
    "<style:page-layout style:name=\"pm2\"><style:page-layout-properties fo:page-width=\"11in\" "
    "fo:page-height=\"8.5in\" style:print-orientation=\"landscape\"/></style:page-layout>"
    "</office:automatic-styles><office:master-styles>"
    "<style:master-page style:name=\"Standard\" style:page-layout-name=\"pm1\">"
    "<style:header><text:p>odd</text:p></style:header><style:header-left><text:p>even</text:p>"
    "</style:header-left></style:master-page>"
    "<style:master-page style:name=\"Wide\" style:page-layout-name=\"pm2\"/>"
    "</office:master-styles>";

// The first paragraph takes the Standard master page; a style with another master page
// starts a new-page section with that page layout.
TEST_F(OdtListsAndSectionsTest, MasterPagesMakeSections)
{
    OdtParts parts;
    // The paragraph style Landscape and the master page Wide have different names, so the link
    // works only through style:master-page-name.
    parts.styles = "<style:style style:name=\"Standard\" style:family=\"paragraph\"/>"
                   "<style:style style:name=\"Landscape\" style:family=\"paragraph\" "
                   "style:master-page-name=\"Wide\"/>";
    parts.stylesRest = kPageLayouts;
    parts.body = "<text:p>first</text:p><text:p text:style-name=\"Landscape\">second</text:p>";
    auto doc = Load(parts);
    ASSERT_TRUE(doc);
    const std::vector<TSection *> &sections = doc->Sections();
    ASSERT_EQ(sections.size(), 2u);
    const TSection &first = *sections[0];
    // A left header makes the pages facing.
    EXPECT_EQ(first.PageSetup.DifferentOddEven, 1);
    EXPECT_NE(first.HeaderFooter[hfOddHeader], kNoHandle);
    EXPECT_NE(first.HeaderFooter[hfEvenHeader], kNoHandle);
    // Two columns of 1* on 9360 twips with a 720-twip gap.
    EXPECT_EQ(first.Format.ColumnCount, 2);
    // The text width is 8.5in less two 1in margins, 6.5in or 9360 twips. Taking off the gap leaves
    // 8640, and equal shares of that are 4320 each.
    EXPECT_EQ(first.Format.Columns[0].Width, 4320);
    EXPECT_EQ(first.Format.Columns[1].Width, 4320);
    EXPECT_EQ(first.Format.LineBetween, 1);
    const TSection &second = *sections[1];
    EXPECT_EQ(second.Format.BreakFlag, sbNewPage);
    EXPECT_EQ(second.PageSetup.Orientation, poLandscape);
    // 11in is 15840 twips. The layout already gives the long side as the width, so the landscape
    // orientation must not swap the sides.
    EXPECT_EQ(second.PageSetup.PageWidth, 15840);
    EXPECT_EQ(Paragraphs(*doc), (std::vector<std::string>{"first", "second"}));
    // The headers the second section does not have are empty, not carried on.
    EXPECT_NE(second.HeaderFooter[hfOddHeader], kNoHandle);
    // The handle must also differ from the first section's, since a header carried over would pass
    // the check above.
    EXPECT_NE(second.HeaderFooter[hfOddHeader], first.HeaderFooter[hfOddHeader]);
}

// A text:section is a section of its own between continuous breaks.
TEST_F(OdtListsAndSectionsTest, TextSectionBecomesASection)
{
    OdtParts parts;
    parts.automatic = "<style:style style:name=\"Sect1\" style:family=\"section\">"
                      "<style:section-properties><style:columns fo:column-count=\"3\"/>"
                      "</style:section-properties></style:style>";
    parts.body = "<text:p>before</text:p><text:section text:name=\"S\" "
                 "text:style-name=\"Sect1\"><text:p>inside</text:p></text:section>"
                 "<text:p>after</text:p>";
    auto doc = Load(parts);
    ASSERT_TRUE(doc);
    const std::vector<TSection *> &sections = doc->Sections();
    // One section each for the text before, inside and after the text:section; the size is
    // asserted because the next lines index into it.
    ASSERT_EQ(sections.size(), 3u);
    EXPECT_EQ(sections[1]->Format.ColumnCount, 3);
    // The markup gives a column count but no single widths, so the columns count as equally wide.
    EXPECT_EQ(sections[1]->Format.EqualWidths, 1);
    EXPECT_EQ(sections[2]->Format.BreakFlag, sbContinuous);
    // The section breaks must add no paragraph and lose no text.
    EXPECT_EQ(Paragraphs(*doc), (std::vector<std::string>{"before", "inside", "after"}));
}

} // namespace
