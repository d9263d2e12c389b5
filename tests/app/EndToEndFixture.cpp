/*
 * Runs a real program on a private X server and works it through short-lived xdotool processes.
 * SetUp makes a temporary folder, and Open then starts the display, starts the program and gives
 * its window the focus, in that order. The folder and the display name reach the program and its
 * helpers through Environment, so the display has to be up before any xdotool call. Waits poll
 * against a deadline and report a timeout as an empty or false result, which the tests turn into
 * failures. TearDown ends the processes before it deletes their folder.
 */
#include "tests/app/EndToEndFixture.h"

#include <QDeadlineTimer>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QThread>

#include <cstdlib>
#include <fstream>
#include <map>

namespace fs = std::filesystem;

namespace {

// Spent up to twice per process: once after the polite request to end, once after the kill.
constexpr int kProcessEndMs = 3000;
constexpr int kPollMs = 50;

} // namespace

// A file that cannot be opened reads as an empty string, the same as an empty file.
std::string ReadFile(const fs::path &path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

fs::path TestData(const std::string &name)
{
    return fs::path(QM_TEST_DATA_DIR) / name;
}

OwnProcess::~OwnProcess()
{
    if (process.state() == QProcess::NotRunning)
        return;
    // The polite request comes first so that the process can clean up after itself; the kill is
    // for one that ignores it.
    process.terminate();
    if (!process.waitForFinished(kProcessEndMs)) {
        process.kill();
        process.waitForFinished(kProcessEndMs);
    }
}

// Reads KEY=VALUE lines: "X=10", "Y=20", "WIDTH=300", "HEIGHT=200" give QRect(10, 20, 300, 200). A
// key that is absent counts as 0, so output with just a position still gives a usable top left
// corner, though the rectangle itself is not valid.
std::optional<QRect> GeometryOf(const std::optional<QString> &shell)
{
    if (!shell)
        return std::nullopt;
    std::map<QString, int> values;
    for (const QString &line : shell->split('\n', Qt::SkipEmptyParts)) {
        const QStringList pair = line.split('=');
        if (pair.size() == 2)
            values[pair[0]] = pair[1].toInt();
    }
    return QRect(values["X"], values["Y"], values["WIDTH"], values["HEIGHT"]);
}

void EndToEnd::SetUp()
{
    xvfb_ = QStandardPaths::findExecutable("Xvfb");
    xdotool_ = QStandardPaths::findExecutable("xdotool");
    // The skip returns from SetUp with root_ still empty, which TearDown checks before it removes
    // anything.
    if (xvfb_.isEmpty() || xdotool_.isEmpty())
        GTEST_SKIP() << "Xvfb and xdotool are needed to drive the program";
    // mkdtemp writes the folder's final name over the X's, so the pattern has to be a writable
    // array.
    char pattern[] = "/tmp/qm-e2e-XXXXXX";
    root_ = mkdtemp(pattern);
    // Environment points the program at these same names; change both together.
    for (const char *folder : {"home", "config", "data", "cache", "state", "tmp"})
        fs::create_directory(root_ / folder);
    // A leak inside the D-Bus library the toolkit loads is not the program's.
    std::ofstream(root_ / "lsan.supp") << "leak:libdbus-1.so\n";
}

void EndToEnd::TearDown()
{
    // The program is a client of the display, so it goes first; otherwise it would lose its X
    // connection while still running.
    program_.reset();
    display_.reset();
    if (!root_.empty()) {
        // With an error code remove_all reports a failure instead of throwing out of TearDown.
        std::error_code error;
        fs::remove_all(root_, error);
    }
}

void EndToEnd::OpenCopy(const fs::path &source, const fs::path &copy)
{
    // Throws when the copy already exists, so each copy in a test needs a name of its own.
    fs::copy_file(source, copy);
    Open(copy);
}

void EndToEnd::OpenWritten(const fs::path &file, const std::string &bytes)
{
    // The temporary stream closes at the end of this statement, so the bytes are in the file
    // before the program opens it.
    std::ofstream(file, std::ios::binary) << bytes;
    Open(file);
}

void EndToEnd::Open(const fs::path &file)
{
    ASSERT_TRUE(StartDisplay()) << "Xvfb did not name a display";
    StartProgram(file);
    const QString name = QString::fromStdString(file.filename().string());
    // The title is searched as a regular expression, so "drag.rtf" has to become "drag\.rtf" for
    // its dot to match just a dot.
    window_ = Focus(QRegularExpression::escape(name));
    ASSERT_FALSE(window_.isEmpty()) << "no window shows " << file << "\n" << ProgramErrors();
}

void EndToEnd::ExitThroughFileMenu()
{
    // The keys go to whichever window has the focus, so the main window must have it by now.
    ASSERT_TRUE(Xdo({"key", "alt+f"}));
    ASSERT_TRUE(Xdo({"key", "x"}));
    ASSERT_TRUE(WaitForProgramEnd())
        << "the program did not end; windows: " << VisibleWindows() << "\n"
        << ProgramErrors();
}

bool EndToEnd::StartDisplay()
{
    display_ = std::make_unique<OwnProcess>();
    QProcess &server = display_->process;
    // With -displayfd 1 the server picks a free display and writes its number to standard output.
    server.start(xvfb_, {"-displayfd", "1", "-screen", "0", "1024x768x24", "-nolisten", "tcp"});
    QDeadlineTimer deadline(kStepTimeoutMs);
    QByteArray number;
    // The number can arrive in pieces, so the newline marks it complete: "99\n" becomes ":99". A
    // server that has ended stops the wait early.
    while (!number.contains('\n') && !deadline.hasExpired() &&
           server.state() != QProcess::NotRunning) {
        server.waitForReadyRead(100);
        number += server.readAllStandardOutput();
    }
    displayName_ = ":" + QString::fromLatin1(number.trimmed());
    return number.contains('\n');
}

QProcessEnvironment EndToEnd::Environment() const
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    const QString root = QString::fromStdString(root_.string());
    environment.insert("DISPLAY", displayName_);
    environment.insert("QT_QPA_PLATFORM", "xcb");
    // The runtime folder must be open to its owner alone, which is how mkdtemp creates root_.
    environment.insert("XDG_RUNTIME_DIR", root);
    environment.insert("HOME", root + "/home");
    environment.insert("XDG_CONFIG_HOME", root + "/config");
    environment.insert("XDG_DATA_HOME", root + "/data");
    environment.insert("XDG_CACHE_HOME", root + "/cache");
    environment.insert("XDG_STATE_HOME", root + "/state");
    environment.insert("TMPDIR", root + "/tmp");
    environment.insert("LSAN_OPTIONS", "suppressions=" + root + "/lsan.supp");
    // Put in front of the inherited PATH, so a program here hides one of the same name further
    // along.
    if (!programsFirst_.empty())
        environment.insert("PATH", QString::fromStdString(programsFirst_.string()) + ":" +
                                       environment.value("PATH"));
    return environment;
}

