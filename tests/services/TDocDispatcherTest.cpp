/*
 * Exercises the document dispatcher through its whole cycle: creating, opening, reverting, looking
 * up and closing documents, start-up, and the side-by-side view. Documents are real and their
 * files lie in a scratch folder, while main_ records what the dispatcher asks of the main window.
 * Questions and errors collect in messages, and answer holds the reply a question gets, so it must
 * be set before the call that asks. Some tests build a dispatcher of their own where they need one
 * that has not opened anything yet.
 */
#include "ServicesTestFixture.h"

#include "document/undo/TOperation.h"
#include "foundation/DispatcherFlags.h"
#include "services/dispatcher/TDocDispatcher.h"
#include "services/templates/Templates.h"

#include <filesystem>

namespace {

class TDocDispatcherTest : public DispatcherTest
{
protected:
    // The format is left to detection, so the file's content decides how it is read. The result is
    // false when no new document came of the call, even if an open one was activated.
    bool Open(const WideString &path) { return Dispatcher().OpenDocument(path, dfDetect, 0); }
    // Needs at least one open document, since the index is the count minus one. New documents are
    // added at the end, so this is the one opened last.
    TDoc &Last() { return *Dispatcher().Document(Dispatcher().DocumentCount() - 1); }
};

TEST_F(TDocDispatcherTest, NewDocumentsAreUntitledCopiesOfTheirTemplate)
{
    SetUntitledNameCounter(1); // the program-wide count, which earlier tests may have moved
    ASSERT_TRUE(Dispatcher().NewDocument({}, dfRtf, false));
    TDoc &doc = Last();
    // The name is made from the counter, padded to two digits, and the extension of the format:
    // counter 1 with RTF gives Doc01.rtf, and the next one, as text, gives Doc02.txt.
    EXPECT_EQ(doc.Path(), u"/docs/Doc01.rtf");
    EXPECT_TRUE(doc.StateFlag(sfNeverSaved));
    EXPECT_FALSE(doc.Modified());
    EXPECT_EQ(doc.History().Count(), 0);
    EXPECT_EQ(main_.shown, std::vector<TDoc *>{&doc});
    EXPECT_EQ(main_.states[&doc], dwsMaximized); // no document was active
    EXPECT_EQ(Dispatcher().CreatedCount(), 1);

    ASSERT_TRUE(Dispatcher().NewDocument({}, dfText, false));
    EXPECT_EQ(Last().Format(), dfText);
    EXPECT_EQ(Last().ViewMode(), Dispatcher().Options.ViewModeTXT);
    EXPECT_EQ(ExtractFileName(Last().Path()), u"Doc02.txt");

    // A chosen template: its text and savable format pass over, its file's extension
    // names the new document, its own name does not.
    Make("data/Templates");
    WriteFile(root_ + "/data/Templates/Memo.wri", Rtf("Dear all"));
    ASSERT_TRUE(Dispatcher().NewDocument(u"Memo.wri", dfDetect, true));
    EXPECT_EQ(TextOf(Last()), "Dear all\n");
    EXPECT_EQ(Last().Format(), dfRtf);
    EXPECT_EQ(ExtractFileName(Last().Path()), u"Doc03.wri");
    EXPECT_EQ(Dispatcher().DocumentCount(), 3);

    main_.passwordGiven = false; // the password of an encrypted document is cancelled
    // A cancelled password makes the call fail and leaves no half-made document behind, so the
    // count stays at 3.
    EXPECT_FALSE(Dispatcher().NewDocument({}, dfEncrypted, false));
    EXPECT_EQ(Dispatcher().DocumentCount(), 3);
}

TEST_F(TDocDispatcherTest, TheHundredAndFirstDocumentIsRefused)
{
    for (int i = 0; i < kMaxOpenDocuments; ++i)
        ASSERT_TRUE(Dispatcher().NewDocument({}, dfRtf, false)) << i;
    const WideString file = WriteDocument("a.rtf", Rtf("a"));
    EXPECT_FALSE(Dispatcher().NewDocument({}, dfRtf, false));
    EXPECT_FALSE(Open(file));
    EXPECT_FALSE(Dispatcher().OpenFile(file));
    EXPECT_EQ(Dispatcher().DocumentCount(), kMaxOpenDocuments);
    // One message for each refused route: NewDocument, OpenDocument and OpenFile check the same
    // limit.
    ASSERT_EQ(messages.size(), 3u);
    EXPECT_EQ(messages[0], "No more than 100 documents can be opened at a time.");

    // The flag lifts the limit until the scope object is destroyed at the end of the test.
    DispatcherFlagScope unlimited(ddfNoDocumentLimit);
    EXPECT_TRUE(Open(file));
    EXPECT_EQ(Dispatcher().DocumentCount(), kMaxOpenDocuments + 1);
}

TEST_F(TDocDispatcherTest, ReopeningAnOpenFileRevertsOnlyWhenAskedTo)
{
    const WideString file = WriteDocument("a.rtf", Rtf("first"));
    ASSERT_TRUE(Open(file));
    TDoc &doc = Last();
    // The serial number identifies the document after a revert, when the reference may no longer
    // be used.
    const int32_t serial = doc.SerialNumber();

    // Unmodified: activated, no question.
    EXPECT_FALSE(Open(W(root_ + "/A.RTF")));
    // The path was given as A.RTF, so an open file is found without regard to case. The call still
    // returned false, because nothing was opened.
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(Dispatcher().DocumentCount(), 1);

    // Modified and declined: the edited version stays.
    doc.SetModified(true);
    answer = mrNo;
    EXPECT_FALSE(Open(file));
    ASSERT_EQ(messages.size(), 1u);
    const std::string name = U(file);
    EXPECT_EQ(messages[0], "You are trying to open \"" + name +
                               "\". This document is already being edited in Quillmar.\rDo you "
                               "want to ignore all possible changes made to the currently open "
                               "document and revert to the version of \"" +
                               name + "\" that was last saved on your hard drive?");
    EXPECT_EQ(FindOpenDocumentBySerial(serial), &doc);
    EXPECT_TRUE(doc.Modified());
    EXPECT_EQ(main_.recent.size(), 3u); // the first opening and each activation

    // Accepted: the file is read again from disk.
    WriteDocument("a.rtf", Rtf("second"));
    answer = mrYes;
    EXPECT_TRUE(Open(file));
    // A revert replaces the document object instead of reloading into it: the old serial number
    // finds nothing. From here on the checks must use Last() and not doc.
    EXPECT_EQ(FindOpenDocumentBySerial(serial), nullptr);
    ASSERT_EQ(Dispatcher().DocumentCount(), 1);
    EXPECT_EQ(TextOf(Last()), "second\n");
    EXPECT_FALSE(Last().Modified());

    // While start-up opens its documents nothing is asked.
    Last().SetModified(true);
    // The earlier questions are still in the list and would hide whether a new one was asked.
    messages.clear();
    DispatcherFlagScope startup(ddfStartupOpening);
    EXPECT_FALSE(Open(file));
    EXPECT_TRUE(messages.empty());
}

TEST_F(TDocDispatcherTest, ViewModeFollowsTheExtension)
{
    Dispatcher().Options.ViewMode = vmPrintLayout;
    Dispatcher().Options.ViewModeTXT = vmDraftWrapped;
    const std::pair<std::string, uint8_t> cases[] = {
        {"a.rtf", vmPrintLayout},      {"b.DOCX", vmPrintLayout}, {"c.txt", vmDraftWrapped},
        {"notes.xyz", vmDraftWrapped}, // unknown extensions open as text
        {"README", vmDraftWrapped},
    };
    // Each file holds RTF whatever its name, so the text check shows that the format comes from
    // the content while the view mode comes from the extension. The match ignores case, as b.DOCX
    // shows.
    for (const auto &[name, mode] : cases) {
        ASSERT_TRUE(Open(WriteDocument(name, Rtf(name)))) << name;
        EXPECT_EQ(Last().ViewMode(), mode) << name;
        EXPECT_EQ(TextOf(Last()), name + "\n");
    }
}

TEST_F(TDocDispatcherTest, TheBlankStartupDocumentGivesWayOnlyWhileUntouched)
{
    const WideString file = WriteDocument("a.rtf", Rtf("a"));
    struct Case
    {
        const char *label;
        // Changes the blank document in one way before the real file is opened, to find what
        // counts as touched.
        std::function<void(TDoc &)> touch;
        bool closed;
    };
    const Case cases[] = {
        {"untouched", [](TDoc &) {}, true},
        {"saved", [](TDoc &doc) { doc.SetStateFlag(sfNeverSaved, false); }, false},
        {"edited",
         [](TDoc &doc) { doc.History().Append(std::make_unique<TOperation>(&doc, onTextInput)); },
         false},
    };
    for (const Case &c : cases) {
        // A fresh dispatcher per case, because only a blank document that is the first one can
        // give way.
        auto dispatcher = std::make_unique<TDocDispatcher>(main_);
        ASSERT_TRUE(dispatcher->NewDocument({}, dfRtf, false));
        TDoc *blank = dispatcher->Document(0);
        c.touch(*blank);
        ASSERT_TRUE(dispatcher->OpenDocument(file, dfDetect, 0));
        // An untouched blank is replaced, so the count goes from 1 to 1. A saved or edited one
        // stays and the count becomes 2.
        EXPECT_EQ(dispatcher->DocumentCount(), c.closed ? 1 : 2) << c.label;
        // The pointer is only compared and never followed here, as the document behind it may be
        // gone.
        EXPECT_EQ(dispatcher->Document(0) == blank, !c.closed) << c.label;
        // Only the first real document after the blank one replaces it.
        ASSERT_TRUE(dispatcher->NewDocument({}, dfRtf, false));
        EXPECT_EQ(dispatcher->DocumentCount(), c.closed ? 2 : 3) << c.label;
    }
}

TEST_F(TDocDispatcherTest, ClosingTheLastDocumentRemembersWhetherItWasMaximised)
{
    const WideString file = WriteDocument("a.rtf", Rtf("a"));
    for (bool maximised : {true, false}) {
        // The option starts at the opposite value, so the later check can only pass if closing the
        // document wrote it.
        Dispatcher().Options.Maximize = !maximised;
        ASSERT_TRUE(Open(file));
        TDoc &doc = Last();
        Dispatcher().SetActiveDocument(&doc);
        main_.states[&doc] = maximised ? dwsMaximized : dwsNormal;
        const int noneLeftBefore = main_.noneLeft;
        Dispatcher().CloseDocument(doc, true);
        EXPECT_EQ(Dispatcher().Options.Maximize, maximised);
        EXPECT_EQ(Dispatcher().ActiveDocument(), nullptr);
        EXPECT_EQ(main_.noneLeft, noneLeftBefore + 1);
        ASSERT_TRUE(Open(file));
        // The remembered option decides the window state of the next document opened when no other
        // is active.
        EXPECT_EQ(main_.states[&Last()] == dwsMaximized, maximised);
        Dispatcher().CloseDocument(Last(), true);
    }
}

TEST_F(TDocDispatcherTest, FilesThatCannotBeOpenedLeaveNoDocument)
{
    // A missing file (the loader offers Retry; Cancel), and a picture while pictures cannot
    // become documents yet.
    const WideString picture = WriteDocument("photo.PNG", "\x89PNG\r\n");
    EXPECT_FALSE(Dispatcher().OpenFile(W(root_ + "/missing.rtf")));
    EXPECT_FALSE(Dispatcher().OpenFile(picture));
    EXPECT_EQ(Dispatcher().DocumentCount(), 0);
    // Failure comes before a window is shown, so the main window never hears of these files.
    EXPECT_TRUE(main_.shown.empty());
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0], "Cannot open file \"" + root_ + "/missing.rtf\".");
    EXPECT_EQ(messages[1], "Cannot open file \"" + U(picture) + "\".");
}

