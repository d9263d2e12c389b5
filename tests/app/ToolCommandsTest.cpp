// Word count, Calculate and Find similar formatting run through the command manager on
// opened documents: the statistics box as shown, the calculator's result on the clipboard
// or in the text, and the similarly formatted text selected; and the word-frequency count
// with the program handling input meanwhile.
#include "ScriptedFileDialogs.h"
#include "SessionFixture.h"

#include "app/commands/edit/CalculateCommand.h"
#include "app/core/TCommandManager.h"
#include "app/dialogs/StatisticsBox.h"
#include "document/TDoc.h"
#include "document/selection/DocSelection.h"
#include "document/words/WordFrequencyTable.h"
#include "docwindow/hotkeys/THotKeyManager.h"
#include "editing/WordFrequencies.h"
#include "foundation/LongOperation.h"
#include "foundation/ModalResult.h"
#include "foundation/ProgramFlags.h"
#include "foundation/settings/OptionalMessageAnswers.h"
#include "foundation/settings/TOptionsHolder.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <QTimer>

#include <algorithm>
#include <string>

namespace {

class ToolCommandsTest : public SessionFixture
{
protected:
    void SetUp() override { StartSession(dialogs_); }
    void TearDown() override
    {
        // The options holder outlives a test, and the Calculate test sets this flag. Left in
        // place, it would make later tests replace the selection instead of filling the clipboard.
        GetOptionsHolder().General.FlagsDOff = 0;
        SessionFixture::TearDown();
    }

