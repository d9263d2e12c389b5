// The document project commands through the command manager: a new project named in its
// dialog and saved with its documents, reopened from its dialog after the documents are
// closed, the caption naming it, and the offer to close it when the last document closes.
#include "ScriptedFileDialogs.h"
#include "SessionFixture.h"

#include "services/dispatcher/TDocDispatcher.h"

#include <string>

namespace {

class ProjectCommandsTest : public SessionFixture
{
protected:
    void SetUp() override { StartSession(dialogs_); }

    TDoc &Open(const std::string &file) { return OpenRtf(dialogs_, file, "Text of " + file); }

    ScriptedFileDialogs dialogs_;
};

TEST_F(ProjectCommandsTest, NewSaveCloseAndReopen)
{
    Open("a.rtf");
    Open("b.rtf");
    const WideString project = W(root_ + "/set.qdpr");
    EXPECT_FALSE(IsCommandEnabled(kCmdSaveDocumentProject)) << "no project yet";
    dialogs_.projectSave = project;
    ASSERT_TRUE(ExecuteCommand(kCmdNewDocumentProject));
    EXPECT_EQ(dialogs_.offeredProject, u"New project.qdpr");
    EXPECT_EQ(Dispatcher().ProjectPath(), project);
    ASSERT_TRUE(IsCommandEnabled(kCmdSaveDocumentProject));
    ExecuteCommand(kCmdSaveDocumentProject);
    EXPECT_EQ(ReadFile(root_ + "/set.qdpr"), root_ + "/a.rtf\r\n*" + root_ + "/b.rtf");

    // Closing the last document offers to close the project; No keeps it.
    answer = mrNo;
    ExecuteCommand(kCmdCloseAllDocuments);
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.back(), "Would you like to close the active document project \"set\"?");
    EXPECT_EQ(Dispatcher().ProjectPath(), project);
    ExecuteCommand(kCmdCloseDocumentProject); // No: not saved
    EXPECT_TRUE(Dispatcher().ProjectPath().empty());
    EXPECT_EQ(ReadFile(root_ + "/set.qdpr"), root_ + "/a.rtf\r\n*" + root_ + "/b.rtf");

    dialogs_.projectOpen = project;
    ExecuteCommand(kCmdOpenDocumentProject);
    ASSERT_EQ(Dispatcher().DocumentCount(), 2);
    EXPECT_EQ(Dispatcher().ActiveDocument(), Dispatcher().Document(1));
    EXPECT_EQ(Dispatcher().ProjectPath(), project);
}

} // namespace
