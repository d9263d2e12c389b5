// The program as a person uses it, on a private X server: a letter opened from the
// command line, a sentence typed at its start, the sentence's last word made bold with
// the keyboard, saved with Ctrl+S, and the program left through its File menu. What was
// saved is read back with qmrtool.
#include <QDeadlineTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QThread>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr int StepTimeoutMs = 10000; // every wait of the test is bounded by this
// The sentence typed: its last word is made bold.
const QString SentenceStart = "This sentence was typed by ";
const QString BoldWord = "hand";

std::string ReadFile(const fs::path &path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// One paragraph of the main story of a model dump: its attributes (without its number
// and length) and its text with a {format} block wherever the character format changes, the
// language and attributes switched off left out, so that equal formatting reads the
// same however the codes happen to be spelled.
using Format = std::map<std::string, std::string>;

struct DumpedParagraph
{
    std::string attributes;
    std::string runs;
    Format first; // the format of the first character
};

std::string FormatBlock(const Format &format)
{
    std::string block = "{";
    for (const auto &[name, value] : format)
        block += (block.size() > 1 ? " " : "") + name + "=" + value;
    return block + "}";
}

// The format carries over from paragraph to paragraph, as the codes do.
void ReadRuns(const std::string &codes, Format &format, DumpedParagraph &paragraph)
{
    std::string &runs = paragraph.runs;
    std::optional<Format> shown;
    const auto append = [&](const std::string &character) {
        if (!shown)
            paragraph.first = format;
        if (shown != format)
            runs += FormatBlock(format);
        shown = format;
        runs += character;
    };
    for (size_t at = 0; at < codes.size();) {
        if (codes[at] != '{') {
            append(std::string(1, codes[at++]));
            continue;
        }
        const size_t end = std::min(codes.find('}', at), codes.size() - 1);
        const std::string code = codes.substr(at + 1, end - at - 1);
        at = end + 1;
        const size_t equals = code.find('=');
        if (equals == std::string::npos) {
            append("{" + code + "}"); // a special character: {par}, {page}, {tab}
            continue;
        }
        const std::string name = code.substr(0, equals);
        const std::string value = code.substr(equals + 1);
        if (name == "lang")
            continue;
        if (value == "0")
            format.erase(name);
        else
            format[name] = value;
    }
}

std::vector<DumpedParagraph> MainStory(const std::string &dump)
{
    std::vector<DumpedParagraph> paragraphs;
    std::istringstream lines(dump);
    std::string line;
    bool inMain = false;
    Format format;
    while (std::getline(lines, line)) {
        if (line.rfind("story ", 0) == 0)
            inMain = line.rfind("story main", 0) == 0;
        else if (inMain && line.rfind("par ", 0) == 0)
            paragraphs.push_back({line.substr(line.find(" style=") + 1), {}, {}});
        else if (inMain && !paragraphs.empty() && line.rfind("  ", 0) == 0)
            ReadRuns(line.substr(2), format, paragraphs.back());
    }
    return paragraphs;
}

// A process of the test, ended when the test ends.
struct OwnProcess
{
    QProcess process;
    ~OwnProcess()
    {
        if (process.state() == QProcess::NotRunning)
            return;
        process.terminate();
        if (!process.waitForFinished(3000)) {
            process.kill();
            process.waitForFinished(3000);
        }
    }
};

class EndToEnd : public ::testing::Test
{
protected:
    void SetUp() override
    {
        xvfb_ = QStandardPaths::findExecutable("Xvfb");
        xdotool_ = QStandardPaths::findExecutable("xdotool");
        if (xvfb_.isEmpty() || xdotool_.isEmpty())
            GTEST_SKIP() << "Xvfb and xdotool are needed to drive the program";
        char pattern[] = "/tmp/qm-e2e-XXXXXX";
        root_ = mkdtemp(pattern);
        for (const char *folder : {"home", "config", "data", "cache", "tmp"})
            fs::create_directory(root_ / folder);
        // A leak inside the D-Bus library the toolkit loads is not the program's.
        std::ofstream(root_ / "lsan.supp") << "leak:libdbus-1.so\n";
    }
    void TearDown() override
    {
        program_.reset();
        display_.reset();
        if (!root_.empty()) {
            std::error_code error;
            fs::remove_all(root_, error);
        }
    }

    // A free display found by the server itself; false when the server did not start.
    bool StartDisplay()
    {
        display_ = std::make_unique<OwnProcess>();
        QProcess &server = display_->process;
        server.start(xvfb_, {"-displayfd", "1", "-screen", "0", "1024x768x24", "-nolisten", "tcp"});
        QDeadlineTimer deadline(StepTimeoutMs);
        QByteArray number;
        while (!number.contains('\n') && !deadline.hasExpired() &&
               server.state() != QProcess::NotRunning) {
            server.waitForReadyRead(100);
            number += server.readAllStandardOutput();
        }
        displayName_ = ":" + QString::fromLatin1(number.trimmed());
        return number.contains('\n');
    }

    QProcessEnvironment Environment() const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        const QString root = QString::fromStdString(root_.string());
        environment.insert("DISPLAY", displayName_);
        environment.insert("QT_QPA_PLATFORM", "xcb");
        environment.insert("XDG_RUNTIME_DIR", root);
        environment.insert("HOME", root + "/home");
        environment.insert("XDG_CONFIG_HOME", root + "/config");
        environment.insert("XDG_DATA_HOME", root + "/data");
        environment.insert("XDG_CACHE_HOME", root + "/cache");
        environment.insert("TMPDIR", root + "/tmp");
        environment.insert("LSAN_OPTIONS", "suppressions=" + root + "/lsan.supp");
        return environment;
    }

    void StartProgram(const fs::path &document)
    {
        program_ = std::make_unique<OwnProcess>();
        QProcess &program = program_->process;
        program.setProcessEnvironment(Environment());
        program.setWorkingDirectory(QString::fromStdString(root_.string()));
        program.start(QM_PROGRAM_FILE, {QString::fromStdString(document.string())});
        ASSERT_TRUE(program.waitForStarted(StepTimeoutMs));
    }

    // xdotool's output, or nothing when it failed or did not end in time.
    std::optional<QString> Xdo(const QStringList &arguments)
    {
        OwnProcess tool;
        tool.process.setProcessEnvironment(Environment());
        tool.process.start(xdotool_, arguments);
        if (!tool.process.waitForFinished(StepTimeoutMs) || tool.process.exitCode() != 0)
            return std::nullopt;
        return QString::fromUtf8(tool.process.readAllStandardOutput());
    }

    // The visible windows whose title matches the pattern; the program's are the only
    // windows on the display.
    QStringList Windows(const QString &titlePattern)
    {
        const std::optional<QString> found =
            Xdo({"search", "--sync", "--onlyvisible", "--name", titlePattern});
        return found ? found->split('\n', Qt::SkipEmptyParts) : QStringList();
    }

    // Waits until the bytes of a file change from what they were.
    bool WaitForChange(const fs::path &file, const std::string &before)
    {
        QDeadlineTimer deadline(StepTimeoutMs);
        while (!deadline.hasExpired()) {
            if (ReadFile(file) != before)
                return true;
            QThread::msleep(50);
        }
        return false;
    }

    bool WaitForProgramEnd()
    {
        QProcess &program = program_->process;
        QDeadlineTimer deadline(StepTimeoutMs);
        while (program.state() != QProcess::NotRunning && !deadline.hasExpired())
            program.waitForFinished(50);
        return program.state() == QProcess::NotRunning;
    }

    // The document model qmrtool reads from the file.
    std::string Dump(const fs::path &file)
    {
        OwnProcess tool;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        tool.process.setProcessEnvironment(environment);
        tool.process.start(QM_TOOL_FILE, {"dump", QString::fromStdString(file.string())});
        EXPECT_TRUE(tool.process.waitForFinished(StepTimeoutMs));
        EXPECT_EQ(tool.process.exitCode(), 0) << file;
        return tool.process.readAllStandardOutput().toStdString();
    }

    std::string ProgramErrors() { return program_->process.readAllStandardError().toStdString(); }
    int ProgramExitCode() const { return program_->process.exitCode(); }

    fs::path root_;

private:
    QString xvfb_;
    QString xdotool_;
    QString displayName_;
    std::unique_ptr<OwnProcess> display_;
    std::unique_ptr<OwnProcess> program_;
};

