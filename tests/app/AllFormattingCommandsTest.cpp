// Copy all formatting and Paste all formatting through the command manager: the paragraph
// and the font format travel together, and one undo takes the paste back.
#include "OneLineDocumentFixture.h"

#include "app/core/CommandNames.h"
#include "document/TOperationCode.h"
#include "document/undo/TOperation.h"
#include "document/undo/TOperationHistory.h"

namespace {

using AllFormattingCommandsTest = OneLineDocumentFixture;

TEST_F(AllFormattingCommandsTest, PastesTheParagraphAndTheFontFormatAsOneStep)
{
    EXPECT_FALSE(IsCommandEnabled(kCmdPasteAllFormatting)) << "nothing copied yet";
    Select(4, 7);
    ExecuteCommand(kCmdBold);
    ExecuteCommand(kCmdCenteredAlign);
    ASSERT_TRUE(ExecuteCommand(kCmdCopyAllFormatting)) << GetDisabledReasonText();
    ExecuteCommand(kCmdLeftAlign);
    ASSERT_EQ(FormatOf(0, 3)[caBold], 0);
    ASSERT_EQ(GetCommandState(kCmdCenteredAlign), 0);

    ASSERT_TRUE(ExecuteCommand(kCmdPasteAllFormatting)) << GetDisabledReasonText();
    EXPECT_EQ(FormatOf(0, 3)[caBold], 1);
    EXPECT_EQ(GetCommandState(kCmdCenteredAlign), 1);
    const TOperation *pasted = doc->History().UndoEntry();
    ASSERT_NE(pasted, nullptr);
    EXPECT_STREQ(OperationNameText(pasted->Name), "paste all formatting");

    ExecuteCommand(kCmdUndo);
    EXPECT_EQ(FormatOf(0, 3)[caBold], 0) << "the font paste undone";
    EXPECT_EQ(GetCommandState(kCmdCenteredAlign), 0) << "and the paragraph paste with it";
}

} // namespace
