// The toolbar drop-downs made of pictures: the underline styles, the column layouts and
// the list gallery, each with the current choice shown and a click applying its choice;
// and the language button's recent languages.
#include "OneLineDocumentFixture.h"

#include "app/shell/menus/MenuStreams.h"
#include "app/shell/menus/PictureLayoutThumbnails.h"
#include "app/shell/toolbars/TToolbarManager.h"
#include "app/shell/toolbars/ToolbarDropDowns.h"
#include "app/shell/toolbars/ToolbarTileMenus.h"
#include "document/TPageSetup.h"
#include "document/TSectionFormat.h"
#include "forms/MenuBuilder.h"
#include "foundation/languages/TLangManager.h"
#include "sideboard/lists/ListKinds.h"
#include "sideboard/lists/TListGallery.h"

#include <QAction>
#include <QMenu>

namespace {

// Drop-down menus are filled by command number, their tiles or actions are read for the state they
// show, and one is clicked or triggered to see what changes in the document. The tests share one
// fixture pattern: the selection or caret is set first, then the menu is filled, because the
// checks and marks on the tiles come from that state. The menu registration runs once for the
// suite, before any menu is filled. Quick table previews are checked as images as well as through
// a menu, and the thumbnails are tested without a document.
class ToolbarTileMenusTest : public OneLineDocumentFixture
{
protected:
    static void SetUpTestSuite()
    {
        OneLineDocumentFixture::SetUpTestSuite();
        RegisterDropDownMenus();
    }

    // Fills the one shared menu and hands out the grid inside it. Call it again after the
    // selection changes: the tests read new state from a freshly filled menu, not from the earlier
    // reference.
    TMenuTileGrid &Grid(TCommandId command)
    {
        FillDropDownMenu(menu, command, {});
        TMenuTileGrid *grid = MenuTileGrid(menu);
        EXPECT_NE(grid, nullptr);
        return *grid;
    }
    // Gives the index of the first checked tile, or -1 when none is, so "no tile" cannot be
    // confused with tile 0.
    static int Checked(const TMenuTileGrid &grid)
    {
        for (size_t i = 0; i < grid.Tiles().size(); ++i)
            if (grid.Tiles()[i].Checked)
                return int(i);
        return -1;
    }