TEST_F(EndToEnd, ASentenceTypedWithABoldWordIsSavedAndTheRestOfTheLetterStays)
{
    const fs::path original = fs::path(QM_TEST_DATA_DIR) / "typing-letter.rtf";
    const fs::path letter = root_ / "letter.rtf";
    fs::copy_file(original, letter);
    const std::string before = ReadFile(letter);
    ASSERT_TRUE(StartDisplay()) << "Xvfb did not name a display";
    StartProgram(letter);

    const QStringList windows = Windows("letter\\.rtf");
    ASSERT_FALSE(windows.isEmpty()) << "no window shows the letter\n" << ProgramErrors();
    ASSERT_TRUE(Xdo({"windowfocus", "--sync", windows.front()}));
    ASSERT_TRUE(Xdo({"type", "--delay", "10", SentenceStart + BoldWord}));
    // The last word selected from its end and made bold; then a paragraph of its own.
    ASSERT_TRUE(Xdo({"key", "shift+ctrl+Left", "ctrl+b", "Right", "Return", "ctrl+s"}));
    ASSERT_TRUE(WaitForChange(letter, before)) << "Ctrl+S saved nothing\n" << ProgramErrors();
    ASSERT_TRUE(Xdo({"key", "alt+f"}));
    ASSERT_TRUE(Xdo({"key", "x"})); // File > Exit
    ASSERT_TRUE(WaitForProgramEnd()) << "the program did not end\n" << ProgramErrors();
    EXPECT_EQ(ProgramExitCode(), 0) << ProgramErrors();

    const std::vector<DumpedParagraph> was = MainStory(Dump(original));
    const std::vector<DumpedParagraph> saved = MainStory(Dump(letter));
    ASSERT_EQ(saved.size(), was.size() + 1);
    // The sentence takes the format found where it was typed.
    Format bold = was.front().first;
    bold["bold"] = "1";
    EXPECT_EQ(saved.front().runs, FormatBlock(was.front().first) + SentenceStart.toStdString() +
                                      FormatBlock(bold) + BoldWord.toStdString() + "{par}");
    EXPECT_EQ(saved.front().attributes, was.front().attributes);
    for (size_t i = 0; i < was.size(); ++i) {
        EXPECT_EQ(saved[i + 1].runs, was[i].runs) << "paragraph " << i << " of the letter";
        EXPECT_EQ(saved[i + 1].attributes, was[i].attributes) << "paragraph " << i;
    }
}

} // namespace
