// The clipboard shared with other programs: copied text and RTF read by xclip, RTF, text
// and a web page from xclip pasted, a calculated result and a word copied from the
// keyboard's context menu.
#include "tests/app/EndToEndFixture.h"
#include "tests/app/ModelDump.h"

#include <QDeadlineTimer>
#include <QStandardPaths>
#include <QThread>

#include <fstream>

namespace {

namespace fs = std::filesystem;

// A sentence with a bold word, copied with Ctrl+C, reads back through xclip as plain text
// and as RTF; text and RTF put on the clipboard by xclip paste with Ctrl+V and are saved.
TEST_F(EndToEnd, TheClipboardIsSharedWithOtherPrograms)
{
    if (QStandardPaths::findExecutable("xclip").isEmpty())
        GTEST_SKIP() << "xclip is needed to read and fill the clipboard";
    const fs::path letter = root_ / "clip.rtf";
    ASSERT_NO_FATAL_FAILURE(OpenWritten(letter, "{\\rtf1\\ansi \\par}"));
    ASSERT_TRUE(Xdo({"type", "--delay", "10", "Copy this word"}));
    ASSERT_TRUE(Xdo({"key", "shift+ctrl+Left", "ctrl+b", "End", "shift+Home", "ctrl+c"}));

    QDeadlineTimer deadline(kStepTimeoutMs);
    std::optional<QByteArray> targets;
    while (!deadline.hasExpired()) {
        targets = Xclip({"-o", "-t", "TARGETS"});
        if (targets && targets->contains("text/rtf"))
            break;
        QThread::msleep(50);
    }
    ASSERT_TRUE(targets && targets->contains("text/rtf")) << "no RTF offered\n" << ProgramErrors();
    EXPECT_TRUE(targets->contains("text/plain"));
    EXPECT_EQ(Xclip({"-o", "-t", "text/plain"}), QByteArray("Copy this word"));
    const std::optional<QByteArray> rtf = Xclip({"-o", "-t", "text/rtf"});
    ASSERT_TRUE(rtf.has_value());
    const fs::path copied = root_ / "copied.rtf";
    std::ofstream(copied, std::ios::binary) << rtf->toStdString();
    const std::string dump = Dump(copied);
    EXPECT_NE(dump.find("Copy this "), std::string::npos) << dump;
    EXPECT_NE(dump.find("bold"), std::string::npos) << dump;

    ASSERT_TRUE(Xclip({"-i", "-t", "text/rtf"}, "{\\rtf1\\ansi {\\i Pasted} rtf}"));
    ASSERT_TRUE(Xdo({"key", "ctrl+End", "Return", "ctrl+v"}));
    QThread::msleep(300);
    ASSERT_TRUE(Xclip({"-i", "-t", "text/plain"}, " and text"));
    ASSERT_TRUE(Xdo({"key", "ctrl+v"}));
    QThread::msleep(300);
    const std::string saved = Save(letter);
    ASSERT_FALSE(saved.empty()) << "Ctrl+S saved nothing\n" << ProgramErrors();
    const std::string savedDump = Dump(letter);
    EXPECT_NE(savedDump.find("Pasted"), std::string::npos) << savedDump;
    EXPECT_NE(savedDump.find(" and text"), std::string::npos) << savedDump;
}

// A page fragment another program offers as text/html, pasted with Ctrl+V into a blank
// document and saved: the bold title, the two list levels and the table are in the file.
TEST_F(EndToEnd, HtmlFromAnotherProgramIsPastedWithItsBoldTitleListsAndTable)
{
    if (QStandardPaths::findExecutable("xclip").isEmpty())
        GTEST_SKIP() << "xclip is needed to fill the clipboard";
    const fs::path file = root_ / "web.rtf";
    ASSERT_NO_FATAL_FAILURE(OpenWritten(file, "{\\rtf1\\ansi \\par}"));
    const std::string html = ReadFile(TestData("html/office-fragment.html"));
    ASSERT_TRUE(Xclip({"-i", "-t", "text/html"}, QByteArray::fromStdString(html)));
    ASSERT_TRUE(Xdo({"key", "ctrl+v"}));
    QThread::msleep(300);
    ASSERT_FALSE(Save(file).empty()) << "Ctrl+S saved nothing\n" << ProgramErrors();
    ASSERT_NO_FATAL_FAILURE(ExitThroughFileMenu());

    const std::string dump = Dump(file);
    bool boldTitle = false;
    for (const DumpedParagraph &paragraph : MainStory(dump))
        if (TextOf(paragraph.characters).find("Quarterly figures") != std::string::npos)
            boldTitle = paragraph.first.count("bold") == 1;
    EXPECT_TRUE(boldTitle) << dump;
    const std::vector<DumpedItem> items = ListItems(dump);
    const std::vector<std::pair<std::string, int>> levels = {
        {"Plan", 0}, {"Review", 1}, {"Approve", 1}, {"Report", 0}};
    ASSERT_EQ(items.size(), levels.size()) << dump;
    for (size_t i = 0; i < levels.size(); ++i) {
        EXPECT_NE(items[i].text.find(levels[i].first), std::string::npos) << items[i].text;
        EXPECT_EQ(items[i].level, levels[i].second) << levels[i].first;
    }
    // The first row's text follows the title's: TableRows reads from the story's start.
    const std::vector<std::string> rows = TableRows(dump);
    ASSERT_EQ(rows.size(), 3u) << dump;
    EXPECT_TRUE(rows[0].ends_with("Region|Sales|")) << rows[0];
    EXPECT_EQ(rows[1], "North|1,200|");
    EXPECT_EQ(rows[2], "South|950|");
}

// Tools > Word Count on a selected sum shows the selection's statistics box; Tools >
// Calculate puts the sum's result on the clipboard, and pasted after the sum it is saved.
TEST_F(EndToEnd, ASelectedSumIsCountedAndItsResultPastedAfterIt)
{
    const fs::path file = root_ / "sum.rtf";
    ASSERT_NO_FATAL_FAILURE(OpenWritten(file,
                                        "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Liberation Sans;}}"
                                        "\\f0\\fs24 Sum: 12 + 30\\par}"));
    QStringList keys{"key", "--delay", "20", "ctrl+Home"};
    for (int i = 0; i < 5; ++i)
        keys << "Right";
    keys << "shift+End";
    ASSERT_TRUE(Xdo(keys));
    ASSERT_TRUE(Xdo({"key", "--delay", "150", "alt+t", "w"}));
    ASSERT_FALSE(Focus("Selection Statistics").isEmpty())
        << "no statistics box; windows: " << VisibleWindows() << "\n"
        << ProgramErrors();
    ASSERT_TRUE(Xdo({"key", "Return"}));
    ASSERT_TRUE(WaitForNoWindow("Selection Statistics"));
    ASSERT_FALSE(Focus("sum\\.rtf").isEmpty());
    ASSERT_TRUE(Xdo({"key", "--delay", "150", "alt+t", "c"}));
    ASSERT_TRUE(Xdo({"key", "--delay", "100", "End", "space", "equal", "space", "ctrl+v"}));
    const std::string saved = Save(file);
    ASSERT_FALSE(saved.empty()) << "Ctrl+S saved nothing\n" << ProgramErrors();
    ASSERT_NO_FATAL_FAILURE(ExitThroughFileMenu());

    const std::vector<DumpedParagraph> paragraphs = MainStory(Dump(file));
    ASSERT_FALSE(paragraphs.empty());
    EXPECT_EQ(TextOf(paragraphs.front().characters), "Sum: 12 + 30 = 42{par}");
}

// Shift+F10 opens the context menu of the caret; its Copy chosen by its access key copies
// the selected word, which Ctrl+V puts at the text's end.
TEST_F(EndToEnd, TheKeyboardsContextMenuCopiesTheSelectedWord)
{
    const fs::path letter = root_ / "menu.rtf";
    ASSERT_NO_FATAL_FAILURE(OpenWritten(letter, "{\\rtf1\\ansi Copy me here\\par}"));
    ASSERT_TRUE(Xdo({"key", "ctrl+Home", "shift+ctrl+Right", "shift+F10"}));
    QThread::msleep(500);
    ASSERT_TRUE(Xdo({"key", "c"}));
    QThread::msleep(300);
    ASSERT_TRUE(Xdo({"key", "ctrl+End", "ctrl+v"}));
    QThread::msleep(300);
    const std::string saved = Save(letter);
    ASSERT_FALSE(saved.empty()) << "Ctrl+S saved nothing\n" << ProgramErrors();
    const std::string dump = Dump(letter);
    const size_t text = dump.find("Copy me here");
    ASSERT_NE(text, std::string::npos) << dump;
    EXPECT_NE(dump.find("Copy ", text + 4), std::string::npos) << "pasted at the end\n" << dump;
}

} // namespace
