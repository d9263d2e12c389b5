// The document bar on a running document session: a button per open document, Ctrl- and
// Shift-clicks selecting documents together, dragging to reorder (never while sorted) and
// far away to close with the save question, the type icons of unsaved documents, data
// dragged from outside activating the document under it after a second, and the commands
// of the bar's menu on the view options and the selected documents.
#include "ScriptedFileDialogs.h"
#include "SessionFixture.h"

#include "app/core/MainPendingFlags.h"
#include "app/shell/docbar/DocBarState.h"
#include "app/shell/docbar/TDocBar.h"
#include "document/TDoc.h"
#include "files/LoadStateFlags.h"
#include "foundation/FolderTrees.h"
#include "foundation/settings/TOptionsHolder.h"
#include "services/dispatcher/TDocDispatcher.h"
#include "sideboard/find/FindPanelScope.h"

#include <QApplication>
#include <QDragMoveEvent>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QMimeData>
#include <QMouseEvent>
#include <QTest>

#include <memory>
#include <vector>

namespace {

// The tests drive a TDocBar without a main window: synthesised mouse and drag events go to the bar
// or its buttons, commands go through the session, and the outcome is read back from the
// dispatcher, the buttons and the view options. A command that changes the bar may only set
// DocBarRefreshPending, so a test must call Show() before it looks at the buttons again. Documents
// and buttons are addressed by their current place, which closing, sorting and dragging change.
// The last test needs no session and works on plain facts, but it shares the global view options
// and puts them back itself.
constexpr int32_t kFlagSorted = 0x400;

class DocBarTest : public SessionFixture
{
protected:
    // Saves the whole view options before changing them and sets the known ones before the bar is
    // built, so no test depends on what an earlier one left behind.
    void SetUp() override
    {
        StartSession(dialogs_);
        savedView_ = GetOptionsHolder().View;
        TViewOptions &view = GetOptionsHolder().View;
        view.DocBar = {1, dbpBottom, 1, 0};
        // Of the bits used below, 0x100 (hide with one document) is set in 0xA326, while 0x80
        // (extensions), 0x400 (sorted) and 0x800 (horizontal at the sides) are clear.
        view.Flags = 0xA326; // the default: hidden with one document, centred
        bar_ = std::make_unique<TDocBar>();
        SetMainDocBar(bar_.get());
        bar_->resize(800, bar_->Thickness());
        bar_->show();
    }
    void TearDown() override
    {
        // Unregistered before it is destroyed, so that the program never holds a pointer to a dead
        // bar while the session is still closing down.
        SetMainDocBar(nullptr);
        bar_.reset();
        GetOptionsHolder().View = savedView_;
        SessionFixture::TearDown();
    }

    // Adds to the documents already open. The last one created ends up active, so Open(3) in a
    // fresh session leaves Doc(2) active.
    void Open(int count)
    {
        for (int i = 0; i < count; ++i)
            ExecuteCommand(kCmdCreateANewDocument);
        Show();
    }
    // What the main window's refresh does.
    void Show()
    {
        bar_->Refresh();
        // Comes after the refresh, because the active document needs its button before that button
        // can be shown down.
        bar_->SelectDocument(GetActiveDocument(), true);
    }
    // The index is the place in the dispatcher's list, so it may mean another document after a
    // close, a sort or a drag. Tests that must follow one document keep its pointer.
    TDoc *Doc(int i) { return Dispatcher().Document(i); }
    TDocBarButton &Button(int i) { return *bar_->Buttons().at(static_cast<size_t>(i)); }
    std::vector<TDoc *> Selected() { return Dispatcher().SelectedTogether(); }
    // Takes a snapshot of the dispatcher's list, not of the buttons, so a reorder is checked on
    // the documents themselves.
    std::vector<TDoc *> Order()
    {
        std::vector<TDoc *> docs;
        for (int i = 0; i < Dispatcher().DocumentCount(); ++i)
            docs.push_back(Doc(i));
        return docs;
    }

