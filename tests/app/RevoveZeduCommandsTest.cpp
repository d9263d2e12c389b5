// The Revove Zedu's commands as the menus run them: append, cut and paste with their
// enabled states, emptying, and the two collecting toggles.
#include "ScriptedFileDialogs.h"
#include "SessionFixture.h"

#include "app/commands/edit/RevoveZeduAtStart.h"
#include "app/commands/edit/RevoveZeduCommands.h"
#include "app/core/EnabledRuleContext.h"
#include "app/core/MainPendingFlags.h"
#include "app/core/TCommandManager.h"
#include "app/program/ProgramTemplateSources.h"
#include "app/shell/IdleWork.h"
#include "document/DocStateFlags.h"
#include "document/TDoc.h"
#include "files/DocumentDump.h"
#include "foundation/settings/TOptionsHolder.h"
#include "services/clipboard/TClipboardManager.h"
#include "services/clipboard/TRevoveZedu.h"
#include "services/dispatcher/TDocDispatcher.h"

#include <QFileInfo>

#include <algorithm>

#include <gtest/gtest.h>

namespace {

class RevoveZeduCommandsTest : public SessionFixture
{
protected:
    void SetUp() override
    {
        StartSession(dialogs_);
        // The bank is program-wide: each test starts from an empty one.
        if (IsCommandEnabled(kCmdEmptyRevoveZedu))
            ExecuteCommand(kCmdEmptyRevoveZedu);
    }
    static void Select(TDoc &doc, int32_t start, int32_t end)
    {
        doc.Selection().SetRange(0, start, 0, end);
        doc.Caret = {0, end, 0, 0};
    }