TEST_F(TDocDispatcherTest, LookupsAndTheSelectedTogetherList)
{
    const WideString a = WriteDocument("a.rtf", Rtf("a"));
    const WideString b = WriteDocument("b.rtf", Rtf("b"));
    ASSERT_TRUE(Open(a));
    TDoc &first = Last();
    ASSERT_TRUE(Open(b));
    TDoc &second = Last();
    EXPECT_EQ(FindOpenDocument(W(root_ + "/B.rtf"), false), &second);
    EXPECT_TRUE(IsDocumentOpen(a));
    EXPECT_FALSE(IsDocumentOpen(W(root_ + "/c.rtf")));
    EXPECT_EQ(FindOpenDocumentBySerial(first.SerialNumber()), &first);
    const std::vector<WideString> names = GetOpenDocumentNames();
    // Only the last two names are compared, so other documents listed before them would not upset
    // the test.
    ASSERT_GE(names.size(), 2u);
    EXPECT_EQ(std::vector<WideString>(names.end() - 2, names.end()),
              (std::vector<WideString>{a, b}));

    Dispatcher().SetSelectedTogether({&first, &second});
    Dispatcher().SetActiveDocument(&first);
    const int32_t serial = first.SerialNumber();
    Dispatcher().CloseDocument(first, true);
    EXPECT_TRUE(Dispatcher().SelectedTogether().empty()); // one alone is no selection
    // The second document is still open, but closing the active one does not make it active by
    // itself.
    EXPECT_EQ(Dispatcher().ActiveDocument(), nullptr);
    EXPECT_EQ(FindOpenDocumentBySerial(serial), nullptr);
    EXPECT_EQ(main_.removedFromBar.size(), 1u);

    Dispatcher().SetActiveDocument(&second);
    EXPECT_EQ(GetActiveDocument(), &second);
}