    TToolbarManager manager{{1920, 96}};
    QMenu menu;
};

TEST_F(ToolbarTileMenusTest, TheUnderlineMenuShowsTheStylesCheckedAndAClickUnderlines)
{
    // A tile's index is its place in this list, not the style value: tile 2 stands for style 1,
    // while tile 3 happens to stand for style 3.
    const std::vector<int32_t> order = {0,  2,  1, 3,  6,  4,  20, 7,  23,
                                        39, 55, 9, 25, 10, 26, 11, 27, 43};
    EXPECT_EQ(UnderlineMenuStyles(), order);
    Select(4, 7);
    TMenuTileGrid &grid = Grid(12160);
    ASSERT_EQ(grid.Tiles().size(), order.size());
    EXPECT_EQ(Checked(grid), 0) << "no underline";
    grid.ClickTile(3); // double
    EXPECT_EQ(FormatOf(4, 7)[caUnderline], 3);
    // Text outside the selected range must not take the underline.
    EXPECT_NE(FormatOf(0, 3)[caUnderline], 3);
    Select(4, 7);
    EXPECT_EQ(Checked(Grid(12160)), 3);
}

TEST_F(ToolbarTileMenusTest, TheColumnMenuOffersEightLayoutsInTwoColumnsAndAppliesOne)
{
    TPageSetup setup{};
    doc->GetCaretPageSetup(setup);
    struct Case
    {
        int item;
        int32_t columns;
        int32_t equal;
    };
    // The items run down the first menu column and then the second, so item 5 is four columns.
    // Items 3 and 7 have identical rows here; only the width comparisons below tell them apart.
    const Case cases[] = {{0, 1, 1}, {1, 3, 1}, {2, 5, 1}, {3, 2, 0},
                          {4, 2, 1}, {5, 4, 1}, {6, 6, 1}, {7, 2, 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.item);
        const TSectionFormat layout = ColumnMenuLayout(c.item, setup);
        EXPECT_EQ(layout.ColumnCount, c.columns);
        EXPECT_EQ(layout.EqualWidths, c.equal);
        EXPECT_EQ(layout.BreakFlag, 255) << "the breaks are left alone";
    }
    EXPECT_LT(ColumnMenuLayout(3, setup).Columns[0].Width,
              ColumnMenuLayout(3, setup).Columns[1].Width)
        << "Left: the narrow column first";
    EXPECT_GT(ColumnMenuLayout(7, setup).Columns[0].Width,
              ColumnMenuLayout(7, setup).Columns[1].Width);

    TMenuTileGrid &grid = Grid(15600);
    ASSERT_EQ(grid.Tiles().size(), 8u);
    EXPECT_EQ(grid.Tiles()[4].Caption, "2 columns");
    EXPECT_EQ(grid.TileRect(4).top(), 0) << "the fifth item starts the second column";
    EXPECT_GT(grid.TileRect(4).left(), 0);
    // The caret inside the text: the layout goes from there on, in a section of its own.
    Select(4, 4);
    // Caret and anchor coincide, so the click gets a position in the text and not a range.
    doc->Caret = doc->Anchor = {0, 4};
    // Tile 5 is the four-column case above. The text before offset 4 stays in paragraph 0 with one
    // column; the rest becomes paragraph 1 with four.
    Grid(15600).ClickTile(5);
    ASSERT_EQ(doc->Sections().size(), 2u);
    EXPECT_EQ(doc->SectionOfPar(0)->Format.ColumnCount, 1);
    EXPECT_EQ(doc->SectionOfPar(1)->Format.ColumnCount, 4);
    EXPECT_EQ(doc->ViewMode(), 0) << "page view";
    EXPECT_TRUE(doc->History().UndoEntry() != nullptr) << "one undoable change";
}

TEST_F(ToolbarTileMenusTest, TheListGalleryMarksTheParagraphsListAndAClickAppliesAnEntry)
{
    LoadListGallery();
    const size_t entries = ProgramListGallery().KindList(lkSimpleBulleted).size();
    ASSERT_GT(entries, 0u);
    TMenuTileGrid &grid = Grid(9320);
    ASSERT_EQ(grid.Tiles().size(), entries + 1) << "no list, then each bullet list";
    EXPECT_TRUE(grid.Tiles()[0].Marked) << "the paragraph has no list";
    // Tile 0 means no list, so gallery entry n sits at tile n + 1. Checked follows the gallery's
    // default entry while Marked follows the paragraph, so two different tiles can carry them at
    // once.
    EXPECT_EQ(Checked(grid), int(ProgramListGallery().DefaultIndex(lkSimpleBulleted)) + 1);
    grid.ClickTile(1);
    ASSERT_NE(doc->Selection().Active(), nullptr);
    Select(0, 3);
    // The list handle means something only when the attribute is set, so this comes before the
    // comparison with 0.
    ASSERT_FALSE(IsParAttrUnset(doc->SelectionParFormat, pfList));
    EXPECT_NE(doc->SelectionParFormat.List, 0) << "the paragraph is in a list";
    TMenuTileGrid &again = Grid(9320);
    EXPECT_FALSE(again.Tiles()[0].Marked);
    EXPECT_TRUE(again.Tiles()[1].Marked) << "the entry of the paragraph's list";
    again.ClickTile(0);
    Select(0, 3);
    EXPECT_EQ(doc->SelectionParFormat.List, 0) << "no list any more";
}

TEST_F(ToolbarTileMenusTest, TheLanguageMenuPutsTheRecentLanguagesFirst)
{
    constexpr int32_t kGerman = 1031;
    GetLangManager().AddToHistory(kGerman);
    FillDropDownMenu(menu, 12440, {});
    const QList<QAction *> items = menu.actions();
    ASSERT_FALSE(items.isEmpty());
    // A recent language's item holds the negated language id as its data: 1031 is stored as -1031.
    EXPECT_EQ(items[0]->data().toInt(), -kGerman) << "newest first";
    EXPECT_TRUE(items[0]->text().startsWith("German")) << items[0]->text().toStdString();
    bool languageItem = false;
    for (QAction *item : items)
        languageItem = languageItem || MenuItemCommand(*item) == 12440;
    EXPECT_TRUE(languageItem) << "the menu's own items follow";
    // The selection is made after the menu was filled, so the item has to act on the selection at
    // the moment it is triggered.
    Select(4, 7);
    items[0]->trigger();
    EXPECT_EQ(FormatOf(4, 7)[caLanguage], kGerman);
}

// A template's first page becomes its picture: 250 x 100, the table drawn in it; it is
// made again only when the file changes.
TEST_F(ToolbarTileMenusTest, EachQuickTableTemplateShowsAPictureOfItsFirstPage)
{
    Make("Tables");
    const std::string file = root_ + "/Tables/Grid.rtf";
    // One row of two cells, with right edges at 2000 and 4000 twips and borders above and below.
    WriteFile(file, "{\\rtf1\\ansi\\trowd\\clbrdrt\\brdrs\\clbrdrb\\brdrs\\cellx2000"
                    "\\clbrdrt\\brdrs\\clbrdrb\\brdrs\\cellx4000 A\\cell B\\cell\\row\\par}");
    const QImage preview = QuickTablePreview(W(file));
    ASSERT_EQ(preview.size(), QSize(250, 100));
    // The top right corner serves as the background colour; pixels that differ from it in the
    // upper 60 rows count as ink.
    const QRgb background = preview.pixel(preview.width() - 1, 0);
    int inked = 0;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < preview.width(); ++x)
            inked += preview.pixel(x, y) != background ? 1 : 0;
    EXPECT_GT(inked, 20) << "the table shows";
    // Copies of a QImage share their cache key until one is changed, and a second rendering would
    // get a new key. Equal keys therefore show that the stored picture came back.
    EXPECT_EQ(QuickTablePreview(W(file)).cacheKey(), preview.cacheKey()) << "kept";
    TDropDownSources sources;
    sources.quickTablesFolder = W(root_ + "/Tables");
    sources.quickTablePreview = QuickTablePreview;
    FillDropDownMenu(menu, kCmdInsertTable, sources);
    ASSERT_EQ(menu.actions().size(), 2);
    // The item's text is the file name without its extension.
    EXPECT_EQ(menu.actions()[0]->text(), "Grid");
    ASSERT_NE(MenuTileGrid(menu), nullptr) << "a picture item";
}

