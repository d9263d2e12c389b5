// "^c" in "Replace with": each occurrence gives way to the clipboard's contents, pasted
// through the program's clipboard at the place the other replacement pieces leave, and
// one undo step takes back the whole Replace All.
#include "ScriptedFileDialogs.h"
#include "SessionFixture.h"

#include "sideboard/find/FindEngine.h"
#include "sideboard/find/FindSeries.h"
#include "sideboard/find/FindUi.h"
#include "sideboard/find/SearchSettings.h"
#include "sideboard/find/TToken.h"

#include <QClipboard>
#include <QGuiApplication>

#include <string>
#include <vector>

namespace {

// Stands in for the user during a search: it declines every question about continuing and collects
// the messages, so no dialog can hold up the test.
class TellingFindUi : public FindUi
{
public:
    bool AskToContinue(const AnsiString &, int32_t) override { return false; }
    void Tell(const AnsiString &message) override { told.push_back(message); }

    std::vector<AnsiString> told;
};

// The find code keeps its settings and the state of a series in shared objects, so each test
// starts them afresh after the session and the tokens are set up.
class FindReplaceClipboardTest : public SessionFixture
{
protected:
    void SetUp() override
    {
        answer = 1;
        StartSession(dialogs_);
        CreateFindTokens();
        // SearchSettings and SeriesState hand out references to shared objects; without these
        // resets, values from an earlier test would carry over.
        SearchSettings() = TSearchSettings{};
        SeriesState() = TSeriesState{};
    }
    TDoc &Open(const std::string &body)
    {
        // The counter gives each case a file of its own: doc1.rtf, then doc2.rtf and so on.
        const std::string name = root_ + "/doc" + std::to_string(++opened_) + ".rtf";
        WriteFile(name, "{\\rtf1\\ansi " + body + "}");
        dialogs_.open = W(name);
        ExecuteCommand(kCmdOpenDocument);
        return *Dispatcher().Document(Dispatcher().DocumentCount() - 1);
    }

    ScriptedFileDialogs dialogs_;
    int opened_ = 0;
};

TEST_F(FindReplaceClipboardTest, ReplaceAllPastesTheClipboardForEachOccurrence)
{
    struct Case
    {
        std::u16string find;
        uint8_t options;
        std::u16string replace;
        std::string text;
    };
    // With wildcards, "(c)(at)" splits "cat" into group 1 "c" and group 2 "at", so "\2^c\1" builds
    // "at" + "PASTED" + "c".
    const Case cases[] = {
        {u"cat", 0, u"^c", "PASTED and PASTED dog"},
        {u"cat", 0, u"[^c]", "[PASTED] and [PASTED] dog"},
        {u"(c)(at)", kFindWildcards, u"\\2^c\\1", "atPASTEDc and atPASTEDc dog"},
        {u"(c)(at)", kFindWildcards, u"^c\\2", "PASTEDat and PASTEDat dog"},
    };
    for (const Case &c : cases) {
        QGuiApplication::clipboard()->setText("PASTED");
        TDoc &doc = Open("cat and cat dog\\par");
        SearchSettings().FindText = c.find;
        SearchSettings().ReplaceText = c.replace;
        SearchSettings().Options = c.options;
        TellingFindUi ui;
        int32_t count = 0;
        EXPECT_TRUE(FindOrReplaceAll(doc, ui, true, false, count));
        // The text has two occurrences of "cat", and each counts once however many pieces its
        // replacement has.
        EXPECT_EQ(count, 2);
        EXPECT_EQ(FirstParagraphText(doc), c.text)
            << QString::fromStdU16String(c.replace).toStdString();
        // Must bring back both occurrences at once, pasted pieces included.
        ExecuteCommand(kCmdUndo);
        EXPECT_EQ(FirstParagraphText(doc), "cat and cat dog");
    }
}

} // namespace