TEST_F(TDocDispatcherTest, StartupReopensTheReloadListWithPlacements)
{
    const WideString a = WriteDocument("a.rtf", Rtf("a"));
    const WideString b = WriteDocument("b.rtf", Rtf("b"));
    StartupDocuments &startup = Dispatcher().Startup;
    // The list is split at semicolons. The empty entries at the end are skipped, and the !r suffix
    // is taken off before the path is used, as the check on the second path shows.
    startup.DocsToReload = a + u";" + b + u"!r;;";
    // Five entries per file: path, left, top, width and height. For the first, 10, 20, 300 and 200
    // give the rectangle 10, 20, 310, 220. The second has x where a number belongs, so its
    // placement is dropped and only one rectangle is recorded.
    startup.WindowPlacement = {a, u"10", u"20", u"300", u"200", b, u"x", u"1", u"2", u"3"};
    // Names a file that is not among the reloaded ones. Start-up still completes and clears the
    // entry.
    startup.ReloadDocToActivate = W(root_ + "/gone.rtf");
    Dispatcher().OpenStartupDocuments();
    ASSERT_EQ(Dispatcher().DocumentCount(), 2); // no blank document beside them
    EXPECT_EQ(Dispatcher().Document(1)->Path(), b);
    EXPECT_EQ(main_.bounds.size(), 1u);
    EXPECT_EQ(main_.bounds[Dispatcher().Document(0)], (TRect{10, 20, 310, 220}));
    EXPECT_TRUE(startup.ReloadDocToActivate.empty());
    EXPECT_TRUE(main_.recent.empty()); // reloaded files are not recent ones
    // The flags raised during start-up opening must be lowered again, or later openings would go
    // on without asking.
    EXPECT_EQ(DocDispatcherFlags(), 0u);
    EXPECT_TRUE(std::filesystem::exists(root_ + "/data/Templates/Normal.rtf"));
}

