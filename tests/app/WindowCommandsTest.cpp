// The window commands of the running program: tiling and cascading the document windows
// over the document area, Minimize all and its undo, the active window's state, and
// activating a document from the window list, and the side-by-side view of two documents.
#include "ScriptedFileDialogs.h"
#include "SessionFixture.h"

#include "app/commands/view/WindowCommands.h"
#include "app/core/DocumentFormOf.h"
#include "app/core/TCommandManager.h"
#include "app/shell/MinimizeAll.h"
#include "app/shell/WindowTiling.h"
#include "app/shell/statusbar/ZoomCommand.h"
#include "document/TDoc.h"
#include "foundation/settings/TOptionsHolder.h"
#include "services/dialogs/TDocListForm.h"
#include "services/dispatcher/SideBySideView.h"
#include "services/dispatcher/TDocDispatcher.h"
#include "tests/support/WhenModalShown.h"

#include <QApplication>
#include <QListWidget>

#include <QMdiSubWindow>

#include <ostream>
#include <string>
#include <vector>

// Checks the window commands on two levels. Tables of plain values test the functions that work
// out tile rectangles, the windows to minimise or restore, and the order of a side-by-side pair;
// the fixtures then run the real commands on two or three open documents and read the subwindows'
// places and states back. The side-by-side fixture builds on the general one and starts from a
// fixed layout option. The printing and comparing functions here serve the assertions of
// GoogleTest, which finds them through the namespace of their argument types, so they stand
// outside the unnamed namespace.
void PrintTo(const TRect &r, std::ostream *out)
{
    *out << "(" << r.left << "," << r.top << ")-(" << r.right << "," << r.bottom << ")";
}

// The saved state counts only while the window is marked. Two unmarked normal windows are equal
// even if one still carries a saved maximised state, so the tables needn't spell out a value that
// has no meaning.
bool operator==(const TMinimizeAllWindow &a, const TMinimizeAllWindow &b)
{
    return a.state == b.state && a.marked == b.marked && (!a.marked || a.saved == b.saved);
}

// Follows the same rule as the comparison: the saved state is printed only for a marked window, so
// a failure message doesn't show a difference that the comparison ignores.
void PrintTo(const TMinimizeAllWindow &w, std::ostream *out)
{
    *out << "{state " << int(w.state) << (w.marked ? ", marked, saved " : ", unmarked")
         << (w.marked ? std::to_string(int(w.saved)) : "") << "}";
}

namespace {

class WindowCommandsTest : public SessionFixture
{
protected:
    // The document made last is the active one, so the tests begin with Document(1) active and
    // Document(0) behind it.
    void SetUp() override
    {
        StartSession(dialogs_);
        for (int i = 0; i < 2; ++i)
            ExecuteCommand(kCmdCreateANewDocument);
    }