    ScriptedFileDialogs dialogs_;
};

TEST_F(RevoveZeduCommandsTest, AppendedTextPastesOverTheSelectionUntilTheBankIsEmptied)
{
    TDoc &doc = OpenRtf(dialogs_, "bank.rtf", "Alpha beta gamma");
    EXPECT_FALSE(IsCommandEnabled(kCmdPasteFromRevoveZedu));
    EXPECT_EQ(GetCommandManager().LastDisabledReason(), drRevoveZeduEmpty);
    EXPECT_FALSE(IsCommandEnabled(kCmdEmptyRevoveZedu));

    Select(doc, 0, 5);
    ExecuteCommand(kCmdAppendToRevoveZedu);
    EXPECT_EQ(DumpDocumentText(doc), "Alpha beta gamma\n") << "appending leaves the source alone";
    ASSERT_TRUE(IsCommandEnabled(kCmdPasteFromRevoveZedu));
    EXPECT_TRUE(IsCommandEnabled(kCmdEmptyRevoveZedu));

    Select(doc, 11, 16);
    ExecuteCommand(kCmdPasteFromRevoveZedu);
    EXPECT_EQ(DumpDocumentText(doc), "Alpha beta Alpha\n");

    Select(doc, 6, 10);
    ExecuteCommand(kCmdCutToRevoveZedu);
    EXPECT_EQ(DumpDocumentText(doc).find("beta"), AnsiString::npos);
    EXPECT_TRUE(IsCommandEnabled(kCmdPasteFromRevoveZedu));

    ExecuteCommand(kCmdEmptyRevoveZedu);
    EXPECT_FALSE(IsCommandEnabled(kCmdPasteFromRevoveZedu));
}

TEST_F(RevoveZeduCommandsTest, TheCollectingTogglesFlipTheirStates)
{
    OpenRtf(dialogs_, "toggles.rtf", "x");
    // Other tests of the run may have left either on: each press flips it.
    for (TCommandId toggle :
         {kCmdRevoveZeduCollectsClipboardData, kCmdRevoveZeduCollectsPlainText}) {
        const int before = GetCommandState(toggle);
        const int32_t flags = GetOptionsHolder().Edit.Flags;
        ExecuteCommand(toggle);
        EXPECT_EQ(GetCommandState(toggle), 1 - before) << toggle;
        EXPECT_EQ(GetOptionsHolder().Edit.Flags != flags, toggle == kCmdRevoveZeduCollectsPlainText)
            << toggle << ": only Collect Plain Text is kept with the options";
        ExecuteCommand(toggle);
        EXPECT_EQ(GetCommandState(toggle), before) << toggle;
    }
}

TEST_F(RevoveZeduCommandsTest, TheBankShowsAsADocumentWindowAndClosesStayingLoaded)
{
    TDoc &doc = OpenRtf(dialogs_, "show.rtf", "Alpha beta");
    Select(doc, 0, 5);
    ExecuteCommand(kCmdAppendToRevoveZedu);
    EXPECT_FALSE(RevoveZeduShown());
    ASSERT_TRUE(IsCommandEnabled(kCmdRevoveZedu));
    EXPECT_EQ(GetCommandState(kCmdRevoveZedu), 0) << "loaded, not shown";
    ExecuteCommand(kCmdRevoveZedu);
    ASSERT_TRUE(RevoveZeduShown());
    EXPECT_EQ(GetCommandState(kCmdRevoveZedu), 1);
    ASSERT_EQ(Dispatcher().DocumentCount(), 2);
    TDoc &bank = *Dispatcher().Document(1);
    EXPECT_TRUE(bank.StateFlag(sfRevoveZedu));
    EXPECT_EQ(&bank, &GetClipboardManager().GetRevoveZedu().Document());
    EXPECT_EQ(GetActiveDocument(), &bank);
    EXPECT_EQ(area_.subWindowList().size(), 2);

    ExecuteCommand(kCmdRevoveZedu);
    EXPECT_FALSE(RevoveZeduShown());
    EXPECT_EQ(GetCommandState(kCmdRevoveZedu), 0);
    EXPECT_EQ(Dispatcher().DocumentCount(), 1);
    FlushDeletes();
    EXPECT_EQ(area_.subWindowList().size(), 1) << "only the window's frame went";
    // Still loaded: its text pastes; shown again, it is the same document.
    doc.ActivateWindow();
    Select(doc, 6, 10);
    ExecuteCommand(kCmdPasteFromRevoveZedu);
    EXPECT_EQ(DumpDocumentText(doc), "Alpha Alpha\n");
    ExecuteCommand(kCmdRevoveZedu);
    ASSERT_EQ(Dispatcher().DocumentCount(), 2);
    EXPECT_EQ(Dispatcher().Document(1), &bank);
    // Save All writes the shown bank to its own file, asking nothing; closing its window as
    // the user does keeps it loaded too.
    bank.SetModified(true);
    messages.clear();
    ExecuteCommand(kCmdSaveAllDocuments);
    EXPECT_TRUE(messages.empty());
    EXPECT_FALSE(bank.Modified());
    EXPECT_TRUE(QFileInfo::exists(QString::fromStdU16String(GetRevoveZeduFileName())));
    Dispatcher().CloseDocument(bank, false);
    EXPECT_FALSE(RevoveZeduShown());
    doc.ActivateWindow();
    EXPECT_TRUE(IsCommandEnabled(kCmdPasteFromRevoveZedu)) << "the bank still holds its text";
    bank.SetModified(false);
}

// The program's answer to the deferred request of the Revove Zedu's window.
class RevoveZeduAtIdle final : public DeferredIdleRequests
{
public:
    void ShowRevoveZedu() override { ShowRevoveZeduAtStart(); }
    void RefreshAllDocumentWindows() override {}
};

// The window shown at the last close comes back at the first idle pass, and the document
// the start-up activates stays the active one.
TEST_F(RevoveZeduCommandsTest, TheWindowShownAtTheLastCloseComesBackAtStart)
{
    const int32_t flags = GetOptionsHolder().View.Flags;
    TDoc &doc = OpenRtf(dialogs_, "start.rtf", "Alpha");
    RevoveZeduAtIdle requests;
    std::deque<TQueuedFile> queue;
    IdleWork idle({nullptr, nullptr, &requests, nullptr}, queue);

    RememberRevoveZeduWindow(false);
    RequestRevoveZeduAtStart();
    idle.Run();
    EXPECT_FALSE(RevoveZeduShown()) << "hidden at the last close";

    RememberRevoveZeduWindow(true);
    EXPECT_NE(GetOptionsHolder().View.Flags & kViewFlagRevoveZeduShown, 0);
    Dispatcher().Startup.ReloadDocToActivate = doc.Path();
    RequestRevoveZeduAtStart();
    ASSERT_TRUE(MainPendingFlags().ShowRevoveZeduPending);
    idle.Run();
    EXPECT_FALSE(MainPendingFlags().ShowRevoveZeduPending);
    ASSERT_TRUE(RevoveZeduShown());
    EXPECT_EQ(Dispatcher().DocumentCount(), 2);
    EXPECT_EQ(GetActiveDocument(), &doc) << "the start-up's document keeps the focus";

    // Shown already (the user pressed F8 first): the step leaves it shown.
    MainPendingFlags().ShowRevoveZeduPending = true;
    idle.Run();
    EXPECT_TRUE(RevoveZeduShown());
    ExecuteCommand(kCmdRevoveZedu);
    EXPECT_FALSE(RevoveZeduShown());
    GetOptionsHolder().View.Flags = flags;
}

// The Revove Zedu is a source of styles for Apply Document Template and Import Styles
// once it exists; giving it back leaves it as it is.
TEST_F(RevoveZeduCommandsTest, TheBankIsOfferedAsATemplateSource)
{
    TDoc &doc = OpenRtf(dialogs_, "source.rtf", "Alpha beta");
    Select(doc, 0, 5);
    ExecuteCommand(kCmdAppendToRevoveZedu);
    ProgramTemplateSources sources;
    const std::vector<WideString> names = sources.Names();
    ASSERT_NE(std::find(names.begin(), names.end(), u"Revove Zedu"), names.end());
    TDoc *bank = sources.Open(u"Revove Zedu");
    ASSERT_EQ(bank, &GetClipboardManager().GetRevoveZedu().Document());
    sources.Release(bank);
    EXPECT_EQ(DumpDocumentText(*bank), "Alpha\n") << "given back, not freed";
}

} // namespace
