/*
 * Drives the main window through failing edits, closing, keyboard commands, menus and the services
 * it offers to lower layers. The fixture gives the window hooks that work on a plain list of open
 * documents and record what was closed or copied, while message boxes are answered and noted by
 * the test. Every command of the edit band is made to throw inside a guarded edit, so a menu click
 * starts the recovery path. Tests change the hooks first and then call Form(), which builds the
 * window on first use.
 */
#include "AppTestFixture.h"
#include "tests/support/AnsweringMessageBox.h"
#include "tests/support/GuiApp.h"

#include "app/commands/rules/EnabledStateRules.h"
#include "app/core/EnabledRuleContext.h"
#include "app/core/GuardedRun.h"
#include "app/shell/TMainForm.h"
#include "app/shell/menus/MenuBinding.h"
#include "app/shell/menus/MenuStreams.h"
#include "app/shell/toolbars/ToolbarDropDowns.h"
#include "app/wiring/ProgramHotKeys.h"
#include "docwindow/hotkeys/THotKeyManager.h"
#include "forms/MenuBuilder.h"
#include "forms/THyperBox.h"
#include "foundation/MessageBox.h"
#include "foundation/ModalResult.h"
#include "foundation/TMessageBoxModel.h"
#include "foundation/settings/TOptionsHolder.h"
#include "platform/Unicode.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTest>

#include <stdexcept>
#include <utility>

namespace {

// Makes the window the active one, as a click on it would.
void MakeActive(QWidget &window)
{
    window.activateWindow();
    // A failed ASSERT leaves only this helper. The calling test goes on.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
}

// Runs a command whose edit fails halfway.
constexpr TCommandId kFailingCommand = kCmdDuplicateSelection;

// Holds the record of one run: documents in opening order, close requests, copies and message
// texts. The last document in the list plays the active one, so the order in which a test opens
// its documents decides which one a command hits.
class TMainFormTest : public AppTestFixture
{
protected:
    void SetUp() override
    {
        EnsureGuiApp();
        // The answer is read when a box appears, so a test can change it between two commands.
        messageBox.emplace([this](TMessageBoxModel &box) -> std::optional<int32_t> {
            boxes.push_back(box.Text());
            return answer;
        });
        // Returns a copy of the list, so a caller walking through it is not disturbed when
        // closeDocument erases from the original.
        hooks.openDocuments = [this] { return open; };
        hooks.activeDocument = [this] { return open.empty() ? nullptr : open.back(); };
        hooks.closeDocument = [this](TDoc &doc, bool askFirst) {
            // Recorded before the refusal is looked at, so refused requests show up in the list
            // too.
            closed.push_back({&doc, askFirst});
            if (&doc == refusing)
                return false;
            // Drops the pointer from the list only. The document object is not deleted here.
            std::erase(open, &doc);
            return true;
        };
        hooks.saveCopyAs = [this](TDoc &, const WideString &path) {
            // Noted even when the copy is about to fail, so a test can check which path was tried.
            copies.push_back(path);
            return copyWorks;
        };
        GetCommandManager().SetBandExecutor(cbEdit, [this](TCommandId) -> bool {
            // The guarded edit is begun and never ended, which leaves the nesting depth raised for
            // the recovery to bring back to 0. At least one document must be open, since back() is
            // not valid on an empty list.
            open.back()->BeginGuardedEdit();
            throw std::runtime_error("Injected fault");
        });
    }
    void TearDown() override
    {
        messageBox.reset();
        form.reset();
    }

    TDoc &OpenDoc(const WideString &path, bool modified)
    {
        TDoc &doc = NewDoc();
        doc.SetPath(path);
        doc.SetModified(modified);
        open.push_back(&doc);
        return doc;
    }

    // Builds the window at the first call and returns the same one afterwards. A hook has to be in
    // place by then, as this is where the window receives them.
    TMainForm &Form()
    {
        if (!form)
            form = std::make_unique<TMainForm>(hooks);
        return *form;
    }

