#pragma once
// The program as a person uses it, on a private X server driven by xdotool: each test
// starts the real program on a file of its own folder, works it with the keyboard and the
// mouse, and reads what was saved back with qmrtool.
#include <QProcess>
#include <QProcessEnvironment>
#include <QRect>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

// Every wait of the tests is bounded by this; a start under load can take long.
constexpr int kStepTimeoutMs = 30000;

// Where the letter's lines stand in the main window at the screen's 96 dots per inch: the
// document window fills the main window below its menu bar, the page stands 10 pixels in
// on the desk, and its text an inch further. The heights are the middles of the lines.
constexpr int kTextLeft = 106;
// The tool band above the document area: three rows of the small buttons a 1024-pixel
// screen gets, 28 pixels each, and a gap.
constexpr int kBandHeight = 86;
constexpr int kFirstLineMiddle = 137 + kBandHeight;  // Times New Roman 16 pt
constexpr int kSecondLineMiddle = 160 + kBandHeight; // Arial 12 pt

std::string ReadFile(const std::filesystem::path &path);
// A fixture of tests/data.
std::filesystem::path TestData(const std::string &name);

// A process of the test, ended when the test ends.
struct OwnProcess
{
    QProcess process;
    ~OwnProcess();
};

// The rectangle xdotool's "getwindowgeometry --shell" gives; nothing when it failed.
std::optional<QRect> GeometryOf(const std::optional<QString> &shell);

class EndToEnd : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // The source copied to copy in the test's folder, then opened.
    void OpenCopy(const std::filesystem::path &source, const std::filesystem::path &copy);
    // The file written with the bytes, then opened.
    void OpenWritten(const std::filesystem::path &file, const std::string &bytes);
    // The display started and the program on the file, its window given the focus and kept
    // in window_. Fatal failures when either does not show.
    void Open(const std::filesystem::path &file);
    // File > Exit, and the program's end.
    void ExitThroughFileMenu();

    // A free display found by the server itself; false when the server did not start.
    bool StartDisplay();
    QProcessEnvironment Environment() const;
    void StartProgram(const std::filesystem::path &document);
    void StartProgram(const QStringList &arguments);

    // xdotool's output, or nothing when it failed or did not end in time.
    std::optional<QString> Xdo(const QStringList &arguments);
    // xclip on the display's clipboard: its output, or nothing when it failed. With input
    // xclip owns the clipboard from a process of its own until another client takes it.
    std::optional<QByteArray> Xclip(const QStringList &arguments, const QByteArray &input = {});
    // The visible windows whose title matches the pattern; the program's are the only
    // windows on the display.
    QStringList Windows(const QString &titlePattern);
    // The first visible window whose title matches, given the keyboard focus; empty when
    // none shows in time. Without a window manager nobody gives the focus back when a
    // dialog closes, so the test gives it.
    QString Focus(const QString &titlePattern);
    // The titles of the visible windows, for failure messages.
    std::string VisibleWindows();
    bool WaitForNoWindow(const QString &titlePattern);
    // The program's visible windows, titled or not: a pop-up menu has no title to search by.
    QStringList ShownWindows();
    // The first window shown that was not among those, such as the menu a click pops up,
    // once it shows; keys sent before it shows would go to the document instead.
    std::optional<QString> WaitForNewWindow(const QStringList &shownBefore);
    // Waits until the window has the keyboard focus, which a window the program activates
    // gets only after it shows.
    bool WaitForFocusOn(const QString &window);

    // Ctrl+S, then the bytes the save wrote; empty when nothing changed in time.
    std::string Save(const std::filesystem::path &file);
    // Waits until the bytes of a file change from what they were.
    bool WaitForChange(const std::filesystem::path &file, const std::string &before);
    bool WaitForProgramEnd();
    // kill -9: the program ends at once, as in a crash, leaving its files as they are.
    void KillProgram();
    // The document model qmrtool reads from the file.
    std::string Dump(const std::filesystem::path &file);

    std::string ProgramErrors();
    int ProgramExitCode() const;

    std::filesystem::path root_;
    // A folder searched for programs before the system's: stand-ins at the machine's edge.
    std::filesystem::path programsFirst_;
    // The window Open gave the focus.
    QString window_;

private:
    QString xvfb_;
    QString xdotool_;
    QString displayName_;
    std::unique_ptr<OwnProcess> display_;
    std::unique_ptr<OwnProcess> program_;
};
