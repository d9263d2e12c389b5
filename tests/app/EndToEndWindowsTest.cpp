// Files and windows: a text file saved as it came, Ctrl+O and Ctrl+W, full screen, two
// letters side by side and a split window.
#include "tests/app/EndToEndFixture.h"
#include "tests/app/ModelDump.h"

#include <QDeadlineTimer>
#include <QSize>
#include <QThread>

namespace {

namespace fs = std::filesystem;

// A UTF-8 text file with a mark, accents and LF line ends, opened from the command line:
// a word typed at its start and Ctrl+S keep the mark, the accents and the line ends.
TEST_F(EndToEnd, ATextFileKeepsItsMarkAccentsAndLineEndsWhenSaved)
{
    const fs::path notes = root_ / "notes.txt";
    const std::string text = "caf\xC3\xA9 cr\xC3\xA8me\nna\xC3\xAFve \xC3\xBC"
                             "ber\n\nend";
    ASSERT_NO_FATAL_FAILURE(OpenWritten(notes, "\xEF\xBB\xBF" + text + "\n"));
    ASSERT_TRUE(Xdo({"type", "--delay", "10", "Menu "}));
    const std::string saved = Save(notes);
    ASSERT_FALSE(saved.empty()) << "Ctrl+S saved nothing; windows: " << VisibleWindows() << "\n"
                                << ProgramErrors();
    EXPECT_EQ(saved, "\xEF\xBB\xBF"
                     "Menu " +
                         text);
    ASSERT_NO_FATAL_FAILURE(ExitThroughFileMenu());
    EXPECT_EQ(ProgramExitCode(), 0) << ProgramErrors();
}

// Started without a file the program shows a blank document; a file opened with Ctrl+O
// takes its place, and Ctrl+W closes it. Both commands run from the window their key
// closes.
TEST_F(EndToEnd, CtrlOReplacesTheBlankDocumentAndCtrlWClosesTheFile)
{
    const fs::path letter = root_ / "letter.rtf";
    fs::copy_file(TestData("typing-letter.rtf"), letter);
    ASSERT_TRUE(StartDisplay()) << "Xvfb did not name a display";
    StartProgram(QStringList{});
    ASSERT_FALSE(Focus("^Quillmar").isEmpty()) << "no main window\n" << ProgramErrors();
    ASSERT_TRUE(Xdo({"key", "ctrl+o"}));
    ASSERT_FALSE(Focus("^Open$").isEmpty()) << "no Open dialog\n" << ProgramErrors();
    ASSERT_TRUE(Xdo({"type", "--delay", "10", QString::fromStdString(letter.string())}));
    ASSERT_TRUE(Xdo({"key", "Return"}));
    ASSERT_FALSE(Focus("letter\\.rtf").isEmpty())
        << "the letter did not open; windows: " << VisibleWindows() << ProgramErrors();
    ASSERT_TRUE(Xdo({"key", "ctrl+w"}));
    EXPECT_TRUE(WaitForNoWindow("letter\\.rtf")) << "the letter stayed open\n" << ProgramErrors();
    ASSERT_FALSE(Focus("^Quillmar").isEmpty()) << "the program went\n" << ProgramErrors();
    ASSERT_NO_FATAL_FAILURE(ExitThroughFileMenu());
    EXPECT_EQ(ProgramExitCode(), 0) << ProgramErrors();
}

// F9 makes the window fill the screen and gives it its size back; the letter stays open.
TEST_F(EndToEnd, F9EntersAndLeavesFullScreen)
{
    const fs::path letter = root_ / "letter.rtf";
    ASSERT_NO_FATAL_FAILURE(OpenCopy(TestData("typing-letter.rtf"), letter));
    const auto size = [this] {
        return GeometryOf(Xdo({"getwindowgeometry", "--shell", window_})).value_or(QRect()).size();
    };
    const auto waitForSize = [&](const QSize &wanted) {
        QDeadlineTimer deadline(kStepTimeoutMs);
        while (size() != wanted && !deadline.hasExpired())
            QThread::msleep(50);
        return size();
    };
    const QSize before = size();
    ASSERT_TRUE(before.isValid());
    ASSERT_NE(before, QSize(1024, 768)) << "the window starts smaller than the screen";
    ASSERT_TRUE(Xdo({"key", "F9"}));
    EXPECT_EQ(waitForSize(QSize(1024, 768)), QSize(1024, 768)) << "the screen's size";
    ASSERT_TRUE(Xdo({"key", "F9"}));
    EXPECT_EQ(waitForSize(before), before) << "its own size again";
    ASSERT_NO_FATAL_FAILURE(ExitThroughFileMenu());
    EXPECT_EQ(ProgramExitCode(), 0) << ProgramErrors();
}

// Two letters side by side from the Window menu: each takes what is typed into it and
// Ctrl+S saves each.
TEST_F(EndToEnd, TwoLettersSideBySideAreTypedIntoAndSavedEach)
{
    const fs::path first = root_ / "first.rtf";
    const fs::path second = root_ / "second.rtf";
    for (const fs::path &letter : {first, second})
        fs::copy_file(TestData("typing-letter.rtf"), letter);
    const std::string before = ReadFile(first);
    ASSERT_TRUE(StartDisplay()) << "Xvfb did not name a display";
    StartProgram(QStringList{QString::fromStdString(first.string()),
                             QString::fromStdString(second.string())});
    ASSERT_FALSE(Focus("second\\.rtf").isEmpty()) << "no window\n" << ProgramErrors();
    // Window > View Side by Side With "first.rtf": the fifth enabled item from the top
    // (Undo Minimize All is disabled).
    ASSERT_TRUE(Xdo({"key", "alt+w"}));
    ASSERT_TRUE(Xdo({"key", "Home", "Down", "Down", "Down", "Down", "Return"}));
    // The pair shares the area left of the Control Board side by side or one above the
    // other: a point left of the middle and above it lies in the first (the active
    // letter), one near the bottom right corner in the second.
    const QString window = Focus("^Quillmar");
    const std::optional<QRect> frame = GeometryOf(Xdo({"getwindowgeometry", "--shell", window}));
    ASSERT_TRUE(frame.has_value());
    const auto clickAt = [&](double x, double y) {
        return Xdo({"mousemove", "--sync", QString::number(frame->x() + int(frame->width() * x)),
                    QString::number(frame->y() + int(frame->height() * y)), "click", "1"});
    };
    ASSERT_TRUE(clickAt(0.45, 0.35));
    ASSERT_TRUE(Xdo({"key", "ctrl+Home"}));
    ASSERT_TRUE(Xdo({"type", "--delay", "10", "Zebra "}));
    ASSERT_FALSE(Save(second).empty()) << "Ctrl+S saved nothing\n" << ProgramErrors();
    ASSERT_TRUE(clickAt(0.85, 0.8));
    ASSERT_TRUE(Xdo({"key", "ctrl+Home"}));
    ASSERT_TRUE(Xdo({"type", "--delay", "10", "Yak "}));
    ASSERT_FALSE(Save(first).empty()) << "Ctrl+S saved nothing\n" << ProgramErrors();
    ASSERT_NO_FATAL_FAILURE(ExitThroughFileMenu());

    const std::string secondText = TextOf(MainStory(Dump(second)).front().characters);
    const std::string firstText = TextOf(MainStory(Dump(first)).front().characters);
    EXPECT_EQ(secondText.rfind("Zebra ", 0), 0u) << secondText;
    EXPECT_EQ(firstText.rfind("Yak ", 0), 0u) << firstText;
    EXPECT_NE(ReadFile(first), before);
}

// After View > Split and a click into the lower pane, what is typed reaches the document
// and is saved with it.
TEST_F(EndToEnd, TextTypedIntoTheOtherPaneOfASplitIsSaved)
{
    const fs::path letter = root_ / "split.rtf";
    ASSERT_NO_FATAL_FAILURE(OpenWritten(letter, "{\\rtf1\\ansi One line\\par}"));
    ASSERT_TRUE(Xdo({"key", "--delay", "200", "alt+v", "p"}));
    QThread::msleep(300);
    // The lower pane is the other one.
    ASSERT_TRUE(Xdo({"mousemove", "--window", window_, "400", "650", "click", "1"}));
    QThread::msleep(300);
    ASSERT_TRUE(Xdo({"key", "ctrl+End"}));
    ASSERT_TRUE(Xdo({"type", "--delay", "10", " and more"}));
    ASSERT_FALSE(Save(letter).empty()) << "Ctrl+S saved nothing\n" << ProgramErrors();
    const std::string text = TextOf(MainStory(Dump(letter)).front().characters);
    EXPECT_NE(text.find("One line and more"), std::string::npos) << text;
}

} // namespace
