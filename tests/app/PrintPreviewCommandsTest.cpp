// Print Preview and Close Print Preview on an opened document: the preview toggles, the
// command's state follows it, and a header edited in place is left before the preview.
#include "ScriptedFileDialogs.h"
#include "SessionFixture.h"

#include "app/core/CommandIds.h"

namespace {

class PrintPreviewCommandsTest : public SessionFixture
{
protected:
    void SetUp() override { StartSession(dialogs_); }

    ScriptedFileDialogs dialogs_;
};

TEST_F(PrintPreviewCommandsTest, ThePreviewTogglesAndItsStateFollows)
{
    TDoc &doc = OpenRtf(dialogs_, "letter.rtf", "Dear reader");
    EXPECT_EQ(GetCommandState(kCmdPrintPreview), 0);
    ASSERT_TRUE(ExecuteCommand(kCmdPrintPreview));
    EXPECT_TRUE(doc.PrintPreview());
    EXPECT_EQ(GetCommandState(kCmdPrintPreview), 1);
    ASSERT_TRUE(ExecuteCommand(kCmdClosePrintPreview));
    EXPECT_FALSE(doc.PrintPreview());
    EXPECT_EQ(GetCommandState(kCmdPrintPreview), 0);
    // The same command leaves the preview again, as its check mark in the menu says.
    ExecuteCommand(kCmdPrintPreview);
    ExecuteCommand(kCmdPrintPreview);
    EXPECT_FALSE(doc.PrintPreview());
}

TEST_F(PrintPreviewCommandsTest, AHeaderEditedInPlaceIsLeftFirst)
{
    TDoc &doc = OpenRtf(dialogs_, "letter.rtf", "Dear reader");
    ASSERT_TRUE(ExecuteCommand(kCmdHeaderFooter));
    ASSERT_NE(doc.EditedHeaderFooter, kNoHandle);
    ASSERT_TRUE(ExecuteCommand(kCmdPrintPreview));
    EXPECT_EQ(doc.EditedHeaderFooter, kNoHandle);
    EXPECT_TRUE(doc.PrintPreview());
}

TEST_F(PrintPreviewCommandsTest, WithoutADocumentThePreviewIsDisabled)
{
    EXPECT_FALSE(IsCommandEnabled(kCmdPrintPreview));
    EXPECT_EQ(GetCommandState(kCmdPrintPreview), 0);
}

} // namespace