    // The point is in the widget's own coordinates, and the global one is derived from it. The
    // event is delivered before the call returns, so its effect can be checked at once.
    static void Send(QWidget &w, QEvent::Type type, QPoint at, Qt::MouseButtons buttons,
                     Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // In Qt a move is caused by no button. The buttons held down meanwhile travel separately
        // in the buttons argument.
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, at, w.mapToGlobal(at), button, buttons, modifiers);
        QApplication::sendEvent(&w, &event);
    }
    void Click(int i, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        TDocBarButton &button = Button(i);
        const QPoint at = button.rect().center();
        Send(button, QEvent::MouseButtonPress, at, Qt::LeftButton, modifiers);
        // The button just released no longer counts as held, hence NoButton here although the left
        // button causes the event.
        Send(button, QEvent::MouseButtonRelease, at, Qt::NoButton, modifiers);
    }
    // Presses button i, moves over the bar point (in bar coordinates) and releases there.
    void Drag(int i, QPoint toOnBar, int *markerSeen = nullptr)
    {
        TDocBarButton &button = Button(i);
        const QPoint from = button.rect().center();
        // The pressed button receives the whole drag, even outside its own area, so the target is
        // converted to its coordinates: with the button at x = 100, bar x = 250 becomes 150.
        const QPoint to = toOnBar - button.pos();
        Send(button, QEvent::MouseButtonPress, from, Qt::LeftButton);
        // A stop halfway makes the drag a path rather than a single jump to the target.
        Send(button, QEvent::MouseMove, (from + to) / 2, Qt::LeftButton);
        Send(button, QEvent::MouseMove, to, Qt::LeftButton);
        // Read while the mouse button is still down, since the marker belongs to the running drag;
        // -1 means that none is shown.
        if (markerSeen != nullptr)
            *markerSeen = bar_->MarkerSlot();
        Send(button, QEvent::MouseButtonRelease, to, Qt::NoButton);
    }

    ScriptedFileDialogs dialogs_;
    TViewOptions savedView_;
    std::unique_ptr<TDocBar> bar_;
};

TEST_F(DocBarTest, EachOpenDocumentHasAButtonAndTheActiveOneIsDown)
{
    Open(3);
    ASSERT_EQ(bar_->Buttons().size(), 3u);
    EXPECT_TRUE(Button(2).Down);
    EXPECT_FALSE(Button(0).Down);
    Click(0);
    EXPECT_EQ(GetActiveDocument(), Doc(0)) << "a click activates the document";
    EXPECT_TRUE(Button(0).Down);
    EXPECT_FALSE(Button(2).Down);
    // Captions leave the extension out unless asked; modified documents show red.
    const QFileInfo file(QString::fromStdU16String(Doc(0)->GetFilePath()));
    EXPECT_EQ(Button(0).FullCaption(), file.completeBaseName());
    Doc(1)->SetModified(true);
    Doc(1)->SetStateFlag(sfReadOnly, true);
    // Bit 0x80 asks for extensions in the captions. The Show() that follows brings the buttons in
    // line with it.
    GetOptionsHolder().View.Flags |= 0x80;
    Show();
    EXPECT_TRUE(Button(1).ModifiedMark());
    EXPECT_TRUE(Button(1).ReadOnlyMark());
    EXPECT_EQ(Button(0).FullCaption(), file.fileName());
    Doc(1)->SetModified(false);
    Doc(2)->SetModified(true);
    bar_->RefreshMarks(); // the main window's refresh, without a rebuild
    EXPECT_FALSE(Button(1).ModifiedMark());
    EXPECT_TRUE(Button(2).ModifiedMark());
    Doc(2)->SetModified(false);
    // A closed document's button goes at once.
    Dispatcher().CloseDocument(*Doc(1), true);
    // Checked without a call to Show(): closing reaches the registered bar by itself.
    EXPECT_EQ(bar_->Buttons().size(), 2u);
}

TEST_F(DocBarTest, ADocumentSavedUnderAnotherNameShowsItOnItsButton)
{
    Open(2);
    // Opening documents may have left the flag set; cleared here, it can only be set again by the
    // save.
    MainPendingFlags().DocBarRefreshPending = false;
    dialogs_.save = W(root_ + "/Renamed.rtf");
    ExecuteCommand(kCmdSaveDocumentAs);
    ASSERT_EQ(Doc(1)->Path(), dialogs_.save);
    ASSERT_TRUE(MainPendingFlags().DocBarRefreshPending) << "the bar is not rebuilt";
    Show();
    EXPECT_EQ(Button(1).FullCaption(), "Renamed");
}

