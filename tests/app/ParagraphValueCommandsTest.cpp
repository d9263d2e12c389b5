// The paragraph commands with a value: "Style" applies a style by name, offering a missing
// one as a new style made from the selection (No changes nothing, Yes adds and applies it
// as one undo step), or puts the name into the Format Brush; "Outline level" sets the
// selected paragraphs' level.
#include "OneLineDocumentFixture.h"

#include "app/commands/format/ParagraphValueCommands.h"
#include "document/TDoc.h"
#include "document/styles/TStyleList.h"
#include "editing/FormatBrush.h"

namespace {

// Runs the value commands by passing the address of a name or level, then reads the result back
// from the document or the brush. The fixture's answer decides how a question is answered and must
// be set before the command runs, while messages collects the texts shown. Style counts and undo
// indexes are noted beforehand, so the tests check differences and do not depend on what a new
// document contains.
class ParagraphValueCommandsTest : public OneLineDocumentFixture
{
protected:
    int32_t StyleOfFirstParagraph() const
    {
        TParAttrs format;
        TTextRange range{};
        MakeParRange(*doc, range, 0);
        // Reads the format common to a range covering just paragraph 0, so the value is that
        // paragraph's own style.
        GetCommonParFormat(*doc, nullptr, range, format);
        return GetParAttr(format, pfStyle);
    }
    void RunStyle(const std::string &name)
    {
        // The command receives a pointer to an AnsiString, so the name is held in a local that
        // outlives the call.
        AnsiString text = name;
        ExecuteCommandWithParam(kCmdStyle209050, &text);
    }
};

TEST_F(ParagraphValueCommandsTest, AnAbsentStyleIsAddedAndAppliedInOneStepOnlyOnYes)
{
    Select(0, 3);
    ASSERT_TRUE(IsCommandEnabled(kCmdStyle209050));
    const int32_t styles = doc->Styles().Count();
    const int32_t undoIndex = doc->History().Index();

    answer = mrNo;
    RunStyle("Quill Title");
    // Asserted, not merely expected, because the next line reads messages[0].
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("Style with name \"Quill Title\" is absent"), std::string::npos);
    EXPECT_EQ(doc->Styles().Count(), styles);
    EXPECT_EQ(doc->History().Index(), undoIndex) << "No changes nothing";

    answer = mrYes;
    RunStyle("Quill Title");
    ASSERT_EQ(doc->Styles().Count(), styles + 1);
    const int32_t added = doc->Styles().FindStyle(u"Quill Title");
    ASSERT_GE(added, 0);
    EXPECT_EQ(StyleOfFirstParagraph(), added);
    EXPECT_EQ(doc->Styles()[added].Base, 0) << "based on the selection's style";
    EXPECT_EQ(doc->History().Index(), undoIndex + 1) << "one step";

    // A single undo takes back both the new style and its use; two separate steps would leave the
    // style in the list here.
    ExecuteCommand(kCmdUndo);
    EXPECT_EQ(doc->Styles().Count(), styles);
    EXPECT_EQ(StyleOfFirstParagraph(), 0);
}

TEST_F(ParagraphValueCommandsTest, AKnownStyleIsAppliedAndABlankNameRefused)
{
    const int32_t heading = doc->Styles().FindBuiltIn(bsHeading1);
    ASSERT_GE(heading, 0);
    // The command looks styles up by the name shown to the user, so the built-in heading's display
    // name is converted to UTF-8 and passed.
    RunStyle(platform::WideToUtf8(doc->Styles()[heading].DisplayName));
    EXPECT_EQ(StyleOfFirstParagraph(), heading);
    EXPECT_TRUE(messages.empty());

    const int32_t styles = doc->Styles().Count();
    RunStyle("");
    // The list was empty before this call, so comparing it whole proves that one message appeared
    // and no question followed.
    EXPECT_EQ(messages, std::vector<AnsiString>{"This value cannot be blank."});
    EXPECT_EQ(doc->Styles().Count(), styles);
    EXPECT_EQ(StyleOfFirstParagraph(), heading);
}

TEST_F(ParagraphValueCommandsTest, WithTheFormatBrushTheStyleGoesIntoTheBrush)
{
    // Bold is set beforehand so that the later check can show the style replacing the brush's old
    // character attributes rather than joining them.
    FormatBrush().CharAttrs[caBold] = 1;
    // The mouse mode sends the style to the brush. "Brushed" is absent from the document, yet it
    // is neither asked about nor added.
    GetCommandManager().SetMouseMode(mmFormatBrush);
    const int32_t styles = doc->Styles().Count();
    RunStyle("Brushed");
    EXPECT_EQ(FormatBrush().StyleName, u"Brushed");
    EXPECT_EQ(FormatBrush().CharAttrs[caBold], kUnsetCharAttr);
    EXPECT_TRUE(messages.empty()) << "nothing is asked";
    EXPECT_EQ(doc->Styles().Count(), styles);
}

TEST_F(ParagraphValueCommandsTest, OutlineLevelSetsTheCaretParagraphsLevel)
{
    // Nothing is selected here, so the level goes to the paragraph holding the caret.
    int32_t level = 2;
    ExecuteCommandWithParam(kCmdOutlineLevel, &level);
    TParAttrs format;
    TTextRange range{};
    MakeParRange(*doc, range, 0);
    GetCommonParFormat(*doc, nullptr, range, format);
    EXPECT_EQ(GetParAttr(format, pfOutlineLevel), 2);
}

} // namespace
