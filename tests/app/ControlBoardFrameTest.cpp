// The Control Boards in the main window: when they show, where they stand, how wide they
// are, which pages they hold, and the board commands that change all that.
#include "AppTestFixture.h"
#include "tests/support/GuiApp.h"

#include "app/commands/view/BoardViewCommands.h"
#include "app/shell/TMainForm.h"
#include "app/shell/boards/ControlBoardFrame.h"
#include "foundation/settings/TOptionsHolder.h"
#include "sideboard/board/ControlBoardCommands.h"
#include "sideboard/board/ControlBoardGeometry.h"
#include "sideboard/board/ControlBoardPages.h"
#include "sideboard/board/TControlBoard.h"

#include <QApplication>
#include <QLabel>
#include <QSplitter>
#include <QToolButton>

#include <map>

namespace {

// A page whose list counts how often it is painted.
class PaintCountingList : public QWidget
{
public:
    using QWidget::QWidget;
    // Counts from the first showing on, so tests compare it with an earlier reading and not with a
    // fixed number.
    int paints = 0;

protected:
    void paintEvent(QPaintEvent *) override { ++paints; }
};

TEST(ControlBoardsWantedTest, TheBoardsShowOnlyWhenNothingKeepsThemAway)
{
    struct Case
    {
        const char *name;
        TBoardShowFacts facts;
        bool shown;
    };
    // Filled by position, so a field added or moved in TBoardShowFacts shifts what these values
    // mean without a compile error.
    const TBoardShowFacts on{true, true, false, false, 0, false};
    // Works on its own copy of the facts, so each row differs from the first one only by its own
    // change.
    auto with = [on](auto change) {
        TBoardShowFacts facts = on;
        change(facts);
        return facts;
    };
    const Case cases[] = {
        {"switched on with a document", on, true},
        {"switched off", with([](TBoardShowFacts &f) { f.switchedOn = false; }), false},
        {"no document", with([](TBoardShowFacts &f) { f.documentActive = false; }), false},
        {"print preview", with([](TBoardShowFacts &f) { f.printPreview = true; }), false},
        {"customising toolbars", with([](TBoardShowFacts &f) { f.customizingToolbars = true; }),
         false},
        {"full screen", with([](TBoardShowFacts &f) { f.fullScreen = true; }), false},
        {"full screen keeping the board", with([](TBoardShowFacts &f) {
             f.fullScreen = true;
             // Full screen alone hides the boards, as the row above shows. With 0x10 set in
             // fullScreenGui they stay.
             f.fullScreenGui = 0x10;
         }),
         true},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ControlBoardsWanted(c.facts), c.shown) << c.name;
}

class ControlBoardFrameTest : public AppTestFixture
{
protected:
    void SetUp() override
    {
        // Qt needs its application object before any widget is made, so this comes before the
        // form. The board settings are shared between tests and start from their defaults.
        EnsureGuiApp();
        GetOptionsHolder().View.Board = TControlBoardSettings{};
        // The hooks read the vector each time they are called, so a test changes the open
        // documents by editing it and then calling UpdateUI. The last one pushed counts as the
        // active one.
        hooks.openDocuments = [this] { return open; };
        hooks.activeDocument = [this] { return open.empty() ? nullptr : open.back(); };
        form = std::make_unique<TMainForm>(hooks);
        form->resize(1200, 700);
        form->show();
    }
    void TearDown() override
    {
        // The form goes first, while the pages are still registered. Registrations and settings
        // live outside the fixture, and one left behind would upset the test that expects cbStyles
        // to be unregistered.
        form.reset();
        ClearControlBoardPages();
        GetOptionsHolder().View.Board = TControlBoardSettings{};
    }

    QSplitter &Splitter() { return *form->findChild<QSplitter *>(QStringLiteral("BoardSplitter")); }