void EndToEnd::StartProgram(const fs::path &document)
{
    StartProgram(QStringList{QString::fromStdString(document.string())});
}

void EndToEnd::StartProgram(const QStringList &arguments)
{
    // A first run asks whether to personalize the program: unless a test wrote its own
    // settings, each run starts as a later one.
    const fs::path settings = root_ / "config" / "Quillmar" / "Quillmar.ini";
    if (!fs::exists(settings)) {
        fs::create_directories(settings.parent_path());
        std::ofstream(settings, std::ios::binary) << "[General]\r\nRunCount=1\r\n";
    }
    // Replacing the pointer ends an earlier program that is still running; the settings file stays
    // for the next run.
    program_ = std::make_unique<OwnProcess>();
    QProcess &program = program_->process;
    program.setProcessEnvironment(Environment());
    program.setWorkingDirectory(QString::fromStdString(root_.string()));
    program.start(QM_PROGRAM_FILE, arguments);
    // Started means the process runs, not that its window shows; Focus waits for that.
    ASSERT_TRUE(program.waitForStarted(kStepTimeoutMs));
}

std::optional<QString> EndToEnd::Xdo(const QStringList &arguments)
{
    OwnProcess tool;
    tool.process.setProcessEnvironment(Environment());
    tool.process.start(xdotool_, arguments);
    // On a timeout the destructor of tool ends the process. Success without output gives an empty
    // string, not nullopt, so callers test the optional itself.
    if (!tool.process.waitForFinished(kStepTimeoutMs) || tool.process.exitCode() != 0)
        return std::nullopt;
    return QString::fromUtf8(tool.process.readAllStandardOutput());
}

std::optional<QByteArray> EndToEnd::Xclip(const QStringList &arguments, const QByteArray &input)
{
    const QString xclip = QStandardPaths::findExecutable("xclip");
    if (xclip.isEmpty())
        return std::nullopt;
    OwnProcess tool;
    tool.process.setProcessEnvironment(Environment());
    tool.process.start(xclip, QStringList{"-selection", "clipboard"} + arguments);
    if (!input.isEmpty()) {
        tool.process.write(input);
        // xclip reads its input up to the end of the stream and would wait on without this.
        tool.process.closeWriteChannel();
    }
    if (!tool.process.waitForFinished(kStepTimeoutMs) || tool.process.exitCode() != 0)
        return std::nullopt;
    return tool.process.readAllStandardOutput();
}

QStringList EndToEnd::Windows(const QString &titlePattern)
{
    // --sync makes xdotool wait for a match, so a title that never shows costs the whole step
    // timeout before the list comes back empty.
    const std::optional<QString> found =
        Xdo({"search", "--sync", "--onlyvisible", "--name", titlePattern});
    return found ? found->split('\n', Qt::SkipEmptyParts) : QStringList();
}

