// Word count and Calculate run through the command manager on opened documents: the
// statistics box as shown, and the calculator's result on the clipboard or in the text.
#include "ScriptedFileDialogs.h"
#include "SessionFixture.h"

#include "app/CalculateCommand.h"
#include "app/StatisticsBox.h"
#include "app/TCommandManager.h"
#include "document/TDoc.h"
#include "foundation/ModalResult.h"
#include "foundation/OptionalMessageAnswers.h"
#include "foundation/TOptionsHolder.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <string>

namespace {

class ToolCommandsTest : public SessionFixture
{
protected:
    void SetUp() override { StartSession(dialogs_); }
    void TearDown() override
    {
        GetOptionsHolder().General.FlagsDOff = 0;
        SessionFixture::TearDown();
    }

    TDoc &Open(const std::string &rtf)
    {
        const std::string name = root_ + "/doc" + std::to_string(++opened_) + ".rtf";
        WriteFile(name, "{\\rtf1\\ansi " + rtf + "\\par}");
        dialogs_.open = W(name);
        ExecuteCommand(kCmdOpenDocument);
        return *Dispatcher().Document(Dispatcher().DocumentCount() - 1);
    }

private:
    ScriptedFileDialogs dialogs_;
    int opened_ = 0;
};

TEST_F(ToolCommandsTest, WordCountShowsTheStatisticsBox)
{
    TDoc &doc = Open("{\\info{\\author Ann}{\\creatim\\yr2024\\mo3\\dy5\\hr14\\min30}"
                     "{\\revtim\\yr2024\\mo3\\dy6\\hr9\\min5}}One two. Three.\\par Four");
    ExecuteCommand(kCmdWordCount);
    ASSERT_EQ(messages.size(), 1u);
    const std::string expected =
        "Pages: 1\rWords: 4\rSentences: 3\rChar. (without spaces): 17\rChar. (with spaces): 19\r"
        "Paragraphs: 2\rLines: 2\rFootnotes: 0\rEndnotes: 0\rTables: 0\rPictures: 0\r\r\r"
        "File size: " + StatisticsFileSizeText(doc).substr(0) + "\rFormat: Rich Text Format\r\r"
        "Created: " + StatisticsDateText(doc.Created) + "\rModified: " +
        StatisticsDateText(doc.Revised) + "\rLast saved by: Ann";
    EXPECT_EQ(messages[0], expected);
    EXPECT_EQ(captions[0], "Document Statistics");
    EXPECT_NE(StatisticsFileSizeText(doc).find(" bytes"), std::string::npos);
}

TEST_F(ToolCommandsTest, WordCountOfASelectionInTheDraftView)
{
    TDoc &doc = Open("One two three four");
    doc.SetViewMode(vmDraft);
    doc.Selection().SetRange(0, 0, 0, 3);
    doc.Selection().InsertRange(1, TTextRange{{0, 8}, {0, 13}});
    ExecuteCommand(kCmdWordCount);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].rfind("Selected fragments: 2\rWords: 2\rSentences: ", 0), 0u) << messages[0];
    EXPECT_EQ(captions[0], "Selection Statistics");
}

TEST_F(ToolCommandsTest, ANewDocumentIsUnsavedAndHasNoLastSavedBy)
{
    ExecuteCommand(kCmdCreateANewDocument);
    ExecuteCommand(kCmdWordCount);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("File size: (unsaved document)\r"), std::string::npos) << messages[0];
    EXPECT_EQ(messages[0].find("Last saved by"), std::string::npos) << messages[0];
}

TEST_F(ToolCommandsTest, CalculateReplacesTheSelectionOrFillsTheClipboard)
{
    struct Case
    {
        const char *name;
        bool replace;
        const char *text;
        int32_t endPar, endOffset;
        const char *result;
    } cases[] = {
        {"to the clipboard", false, "12.50\\par 7.25", 1, 4, "19.75"},
        {"over the selection", true, "2 + 3 * 4", 0, 9, "14"},
    };
    for (const Case &c : cases) {
        GetOptionsHolder().General.FlagsDOff = c.replace ? kFlagsDOffCalculateReplaces : 0;
        TDoc &doc = Open(c.text);
        QGuiApplication::clipboard()->clear();
        const std::string before = FirstParagraphText(doc);
        doc.Selection().SetRange(0, 0, c.endPar, c.endOffset);
        ExecuteCommand(kCmdCalculate);
        const QMimeData *data = QGuiApplication::clipboard()->mimeData();
        if (c.replace) {
            EXPECT_EQ(FirstParagraphText(doc), c.result) << c.name;
            ExecuteCommand(kCmdUndo);
            EXPECT_EQ(FirstParagraphText(doc), before) << c.name;
        } else {
            EXPECT_EQ(FirstParagraphText(doc), before) << c.name;
            ASSERT_NE(data, nullptr) << c.name;
            EXPECT_EQ(data->text().toStdString(), c.result) << c.name;
            EXPECT_TRUE(data->hasFormat("application/x-qmr-data")) << c.name;
        }
    }
    EXPECT_TRUE(messages.empty()) << messages.front();
}

TEST_F(ToolCommandsTest, CalculateShowsAnErrorWithItsPartSelected)
{
    TDoc &doc = Open("10 / 0");
    doc.Selection().SetRange(0, 0, 0, 6);
    ExecuteCommand(kCmdCalculate);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "Calculation error: division by zero.");
    EXPECT_EQ(FirstParagraphText(doc), "10 / 0");
    EXPECT_EQ(doc.Selection().GetRange(0)->Start.Offset, 5);
    EXPECT_EQ(doc.Caret.Offset, 5);
}

TEST_F(ToolCommandsTest, WithoutASelectionCalculateOffersToFindAnExpression)
{
    struct Case
    {
        const char *name;
        const char *text;
        int32_t answerGiven;
        int32_t messageCount;
        bool selected;
    } cases[] = {
        {"found", "Total 12 + 30 now", mrYes, 1, true},
        {"declined", "Total 12 + 30 now", mrNo, 1, false},
        {"nothing to find", "no numbers", mrYes, 2, false},
    };
    for (const Case &c : cases) {
        SetOptionalMessageAnswer(28, 0);
        messages.clear();
        TDoc &doc = Open(c.text);
        doc.Caret = {0, 9};
        answer = c.answerGiven;
        ExecuteCommand(kCmdCalculate);
        EXPECT_EQ(static_cast<int32_t>(messages.size()), c.messageCount) << c.name;
        EXPECT_EQ(!IsFragmentEmpty(&doc.Selection()), c.selected) << c.name;
        if (c.selected) {
            EXPECT_EQ(doc.Selection().GetRange(0)->Start.Offset, 6) << c.name;
            EXPECT_EQ(doc.Selection().GetRange(0)->End.Offset, 13) << c.name;
        }
    }
}

} // namespace
