// "Reload open documents at startup" in the running session: the documents open at exit
// are kept with the options, and the next start opens them again.
#include "ScriptedFileDialogs.h"
#include "SessionFixture.h"

#include "app/commands/file/ReloadList.h"
#include "app/wiring/DocumentSession.h"
#include "document/DocStateFlags.h"
#include "document/TDoc.h"
#include "files/DocumentDump.h"
#include "files/FileCommandFlags.h"
#include "foundation/settings/DataPathCoding.h"
#include "foundation/settings/TOptionsHolder.h"
#include "platform/Unicode.h"
#include "services/dispatcher/TDocDispatcher.h"

#include <string>

#include <gtest/gtest.h>

namespace {

// Follows one list of documents from exit to the next start within a single test. The list's text
// is checked first, then RememberOpenDocumentsAtExit writes it to the LoadSave options, every
// document is closed, and TakeReloadList hands the list to the dispatcher's Startup for
// OpenStartupDocuments to open. The LoadSave options carry the state between the two halves, so
// the fixture saves and restores them around the test.
constexpr int32_t kReloadDocuments = 0x40;

class ReloadListTest : public SessionFixture
{
protected:
    void SetUp() override
    {
        // The session starts before the options are copied, so saved_ holds what the running
        // session uses.
        StartSession(dialogs_);
        saved_ = GetOptionsHolder().LoadSave;
    }
    void TearDown() override
    {
        // The options are reached through a global holder, so changes left here would reach later
        // tests.
        GetOptionsHolder().LoadSave = saved_;
        SessionFixture::TearDown();
    }

    ScriptedFileDialogs dialogs_;
    TLoadSaveOptions saved_;
};

TEST_F(ReloadListTest, TheDocumentsOpenAtExitOpenAgainAtTheNextStart)
{
    // Windows need bounds of their own for the placement checks below.
    Dispatcher().Options.Maximize = false;
    TDoc &first = OpenRtf(dialogs_, "first.rtf", "One");
    TDoc &second = OpenRtf(dialogs_, "second.rtf", "Two");
    // This flag gives the second entry its "!r" suffix, and must be set again on the reopened
    // document.
    second.SetStateFlag(sfReadOnlyByRequest, true);
    ExecuteCommand(kCmdCreateANewDocument); // untitled: not kept
    // The paths are copied because they are compared after both documents have been closed.
    const WideString firstPath = first.Path();
    const WideString secondPath = second.Path();
    EXPECT_EQ(ReloadListText(Dispatcher()),
              EncodeDataPath(firstPath) + u";" + EncodeDataPath(secondPath) + u"!r;");

    // With a project open, its file stands for its documents.
    const WideString project = W(root_ + "/set.qdpr");
    Dispatcher().SetProjectPath(project);
    EXPECT_EQ(ReloadListText(Dispatcher()), EncodeDataPath(project));
    Dispatcher().SetProjectPath({});

    TLoadSaveOptions &options = GetOptionsHolder().LoadSave;
    // Only the 0x40 bit is cleared. The list is emptied too, so that finding it empty afterwards
    // proves nothing was written.
    options.Flags &= ~kReloadDocuments;
    options.DocsToReload.clear();
    RememberOpenDocumentsAtExit();
    EXPECT_TRUE(options.DocsToReload.empty()) << "the option is off";

    options.Flags |= kReloadDocuments;
    // With windows not maximised, each keeps its place.
    MainWindowHosts &hosts = *RunningSessionHosts();
    hosts.SetDocumentWindowBounds(first, {10, 20, 310, 220});
    // The bounds are read back, and these, not the requested numbers, are what the reopened window
    // must match.
    const TRect placed = hosts.DocumentWindowBounds(first);
    // The untitled document was created last, so the first one is activated explicitly to be the
    // one remembered.
    first.ActivateWindow();
    ASSERT_EQ(Dispatcher().ActiveDocument(), &first);
    RememberOpenDocumentsAtExit();
    EXPECT_EQ(options.ReloadDoc_ToActivate, firstPath);
    EXPECT_NE(options.DocWndPlacement.find(platform::WideToUtf8(firstPath) + "||" +
                                           std::to_string(placed.left) + "||"),
              std::string::npos)
        << options.DocWndPlacement;
    // Closing shortens the list, so index 0 is always the next document to close.
    while (Dispatcher().DocumentCount() > 0)
        Dispatcher().CloseDocument(*Dispatcher().Document(0), true);
    FlushDeletes();

    // Startup must be filled before OpenStartupDocuments reads it. Two documents are expected from
    // three, as the untitled one was not kept.
    TakeReloadList(Dispatcher().Startup);
    Dispatcher().OpenStartupDocuments();
    ASSERT_EQ(Dispatcher().DocumentCount(), 2);
    EXPECT_EQ(Dispatcher().Document(0)->Path(), firstPath);
    const TRect again = hosts.DocumentWindowBounds(*Dispatcher().Document(0));
    EXPECT_EQ(again.left, placed.left);
    EXPECT_EQ(again.Width(), placed.Width());
    EXPECT_EQ(again.Height(), placed.Height());
    EXPECT_EQ(DumpDocumentText(*Dispatcher().Document(1)), "Two\n");
    EXPECT_TRUE(Dispatcher().Document(1)->StateFlag(sfReadOnlyByRequest));
    EXPECT_EQ(Dispatcher().ActiveDocument(), Dispatcher().Document(0)) << "the one active at exit";
}

} // namespace