// The sixteen thumbnails of the wrapping styles and positions: each its own picture, in
// a grey frame, red while its command is checked.
TEST(PictureLayoutThumbnailsTest, EachLayoutItemHasItsOwnFramedThumbnail)
{
    std::vector<QImage> seen;
    for (TCommandId id : {15081, 15082, 15083, 15084, 15085, 15086, 15087, 15097, 15098, 15099,
                          15100, 15101, 15102, 15103, 15104, 15105}) {
        SCOPED_TRACE(id);
        EXPECT_TRUE(IsPictureLayoutItem(id));
        const QImage thumbnail = PictureLayoutThumbnail(id);
        ASSERT_EQ(thumbnail.size(), QSize(24, 24));
        // Comparing with every earlier picture covers all pairs, so two commands sharing one
        // thumbnail would fail here.
        for (const QImage &other : seen)
            EXPECT_NE(thumbnail, other);
        seen.push_back(thumbnail);
        const QImage plain = FramedPictureLayoutThumbnail(id, false);
        const QImage checked = FramedPictureLayoutThumbnail(id, true);
        // The frame adds one pixel on each side, 24 + 2 = 26, so (0, 0) and (25, 25) are both
        // frame pixels.
        EXPECT_EQ(plain.size(), QSize(26, 26));
        EXPECT_EQ(QColor(plain.pixel(0, 0)), QColor(192, 192, 192));
        EXPECT_EQ(QColor(checked.pixel(25, 25)), QColor(255, 0, 0));
    }
    EXPECT_FALSE(IsPictureLayoutItem(15088));
    EXPECT_TRUE(PictureLayoutThumbnail(15088).isNull());
}

} // namespace