TEST_F(TDocDispatcherTest, StartupStopsAtTheFirstFailingCommandLineFile)
{
    const WideString c = WriteDocument("c.rtf", Rtf("c"));
    struct Case
    {
        bool noNewDocument;
        int32_t expected;
    };
    for (const Case test : {Case{false, 1}, Case{true, 0}}) {
        TDocDispatcher dispatcher(main_);
        dispatcher.Startup.Mode = 1;
        // The missing file comes first, so the good one after it is never reached. The count is
        // then 1 for the blank document, or 0 when NoNewDocument forbids it.
        dispatcher.Startup.Files = {W(root_ + "/missing.rtf"), c};
        dispatcher.Startup.NoNewDocument = test.noNewDocument;
        dispatcher.OpenStartupDocuments();
        ASSERT_EQ(dispatcher.DocumentCount(), test.expected);
        if (test.expected == 1)
            EXPECT_TRUE(dispatcher.Document(0)->StateFlag(sfNeverSaved)); // the blank one
    }
}

TEST_F(TDocDispatcherTest, DefaultTemplateOpenInAWindowKeepsTheChangeUnsaved)
{
    Make("data/Templates");
    const std::string normal = root_ + "/data/Templates/Normal.rtf";
    WriteFile(normal, Rtf("template"));
    ASSERT_TRUE(Open(W(normal)));
    TDoc *applied = nullptr;
    answer = mrYes;
    // The callback receives the document already open in the window, not a second copy loaded from
    // disk. The file therefore keeps its old bytes until the user saves.
    ApplyToDefaultTemplate("Change?", [&](TDoc &doc) { applied = &doc; });
    EXPECT_EQ(applied, &Last());
    EXPECT_EQ(ReadFile(normal), Rtf("template"));
}