    TMainFormHooks hooks;
    std::unique_ptr<TMainForm> form;
    // Plain pointers to documents made by NewDoc(); the fixture does not delete them through this
    // list.
    std::vector<TDoc *> open;
};

TEST_F(ControlBoardFrameTest,
       AFirstStartWithADocumentShowsBoardZeroAtTheLeftOnHeadingsAtTheMinimumWidth)
{
    // Run once with no document, to show that the board is made only when one is active and not
    // together with the form.
    form->UpdateUI();
    EXPECT_EQ(GetControlBoard(), nullptr) << "no board before a document is active";

    open.push_back(&NewDoc());
    form->UpdateUI();
    TControlBoard *board = GetControlBoard();
    ASSERT_NE(board, nullptr);
    EXPECT_TRUE(board->isVisible());
    EXPECT_EQ(Splitter().widget(0), board);
    EXPECT_EQ(board->width(), GetControlBoardMinWidth());
    EXPECT_EQ(board->ActivePage(), 0);
    EXPECT_TRUE(board->PageButton(0)->isChecked());
    EXPECT_EQ(GetSecondControlBoard(), nullptr);

    open.clear();
    form->UpdateUI();
    EXPECT_FALSE(board->isVisible()) << "hidden, not destroyed, without a document";
}

TEST_F(ControlBoardFrameTest, PositionsPutTheBoardsAtTheirEdges)
{
    open.push_back(&NewDoc());
    form->UpdateUI();
    // The side is coded in the command id: the first side command plus the position gives the
    // command for that position.
    ASSERT_TRUE(ExecuteBoardViewCommand(kCmdFirstControlBoardSide + cbpRight));
    EXPECT_EQ(Splitter().indexOf(GetControlBoard()), 1) << "board 0 at the right";

    // With a board at each edge the splitter holds three widgets: board 0 at index 0, the document
    // area at 1 and the second board at 2.
    ASSERT_TRUE(ExecuteBoardViewCommand(kCmdFirstControlBoardSide + cbpLeftAndRight));
    TControlBoard *second = GetSecondControlBoard();
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(second->isVisible());
    EXPECT_EQ(Splitter().indexOf(GetControlBoard()), 0);
    EXPECT_EQ(Splitter().indexOf(second), 2);
    // Each board shows buttons for its own pages only: the second one opens on page 10 and has
    // button 6 but not button 0.
    EXPECT_EQ(second->ActivePage(), 10);
    EXPECT_TRUE(second->PageButton(6)->isVisible());
    EXPECT_FALSE(second->PageButton(0)->isVisible());

    ASSERT_TRUE(ExecuteBoardViewCommand(kCmdCloseSecondControlBoard));
    EXPECT_EQ(GetSecondControlBoard(), nullptr);
    EXPECT_FALSE(second->isVisible());
    // 0x07C0 is 64 + 128 + 256 + 512 + 1024, the bits 6 to 10. Closing the second board therefore
    // marks the pages it held as disabled and does not hand them to board 0.
    EXPECT_EQ(GetOptionsHolder().View.Board.disabledPages, 0x07C0);
}

TEST_F(ControlBoardFrameTest, UnregisteredPagesAreNotAvailableAndKeepThePageSets)
{
    open.push_back(&NewDoc());
    form->UpdateUI();
    // Taken as a copy, so the comparison below notices any change the refused command might have
    // made to the page sets.
    const TControlBoardSettings before = GetOptionsHolder().View.Board;
    EXPECT_FALSE(BoardViewCommandCarried(BoardPageItem(0, cbStyles)));
    EXPECT_FALSE(ExecuteBoardViewCommand(BoardPageItem(0, cbStyles)));
    EXPECT_EQ(GetOptionsHolder().View.Board, before);
    EXPECT_FALSE(GetControlBoard()->PageButton(cbStyles)->isEnabled());
}

TEST_F(ControlBoardFrameTest, ARegisteredPageIsMadeOnceRefreshedAndMovesWithItsBoard)
{
    int made = 0;
    int refreshed = 0;
    // Registered before UpdateUI makes the board, so its page button comes up enabled. The first
    // function makes the page inside the host it is given, the second is run on each refresh.
    RegisterControlBoardPage(cbSections, {[&made](QWidget *host) {
                                              ++made;
                                              return new QLabel(QStringLiteral("sections"), host);
                                          },
                                          [&refreshed](QWidget &, TDoc &) { ++refreshed; }});
    open.push_back(&NewDoc());
    form->UpdateUI();
    TControlBoard &board = *GetControlBoard();
    EXPECT_TRUE(board.PageButton(cbSections)->isEnabled());
    board.PageButton(cbSections)->click();
    EXPECT_EQ(board.ActivePage(), cbSections);
    QWidget *page = ControlBoardPageInstance(cbSections);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->parentWidget(), board.Host(cbSections));
    // How often opening the page refreshes it is left open. The exact count is measured from here,
    // where one UpdateUI must add exactly one.
    EXPECT_GE(refreshed, 1);
    const int before = refreshed;
    form->UpdateUI();
    EXPECT_EQ(refreshed, before + 1) << "each refresh of the interface refreshes the active page";

    ASSERT_TRUE(ExecuteBoardViewCommand(kCmdFirstControlBoardSide + cbpLeftAndRight));
    // Board 1 takes the page over from board 0. The same widget gets the second board's host as
    // its parent, so whatever the page holds survives the move and made stays at 1.
    ASSERT_TRUE(ExecuteBoardViewCommand(BoardPageItem(1, cbSections)));
    TControlBoard *second = GetSecondControlBoard();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->ActivePage(), cbSections);
    EXPECT_EQ(ControlBoardPageInstance(cbSections), page) << "the one instance moves";
    EXPECT_EQ(page->parentWidget(), second->Host(cbSections));
    EXPECT_EQ(made, 1);
}

TEST_F(ControlBoardFrameTest, AColourChangeRepaintsOnlyTheListsThatFollowTheColours)
{
    std::map<int32_t, PaintCountingList *> lists;
    for (int32_t page : {cbStyles, cbSections}) {
        // The page number is captured by value because the loop variable is gone when the page is
        // made. The map is captured by reference so that the test can reach the lists.
        RegisterControlBoardPage(page, {[&lists, page](QWidget *host) {
                                            auto *pageWidget = new QWidget(host);
                                            // The counter sits in a child of the page widget, so
                                            // the test sees whether a repaint reaches the list
                                            // itself and not just the page around it.
                                            lists[page] = new PaintCountingList(pageWidget);
                                            lists[page]->resize(100, 100);
                                            return pageWidget;
                                        },
                                        [](QWidget &, TDoc &) {}});
    }
    open.push_back(&NewDoc());
    form->UpdateUI();
    TControlBoard &board = *GetControlBoard();
    for (int32_t page : {cbSections, cbStyles}) {
        board.PageButton(page)->click();
        // Delivers the paints caused by opening the page before the count is read. Otherwise they
        // would be taken for repaints caused by the settings change.
        QApplication::processEvents();
        const int before = lists[page]->paints;
        RefreshBoardsAfterSettings();
        QApplication::processEvents();
        // Checks both directions with one comparison: the styles list must have been painted
        // again, and the sections list must not have been.
        EXPECT_EQ(lists[page]->paints > before, page == cbStyles) << "page " << page;
    }
}

} // namespace