QString EndToEnd::Focus(const QString &titlePattern)
{
    QDeadlineTimer deadline(kStepTimeoutMs);
    while (!deadline.hasExpired()) {
        const QStringList windows = Windows(titlePattern);
        // A window can be found before it is able to take the focus, so a failed windowfocus leads
        // to another search.
        if (!windows.isEmpty() && Xdo({"windowfocus", "--sync", windows.front()}))
            return windows.front();
        QThread::msleep(kPollMs);
    }
    return {};
}

std::string EndToEnd::VisibleWindows()
{
    // "." matches any title that is not empty, and "%@" applies getwindowname to all the windows
    // found.
    const std::optional<QString> names =
        Xdo({"search", "--onlyvisible", "--name", ".", "getwindowname", "%@"});
    return names ? names->toStdString() : "none";
}

bool EndToEnd::WaitForNoWindow(const QString &titlePattern)
{
    QDeadlineTimer deadline(kStepTimeoutMs);
    while (!deadline.hasExpired()) {
        // xdotool fails when it finds no window.
        if (!Xdo({"search", "--onlyvisible", "--name", titlePattern}))
            return true;
        QThread::msleep(kPollMs);
    }
    return false;
}

QStringList EndToEnd::ShownWindows()
{
    // No --sync here: callers compare snapshots and need the current state at once.
    const std::optional<QString> found = Xdo({"search", "--onlyvisible", "--class", "."});
    return found ? found->split('\n', Qt::SkipEmptyParts) : QStringList();
}

// Take shownBefore before the action that opens the window. With "10" and "11" before and "10",
// "11" and "14" now, the result is "14".
std::optional<QString> EndToEnd::WaitForNewWindow(const QStringList &shownBefore)
{
    QDeadlineTimer deadline(kStepTimeoutMs);
    while (!deadline.hasExpired()) {
        for (const QString &window : ShownWindows())
            if (!shownBefore.contains(window))
                return window;
        QThread::msleep(kPollMs);
    }
    return std::nullopt;
}

bool EndToEnd::WaitForFocusOn(const QString &window)
{
    QDeadlineTimer deadline(kStepTimeoutMs);
    while (!deadline.hasExpired()) {
        const std::optional<QString> focused = Xdo({"getwindowfocus"});
        // xdotool ends its answer with a newline, which the window ids split from a search no
        // longer have.
        if (focused && focused->trimmed() == window)
            return true;
        QThread::msleep(kPollMs);
    }
    return false;
}

std::string EndToEnd::Save(const fs::path &file)
{
    // Read before the key is sent, or a quick save could already be part of the old bytes and
    // never count as a change. A save that writes identical bytes also ends in a timeout.
    const std::string before = ReadFile(file);
    if (!Xdo({"key", "ctrl+s"}) || !WaitForChange(file, before))
        return {};
    return ReadFile(file);
}

bool EndToEnd::WaitForChange(const fs::path &file, const std::string &before)
{
    QDeadlineTimer deadline(kStepTimeoutMs);
    while (!deadline.hasExpired()) {
        if (ReadFile(file) != before)
            return true;
        QThread::msleep(kPollMs);
    }
    return false;
}

bool EndToEnd::WaitForProgramEnd()
{
    QProcess &program = program_->process;
    QDeadlineTimer deadline(kStepTimeoutMs);
    // No event loop runs here, so QProcess notices the end through waitForFinished; a plain sleep
    // would leave state() unchanged.
    while (program.state() != QProcess::NotRunning && !deadline.hasExpired())
        program.waitForFinished(kPollMs);
    return program.state() == QProcess::NotRunning;
}

void EndToEnd::KillProgram()
{
    QProcess &program = program_->process;
    program.kill();
    ASSERT_TRUE(program.waitForFinished(kStepTimeoutMs));
    // Shows that the signal ended the program and that it had not already exited by itself.
    ASSERT_EQ(program.exitStatus(), QProcess::CrashExit);
}

std::string EndToEnd::Dump(const fs::path &file)
{
    OwnProcess tool;
    // Uses the system's environment and the offscreen platform, so a file can be dumped before any
    // display is started.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    tool.process.setProcessEnvironment(environment);
    tool.process.start(QM_TOOL_FILE, {"dump", QString::fromStdString(file.string())});
    // EXPECT rather than ASSERT, because a fatal assertion cannot return from a function that
    // gives back a value.
    EXPECT_TRUE(tool.process.waitForFinished(kStepTimeoutMs));
    EXPECT_EQ(tool.process.exitCode(), 0) << file;
    return tool.process.readAllStandardOutput().toStdString();
}

std::string EndToEnd::ProgramErrors()
{
    // Reading drains the buffer, so a second call gives just what was written since. The program
    // must have been started once.
    return program_->process.readAllStandardError().toStdString();
}

int EndToEnd::ProgramExitCode() const
{
    // Meaningful after WaitForProgramEnd has returned true.
    return program_->process.exitCode();
}