TEST_F(TDocDispatcherTest, SideBySideViewTilesTwoWindowsAndPutsThemBack)
{
    ASSERT_TRUE(Open(WriteDocument("a.rtf", Rtf("a"))));
    TDoc &a = Last();
    ASSERT_TRUE(Open(WriteDocument("b.rtf", Rtf("b"))));
    TDoc &b = Last();
    // The two windows start in different states, and the first gets a view mode and bounds of its
    // own, so that both the tiling and the way back leave visible traces.
    a.SetViewMode(vmDraft);
    main_.states[&a] = dwsMaximized;
    main_.states[&b] = dwsMinimized;
    main_.bounds[&a] = {1, 2, 3, 4};
    Dispatcher().SetActiveDocument(&a);
    SideBySideView &view = Dispatcher().SideBySide();
    view.Options.Zoom = 75;

    // The second pass calls SetSideBySideView while the view is already on. It only tiles anew and
    // must not take the tiled state as the one to restore.
    for (bool horizontally : {false, true}) {
        view.Options.TileHorizontally = horizontally;
        SetSideBySideView(&a, &b);
        EXPECT_TRUE(DocDispatcherFlag(ddfSideBySide));
        EXPECT_EQ(b.ViewMode(), vmDraft);
        EXPECT_EQ(main_.states[&a], dwsNormal);
        EXPECT_EQ(main_.states[&b], dwsNormal);
        // The work area is 800 by 600. Side by side, each window is 400 wide; with
        // TileHorizontally they lie one above the other, each 300 high.
        const TRect first = horizontally ? TRect{0, 0, 800, 300} : TRect{0, 0, 400, 600};
        const TRect second = horizontally ? TRect{0, 300, 800, 600} : TRect{400, 0, 800, 600};
        EXPECT_EQ(main_.bounds[&a], first);
        EXPECT_EQ(main_.bounds[&b], second);
        EXPECT_EQ(a.Zoom(), 75);
        EXPECT_EQ(main_.activated.back(), &a);
    }

    // The active one leads the scrolling of the pair.
    const SyncScrollPartner leading = view.SyncScrollPartnerOf(a, &a);
    EXPECT_EQ(leading.Partner, &b);
    EXPECT_TRUE(leading.Leading);
    const SyncScrollPartner following = view.SyncScrollPartnerOf(b, &a);
    EXPECT_EQ(following.Partner, &a);
    EXPECT_FALSE(following.Leading);
    // The option is read when the partner is asked for, so switching it off takes effect without
    // entering the view again.
    view.Options.SynchronizedScrolling = false;
    EXPECT_EQ(view.SyncScrollPartnerOf(a, &a).Partner, nullptr);

    // Ending puts back what was there before the first entry; the second window is
    // maximised along with the first, as maximised windows share one state.
    SetSideBySideView(nullptr, nullptr);
    EXPECT_FALSE(view.IsOn());
    EXPECT_FALSE(DocDispatcherFlag(ddfSideBySide));
    EXPECT_EQ(view.SyncScrollPartnerOf(a, &a).Partner, nullptr);
    EXPECT_EQ(main_.states[&a], dwsMaximized);
    EXPECT_EQ(main_.states[&b], dwsMaximized);
    EXPECT_EQ(main_.bounds[&a], (TRect{1, 2, 3, 4}));
    // 100 is the zoom from before the view, which had set it to 75.
    EXPECT_EQ(a.Zoom(), 100);

    // Closing one of the two ends the view first.
    SetSideBySideView(&a, &b);
    Dispatcher().CloseDocument(b, true);
    EXPECT_FALSE(view.IsOn());
    // The remaining window gets its earlier state back even though its partner is being closed.
    EXPECT_EQ(main_.states[&a], dwsMaximized);
}

} // namespace