TEST_F(DocBarTest, CtrlClickingTheOnlyOtherDocumentSelectsBothThenNone)
{
    Open(2);
    Click(0, Qt::ControlModifier);
    // With nothing selected yet, the active document joins first and the clicked one after it,
    // which gives the order Doc(1), Doc(0).
    EXPECT_EQ(Selected(), (std::vector<TDoc *>{Doc(1), Doc(0)}));
    EXPECT_TRUE(Button(0).Selected);
    EXPECT_TRUE(Button(1).Selected);
    EXPECT_EQ(GetActiveDocument(), Doc(0)) << "the click still activates";
    // Takes Doc(0) out again. That would leave Doc(1) alone, so the selection is dropped
    // altogether.
    Click(0, Qt::ControlModifier);
    EXPECT_TRUE(Selected().empty()) << "one left is no selection";
    EXPECT_FALSE(Button(1).Selected);
}

TEST_F(DocBarTest, ShiftClickFromTheFirstToTheFifthSelectsFive)
{
    Open(6);
    Click(0);
    // The range runs from the active document to the clicked one with both ends included: places 0
    // to 4 make five, and the sixth stays out.
    Click(4, Qt::ShiftModifier);
    EXPECT_EQ(Selected(), (std::vector<TDoc *>{Doc(0), Doc(1), Doc(2), Doc(3), Doc(4)}));
    EXPECT_EQ(GetCommandFacts().DocumentsSelectedInDocBar(), 5);
    EXPECT_EQ(GetFindPanelScopeDocuments(fsSelectedDocuments).size(), 5u)
        << "the find panel's scope of the selected documents";
    // The commands on the selected documents: read-only both ways, deselect, select all.
    EXPECT_TRUE(IsCommandEnabled(kCmdReadOnlySelected));
    ExecuteCommand(kCmdReadOnlySelected);
    EXPECT_TRUE(Doc(4)->StateFlag(sfReadOnly));
    EXPECT_FALSE(Doc(5)->StateFlag(sfReadOnly));
    EXPECT_EQ(GetCommandState(kCmdReadOnlySelected), 1);
    // All five are read-only by now and the command shows as checked, so running it again clears
    // the flag.
    ExecuteCommand(kCmdReadOnlySelected);
    EXPECT_FALSE(Doc(0)->StateFlag(sfReadOnly));
    ExecuteCommand(kCmdDeselectAllDocuments);
    EXPECT_TRUE(Selected().empty());
    EXPECT_FALSE(IsCommandEnabled(kCmdReadOnlySelected));
    ExecuteCommand(kCmdSelectAllDocuments);
    EXPECT_EQ(Selected().size(), 6u);
}

TEST_F(DocBarTest, ClosingTheSelectedDocumentsAsksEachFirst)
{
    Open(3);
    Dispatcher().SetSelectedTogether({Doc(0), Doc(2)});
    TDoc *kept = Doc(1);
    // Only the last of the two selected has changes. Doc(0) would already be gone at the refusal
    // if documents were closed one by one as they are asked about.
    Doc(2)->SetModified(true);
    answer = mrCancel;
    ExecuteCommand(kCmdCloseSelected);
    EXPECT_EQ(Dispatcher().DocumentCount(), 3) << "a refusal closes none";
    // No means close without saving, so both selected documents go and the one between them moves
    // to place 0.
    answer = mrNo;
    ExecuteCommand(kCmdCloseSelected);
    ASSERT_EQ(Dispatcher().DocumentCount(), 1);
    EXPECT_EQ(Doc(0), kept);
}

