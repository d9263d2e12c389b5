// "Reload open documents at startup" in the running session: the documents open at exit
// are kept with the options, and the next start opens them again.
#include "ScriptedFileDialogs.h"
#include "SessionFixture.h"

#include "app/ReloadList.h"
#include "document/DocStateFlags.h"
#include "document/TDoc.h"
#include "files/DocumentDump.h"
#include "files/FileCommandFlags.h"
#include "foundation/DataPathCoding.h"
#include "foundation/TOptionsHolder.h"
#include "services/TDocDispatcher.h"

#include <gtest/gtest.h>

namespace {

constexpr int32_t kReloadDocuments = 0x40;

class ReloadListTest : public SessionFixture
{
protected:
    void SetUp() override
    {
        StartSession(dialogs_);
        saved_ = GetOptionsHolder().LoadSave;
    }
    void TearDown() override
    {
        GetOptionsHolder().LoadSave = saved_;
        SessionFixture::TearDown();
    }

    ScriptedFileDialogs dialogs_;
    TLoadSaveOptions saved_;
};

TEST_F(ReloadListTest, TheDocumentsOpenAtExitOpenAgainAtTheNextStart)
{
    TDoc &first = OpenRtf(dialogs_, "first.rtf", "One");
    TDoc &second = OpenRtf(dialogs_, "second.rtf", "Two");
    second.SetStateFlag(sfReadOnlyByRequest, true);
    ExecuteCommand(kCmdCreateANewDocument); // untitled: not kept
    const WideString firstPath = first.Path();
    const WideString secondPath = second.Path();
    EXPECT_EQ(ReloadListText(Dispatcher()),
              EncodeDataPath(firstPath) + u";" + EncodeDataPath(secondPath) + u"!r;");

    TLoadSaveOptions &options = GetOptionsHolder().LoadSave;
    options.Flags &= ~kReloadDocuments;
    options.DocsToReload.clear();
    RememberOpenDocumentsAtExit();
    EXPECT_TRUE(options.DocsToReload.empty()) << "the option is off";

    options.Flags |= kReloadDocuments;
    first.ActivateWindow();
    ASSERT_EQ(Dispatcher().ActiveDocument(), &first);
    RememberOpenDocumentsAtExit();
    EXPECT_EQ(options.ReloadDoc_ToActivate, firstPath);
    while (Dispatcher().DocumentCount() > 0)
        Dispatcher().CloseDocument(*Dispatcher().Document(0), true);
    FlushDeletes();

    TakeReloadList(Dispatcher().Startup);
    Dispatcher().OpenStartupDocuments();
    ASSERT_EQ(Dispatcher().DocumentCount(), 2);
    EXPECT_EQ(Dispatcher().Document(0)->Path(), firstPath);
    EXPECT_EQ(DumpDocumentText(*Dispatcher().Document(1)), "Two\n");
    EXPECT_TRUE(Dispatcher().Document(1)->StateFlag(sfReadOnlyByRequest));
    EXPECT_EQ(Dispatcher().ActiveDocument(), Dispatcher().Document(0)) << "the one active at exit";
}

} // namespace