    TDoc &Open(const std::string &rtf)
    {
        const std::string name = root_ + "/doc" + std::to_string(++opened_) + ".rtf";
        // The closing \par is added here, so the bodies passed in leave their last paragraph open.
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
    // The expected counts follow from this text. "One two. Three." has 15 characters, 13 without
    // its spaces, and "Four" adds 4 to each, which gives 19 and 17. "Four" counts as a sentence
    // although no full stop ends it.
    TDoc &doc = Open("{\\info{\\author Ann}{\\creatim\\yr2024\\mo3\\dy5\\hr14\\min30}"
                     "{\\revtim\\yr2024\\mo3\\dy6\\hr9\\min5}}One two. Three.\\par Four");
    ExecuteCommand(kCmdWordCount);
    ASSERT_EQ(messages.size(), 1u);
    // File size and dates come from the program's own formatting functions, so the text holds
    // whatever the file's length or the date format. The info group names only an author, and that
    // name is expected as the last to save.
    const std::string expected =
        "Pages: 1\rWords: 4\rSentences: 3\rChar. (without spaces): 17\rChar. (with spaces): 19\r"
        "Paragraphs: 2\rLines: 2\rFootnotes: 0\rEndnotes: 0\rTables: 0\rPictures: 0\r\r\r"
        "File size: " +
        StatisticsFileSizeText(doc).substr(0) +
        "\rFormat: Rich Text Format\r\r"
        "Created: " +
        StatisticsDateText(doc.Created) + "\rModified: " + StatisticsDateText(doc.Revised) +
        "\rLast saved by: Ann";
    EXPECT_EQ(messages[0], expected);
    EXPECT_EQ(captions[0], "Document Statistics");
    // The comparison above uses the same function on both sides and would not notice a wrong size
    // text, so its unit is checked separately.
    EXPECT_NE(StatisticsFileSizeText(doc).find(" bytes"), std::string::npos);
}

TEST_F(ToolCommandsTest, WordCountOfASelectionInTheDraftView)
{
    TDoc &doc = Open("One two three four");
    doc.SetViewMode(vmDraft);
    doc.Selection().SetRange(0, 0, 0, 3);
    // The two ranges cover "One" (0 to 3) and "three" (8 to 13), hence two fragments and two
    // words.
    doc.Selection().InsertRange(1, TTextRange{{0, 8}, {0, 13}});
    ExecuteCommand(kCmdWordCount);
    ASSERT_EQ(messages.size(), 1u);
    // rfind with position 0 finds the text only at the very start, so this is a test for a prefix.
    // It leaves the number of sentences open, and it shows that no page count comes first in this
    // view.
    EXPECT_EQ(messages[0].rfind("Selected fragments: 2\rWords: 2\rSentences: ", 0), 0u)
        << messages[0];
    EXPECT_EQ(captions[0], "Selection Statistics");
}

TEST_F(ToolCommandsTest, ANewDocumentIsUnsavedAndHasNoLastSavedBy)
{
    ExecuteCommand(kCmdCreateANewDocument);
    ExecuteCommand(kCmdWordCount);
    ASSERT_EQ(messages.size(), 1u);
    // The document was created by command and never written to a file, so there is no size to show
    // and no one who saved it.
    EXPECT_NE(messages[0].find("File size: (unsaved document)\r"), std::string::npos)
        << messages[0];
    EXPECT_EQ(messages[0].find("Last saved by"), std::string::npos) << messages[0];
}

TEST_F(ToolCommandsTest, CalculateReplacesTheSelectionOrFillsTheClipboard)
{
    struct Case
    {
        const char *name;
        bool replace;
        const char *text;
        // The end of the selection, which starts at paragraph 0, offset 0. The first case spans
        // two paragraphs and adds up the numbers in them, 12.50 + 7.25 = 19.75. The second has an
        // expression of 9 characters, where the product goes first: 2 + 12 = 14.
        int32_t endPar, endOffset;
        const char *result;
    } cases[] = {
        {"to the clipboard", false, "12.50\\par 7.25", 1, 4, "19.75"},
        {"over the selection", true, "2 + 3 * 4", 0, 9, "14"},
    };
    for (const Case &c : cases) {
        GetOptionsHolder().General.FlagsDOff = c.replace ? kFlagsDOffCalculateReplaces : 0;
        TDoc &doc = Open(c.text);
        // Emptied for each case, so a result found afterwards can only come from this run of the
        // command.
        QGuiApplication::clipboard()->clear();
        const std::string before = FirstParagraphText(doc);
        doc.Selection().SetRange(0, 0, c.endPar, c.endOffset);
        ExecuteCommand(kCmdCalculate);
        // Fetched after the command has run, and owned by the clipboard.
        const QMimeData *data = QGuiApplication::clipboard()->mimeData();
        if (c.replace) {
            EXPECT_EQ(FirstParagraphText(doc), c.result) << c.name;
            ExecuteCommand(kCmdUndo);
            EXPECT_EQ(FirstParagraphText(doc), before) << c.name;
        } else {
            EXPECT_EQ(FirstParagraphText(doc), before) << c.name;
            ASSERT_NE(data, nullptr) << c.name;
            EXPECT_EQ(data->text().toStdString(), c.result) << c.name;
            // The result is offered in the program's own format too, not just as plain text.
            EXPECT_TRUE(data->hasFormat("application/x-qmr-data")) << c.name;
        }
    }
    // The streamed message is evaluated only when the check fails, which means that the list has a
    // first element.
    EXPECT_TRUE(messages.empty()) << messages.front();
}

TEST_F(ToolCommandsTest, CalculateShowsAnErrorWithItsPartSelected)
{
    TDoc &doc = Open("10 / 0");
    // Six characters, the whole expression. After the error the selection starts at offset 5, the
    // zero that was divided by, and the caret stands there too.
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
        // The offer to search is the first message. When the user accepts and no expression
        // exists, a second one follows.
        int32_t messageCount;
        bool selected;
    } cases[] = {
        {"found", "Total 12 + 30 now", mrYes, 1, true},
        {"declined", "Total 12 + 30 now", mrNo, 1, false},
        {"nothing to find", "no numbers", mrYes, 2, false},
    };
    for (const Case &c : cases) {
        // Set again for every case, so none starts from an answer left by the one before.
        SetOptionalMessageAnswer(28, 0);
        messages.clear();
        TDoc &doc = Open(c.text);
        // Offset 9 is the plus sign of "12 + 30", so the search has to reach back to offset 6 for
        // the start. It also still lies inside "no numbers", which has ten characters.
        doc.Caret = {0, 9};
        // The message is answered while the command runs, so the answer has to be ready
        // beforehand.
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

TEST_F(ToolCommandsTest, FindSimilarFontFormattingSelectsTheOtherBoldText)
{
    struct Case
    {
        const char *name;
        const char *text;
        TCommandId command;
        const char *message;
        // The caret's own stretch is selected along with the others, which makes 2 in the first
        // case. If it is the only match, the command reports none. In the third case the second
        // bold text is centred, so its font matches but its paragraph does not.
        int32_t ranges; // selected afterwards; 0: the caret stays
    } cases[] = {
        {"two bold stretches", "one {\\b bold} two\\par {\\b more bold}",
         kCmdFindSimilarFontFormatting, "2 similarly formatted fragment(s) found.", 2},
        {"the caret's own span only", "one {\\b bold} two\\par more", kCmdFindSimilarFontFormatting,
         "The document contains no fragments formatted similarly to the current selection.", 0},
        {"both kinds, one paragraph alignment", "one {\\b bold} two\\par\\qc {\\b more bold}",
         kCmdFindSimilarFontAndParagraphFormatting,
         "The document contains no fragments formatted similarly to the current selection.", 0},
    };
    for (const Case &c : cases) {
        messages.clear();
        TDoc &doc = Open(c.text);
        // Offset 5 lies inside "bold", which runs from 4 to 8.
        doc.Caret = {0, 5};
        // The caret was set directly, so the selection state is brought up to date before the
        // command runs.
        DocSelection(doc).UpdateSelectionState();
        ExecuteCommand(c.command);
        ASSERT_EQ(messages.size(), 1u) << c.name;
        EXPECT_EQ(messages[0], c.message) << c.name;
        EXPECT_EQ(IsFragmentEmpty(&doc.Selection()) ? 0 : doc.Selection().Count(), c.ranges)
            << c.name;
    }
}

// The count lets the program handle input: an Esc typed meanwhile stops it, and a close
// asked for meanwhile is refused, so the count ends with its document whole.
TEST_F(ToolCommandsTest, TheFrequencyCountStopsAtEscAndOutlivesACloseRequest)
{
    // The manager is shared by the whole process and may already exist from another test.
    if (!HotKeyManagerExists())
        CreateHotKeyManager();
    // Every paragraph holds "words to" once, and the 300 occurrences expected at the end rest on
    // that.
    std::string text;
    for (int i = 0; i < 300; ++i)
        text += "Some words to count again and again.\\par ";
    TDoc &doc = Open(text);
    // The key is posted, not sent: it waits in the queue until the count itself handles events.
    // The queue owns the event and deletes it.
    QCoreApplication::postEvent(&area_,
                                new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
    EXPECT_FALSE(GetWordFrequencies(doc));
    // A stopped count leaves no partial table behind, and the two checks after this one show that
    // it also gives back Esc and the busy state.
    EXPECT_EQ(WordFrequencyTableOf(doc), nullptr);
    EXPECT_FALSE(GetHotKeyManager().EscRegistered);
    EXPECT_FALSE(IsProgramBusy());

    // The options' unwanted phrases of the language: kept and marked, though English drops
    // a phrase ending in "to".
    TOverusedWords_LangData &english = GetOptionsHolder().GetOverusedWordsData(0x0409);
    english.SetUnwantedPhrases({u"words to"});
    const int32_t documents = Dispatcher().DocumentCount();
    bool closeTried = false;
    // The timer can fire only when events are handled, and nothing between here and the check of
    // closeTried does so except the count. A true closeTried thus proves that the close was asked
    // for during it.
    QTimer::singleShot(0, [&] {
        closeTried = true;
        ExecuteCommand(kCmdCloseActiveDocument);
    });
    ASSERT_TRUE(GetWordFrequencies(doc));
    EXPECT_TRUE(closeTried);
    // The number of documents is unchanged, so the close was refused, not merely put off until the
    // count was over.
    EXPECT_EQ(Dispatcher().DocumentCount(), documents);
    const TWordFrequencyTable *table = WordFrequencyTableOf(doc);
    ASSERT_NE(table, nullptr);
    auto unwanted =
        std::find_if(table->Entries.begin(), table->Entries.end(),
                     [](const TWordFrequencyEntry &e) { return e.Text == u"words to"; });
    ASSERT_NE(unwanted, table->Entries.end());
    EXPECT_EQ(unwanted->Occurrences.front().Unwanted, 1);
    EXPECT_EQ(unwanted->Occurrences.size(), 300u);
    // The options are shared with other tests, so the phrase is taken out again.
    english.SetUnwantedPhrases({});
}

} // namespace