TEST_F(DocBarTest, CloseAndDeleteTakesOnlyDocumentsWithTheirOwnFile)
{
    SetNeverUseRecycleBin(true); // the test's files go at once, not into the user's trash
    TDoc &first = OpenRtf(dialogs_, "first.rtf", "One");
    OpenRtf(dialogs_, "second.rtf", "Two");
    ExecuteCommand(kCmdCreateANewDocument); // never saved: no file to delete
    const std::string firstFile = root_ + "/first.rtf";
    const std::string secondFile = root_ + "/second.rtf";
    Dispatcher().SetSelectedTogether({Doc(0), Doc(1), Doc(2)});
    ASSERT_TRUE(IsCommandEnabled(kCmdCloseAndDeleteSelected));
    answer = mrNo;
    // Drops earlier messages, so that the count below covers this one question for all the
    // documents.
    messages.clear();
    ExecuteCommand(kCmdCloseAndDeleteSelected);
    ASSERT_EQ(messages.size(), 1u);
    // The carriage return after the name shows that the paths are listed one to a line.
    EXPECT_NE(messages[0].find("first.rtf\r"), std::string::npos) << messages[0];
    EXPECT_NE(messages[0].find("second.rtf"), std::string::npos) << messages[0];
    EXPECT_EQ(messages[0].find("Untitled"), std::string::npos) << "a new document takes no part";
    EXPECT_EQ(Dispatcher().DocumentCount(), 3);
    EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(firstFile)));

    answer = mrYes;
    ExecuteCommand(kCmdCloseAndDeleteSelected);
    // The new document was selected too, yet it stays open: the command passes over it instead of
    // closing it without a deletion.
    ASSERT_EQ(Dispatcher().DocumentCount(), 1);
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(firstFile)));
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(secondFile)));
    EXPECT_FALSE(IsCommandEnabled(kCmdCloseAndDeleteActiveDocument)) << "only the new one is left";
    (void)first;
    SetNeverUseRecycleBin(false);
}

TEST_F(DocBarTest, SortedButtonsSortTheOpenDocumentsByFileName)
{
    TDoc &b = OpenRtf(dialogs_, "b-second.rtf", "B");
    TDoc &a = OpenRtf(dialogs_, "A-first.rtf", "A");
    TDoc &c = OpenRtf(dialogs_, "c-third.rtf", "C");
    Show();
    ASSERT_EQ(Order(), (std::vector<TDoc *>{&b, &a, &c}));
    ExecuteCommand(kCmdDocumentBarSortButtons);
    // The command only asks for a refresh; the list is sorted by the Show() that follows.
    EXPECT_TRUE(MainPendingFlags().DocBarRefreshPending);
    Show(); // the main window's refresh rebuilds the bar
    EXPECT_EQ(Order(), (std::vector<TDoc *>{&a, &b, &c})) << "case-blind, the list itself";
    EXPECT_EQ(Button(0).Doc(), &a);
    EXPECT_LT(CompareDocumentsByName(a, b), 0);
    EXPECT_GT(CompareDocumentsByName(c, b), 0);
}

TEST_F(DocBarTest, DraggingReordersUnlessSorted)
{
    Open(3);
    const std::vector<TDoc *> before = Order();
    const QRect last = bar_->Layout().Buttons[2];
    // Two pixels inside the right edge of the last button, which means the slot behind it.
    const QPoint end(last.right() - 2, last.center().y());
    int marker = -1;
    GetOptionsHolder().View.Flags |= kFlagSorted;
    bar_->Refresh(); // sorting names "Untitled" in creation order changes nothing
    const std::vector<TDoc *> sorted = Order();
    Drag(0, end, &marker);
    EXPECT_EQ(marker, -1) << "no insertion marker while sorted";
    EXPECT_EQ(Order(), sorted) << "never reordered";

    GetOptionsHolder().View.Flags &= ~kFlagSorted;
    Show();
    Drag(0, end, &marker);
    // Slots are counted with the dragged button still in place: three buttons have slots 0 to 3,
    // and the document dropped at slot 3 ends up at place 2.
    EXPECT_EQ(marker, 3);
    EXPECT_EQ(Order(), (std::vector<TDoc *>{sorted[1], sorted[2], sorted[0]}));
    EXPECT_EQ(bar_->Buttons().at(2)->Doc(), sorted[0]) << "the bar follows";
    // Onto its own place: nothing moves, no marker.
    const QRect own = bar_->Layout().Buttons[1];
    // Three pixels inside its own left edge is the slot the button already occupies.
    Drag(1, QPoint(own.left() + 3, own.center().y()), &marker);
    EXPECT_EQ(marker, -1);
    EXPECT_EQ(Order(), (std::vector<TDoc *>{sorted[1], sorted[2], sorted[0]}));
    (void)before;
}