    TMainFormHooks hooks;
    std::unique_ptr<TMainForm> form;
    std::vector<TDoc *> open;
    std::vector<std::pair<TDoc *, bool>> closed;
    std::vector<WideString> copies;
    std::vector<AnsiString> boxes;
    std::optional<int32_t> answer = mrYes;
    std::optional<AnsweringMessageBox> messageBox;
    TDoc *refusing = nullptr;
    bool copyWorks = true;
};

TEST_F(TMainFormTest, AFaultInAGuardedEditOffersAnEmergencyCopyAndClosesOnlyThatDocument)
{
    QTemporaryDir folder;
    const WideString base = platform::Utf8ToWide(folder.path().toStdString()) + u"/";
    TDoc &other = OpenDoc(base + u"other.rtf", true);
    // Opened last, so this is the document the failing command edits. The other one is modified as
    // well, which shows that recovery leaves it alone.
    TDoc &doc = OpenDoc(base + u"report.rtf", true);
    Form().showNormal();
    // The exception is caught on the way. It arrives here as message boxes and a closed document.
    CommandMenuClick(kFailingCommand, false);
    EXPECT_EQ(boxes, (std::vector<AnsiString>{
                         "Injected fault. Document \"report.rtf\" will be closed.",
                         "Document \"report.rtf\" was modified. Quillmar could try to save it "
                         "under a different name. Would you like to save this document under "
                         "a different name?"}));
    // The copy goes into the document's own folder, with the prefix put before the file name.
    EXPECT_EQ(copies, std::vector<WideString>{base + u"Emergency saving report.rtf"});
    ASSERT_EQ(closed.size(), 1u);
    // False means closed without asking to save: the emergency question has already been answered.
    EXPECT_EQ(closed[0], std::make_pair(&doc, false));
    EXPECT_EQ(open, std::vector<TDoc *>{&other});
    EXPECT_EQ(TDoc::GuardedEditDepth(), 0);
    EXPECT_FALSE(ProgramRunFlags().ErrorRecovery);
    EXPECT_FALSE(Form().isMinimized()) << "the window state comes back";

    boxes.clear();
    // The remaining document is now the last in the list, so the same command fails in that one.
    CommandMenuClick(kFailingCommand, false);
    EXPECT_EQ(closed.size(), 2u) << "the program goes on with its other documents";
    EXPECT_TRUE(open.empty());
}

TEST_F(TMainFormTest, EmergencyCopyAnswersAndFailures)
{
    QTemporaryDir home;
    const QByteArray savedHome = qgetenv("HOME"), savedConfig = qgetenv("XDG_CONFIG_HOME");
    // The documents folder is found through the home directory, and on Linux a file in the
    // configuration directory can move it elsewhere. Both variables point into the temporary
    // folder, so the path below can be predicted.
    qputenv("HOME", home.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", (home.path() + "/config").toUtf8());
    const WideString fallback = platform::Utf8ToWide(home.path().toStdString()) +
                                u"/Documents/Quillmar/Emergency saving Untitled.rtf";
    const struct
    {
        const char *situation;
        WideString path;
        bool modified;
        std::optional<int32_t> answer;
        bool copyWorks;
        std::vector<WideString> copies;
        // One box announces the closing, a second asks about the copy if the document was
        // modified, and a third reports a copy that failed.
        size_t boxes;
    } cases[] = {
        {"never saved: the documents folder", u"", true, mrYes, true, {fallback}, 2},
        {"unmodified: nothing to offer", u"/d/a.rtf", false, mrYes, true, {}, 1},
        {"the user declines", u"/d/a.rtf", true, mrNo, true, {}, 2},
        {"the copy fails: reported",
         u"/d/a.rtf",
         true,
         mrYes,
         false,
         {u"/d/Emergency saving a.rtf"},
         3},
    };
    for (const auto &c : cases) {
        // The three records start empty for each case. The window is kept, and the list of
        // documents is empty again because the previous case closed its own.
        boxes.clear();
        copies.clear();
        closed.clear();
        answer = c.answer;
        copyWorks = c.copyWorks;
        TDoc &doc = OpenDoc(c.path, c.modified);
        Form();
        CommandMenuClick(kFailingCommand, false);
        EXPECT_EQ(copies, c.copies) << c.situation;
        EXPECT_EQ(boxes.size(), c.boxes) << c.situation;
        EXPECT_EQ(closed, (std::vector<std::pair<TDoc *, bool>>{{&doc, false}})) << c.situation;
    }
    // The boxes are cleared only at the start of a case, so they still hold those of the last one.
    // The failing copy must therefore stay last in the table.
    EXPECT_EQ(boxes.back(), "Cannot create file \"/d/Emergency saving a.rtf\".");
    qputenv("HOME", savedHome);
    qputenv("XDG_CONFIG_HOME", savedConfig);
}

TEST_F(TMainFormTest, AnErrorOutsideAGuardedEditIsOnlyReported)
{
    OpenDoc(u"/d/a.rtf", true);
    Form();
    // No guarded edit is open when this throws, so no document is to blame: one box with the bare
    // text, and the modified document stays open.
    RunGuarded([] { throw std::runtime_error("Plain failure"); });
    EXPECT_EQ(boxes, std::vector<AnsiString>{"Plain failure"});
    EXPECT_TRUE(closed.empty());
    EXPECT_EQ(open.size(), 1u);
}

TEST_F(TMainFormTest, ClosingAsksEveryDocumentAndARefusalKeepsTheProgramRunning)
{
    TDoc &first = OpenDoc(u"/d/a.rtf", true);
    TDoc &second = OpenDoc(u"/d/b.rtf", true);
    // Closing goes from the last document to the first, so b.rtf is already gone when a.rtf
    // refuses. Only a.rtf is left for the later attempts.
    refusing = &first;
    QCloseEvent refused;
    // sendEvent returns after the window has handled the event, so the answer can be read at once.
    QCoreApplication::sendEvent(&Form(), &refused);
    EXPECT_FALSE(refused.isAccepted());
    EXPECT_EQ(closed, (std::vector<std::pair<TDoc *, bool>>{{&second, true}, {&first, true}}))
        << "last first, each with its close query";
    EXPECT_FALSE(ProgramRunFlags().Terminating);

    // While toolbars are being customised the close is turned down before any document is asked.
    GetCommandManager().SetCustomizingToolbars(true);
    closed.clear();
    QCloseEvent customizing;
    QCoreApplication::sendEvent(&Form(), &customizing);
    EXPECT_FALSE(customizing.isAccepted());
    EXPECT_TRUE(closed.empty());

    GetCommandManager().SetCustomizingToolbars(false);
    refusing = nullptr;
    QCloseEvent accepted;
    QCoreApplication::sendEvent(&Form(), &accepted);
    EXPECT_TRUE(accepted.isAccepted());
    EXPECT_TRUE(open.empty());
    EXPECT_TRUE(ProgramRunFlags().Terminating);
}

// Menus whose rules know only whether the Revove Zedu's window is shown.
class BankShownMenus final : public MenuBindingSource, public NoMenuRuleAnswers
{
public:
    // The object is its own rule source. NoMenuRuleAnswers supplies the answers not overridden
    // here.
    MenuItemRuleSource &Rules() override { return *this; }
    QString CaptionWithKey(TCommandId, const QString &caption) override { return caption; }
    bool RevoveZeduShown() override { return bankShown; }

    bool bankShown = true;
};

// Closing every document closes the Revove Zedu's window too: the program learns whether
// it was shown from before the close, and only when the program really ends.
TEST_F(TMainFormTest, ClosingReportsTheBankWindowAsItWasBeforeTheDocumentsClosed)
{
    // Opened first and so last to be closed. The other document's refusal comes before its turn
    // and leaves bankShown true for the second attempt.
    TDoc &bank = OpenDoc(u"/d/Revove Zedu.rtf", false);
    TDoc &other = OpenDoc(u"/d/a.rtf", true);
    BankShownMenus menus;
    const ScopedService<MenuBindingSource> installed(MenuBindingSourceSlot(), menus);
    bool &bankShown = menus.bankShown;
    std::vector<bool> told;
    hooks.revoveZeduShownAtExit = [&told](bool shown) { told.push_back(shown); };
    // A copy of the fixture's hook, kept because the replacement calls it. Calling
    // hooks.closeDocument from inside the new lambda would call itself without end.
    const auto closeDocument = hooks.closeDocument;
    hooks.closeDocument = [&](TDoc &doc, bool askFirst) {
        const bool done = closeDocument(doc, askFirst);
        // From this moment the window counts as hidden. Had the program asked after closing the
        // documents, it would have been told false.
        if (done && &doc == &bank)
            bankShown = false;
        return done;
    };
    refusing = &other;
    QCloseEvent refused;
    QCoreApplication::sendEvent(&Form(), &refused);
    EXPECT_FALSE(refused.isAccepted());
    EXPECT_TRUE(told.empty()) << "the program goes on: nothing to remember yet";

    refusing = nullptr;
    QCloseEvent accepted;
    QCoreApplication::sendEvent(&Form(), &accepted);
    EXPECT_TRUE(accepted.isAccepted());
    EXPECT_EQ(told, std::vector<bool>{true});
}

// With no document window to take them, keys pressed in the main window still run the
// commands bound to them.
TEST_F(TMainFormTest, KeysOfTheMainWindowRunTheirCommandsWithoutADocument)
{
    CreateHotKeyManager();
    // Needs the hot key manager created just above.
    ConnectProgramHotKeys();
    std::vector<TCommandId> run;
    GetCommandManager().SetBandExecutor(cbFile, [&run](TCommandId id) {
        run.push_back(id);
        return true;
    });
    for (const auto &[key, modifiers] :
         {std::pair{Qt::Key_N, Qt::ControlModifier}, std::pair{Qt::Key_O, Qt::ControlModifier}}) {
        QKeyEvent press(QEvent::KeyPress, key, modifiers);
        // Sent straight to the window, so the test needs neither focus nor a visible window.
        QCoreApplication::sendEvent(&Form(), &press);
    }
    EXPECT_EQ(run, (std::vector<TCommandId>{kCmdCreateANewDocument, kCmdOpenDocument}));
    // The recording executor refers to a local list, so it is taken out before that list goes
    // away.
    GetCommandManager().SetBandExecutor(cbFile, {});
}

// The frame's keys reach it ahead of the document window that has the focus.
TEST_F(TMainFormTest, CtrlF6StepsThroughTheDocumentWindowsInTheirOrder)
{
    CreateHotKeyManager(); // keys the frame does not take go on to it
    TMainForm &frame = Form();
    std::vector<QMdiSubWindow *> windows;
    for (int i = 0; i < 3; ++i) {
        auto *window = new QWidget;
        // A plain QWidget accepts no focus by default, and the key below has to start from a
        // focused document window.
        window->setFocusPolicy(Qt::StrongFocus);
        windows.push_back(frame.AddDocumentWindow(window));
        window->show();
    }
    frame.show();
    // Focus takes effect only in the active window, so the frame is activated before the steps
    // begin.
    MakeActive(frame);
    frame.DocumentArea().setActiveSubWindow(windows[0]);
    // Starting from window 0, three steps forward give 1, 2 and, wrapping round, 0. One step back
    // with Shift then wraps to 2.
    const std::pair<Qt::KeyboardModifiers, int> steps[] = {
        {Qt::ControlModifier, 1},
        {Qt::ControlModifier, 2},
        {Qt::ControlModifier, 0},
        {Qt::ControlModifier | Qt::ShiftModifier, 2},
    };
    for (const auto &[modifiers, expected] : steps) {
        QWidget *focused = frame.DocumentArea().activeSubWindow()->widget();
        focused->setFocus();
        // The key goes to the document's widget and not to the frame, so a change of window shows
        // that the frame took it first.
        QTest::keyClick(focused, Qt::Key_F6, modifiers);
        EXPECT_EQ(frame.DocumentArea().activeSubWindow(), windows[expected]) << expected;
    }
}

// The main window refreshes the interface, lists the drop-down menus' run-time items and
// flushes a refresh before a hint while it exists, and nothing does after it.
TEST_F(TMainFormTest, TheMainWindowAnswersTheLowerLayersWhileItExists)
{
    // Set before Form() builds the window that will list these entries.
    hooks.clipboardHistory = [] { return std::vector<QString>{"newest", "older"}; };
    Form();
    ASSERT_TRUE(UIUpdateRunnerSlot().Installed());
    ASSERT_TRUE(HyperBoxHintPreparationSlot().Installed());
    EXPECT_EQ(DropDownSourcesSlot().Get().Sources().clipboardHistory,
              (std::vector<QString>{"newest", "older"}));
    RequestUIUpdate();
    // The pending refresh is done within this call, with no event loop running.
    HyperBoxHintPreparationSlot().Get().BeforeHint();
    EXPECT_FALSE(MainPendingFlags().UIUpdatePending) << "refreshed before the hint";

    form.reset();
    EXPECT_FALSE(UIUpdateRunnerSlot().Installed());
    EXPECT_FALSE(HyperBoxHintPreparationSlot().Installed());
    // This slot still answers after the window is gone, with empty lists, so a drop-down opened
    // then has nothing to show.
    EXPECT_TRUE(DropDownSourcesSlot().Get().Sources().clipboardHistory.empty());
}

TEST_F(TMainFormTest, TheMainMenuComesFromItsStreamAndRefreshesAtIdle)
{
    // The menus must be registered before BuildMenus can load them by name.
    ASSERT_TRUE(RegisterBuiltInMenus());
    InstallEnabledStateRules(GetCommandManager()); // no facts installed: every answer "no"
    for (const std::string &name : BuiltInMenuNames())
        EXPECT_FALSE(LoadMenuItems(name).empty()) << name;
    Form().BuildMenus();
    // These action pointers are kept across the refresh, so the new caption further down is read
    // from the same menu item.
    QList<QAction *> top = Form().menuBar()->actions();
    // Items 0 and 4 are indexed next, so a wrong count has to stop the test.
    ASSERT_EQ(top.size(), 9);
    EXPECT_EQ(top[0]->text(), "&File");
    EXPECT_EQ(top[4]->text(), "&Format");
    ProgramRunFlags().StartupPending = true;
    // A later run: the first run's welcome question is not part of this test.
    const int32_t runCount = std::exchange(GetOptionsHolder().General.RunCount, 1);
    Form().PostAfterStart();
    RequestUIUpdate();
    // The after-start work is only posted, and runs here with the other waiting events. The run
    // count is put back after that, once it has been read.
    QCoreApplication::processEvents();
    GetOptionsHolder().General.RunCount = runCount;
    EXPECT_FALSE(ProgramRunFlags().StartupPending);
    Form().AppIdle();
    EXPECT_FALSE(MainPendingFlags().UIUpdatePending);
    // Both captions ask for F at first. File comes earlier and keeps it, so Format moves on to its
    // next letter, o.
    EXPECT_EQ(top[4]->text(), "F&ormat") << "the first free letter after the taken F";
    // Looked up by command and not by position, so the test does not depend on the order of items
    // in the menu.
    QAction *recentStart = FindMenuItemByCommand(*top[0]->menu(), kCmdRecentListStart);
    ASSERT_NE(recentStart, nullptr);
    EXPECT_FALSE(recentStart->isVisible());
    EXPECT_FALSE(FindMenuItemByCommand(*top[0]->menu(), kCmdSaveDocument)->isEnabled())
        << "nothing to save";
    QMenu &popup = Form().GetCommandPopupMenu("STATBAR");
    // Equal addresses show that the second request returned the existing menu.
    EXPECT_EQ(&popup, &Form().GetCommandPopupMenu("STATBAR")) << "made once";
    EXPECT_EQ(popup.actions().size(), 2);
}

} // namespace
