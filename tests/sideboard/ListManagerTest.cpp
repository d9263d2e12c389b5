// The Lists page: the item heights that fill the list exactly, the titles, the empty line,
// previews with the indents the document uses, and the hover highlight that stays away
// when the list's paragraphs are the selection already.
#include "document/TAutoList.h"
#include "document/view/DocumentViewMarks.h"
#include "foundation/settings/TOptionsHolder.h"
#include "sideboard/board/HoverPreviews.h"
#include "sideboard/lists/FullListPreview.h"
#include "sideboard/lists/ListManagerGeometry.h"
#include "sideboard/lists/ListParagraphs.h"
#include "sideboard/lists/TListManager.h"
#include "tests/editing/TextOpsFixture.h"
#include "tests/files/FontRegistryEnvironment.h"
#include "tests/support/GuiApp.h"

#include <QComboBox>
#include <QTest>

namespace {

// The free height is the total less the combo box and 10 pixels. At least one item is shown even
// where none reaches 150: a height of 100 leaves 68, and the single item takes all of it.
TEST(ListManagerGeometryTest, WholeItemsFillTheListExactly)
{
    struct Case
    {
        int32_t height, combo, items, itemHeight;
    } cases[] = {
        // 400 - 22 - 10 = 368 free: (368 - 4) div 150 = 2 items of 184.
        {400, 22, 2, 184},
        {300, 22, 1, 268},
        {100, 22, 1, 68},
        {800, 22, 5, 153},
    };
    for (const Case &c : cases) {
        const TListManagerGeometry g = LayOutListManager(c.height, c.combo, 2, 4, 150);
        EXPECT_EQ(g.ItemCount, c.items) << c.height;
        EXPECT_EQ(g.ItemHeight, c.itemHeight) << c.height;
        EXPECT_EQ(g.ListTop, c.combo + 4);
        EXPECT_LE(g.ListHeight(), c.height - c.combo - 10);
        // Rounding down may leave fewer pixels than there are items. For 800 the free height is
        // 768, and 5 items of 153 take 765; one more pixel for each item would be too many.
        EXPECT_GT(g.ListHeight() + g.ItemCount, c.height - c.combo - 10);
    }
}

// The page reads its filter and the hover switch from the global options, so the fixture sets both
// before a test and again after it. Lists and paragraph indents are made separately, which lets a
// test have them disagree.
class ListManagerTest : public TextOpsTest
{
protected:
    ListManagerTest()
    {
        FontRegistryEnvironment::Ensure();
        GetOptionsHolder().View.Flags &= ~kViewFlagHoverPreviews;
        GetOptionsHolder().View.LstManType = kAllListTypes;
        // The size matters: it settles how tall an item is, and so whether an outline fits into
        // it.
        page.resize(240, 400);
    }
    // The destructor also runs when an ASSERT ends a test early, so changed options do not reach
    // the next test.
    ~ListManagerTest() override
    {
        GetOptionsHolder().View.Flags &= ~kViewFlagHoverPreviews;
        GetOptionsHolder().View.LstManType = kAllListTypes;
    }

    // A list of kind bulleted (single level, bullet level 0) or outline.
    ObjectHandle AddList(bool outline)
    {
        auto list = NewAutoList();
        list->SingleLevel = outline ? 0 : 1;
        // Every level gets a format, a text and indents, even in a single-level list. An outline
        // level shows just the number of level 0.
        for (TListLevel &level : list->Levels) {
            level.NumberFormat = outline ? nfDecimal : nfFirstBullet;
            level.LevelText = outline ? WideString{0, u'.'} : WideString(1, u'\u2022');
            SetParAttr(level.ParFormat, pfFirstIndent, -360);
            SetParAttr(level.ParFormat, pfLeftIndent, 720);
        }
        return doc->AddList(std::move(list));
    }
    // The indents are written to the paragraph itself and leave those in the list's levels alone.
    void PutInList(int32_t par, ObjectHandle list, int16_t first = -360, int16_t left = 720)
    {
        TParAttrs &attrs = doc->ParagraphAt(par)->Attrs();
        attrs.List = list;
        attrs.ListLevel = 0;
        attrs.FirstIndent = first;
        attrs.LeftIndent = left;
    }