TEST_F(DocBarTest, AReleaseFarBelowTheBarClosesThatDocumentAfterItsSaveQuestion)
{
    Open(3);
    TDoc *dragged = Doc(1);
    dragged->SetModified(true);
    answer = mrNo;
    messages.clear();
    // The x stays at the button's middle, so the distance below the bar alone decides. The point
    // lies outside the bar, which Drag can reach because the events go to the button.
    Drag(1, QPoint(bar_->Layout().Buttons[1].center().x(), 400));
    EXPECT_EQ(messages.size(), 1u) << "the save question";
    ASSERT_EQ(Dispatcher().DocumentCount(), 2);
    EXPECT_NE(Doc(0), dragged);
    EXPECT_NE(Doc(1), dragged);
    // Released just beside the bar: nothing happens.
    Drag(0, QPoint(bar_->Layout().Buttons[0].center().x(), bar_->height() + 2));
    EXPECT_EQ(Dispatcher().DocumentCount(), 2);
}

TEST_F(DocBarTest, AnUnsavedDocumentGetsTheIconOfItsExtension)
{
    TDoc &saved = OpenRtf(dialogs_, "saved.rtf", "Text");
    ExecuteCommand(kCmdCreateANewDocument);
    Show();
    ASSERT_EQ(bar_->Buttons().size(), 2u);
    ASSERT_NE(Button(0).Doc(), nullptr);
    EXPECT_EQ(Button(0).Doc(), &saved);
    EXPECT_FALSE(Button(1).IconName().isEmpty());
    // The new document has no file on disk, so its icon can only come from the extension; the
    // saved RTF document gives the name to compare with.
    EXPECT_EQ(Button(1).IconName(), Button(0).IconName()) << "no file needed";
    EXPECT_NE(bar_->IconNameOfExtension(".txt"), Button(1).IconName());
    EXPECT_EQ(bar_->IconNameOfExtension(".RTF"), Button(0).IconName()) << "cached, any case";
}