    // The index counts in creation order, so Frame(0) is the first document's window whichever one
    // is active. The window must exist, as at() doesn't accept an index past the end.
    QRect Frame(int index) const
    {
        return area_.subWindowList(QMdiArea::CreationOrder).at(index)->geometry();
    }

private:
    ScriptedFileDialogs dialogs_;
};

TEST(WindowTiling, WindowsShareTheAreaInStripsOrAGrid)
{
    // An area of 900 by 600 divides evenly by two and by three, so no case depends on where a
    // leftover pixel goes. The order of the rectangles is compared too: the grid of four runs row
    // by row, the one of five column by column.
    const struct
    {
        int32_t count;
        bool sideBySide;
        // Left, top, right and bottom, where the right edge of one window is the left edge of the
        // next. Five windows make three columns of 300 holding 1, 2 and 2 windows.
        std::vector<TRect> bounds;
    } cases[] = {
        {1, true, {{0, 0, 900, 600}}},
        {2, true, {{0, 0, 450, 600}, {450, 0, 900, 600}}},
        {2, false, {{0, 0, 900, 300}, {0, 300, 900, 600}}},
        {3, true, {{0, 0, 300, 600}, {300, 0, 600, 600}, {600, 0, 900, 600}}},
        // Four and more make a grid; the later columns take the odd windows.
        {4,
         false,
         {{0, 0, 450, 300}, {450, 0, 900, 300}, {0, 300, 450, 600}, {450, 300, 900, 600}}},
        {5,
         true,
         {{0, 0, 300, 600},
          {300, 0, 600, 300},
          {300, 300, 600, 600},
          {600, 0, 900, 300},
          {600, 300, 900, 600}}},
        {0, true, {}},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(TiledWindowBounds(c.count, {900, 600}, c.sideBySide), c.bounds)
            << c.count << (c.sideBySide ? " side by side" : " one above another");
    }
}

TEST_F(WindowCommandsTest, TilingPutsTheWindowsSideBySideOrOneAboveTheOther)
{
    // The viewport is the part inside the area's frame, where the subwindows live; the size of the
    // area itself could be larger than what is tiled.
    const QSize area = area_.viewport()->size();
    ASSERT_TRUE(IsCommandEnabled(kCmdTileVertical));
    // Vertical means upright strips, so the windows stand side by side; the horizontal command
    // below stacks them.
    ExecuteCommand(kCmdTileVertical);
    // The halves are whole numbers: a width of 801 gives 400 for the first window and 400 as the
    // left edge of the second. The second window's own width isn't checked, so the odd pixel
    // doesn't matter.
    EXPECT_EQ(Frame(0), QRect(0, 0, area.width() / 2, area.height()));
    EXPECT_EQ(Frame(1).left(), area.width() / 2);
    EXPECT_EQ(Frame(1).top(), 0);

    ExecuteCommand(kCmdTileHorizontal);
    EXPECT_EQ(Frame(0), QRect(0, 0, area.width(), area.height() / 2));
    EXPECT_EQ(Frame(1).top(), area.height() / 2);
    EXPECT_EQ(Frame(1).left(), 0);

    ExecuteCommand(kCmdCascade);
    EXPECT_LT(Frame(0).top(), Frame(1).top()) << "cascaded: each window below the one before";
}

TEST_F(WindowCommandsTest, WindowListItemsActivateTheirDocument)
{
    // The second document has to be active first, or activating document 1 would prove nothing.
    // The command names count from 1 and the dispatcher from 0.
    ASSERT_EQ(Dispatcher().ActiveDocument(), Dispatcher().Document(1));
    ASSERT_TRUE(IsCommandEnabled(kCmdActivateDocument1));
    EXPECT_FALSE(IsCommandEnabled(kCmdActivateDocument3)) << "only two documents are open";
    ExecuteCommand(kCmdActivateDocument1);
    EXPECT_EQ(Dispatcher().ActiveDocument(), Dispatcher().Document(0));
    ExecuteCommand(kCmdActivateDocument2);
    EXPECT_EQ(Dispatcher().ActiveDocument(), Dispatcher().Document(1));
}

using Windows = std::vector<TMinimizeAllWindow>;

// The values are the present state, the saved state and the mark. In these three the saved state
// is only a filler, as an unmarked window is compared without it.
constexpr TMinimizeAllWindow kNormal{dwsNormal, dwsNormal, false};
constexpr TMinimizeAllWindow kMaximized{dwsMaximized, dwsNormal, false};
constexpr TMinimizeAllWindow kMinimized{dwsMinimized, dwsNormal, false};

TEST(MinimizeAll, MarksWhatItMinimisesAndKeepsOtherMarks)
{
    // Marking doesn't change the state itself: a normal window comes back as normal, with its
    // state saved and the mark set, and the result lists which windows are still to be minimised.
    // In the second case index 2 is skipped as already minimised, which leaves 1 and 0.
    const struct
    {
        const char *name;
        Windows before, after;
        // Positions in the list of windows, in the order in which they are to be handled; the
        // comparison checks this order as well.
        std::vector<size_t> minimised;
    } cases[] = {
        {"every window already minimised", {kMinimized, kMinimized}, {kMinimized, kMinimized}, {}},
        {"normal and maximised, last first",
         {kNormal, kMaximized, kMinimized},
         {{dwsNormal, dwsNormal, true}, {dwsMaximized, dwsMaximized, true}, kMinimized},
         {1, 0}},
        {"again after one was restored by hand",
         {{dwsMinimized, dwsMaximized, true}, {dwsNormal, dwsNormal, true}},
         {{dwsMinimized, dwsMaximized, true}, {dwsNormal, dwsNormal, true}},
         {1}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // A copy, because the function sets the marks in the list it is given and the table is
        // constant.
        Windows windows = c.before;
        EXPECT_EQ(MarkWindowsToMinimize(windows), c.minimised);
        EXPECT_EQ(windows, c.after);
    }
}

TEST(MinimizeAll, UndoRestoresMarkedWindowsNotInTheirSavedState)
{
    // A window is restored if it is marked and its present state differs from the saved one. In
    // the third case the first window is normal and was saved as normal, so only index 1,
    // minimised and saved as maximised, is returned.
    const struct
    {
        const char *name;
        Windows before;
        std::vector<size_t> restored;
    } cases[] = {
        {"both back, last first",
         {{dwsMinimized, dwsNormal, true}, {dwsMinimized, dwsMaximized, true}},
         {1, 0}},
        // The user closed the middle window: the list holds only the rest.
        {"one closed meanwhile", {{dwsMinimized, dwsNormal, true}}, {0}},
        {"one restored by hand is only unmarked",
         {{dwsNormal, dwsNormal, true}, {dwsMinimized, dwsMaximized, true}},
         {1}},
        {"unmarked windows stay", {kMinimized, {dwsMinimized, dwsNormal, true}}, {1}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Windows windows = c.before;
        EXPECT_EQ(UnmarkWindowsToRestore(windows), c.restored);
        // Marks go even from windows that needed no restoring; one left behind would keep the undo
        // command enabled with nothing to undo.
        for (const TMinimizeAllWindow &w : windows)
            EXPECT_FALSE(w.marked);
    }
}

TEST_F(WindowCommandsTest, MinimizeAllAndItsUndoInTheRunningProgram)
{
    const auto subs = [this] { return area_.subWindowList(QMdiArea::CreationOrder); };
    EXPECT_FALSE(IsCommandEnabled(kCmdUndoMinimizeAll)) << "nothing minimised by the command";
    ASSERT_TRUE(IsCommandEnabled(kCmdMinimizeAll));
    ExecuteCommand(kCmdMinimizeAll);
    for (QMdiSubWindow *sub : subs())
        EXPECT_TRUE(sub->isMinimized());
    EXPECT_FALSE(IsCommandEnabled(kCmdMinimizeAll)) << "no window left to minimise";
    // Stands for the user restoring one window by hand. The other window is still marked, so the
    // undo stays available, and it must leave this one as it is.
    subs().at(0)->showNormal();
    ASSERT_TRUE(IsCommandEnabled(kCmdUndoMinimizeAll));
    ExecuteCommand(kCmdUndoMinimizeAll);
    for (QMdiSubWindow *sub : subs())
        EXPECT_FALSE(sub->isMinimized());
    EXPECT_FALSE(IsCommandEnabled(kCmdUndoMinimizeAll)) << "the marks are gone";
}

// Each command puts the active window in its state; the item of the state the window is
// in already is disabled.
TEST_F(WindowCommandsTest, ActiveWindowStateCommands)
{
    // Taken once, so that each step checks the same window instead of whichever one is active by
    // then.
    QMdiSubWindow *active = area_.activeSubWindow();
    ASSERT_NE(active, nullptr);
    const struct
    {
        TCommandId id;
        bool minimized, maximized;
    } steps[] = {
        {kCmdNormalWindow, false, false},
        {kCmdNormalWindow + 1, true, false},
        {kCmdMaximizeWindow, false, true},
        {kCmdNormalWindow, false, false},
    };
    for (const auto &step : steps) {
        // The command has to be enabled before it runs, so two rows in a row can't ask for the
        // same state, and the first one needs a window that isn't normal at the start.
        ASSERT_TRUE(IsCommandEnabled(step.id)) << step.id;
        ExecuteCommand(step.id);
        EXPECT_EQ(active->isMinimized(), step.minimized) << step.id;
        EXPECT_EQ(active->isMaximized(), step.maximized) << step.id;
        EXPECT_FALSE(IsCommandEnabled(step.id)) << step.id;
    }
}

// Closing the maximised window leaves the one that comes forward maximised, as it was shown.
TEST_F(WindowCommandsTest, ClosingTheMaximizedWindowKeepsTheNextMaximized)
{
    ExecuteCommand(kCmdMaximizeWindow);
    ASSERT_TRUE(area_.activeSubWindow()->isMaximized());
    ExecuteCommand(kCmdCloseActiveDocument);
    // Deletes that are still pending have to run first, or the closed window could still be
    // counted in the list below.
    FlushDeletes();
    QApplication::processEvents();
    ASSERT_EQ(area_.subWindowList().size(), 1);
    EXPECT_TRUE(area_.subWindowList().front()->isMaximized());
}

TEST(SideBySidePair, TheTargetComesFirst)
{
    // Made-up addresses that serve only to tell the two apart. This works as long as
    // SideBySidePair compares the pointers and doesn't look into the documents.
    TDoc *a = reinterpret_cast<TDoc *>(0x10);
    TDoc *b = reinterpret_cast<TDoc *>(0x20);
    EXPECT_EQ(SideBySidePair(a, {a, b}), std::pair(a, b));
    EXPECT_EQ(SideBySidePair(b, {a, b}), std::pair(b, a));
}

class SideBySideCommandsTest : public WindowCommandsTest
{
protected:
    void SetUp() override
    {
        WindowCommandsTest::SetUp();
        // Cleared after the base set-up, so that nothing done while the session starts can put the
        // bit back. Tests that compare left edges depend on it.
        GetOptionsHolder().General.Flags &= ~0x80000; // side by side, not one above the other
    }
    SideBySideView &View() { return Dispatcher().SideBySide(); }
    // Matches a document to its subwindow through the form the subwindow holds. The result is null
    // when no subwindow holds it; the callers use the result at once, so they must pass a document
    // with an open window.
    QMdiSubWindow *WindowOf(TDoc *doc) const
    {
        for (QMdiSubWindow *sub : area_.subWindowList())
            if (sub->widget() == DocumentFormOf(*doc))
                return sub;
        return nullptr;
    }
};

// With two documents no chooser is asked: whichever is active goes first, at the left.
TEST_F(SideBySideCommandsTest, TwoDocumentsNeedNoChooserAndTheTargetIsFirst)
{
    for (int active : {1, 0}) {
        TDoc *target = Dispatcher().Document(active);
        // The command takes the active document as its target, so the activation has to come
        // before it.
        target->ActivateWindow();
        ASSERT_TRUE(IsCommandEnabled(kCmdViewSideBySide));
        ExecuteCommand(kCmdViewSideBySide);
        ASSERT_TRUE(View().IsOn());
        EXPECT_EQ(GetCommandState(kCmdViewSideBySide), 1);
        EXPECT_EQ(View().First(), target);
        EXPECT_EQ(View().Second(), Dispatcher().Document(1 - active));
        EXPECT_LT(WindowOf(View().First())->geometry().left(),
                  WindowOf(View().Second())->geometry().left());
        ExecuteCommand(kCmdCloseSideBySide);
        EXPECT_FALSE(View().IsOn());
        ExecuteCommand(kCmdCloseSideBySide);
        ExecuteCommand(kCmdSwapWindows);
        EXPECT_FALSE(View().IsOn()) << "closing or swapping never opens the view";
    }
}

// Among three documents the user picks the partner of the active one, which is left out
// of the list; Cancel leaves the view off.
TEST_F(SideBySideCommandsTest, MoreThanTwoDocumentsAskForThePartner)
{
    ExecuteCommand(kCmdCreateANewDocument);
    TDoc *target = Dispatcher().Document(1);
    target->ActivateWindow();
    ASSERT_TRUE(IsCommandEnabled(kCmdViewSideBySide));
    // The answer is planted before the command, which waits inside its dialog until this callback
    // has closed it.
    WhenModalShown<TDocListForm>([](TDocListForm &form) { form.reject(); });
    ExecuteCommand(kCmdViewSideBySide);
    EXPECT_FALSE(View().IsOn());

    QStringList listed;
    WhenModalShown<TDocListForm>([&listed](TDocListForm &form) {
        EXPECT_EQ(form.windowTitle(), QStringLiteral("View Side by Side With ..."));
        for (int row = 0; row < form.LstBx->count(); ++row)
            listed.append(form.LstBx->item(row)->text());
        // The list leaves out the target, Document(1), so its rows are Document(0) and
        // Document(2), and row 1 is Document(2).
        form.LstBx->setCurrentRow(1);
        PressOk(form);
    });
    ExecuteCommand(kCmdViewSideBySide);
    EXPECT_EQ(listed.size(), 2);
    ASSERT_TRUE(View().IsOn());
    EXPECT_EQ(View().First(), target);
    EXPECT_EQ(View().Second(), Dispatcher().Document(2));
    ExecuteCommand(kCmdViewSideBySide);
    EXPECT_FALSE(View().IsOn()) << "a second time ends the view, asking nothing";
}

// Swapping exchanges the pair and the windows' places; twice gives everything back, and
// ending the view then gives each window the place it had before.
TEST_F(SideBySideCommandsTest, SwappingTwiceRestoresEverything)
{
    TDoc *a = Dispatcher().Document(0);
    TDoc *b = Dispatcher().Document(1);
    for (QMdiSubWindow *sub : area_.subWindowList())
        sub->showNormal();
    // The two windows differ in size as well as in place, so a restore that gave one the other's
    // rectangle would show.
    WindowOf(a)->setGeometry(10, 10, 300, 200);
    WindowOf(b)->setGeometry(50, 70, 320, 220);
    const QRect aBefore = WindowOf(a)->geometry();
    const QRect bBefore = WindowOf(b)->geometry();
    a->ActivateWindow();
    ExecuteCommand(kCmdViewSideBySide);
    const QRect left = WindowOf(a)->geometry();
    const QRect right = WindowOf(b)->geometry();
    ExecuteCommand(kCmdSwapWindows);
    EXPECT_EQ(View().First(), b);
    EXPECT_EQ(WindowOf(b)->geometry(), left);
    EXPECT_EQ(WindowOf(a)->geometry(), right);
    ExecuteCommand(kCmdSwapWindows);
    EXPECT_EQ(View().First(), a);
    EXPECT_EQ(WindowOf(a)->geometry(), left);
    EXPECT_EQ(WindowOf(b)->geometry(), right);
    // A third swap, so that the view ends with b in first place. Closing must then go by the
    // document and not by its position in the pair, or the two old places would be exchanged.
    ExecuteCommand(kCmdSwapWindows);
    ExecuteCommand(kCmdCloseSideBySide);
    EXPECT_EQ(WindowOf(a)->geometry(), aBefore) << "each document gets its own place back";
    EXPECT_EQ(WindowOf(b)->geometry(), bBefore);
}

// Switching synchronised scrolling either way keeps the distance the two are apart.
TEST_F(SideBySideCommandsTest, SynchronizedScrollingKeepsTheDistance)
{
    TDoc *a = Dispatcher().Document(0);
    TDoc *b = Dispatcher().Document(1);
    a->ActivateWindow();
    ExecuteCommand(kCmdViewSideBySide);
    a->ScrollToVertical(20);
    b->ScrollToVertical(70);
    // Read back instead of taken as 70 - 20 = 50, since a scroll can be limited by the page or
    // carried over to the partner.
    const int32_t distance = b->ScrollPos().y - a->ScrollPos().y;
    ASSERT_NE(distance, 0) << "the page is high enough to scroll";
    const bool syncBefore = GetCommandState(kCmdSynchronizedScrolling) == 1;
    for (int i = 0; i < 2; ++i) {
        ExecuteCommand(kCmdSynchronizedScrolling);
        // The first pass expects the opposite of the starting state and the second the starting
        // state again: from off, that is on and then off.
        EXPECT_EQ(GetCommandState(kCmdSynchronizedScrolling) == 1, syncBefore == (i == 1));
        View().Options.SynchronizedScrolling = true; // to read the offsets either way
        // The offset is the partner's position minus the document's own, so it changes sign with
        // the side asked: with a at 20 and b at 70 it is 50 for a and -50 for b.
        EXPECT_EQ(View().SyncScrollPartnerOf(*a, a).Offset, distance);
        EXPECT_EQ(View().SyncScrollPartnerOf(*b, a).Offset, -distance);
    }
}

TEST_F(SideBySideCommandsTest, TilingBitsLayThePairOut)
{
    Dispatcher().Document(0)->ActivateWindow();
    // The fixture's option opens the pair side by side, so the horizontal command that follows
    // makes a real change.
    ExecuteCommand(kCmdViewSideBySide);
    ExecuteCommand(kCmdTileHorizontally);
    EXPECT_EQ(GetCommandState(kCmdTileHorizontally), 1);
    EXPECT_LT(WindowOf(View().First())->geometry().top(),
              WindowOf(View().Second())->geometry().top())
        << "one above the other";
    ExecuteCommand(kCmdTileVertically);
    EXPECT_EQ(GetCommandState(kCmdTileVertically), 1);
    EXPECT_EQ(WindowOf(View().First())->geometry().top(),
              WindowOf(View().Second())->geometry().top());
    ExecuteCommand(kCmdCloseSideBySide);
}

} // namespace

namespace {

// Zooming one of the pair zooms its partner once; the other documents keep theirs.
TEST_F(SideBySideCommandsTest, ThePartnerZoomsAlong)
{
    ExecuteCommand(kCmdCreateANewDocument);
    TDoc *third = Dispatcher().Document(2);
    // Read before the pair is made, so the later comparison covers both the pairing and the zoom.
    const int32_t thirdZoom = third->Zoom();
    TDoc *a = Dispatcher().Document(0);
    TDoc *b = Dispatcher().Document(1);
    SetSideBySideView(a, b);
    // The zoom command works on the active document, so without this the third one, opened last,
    // could be the one that zooms.
    a->ActivateWindow();
    TZoomRecord record{150, zmPercent};
    ExecuteCommandWithParam(kCmdZoom, &record);
    EXPECT_EQ(a->Zoom(), 150);
    EXPECT_EQ(b->Zoom(), 150);
    EXPECT_EQ(third->Zoom(), thirdZoom);
    SetSideBySideView(nullptr, nullptr);
}

} // namespace