    // Members are built in the order they are declared, and a Qt widget needs the application
    // object first, so this has to stay above page.
    bool guiApp = (EnsureGuiApp(), true); // before the page
    TListManager page;
};

TEST_F(ListManagerTest, WithoutListsTheOnlyLineSaysSoAndIsDisabled)
{
    Pars({"plain{23=2}"});
    RefreshListsPage(page, *doc);
    // The line with the message is a row without a list behind it, so a row number is not always a
    // valid index into ShownLists().
    EXPECT_EQ(page.List().count(), 1);
    EXPECT_FALSE(page.List().isEnabled());
    EXPECT_TRUE(page.ShownLists().empty());
    EXPECT_EQ(page.HighlightedList(), kNoHandle);
}

TEST_F(ListManagerTest, TitlesNameTheKindOnlyUnderTheAllTypesFilter)
{
    Pars({"one{23=2}", "two{23=2}"});
    PutInList(0, AddList(false));
    PutInList(1, AddList(true));
    RefreshListsPage(page, *doc);
    ASSERT_EQ(page.ShownLists().size(), 2u);
    EXPECT_EQ(page.ItemTitle(0), u"List 1 (simple bulleted)");
    EXPECT_EQ(page.ItemTitle(1), u"List 2 (outline)");
    EXPECT_EQ(page.Filter().count(), 4);

    // The titles count the lists shown, so the one left under this filter is called List 1.
    GetOptionsHolder().View.LstManType = 2;
    RefreshListsPage(page, *doc);
    ASSERT_EQ(page.ShownLists().size(), 1u);
    EXPECT_EQ(page.ItemTitle(0), u"List 1");
    EXPECT_EQ(page.Filter().currentIndex(), 2);
}

TEST_F(ListManagerTest, APreviewShowsTheDocumentsIndentsAndLeavesTheListAlone)
{
    Pars({"one{23=2}", "two{23=2}"});
    const ObjectHandle list = AddList(false);
    PutInList(0, list, -720, 1080);
    PutInList(1, list, -720, 1080);
    // Both paragraphs use -720 and 1080, so the separate copy takes these over in place of the
    // list's own -360 and 720.
    const std::unique_ptr<TAutoList> shown = ListWithUsedIndents(*doc, list);
    EXPECT_EQ(shown->Levels[0].ParFormat.FirstIndent, -720);
    EXPECT_EQ(shown->Levels[0].ParFormat.LeftIndent, 1080);
    // Differing indents keep the list's own.
    PutInList(1, list, -360, 720);
    EXPECT_EQ(ListWithUsedIndents(*doc, list)->Levels[0].ParFormat.LeftIndent, 720);

    RefreshListsPage(page, *doc);
    page.show();
    // Grabbing paints the page at once, so the previews have been drawn before the document's list
    // and the layouts are checked.
    page.grab();
    EXPECT_EQ(doc->List(list)->Levels[0].ParFormat.LeftIndent, 720);
    EXPECT_EQ(doc->List(list)->Levels[0].ParFormat.FirstIndent, -360);
    EXPECT_GT(page.PreviewLayouts().at(0).FullHeight, 0);
}

TEST_F(ListManagerTest, PointingAtTheSelectedListShowsNoHighlight)
{
    Pars({"one{23=2}", "plain{23=2}", "two{23=2}"});
    const ObjectHandle list = AddList(false);
    PutInList(0, list);
    PutInList(2, list);
    RefreshListsPage(page, *doc);
    page.show();
    page.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&page));
    GetOptionsHolder().View.Flags |= kViewFlagHoverPreviews;

    page.HoverAt(2);
    ASSERT_NE(ViewMarksOf(*doc).Highlight.State, 0);
    // The highlight covers the list's paragraphs 0 and 2 and leaves out the plain one between
    // them.
    EXPECT_EQ(ViewMarksOf(*doc).Highlight.Fragment->Count(), 2);
    page.PointerLeft();
    EXPECT_EQ(ViewMarksOf(*doc).Highlight.State, 0);

    // Selected while the preview shows (a double click): leaving keeps the new selection.
    page.HoverAt(2);
    // The selection changes while the highlight is still up. Taking the highlight away must not
    // bring back the earlier selection or caret.
    ASSERT_TRUE(SelectListInDocument(*doc, list));
    page.PointerLeft();
    EXPECT_EQ(doc->Selection().Count(), 2);
    EXPECT_EQ(doc->Caret.Par, 0);
    page.HoverAt(2);
    EXPECT_EQ(ViewMarksOf(*doc).Highlight.State, 0);
}

TEST_F(ListManagerTest, AnOutlineTooTallForItsItemOffersItsFullPreview)
{
    Pars({"one{23=2}", "two{23=2}"});
    PutInList(0, AddList(false));
    PutInList(1, AddList(true));
    RefreshListsPage(page, *doc);
    page.show();
    // The page has to be painted before its preview layouts are read.
    page.grab();
    ASSERT_EQ(page.PreviewLayouts().size(), 2u);
    TFullPreviewPlace place;
    const QRect bulleted = page.List().visualRect(page.List().model()->index(0, 0));
    const QRect outline = page.List().visualRect(page.List().model()->index(1, 0));
    // A bulleted list of a single level fits its item, so there is no larger preview to offer.
    EXPECT_FALSE(page.FullPreviewAt(bulleted.center(), place)) << "one level shows whole";
    ASSERT_TRUE(page.FullPreviewAt(outline.center(), place));
    EXPECT_EQ(place.Index, 1);
    EXPECT_EQ(place.Item, outline);
    EXPECT_GT(place.FullSize.height(), outline.height());
    EXPECT_GT(place.Anchor.y(), outline.top()) << "the preview starts below the title";

    QImage full(place.FullSize, QImage::Format_RGB32);
    // The white ground lets the loop below count any pixel of another colour as drawn.
    full.fill(Qt::white);
    page.DrawFullPreview(full, place.Index);
    int32_t inked = 0;
    // The scan covers the bottom quarter, which would stay white if drawing stopped after the
    // upper levels.
    for (int y = full.height() * 3 / 4; y < full.height(); ++y)
        for (int x = 0; x < full.width(); ++x)
            inked += full.pixel(x, y) != qRgb(255, 255, 255);
    EXPECT_GT(inked, 0) << "the lowest levels are drawn too";
}

} // namespace