TEST_F(DocBarTest, HoveringAButtonDuringAnOutsideDragActivatesItsDocumentAfterASecond)
{
    Open(2);
    ASSERT_EQ(GetActiveDocument(), Doc(1));
    QMimeData data;
    // The drag events keep only a pointer to the data, so it has to outlive all of them.
    data.setText("dragged text");
    const QPoint over = bar_->Layout().Buttons[0].center();
    QDragEnterEvent enter(over, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton,
                          Qt::NoModifier);
    QApplication::sendEvent(bar_.get(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    // Both actions are offered and no key is held, which selects the move.
    EXPECT_EQ(enter.dropAction(), Qt::MoveAction);
    ASSERT_TRUE(bar_->ActivationTimer().isActive());
    EXPECT_EQ(bar_->ActivationTimer().interval(), 1000);
    QElapsedTimer clock;
    clock.start();
    // Runs the event loop for 600 ms, well short of the timer's 1000, so an activation that comes
    // too early would show here.
    QTest::qWait(600);
    EXPECT_EQ(GetActiveDocument(), Doc(1)) << "not before the second";
    // Returns as soon as the document is active; 3000 ms is only the limit for a slow machine.
    EXPECT_TRUE(QTest::qWaitFor([this] { return GetActiveDocument() == Doc(0); }, 3000));
    EXPECT_GE(clock.elapsed(), 1000);
    EXPECT_TRUE(Button(0).Down);

    // Away from the buttons no effect is offered; leaving stops the timer.
    QDragMoveEvent off(QPoint(bar_->width() - 1, 1), Qt::CopyAction | Qt::MoveAction, &data,
                       Qt::LeftButton, Qt::ControlModifier);
    QApplication::sendEvent(bar_.get(), &off);
    EXPECT_FALSE(off.isAccepted());
    QDragMoveEvent back(bar_->Layout().Buttons[1].center(), Qt::CopyAction | Qt::MoveAction, &data,
                        Qt::LeftButton, Qt::ControlModifier);
    // Being over a button again starts the timer anew, so that the leave event below has a running
    // one to stop.
    QApplication::sendEvent(bar_.get(), &back);
    EXPECT_EQ(back.dropAction(), Qt::CopyAction) << "Ctrl alone copies";
    EXPECT_TRUE(bar_->ActivationTimer().isActive());
    QDragLeaveEvent leave;
    QApplication::sendEvent(bar_.get(), &leave);
    EXPECT_FALSE(bar_->ActivationTimer().isActive());
}

TEST_F(DocBarTest, ThePlaceAndStyleCommandsFollowTheOptions)
{
    Open(1);
    EXPECT_FALSE(IsCommandEnabled(kCmdDocumentBar)) << "hidden for a single document";
    // Brings the count to two, which is enough for the bar to show despite bit 0x100.
    Open(1);
    EXPECT_TRUE(IsCommandEnabled(kCmdDocumentBar));
    EXPECT_EQ(GetCommandState(kCmdDocumentBar), 1);
    // The place commands have consecutive numbers, so the first one plus the place value gives the
    // command of that place.
    EXPECT_EQ(GetCommandState(kCmdFirstDocumentBarPlace + dbpBottom), 1);
    EXPECT_FALSE(IsCommandEnabled(kCmdDocumentBarVerticalButtons)) << "only at a side";
    EXPECT_TRUE(IsCommandEnabled(kCmdDocumentBarCenteredButtons));
    EXPECT_TRUE(IsCommandEnabled(kCmdDocumentBarMaximumWidth));

    MainPendingFlags().DocBarRefreshPending = false;
    ExecuteCommand(kCmdFirstDocumentBarPlace + dbpLeft);
    EXPECT_EQ(ReadDocBarOptions().Position, dbpLeft);
    EXPECT_TRUE(MainPendingFlags().DocBarRefreshPending);
    EXPECT_EQ(GetCommandState(kCmdFirstDocumentBarPlace + dbpBottom), 0);
    EXPECT_TRUE(IsCommandEnabled(kCmdDocumentBarVerticalButtons));
    EXPECT_EQ(GetCommandState(kCmdDocumentBarVerticalButtons), 1) << "the inverse of 0x800";
    EXPECT_FALSE(IsCommandEnabled(kCmdDocumentBarMaximumWidth));
    // The command was checked while 0x800 was clear; running it unchecks it and turns the buttons
    // at the side horizontal.
    ExecuteCommand(kCmdDocumentBarVerticalButtons);
    EXPECT_TRUE(ReadDocBarOptions().HorizontalAtSides);
    EXPECT_FALSE(IsCommandEnabled(kCmdDocumentBarCenteredButtons))
        << "horizontal buttons at a side are never centred";

    ExecuteCommand(kCmdDocumentBarFileExtensions);
    EXPECT_EQ(GetCommandState(kCmdDocumentBarFileExtensions), 1);
    ExecuteCommand(kCmdDocumentBar);
    EXPECT_FALSE(ReadDocBarOptions().Shown);
    EXPECT_FALSE(IsCommandEnabled(kCmdDocumentBarFileExtensions)) << "only while it shows";
}

TEST(DocBarWanted, TheBarShowsOnlyWhereItsOptionsAndTheScreenAllow)
{
    TViewOptions &view = GetOptionsHolder().View;
    // A copy, while view is a reference to the live options, so the last line can put everything
    // back.
    const TViewOptions saved = view;
    view.DocBar = {1, dbpTop, 1, 0};
    view.Flags = 0x100;
    // The facts build up from step to step: each check changes one thing and keeps all that was
    // set before it.
    TDocBarShowFacts facts;
    facts.documentActive = true;
    facts.openDocuments = 2;
    EXPECT_TRUE(DocBarWanted(facts));
    facts.openDocuments = 1;
    EXPECT_FALSE(DocBarWanted(facts)) << "hidden with a single document";
    view.Flags = 0;
    EXPECT_TRUE(DocBarWanted(facts));
    facts.fullScreen = true;
    EXPECT_FALSE(DocBarWanted(facts));
    // Bit 0x20 keeps the bar in full screen; fullScreen itself stays set for the rest of the test.
    facts.fullScreenGui = 0x20;
    EXPECT_TRUE(DocBarWanted(facts)) << "full screen keeps it";
    facts.customizingToolbars = true;
    EXPECT_FALSE(DocBarWanted(facts)) << "only embedded while customising";
    // Only the place changes here. The same facts that refused a bar at the top accept an embedded
    // one.
    view.DocBar = {1, dbpEmbedded, 1, 0};
    EXPECT_TRUE(DocBarWanted(facts));
    facts.bandShown = false;
    EXPECT_FALSE(DocBarWanted(facts)) << "embedded needs the toolbars";
    facts.bandShown = true;
    // Everything else is as in the accepted embedded case, so the missing active document alone
    // makes the difference.
    facts.documentActive = false;
    EXPECT_FALSE(DocBarWanted(facts));
    view = saved;
}

} // namespace
