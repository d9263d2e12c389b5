// What the program keeps for the next start: recent documents and the run count, the
// personalization offered once, the colour mode, toolbar and status bar settings and a
// hot key assigned in its dialog.
#include "tests/app/EndToEndFixture.h"
#include "tests/app/ModelDump.h"

#include <QPoint>
#include <QThread>

#include <fstream>

namespace {

namespace fs = std::filesystem;

class EndToEndSettings : public EndToEnd
{
protected:
    fs::path SettingsFile() const { return root_ / "config" / "Quillmar" / "Quillmar.ini"; }

    // The program started with the arguments, ended with Alt+F, x.
    void RunAndExit(const QStringList &arguments, const QString &windowPattern)
    {
        StartProgram(arguments);
        ASSERT_FALSE(Focus(windowPattern).isEmpty()) << "no window\n" << ProgramErrors();
        ASSERT_NO_FATAL_FAILURE(ExitThroughFileMenu());
        EXPECT_EQ(ProgramExitCode(), 0) << ProgramErrors();
    }
};

TEST_F(EndToEndSettings, ARecentDocumentReopensFromTheFileMenuAndEveryRunIsCounted)
{
    const fs::path letter = root_ / "letter.rtf";
    fs::copy_file(TestData("typing-letter.rtf"), letter);
    ASSERT_TRUE(StartDisplay()) << "Xvfb did not name a display";
    RunAndExit({QString::fromStdString(letter.string())}, "letter\\.rtf");
    const std::string first = ReadFile(SettingsFile());
    EXPECT_NE(first.find("LastRunVer=40403007\r\n"), std::string::npos) << first;
    // Runs start as the second (see StartProgram).
    EXPECT_NE(first.find("RunCount=2\r\n"), std::string::npos) << first;
    EXPECT_NE(first.find("[RecentDocs]\r\n1=" + letter.string()), std::string::npos) << first;

    // The File menu ends with the recent documents, "Remove Obsolete", "Remove All" and
    // "Exit": four steps up from its first item reach the letter.
    StartProgram(QStringList{});
    ASSERT_FALSE(Focus("^Quillmar").isEmpty()) << "no main window\n" << ProgramErrors();
    ASSERT_TRUE(Xdo({"key", "alt+f"}));
    ASSERT_TRUE(Xdo({"key", "--delay", "50", "Up", "Up", "Up", "Up", "Return"}));
    ASSERT_FALSE(Focus("letter\\.rtf").isEmpty())
        << "the letter did not open; windows: " << VisibleWindows() << ProgramErrors();
    ASSERT_NO_FATAL_FAILURE(ExitThroughFileMenu());
    const std::string second = ReadFile(SettingsFile());
    EXPECT_NE(second.find("RunCount=3\r\n"), std::string::npos) << second;
    EXPECT_NE(second.find("LastRunVer=40403007\r\n"), std::string::npos) << second;
}

// A first run offers the quick personalization; "No, I will do it later" shows where to
// find it, and the next start does not ask again.
TEST_F(EndToEndSettings, AFirstRunOffersThePersonalizationOnce)
{
    fs::create_directories(SettingsFile().parent_path());
    std::ofstream(SettingsFile(), std::ios::binary) << "[General]\r\nRunCount=0\r\n";
    ASSERT_TRUE(StartDisplay()) << "Xvfb did not name a display";
    StartProgram(QStringList{});
    ASSERT_FALSE(Focus("^Confirm$").isEmpty())
        << "no welcome; windows: " << VisibleWindows() << ProgramErrors();
    ASSERT_TRUE(Xdo({"key", "--delay", "100", "Tab", "Return"}));
    ASSERT_FALSE(Focus("^Information$").isEmpty()) << "windows: " << VisibleWindows();
    ASSERT_TRUE(Xdo({"key", "Return"}));
    ASSERT_FALSE(Focus("^Quillmar").isEmpty()) << "no main window\n" << ProgramErrors();
    ASSERT_NO_FATAL_FAILURE(ExitThroughFileMenu());
    EXPECT_NE(ReadFile(SettingsFile()).find("RunCount=1\r\n"), std::string::npos);

    StartProgram(QStringList{});
    ASSERT_FALSE(Focus("^Quillmar").isEmpty()) << "no main window\n" << ProgramErrors();
    QThread::msleep(1500); // past the end of the start-up
    EXPECT_EQ(VisibleWindows().find("Confirm"), std::string::npos) << VisibleWindows();
    ASSERT_NO_FATAL_FAILURE(ExitThroughFileMenu());
}

TEST_F(EndToEndSettings, TheChosenColourModeIsKept)
{
    fs::create_directories(SettingsFile().parent_path());
    std::ofstream(SettingsFile(), std::ios::binary)
        << "[General]\r\nRunCount=4\r\n\r\n[ColorScheme]\r\nColorMode=1\r\n";
    ASSERT_TRUE(StartDisplay()) << "Xvfb did not name a display";
    RunAndExit({}, "^Quillmar");
    const std::string saved = ReadFile(SettingsFile());
    EXPECT_NE(saved.find("[ColorScheme]\r\nColorMode=1\r\n"), std::string::npos) << saved;
    EXPECT_NE(saved.find("RunCount=5\r\n"), std::string::npos) << saved;
}

// The tool band's font and size boxes, opened from the keyboard on a selected word: the
// typed font and size are given to the word, and Tools > Customize Toolbars... with large
// buttons keeps the toolbar settings for the next start.
TEST_F(EndToEndSettings, TheBandsFontAndSizeBoxesFormatTheSelectedWord)
{
    const fs::path file = root_ / "word.rtf";
    ASSERT_NO_FATAL_FAILURE(
        OpenWritten(file, "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs24 Word rest\\par}"));
    ASSERT_TRUE(Xdo({"key", "--delay", "100", "ctrl+Home", "ctrl+shift+Right"}));
    ASSERT_TRUE(Xdo({"key", "ctrl+shift+f"}));
    QThread::msleep(300);
    ASSERT_TRUE(Xdo({"type", "--delay", "30", "Liberation Mono"}));
    ASSERT_TRUE(Xdo({"key", "Return"}));
    QThread::msleep(300);
    ASSERT_FALSE(Focus("word\\.rtf").isEmpty());
    ASSERT_TRUE(Xdo({"key", "ctrl+shift+p"}));
    QThread::msleep(300);
    ASSERT_TRUE(Xdo({"type", "--delay", "30", "18"}));
    ASSERT_TRUE(Xdo({"key", "Return"}));
    QThread::msleep(300);
    ASSERT_FALSE(Focus("word\\.rtf").isEmpty());
    ASSERT_FALSE(Save(file).empty()) << "Ctrl+S saved nothing\n" << ProgramErrors();
    const std::vector<DumpedParagraph> paragraphs = MainStory(Dump(file));
    ASSERT_FALSE(paragraphs.empty());
    const FormattedText &characters = paragraphs.front().characters;
    ASSERT_GT(characters.size(), 5u);
    EXPECT_EQ(characters[0].format.at("font"), "\"Liberation Mono\"") << paragraphs.front().runs;
    EXPECT_EQ(characters[0].format.at("size"), "36") << paragraphs.front().runs;
    EXPECT_EQ(characters[5].format.at("size"), "24") << "the rest keeps its size";

    // Tools > Customize Toolbars..., the sixth item from the menu's end, "Large" buttons, OK.
    ASSERT_TRUE(Xdo({"key", "alt+t"}));
    ASSERT_TRUE(Xdo({"key", "--delay", "100", "Up", "Up", "Up", "Up", "Up", "Up", "Return"}));
    ASSERT_FALSE(Focus("^Customize Toolbars$").isEmpty()) << "windows: " << VisibleWindows();
    ASSERT_TRUE(Xdo({"key", "alt+s"}));
    ASSERT_TRUE(Xdo({"key", "--delay", "100", "End", "Return"}));
    ASSERT_TRUE(WaitForNoWindow("^Customize Toolbars$"));
    ASSERT_FALSE(Focus("word\\.rtf").isEmpty());
    ASSERT_NO_FATAL_FAILURE(ExitThroughFileMenu());
    RunAndExit({}, "^Quillmar"); // the restart
    const std::string saved = ReadFile(SettingsFile());
    EXPECT_NE(saved.find("\r\nToolbars="), std::string::npos) << saved;
}

// Whether the characters from..to of a paragraph are bold.
bool AllBold(const FormattedText &text, size_t from, size_t to)
{
    for (size_t i = from; i < to && i < text.size(); ++i)
        if (text[i].format.count("bold") == 0)
            return false;
    return to <= text.size();
}

bool NoneBold(const FormattedText &text, size_t from, size_t to)
{
    for (size_t i = from; i < to && i < text.size(); ++i)
        if (text[i].format.count("bold") != 0)
            return false;
    return true;
}

// Tools > Hot Keys... from the keyboard: "Bold" picked in "All Commands", Ctrl+Alt+B
// pressed in the key field, Assign and OK. The new key makes a word selected with the
// keyboard bold, and it still does after a restart, read back from the settings.
TEST_F(EndToEndSettings, AHotKeyAssignedInTheDialogIsUsedAndKeptForTheNextStart)
{
    const fs::path file = root_ / "keys.rtf";
    ASSERT_NO_FATAL_FAILURE(OpenWritten(file, "{\\rtf1\\ansi First second third\\par}"));
    // Tools > Hot Keys..., the seventh item from the menu's end.
    ASSERT_TRUE(Xdo({"key", "alt+t"}));
    ASSERT_TRUE(Xdo({"key", "--delay", "100", "Up", "Up", "Up", "Up", "Up", "Up", "Up", "Return"}));
    ASSERT_FALSE(Focus("^Hot Keys$").isEmpty()) << "windows: " << VisibleWindows();
    // The categories list has the focus; typing the start of a name goes to that item.
    ASSERT_TRUE(Xdo({"type", "--delay", "50", "All"}));
    ASSERT_TRUE(Xdo({"key", "Tab"}));
    ASSERT_TRUE(Xdo({"type", "--delay", "50", "Bold"}));
    // Past the assigned keys and Remove to the key field; then past the button of the
    // unused keys to Assign.
    ASSERT_TRUE(Xdo({"key", "--delay", "100", "Tab", "Tab", "Tab", "ctrl+alt+b"}));
    ASSERT_TRUE(Xdo({"key", "--delay", "100", "Tab", "Tab", "space"}));
    // Assign gives the focus back to the key field, where Return would be a key to record:
    // back to the assigned keys' list, whose Return is the dialog's OK.
    ASSERT_TRUE(Xdo({"key", "--delay", "100", "shift+Tab", "shift+Tab", "Return"}));
    ASSERT_TRUE(WaitForNoWindow("^Hot Keys$")) << "windows: " << VisibleWindows();
    const auto boldWithTheKey = [&](const QStringList &toTheWord) {
        ASSERT_FALSE(Focus("keys\\.rtf").isEmpty()) << "windows: " << VisibleWindows();
        ASSERT_TRUE(Xdo(QStringList{"key", "--delay", "100", "ctrl+Home"} + toTheWord +
                        QStringList{"ctrl+shift+Right", "ctrl+alt+b"}));
        ASSERT_FALSE(Save(file).empty()) << "Ctrl+S saved nothing\n" << ProgramErrors();
        ASSERT_NO_FATAL_FAILURE(ExitThroughFileMenu());
        EXPECT_EQ(ProgramExitCode(), 0) << ProgramErrors();
    };
    boldWithTheKey({});
    FormattedText saved = MainStory(Dump(file)).front().characters;
    EXPECT_TRUE(AllBold(saved, 0, 5)) << Shown(saved);
    EXPECT_TRUE(NoneBold(saved, 6, saved.size())) << Shown(saved);

    StartProgram(file); // the restart, with the settings the first run wrote
    boldWithTheKey({"ctrl+Right"});
    saved = MainStory(Dump(file)).front().characters;
    EXPECT_TRUE(AllBold(saved, 0, 5)) << Shown(saved);
    EXPECT_TRUE(AllBold(saved, 6, 12)) << "the second word too: " << Shown(saved);
    EXPECT_TRUE(NoneBold(saved, 13, saved.size())) << Shown(saved);
}

// The main window's status bar: a point inside it, from its left or right end, in screen
// coordinates; nothing when the window's place could not be read.
std::optional<QPoint> StatusBarPoint(const std::optional<QString> &geometry, int fromLeft,
                                     int fromRight)
{
    const std::optional<QRect> frame = GeometryOf(geometry);
    if (!frame)
        return std::nullopt;
    constexpr int kAboveBottom = 8;
    const int y = frame->y() + frame->height() - kAboveBottom;
    const int x = fromRight > 0 ? frame->x() + frame->width() - fromRight : frame->x() + fromLeft;
    return QPoint(x, y);
}

class EndToEndStatusBar : public EndToEndSettings
{
protected:
    // Clicks the status bar of the opened main window with the button: the window the
    // click opens, once it shows.
    std::optional<QString> ClickStatusBar(int fromLeft, int fromRight, const char *button)
    {
        const std::optional<QPoint> at =
            StatusBarPoint(Xdo({"getwindowgeometry", "--shell", window_}), fromLeft, fromRight);
        const QStringList shownBefore = ShownWindows();
        if (!at || !Xdo({"mousemove", "--sync", QString::number(at->x()), QString::number(at->y()),
                         "click", button}))
            return std::nullopt;
        return WaitForNewWindow(shownBefore);
    }
};

TEST_F(EndToEndStatusBar, ARightClickAtTheLeftEndOffersTheBookmarksAndGoesToOne)
{
    const fs::path file = root_ / "marks.rtf";
    ASSERT_NO_FATAL_FAILURE(OpenWritten(
        file, "{\\rtf1\\ansi Hello {\\*\\bkmkstart there}{\\*\\bkmkend there}world\\par}"));
    const std::optional<QString> list = ClickStatusBar(12, 0, "3");
    ASSERT_TRUE(list) << "no bookmark list; windows: " << VisibleWindows();
    // Unlike a menu, the list is a window of its own that takes the keys once it has the focus.
    ASSERT_TRUE(WaitForFocusOn(*list));
    ASSERT_TRUE(Xdo({"key", "--delay", "100", "Return", "Z"}));
    ASSERT_FALSE(Focus("marks\\.rtf").isEmpty());
    ASSERT_FALSE(Save(file).empty()) << "Ctrl+S saved nothing\n" << ProgramErrors();
    const std::vector<DumpedParagraph> paragraphs = MainStory(Dump(file));
    ASSERT_FALSE(paragraphs.empty());
    EXPECT_EQ(TextOf(paragraphs.front().characters), "Hello {field 1}{fieldend 1}Zworld{par}");
    ASSERT_NO_FATAL_FAILURE(ExitThroughFileMenu());
}

TEST_F(EndToEndStatusBar, TheColourModePanelSwitchesToDarkAndTheModeIsKept)
{
    fs::create_directories(SettingsFile().parent_path());
    std::ofstream(SettingsFile(), std::ios::binary) << "[General]\r\nRunCount=4\r\n";
    const fs::path file = root_ / "plain.rtf";
    ASSERT_NO_FATAL_FAILURE(OpenWritten(file, "{\\rtf1\\ansi Text\\par}"));
    ASSERT_TRUE(ClickStatusBar(0, 8, "1")) << "no menu; windows: " << VisibleWindows();
    ASSERT_TRUE(Xdo({"key", "d"}));
    ASSERT_FALSE(Focus("plain\\.rtf").isEmpty());
    ASSERT_NO_FATAL_FAILURE(ExitThroughFileMenu());
    const std::string saved = ReadFile(SettingsFile());
    EXPECT_NE(saved.find("[ColorScheme]\r\nColorMode=1\r\n"), std::string::npos) << saved;
}

TEST_F(EndToEndStatusBar, WordsUncheckedInCustomizeStatusBarStayOffAfterARestart)
{
    constexpr int32_t kWordsPanel = 1 << 9;
    constexpr int32_t kShownPanels = 0x1FC075 | kWordsPanel;
    fs::create_directories(SettingsFile().parent_path());
    std::ofstream(SettingsFile(), std::ios::binary)
        << "[General]\r\nRunCount=4\r\n\r\n[View]\r\nSBarPanels3=" << kShownPanels << "\r\n";
    ASSERT_TRUE(StartDisplay()) << "Xvfb did not name a display";
    StartProgram(QStringList{});
    ASSERT_FALSE(Focus("^Quillmar").isEmpty()) << "no main window\n" << ProgramErrors();
    ASSERT_TRUE(Xdo({"key", "alt+t"}));
    ASSERT_TRUE(Xdo({"key", "b"}));
    ASSERT_FALSE(Focus("^Status Bar$").isEmpty()) << "windows: " << VisibleWindows();
    // Typing the start of a name goes to that item of the list.
    ASSERT_TRUE(Xdo({"key", "--delay", "50", "W", "o", "space", "Return"}));
    ASSERT_TRUE(WaitForNoWindow("^Status Bar$"));
    QThread::msleep(300);
    ASSERT_FALSE(Focus("^Quillmar").isEmpty());
    ASSERT_TRUE(Xdo({"key", "alt+f"}));
    ASSERT_TRUE(Xdo({"key", "x"}));
    ASSERT_TRUE(WaitForProgramEnd()) << "windows: " << VisibleWindows() << ProgramErrors();
    RunAndExit({}, "^Quillmar"); // the restart
    const std::string saved = ReadFile(SettingsFile());
    EXPECT_NE(saved.find("SBarPanels3=" + std::to_string(kShownPanels & ~kWordsPanel) + "\r\n"),
              std::string::npos)
        << saved;
}

} // namespace
