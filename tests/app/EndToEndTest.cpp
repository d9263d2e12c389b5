// The program as a person uses it, on a private X server driven by xdotool: a letter
// opened from the command line, typed into with the keyboard and the mouse, formatted,
// undone and redone, saved with Ctrl+S and left through the File menu; a file opened
// with Ctrl+O and closed with Ctrl+W. What was saved is read back with qmrtool.
#include <QDeadlineTimer>
#include <QImage>
#include <QPoint>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRect>
#include <QRegularExpression>
#include <QSize>
#include <QStandardPaths>
#include <QThread>

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr int kStepTimeoutMs =
    30000; // every wait of the test is bounded by this; a start under load can take long
// The sentence typed: its last word is made bold.
const QString kSentenceStart = "This sentence was typed by ";
const QString kBoldWord = "hand";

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

// One character (or special character such as {par}) with its format.
struct FormattedChar
{
    std::string character;
    Format format;
    friend bool operator==(const FormattedChar &, const FormattedChar &) = default;
};
using FormattedText = std::vector<FormattedChar>;

struct DumpedParagraph
{
    std::string attributes;
    std::string runs;
    Format first; // the format of the first character
    FormattedText characters;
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
        paragraph.characters.push_back({character, format});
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

std::string TextOf(const FormattedText &text)
{
    std::string plain;
    for (const FormattedChar &c : text)
        plain += c.character;
    return plain;
}

FormattedText InFormat(const std::string &text, const Format &format)
{
    FormattedText formatted;
    for (char c : text)
        formatted.push_back({std::string(1, c), format});
    return formatted;
}

Format Bold(Format format)
{
    format["bold"] = "1";
    return format;
}

// A failure shows the text with a {format} block wherever the format changes.
std::string Shown(const FormattedText &text)
{
    std::string shown;
    const Format *last = nullptr;
    for (const FormattedChar &c : text) {
        if (!last || *last != c.format)
            shown += FormatBlock(c.format);
        shown += c.character;
        last = &c.format;
    }
    return shown;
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

// The rectangle xdotool's "getwindowgeometry --shell" gives; nothing when it failed.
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
        QDeadlineTimer deadline(kStepTimeoutMs);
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
        if (!programsFirst_.empty())
            environment.insert("PATH", QString::fromStdString(programsFirst_.string()) + ":" +
                                           environment.value("PATH"));
        return environment;
    }

    void StartProgram(const fs::path &document)
    {
        StartProgram(QStringList{QString::fromStdString(document.string())});
    }
    void StartProgram(const QStringList &arguments)
    {
        // A first run asks whether to personalize the program: unless a test wrote its own
        // settings, each run starts as a later one.
        const fs::path settings = root_ / "config" / "Quillmar" / "Quillmar.ini";
        if (!fs::exists(settings)) {
            fs::create_directories(settings.parent_path());
            std::ofstream(settings, std::ios::binary) << "[General]\r\nRunCount=1\r\n";
        }
        program_ = std::make_unique<OwnProcess>();
        QProcess &program = program_->process;
        program.setProcessEnvironment(Environment());
        program.setWorkingDirectory(QString::fromStdString(root_.string()));
        program.start(QM_PROGRAM_FILE, arguments);
        ASSERT_TRUE(program.waitForStarted(kStepTimeoutMs));
    }

    // xdotool's output, or nothing when it failed or did not end in time.
    std::optional<QString> Xdo(const QStringList &arguments)
    {
        OwnProcess tool;
        tool.process.setProcessEnvironment(Environment());
        tool.process.start(xdotool_, arguments);
        if (!tool.process.waitForFinished(kStepTimeoutMs) || tool.process.exitCode() != 0)
            return std::nullopt;
        return QString::fromUtf8(tool.process.readAllStandardOutput());
    }

    // xclip on the display's clipboard: its output, or nothing when it failed. With input
    // xclip owns the clipboard from a process of its own until another client takes it.
    std::optional<QByteArray> Xclip(const QStringList &arguments, const QByteArray &input = {})
    {
        const QString xclip = QStandardPaths::findExecutable("xclip");
        if (xclip.isEmpty())
            return std::nullopt;
        OwnProcess tool;
        tool.process.setProcessEnvironment(Environment());
        tool.process.start(xclip, QStringList{"-selection", "clipboard"} + arguments);
        if (!input.isEmpty()) {
            tool.process.write(input);
            tool.process.closeWriteChannel();
        }
        if (!tool.process.waitForFinished(kStepTimeoutMs) || tool.process.exitCode() != 0)
            return std::nullopt;
        return tool.process.readAllStandardOutput();
    }

    // The visible windows whose title matches the pattern; the program's are the only
    // windows on the display.
    QStringList Windows(const QString &titlePattern)
    {
        const std::optional<QString> found =
            Xdo({"search", "--sync", "--onlyvisible", "--name", titlePattern});
        return found ? found->split('\n', Qt::SkipEmptyParts) : QStringList();
    }

    // The first visible window whose title matches, given the keyboard focus; empty when
    // none shows in time. Without a window manager nobody gives the focus back when a
    // dialog closes, so the test gives it.
    QString Focus(const QString &titlePattern)
    {
        QDeadlineTimer deadline(kStepTimeoutMs);
        while (!deadline.hasExpired()) {
            const QStringList windows = Windows(titlePattern);
            if (!windows.isEmpty() && Xdo({"windowfocus", "--sync", windows.front()}))
                return windows.front();
            QThread::msleep(50);
        }
        return {};
    }

    // The titles of the visible windows, for failure messages.
    std::string VisibleWindows()
    {
        const std::optional<QString> names =
            Xdo({"search", "--onlyvisible", "--name", ".", "getwindowname", "%@"});
        return names ? names->toStdString() : "none";
    }

    bool WaitForNoWindow(const QString &titlePattern)
    {
        QDeadlineTimer deadline(kStepTimeoutMs);
        while (!deadline.hasExpired()) {
            // xdotool fails when it finds no window.
            if (!Xdo({"search", "--onlyvisible", "--name", titlePattern}))
                return true;
            QThread::msleep(50);
        }
        return false;
    }

    // Ctrl+S, then the bytes the save wrote; empty when nothing changed in time.
    std::string Save(const fs::path &file)
    {
        const std::string before = ReadFile(file);
        if (!Xdo({"key", "ctrl+s"}) || !WaitForChange(file, before))
            return {};
        return ReadFile(file);
    }

    // Waits until the bytes of a file change from what they were.
    bool WaitForChange(const fs::path &file, const std::string &before)
    {
        QDeadlineTimer deadline(kStepTimeoutMs);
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
        QDeadlineTimer deadline(kStepTimeoutMs);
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
        EXPECT_TRUE(tool.process.waitForFinished(kStepTimeoutMs));
        EXPECT_EQ(tool.process.exitCode(), 0) << file;
        return tool.process.readAllStandardOutput().toStdString();
    }

    std::string ProgramErrors() { return program_->process.readAllStandardError().toStdString(); }
    int ProgramExitCode() const { return program_->process.exitCode(); }

    fs::path root_;
    // A folder searched for programs before the system's: stand-ins at the machine's edge.
    fs::path programsFirst_;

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
    ASSERT_TRUE(Xdo({"type", "--delay", "10", kSentenceStart + kBoldWord}));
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
    EXPECT_EQ(saved.front().runs, FormatBlock(was.front().first) + kSentenceStart.toStdString() +
                                      FormatBlock(bold) + kBoldWord.toStdString() + "{par}");
    EXPECT_EQ(saved.front().attributes, was.front().attributes);
    for (size_t i = 0; i < was.size(); ++i) {
        EXPECT_EQ(saved[i + 1].runs, was[i].runs) << "paragraph " << i << " of the letter";
        EXPECT_EQ(saved[i + 1].attributes, was[i].attributes) << "paragraph " << i;
    }
}

// Ctrl+] grows a selected word by half a point and Ctrl+Shift+= makes it superscript; the
// word is saved so and the rest of the paragraph keeps its format.
TEST_F(EndToEnd, TheSizeStepAndSuperscriptKeysFormatASelectedWord)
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
    ASSERT_TRUE(Xdo({"type", "--delay", "10", kBoldWord + " "}));
    ASSERT_TRUE(
        Xdo({"key", "Left", "shift+ctrl+Left", "ctrl+bracketright", "ctrl+shift+equal", "ctrl+s"}));
    ASSERT_TRUE(WaitForChange(letter, before)) << "Ctrl+S saved nothing\n" << ProgramErrors();
    ASSERT_TRUE(Xdo({"key", "alt+f"}));
    ASSERT_TRUE(Xdo({"key", "x"}));
    ASSERT_TRUE(WaitForProgramEnd()) << "the program did not end\n" << ProgramErrors();

    const Format was = MainStory(Dump(original)).front().first;
    ASSERT_TRUE(was.count("size")) << "the letter gives its text a size";
    Format word = was;
    word["size"] = std::to_string(std::stoi(was.at("size")) + 2);
    word["vertpos"] = "1";
    const FormattedText saved = MainStory(Dump(letter)).front().characters;
    ASSERT_GT(saved.size(), 5u);
    // AutoCorrect may capitalise the typed word; its format is what counts.
    for (size_t i = 0; i < 5; ++i)
        EXPECT_EQ(FormatBlock(saved[i].format), FormatBlock(i < 4 ? word : was)) << Shown(saved);
}

// The "par" line of each main-story paragraph of a model dump, with its "  list=" line
// appended when it has one.
std::vector<std::string> ParagraphLines(const std::string &dump)
{
    std::vector<std::string> paragraphs;
    std::istringstream lines(dump);
    std::string line;
    bool inMain = false;
    while (std::getline(lines, line)) {
        if (line.rfind("story ", 0) == 0)
            inMain = line.rfind("story main", 0) == 0;
        else if (inMain && line.rfind("par ", 0) == 0)
            paragraphs.push_back(line);
        else if (inMain && !paragraphs.empty() && line.rfind("  list=", 0) == 0)
            paragraphs.back() += line;
    }
    return paragraphs;
}

// The paragraph keys on the letter: Ctrl+E centres the first paragraph, Alt+Shift+C and
// Alt+Shift+V give its format to the second, and Ctrl+Shift+B then makes the first a
// bulleted item; the second stays centred and out of the list.
TEST_F(EndToEnd, TheParagraphKeysCentreCopyTheFormatAndMakeABulletedItem)
{
    const fs::path original = fs::path(QM_TEST_DATA_DIR) / "typing-letter.rtf";
    const fs::path letter = root_ / "letter.rtf";
    fs::copy_file(original, letter);
    ASSERT_TRUE(StartDisplay()) << "Xvfb did not name a display";
    StartProgram(letter);
    ASSERT_FALSE(Focus("letter\\.rtf").isEmpty()) << "no window shows the letter\n"
                                                  << ProgramErrors();
    ASSERT_TRUE(Xdo({"key", "--delay", "100", "ctrl+Home", "ctrl+e", "alt+shift+c", "Down",
                     "alt+shift+v", "Up", "ctrl+shift+b"}));
    const std::string saved = Save(letter);
    ASSERT_FALSE(saved.empty()) << "Ctrl+S saved nothing\n" << ProgramErrors();
    ASSERT_TRUE(Xdo({"key", "alt+f"}));
    ASSERT_TRUE(Xdo({"key", "x"}));
    ASSERT_TRUE(WaitForProgramEnd()) << "the program did not end\n" << ProgramErrors();

    const std::vector<std::string> was = ParagraphLines(Dump(original));
    const std::vector<std::string> pars = ParagraphLines(Dump(letter));
    ASSERT_EQ(pars.size(), was.size());
    ASSERT_GE(pars.size(), 2u);
    EXPECT_EQ(was[0].find(" align=1 "), std::string::npos) << "the letter starts left";
    EXPECT_NE(pars[0].find(" align=1 "), std::string::npos) << pars[0];
    EXPECT_NE(pars[0].find("list="), std::string::npos) << pars[0];
    EXPECT_NE(pars[1].find(" align=1 "), std::string::npos) << pars[1];
    EXPECT_EQ(pars[1].find("list="), std::string::npos) << pars[1];
}

// F9 makes the window fill the screen and gives it its size back; the letter stays open.
TEST_F(EndToEnd, F9EntersAndLeavesFullScreen)
{
    const fs::path letter = root_ / "letter.rtf";
    fs::copy_file(fs::path(QM_TEST_DATA_DIR) / "typing-letter.rtf", letter);
    ASSERT_TRUE(StartDisplay()) << "Xvfb did not name a display";
    StartProgram(letter);
    const QString window = Focus("letter\\.rtf");
    ASSERT_FALSE(window.isEmpty()) << "no window shows the letter\n" << ProgramErrors();
    const auto size = [&] {
        return GeometryOf(Xdo({"getwindowgeometry", "--shell", window})).value_or(QRect()).size();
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
    ASSERT_TRUE(Xdo({"key", "alt+f"}));
    ASSERT_TRUE(Xdo({"key", "x"}));
    ASSERT_TRUE(WaitForProgramEnd()) << "the program did not end\n" << ProgramErrors();
    EXPECT_EQ(ProgramExitCode(), 0) << ProgramErrors();
}

// Two letters side by side from the Window menu: each takes what is typed into it and
// Ctrl+S saves each.
TEST_F(EndToEnd, TwoLettersSideBySideAreTypedIntoAndSavedEach)
{
    const fs::path first = root_ / "first.rtf";
    const fs::path second = root_ / "second.rtf";
    for (const fs::path &letter : {first, second})
        fs::copy_file(fs::path(QM_TEST_DATA_DIR) / "typing-letter.rtf", letter);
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
    ASSERT_TRUE(Xdo({"key", "alt+f"}));
    ASSERT_TRUE(Xdo({"key", "x"}));
    ASSERT_TRUE(WaitForProgramEnd()) << "the program did not end\n" << ProgramErrors();

    const std::string secondText = TextOf(MainStory(Dump(second)).front().characters);
    const std::string firstText = TextOf(MainStory(Dump(first)).front().characters);
    EXPECT_EQ(secondText.rfind("Zebra ", 0), 0u) << secondText;
    EXPECT_EQ(firstText.rfind("Yak ", 0), 0u) << firstText;
    EXPECT_NE(ReadFile(first), before);
}

// AutoCorrect as a person types: a replace-list word, straight quotes and a fraction are
// corrected as each word ends; one Ctrl+Z takes back only the last correction.
TEST_F(EndToEnd, TypedWordsAreAutoCorrectedAndOneUndoTakesBackTheLastCorrection)
{
    const fs::path original = fs::path(QM_TEST_DATA_DIR) / "typing-letter.rtf";
    const fs::path letter = root_ / "letter.rtf";
    fs::copy_file(original, letter);
    ASSERT_TRUE(StartDisplay()) << "Xvfb did not name a display";
    StartProgram(letter);
    ASSERT_FALSE(Focus("letter\\.rtf").isEmpty()) << "no window shows the letter\n"
                                                  << ProgramErrors();
    ASSERT_TRUE(Xdo({"type", "--delay", "10", "teh \"hi\" 1/2 teh "}));
    ASSERT_TRUE(Xdo({"key", "ctrl+z"}));
    ASSERT_FALSE(Save(letter).empty()) << "Ctrl+S saved nothing\n" << ProgramErrors();
    ASSERT_TRUE(Xdo({"key", "alt+f"}));
    ASSERT_TRUE(Xdo({"key", "x"}));
    ASSERT_TRUE(WaitForProgramEnd()) << "the program did not end\n" << ProgramErrors();

    const std::vector<DumpedParagraph> saved = MainStory(Dump(letter));
    ASSERT_FALSE(saved.empty());
    const std::string typed = "The \xE2\x80\x9Chi\xE2\x80\x9D 1/2 teh ";
    const FormattedText &characters = saved.front().characters;
    ASSERT_GE(characters.size(), typed.size());
    EXPECT_EQ(TextOf(FormattedText(characters.begin(), characters.begin() + typed.size())), typed);
    // The fraction's digits stand raised and lowered; the rest keeps the typed format.
    const size_t one = typed.find("1/2");
    EXPECT_NE(characters[one].format, characters[0].format);
    EXPECT_NE(characters[one + 2].format, characters[0].format);
    EXPECT_EQ(characters[typed.size() - 2].format, characters[0].format);
}

// A UTF-8 text file with a mark, accents and LF line ends, opened from the command line:
// a word typed at its start and Ctrl+S keep the mark, the accents and the line ends.
TEST_F(EndToEnd, ATextFileKeepsItsMarkAccentsAndLineEndsWhenSaved)
{
    const fs::path notes = root_ / "notes.txt";
    const std::string text = "caf\xC3\xA9 cr\xC3\xA8me\nna\xC3\xAFve \xC3\xBC"
                             "ber\n\nend";
    std::ofstream(notes, std::ios::binary) << "\xEF\xBB\xBF" << text << "\n";
    ASSERT_TRUE(StartDisplay()) << "Xvfb did not name a display";
    StartProgram(notes);
    ASSERT_FALSE(Focus("notes\\.txt").isEmpty()) << "no window shows the notes\n"
                                                 << ProgramErrors();
    ASSERT_TRUE(Xdo({"type", "--delay", "10", "Menu "}));
    const std::string saved = Save(notes);
    ASSERT_FALSE(saved.empty()) << "Ctrl+S saved nothing; windows: " << VisibleWindows() << "\n"
                                << ProgramErrors();
    EXPECT_EQ(saved, "\xEF\xBB\xBF"
                     "Menu " +
                         text);
    ASSERT_TRUE(Xdo({"key", "alt+f"}));
    ASSERT_TRUE(Xdo({"key", "x"}));
    ASSERT_TRUE(WaitForProgramEnd()) << "the program did not end\n" << ProgramErrors();
    EXPECT_EQ(ProgramExitCode(), 0) << ProgramErrors();
}

// Where the letter's lines stand in the main window at the screen's 96 dots per inch: the
// document window fills the main window below its menu bar, the page stands 10 pixels in
// on the desk, and its text an inch further. The heights are the middles of the lines.
constexpr int kTextLeft = 106;
// The tool band above the document area: three rows of the small buttons a 1024-pixel
// screen gets, 28 pixels each, and a gap.
constexpr int kBandHeight = 86;
constexpr int kFirstLineMiddle = 137 + kBandHeight;  // Times New Roman 16 pt
constexpr int kSecondLineMiddle = 160 + kBandHeight; // Arial 12 pt

// A person's first minutes with a letter: a click into the second paragraph and a word
// typed there; Ctrl+End and a sentence typed at the end, selected from its end with
// Shift+Left and Shift+Ctrl+Left (a Shift+Up and Shift+Down on the way keep the
// selection's anchor) and made bold; words of the first paragraph dragged over with the
// mouse and made bold; four steps undone and saved; a command that is not built yet;
// the steps redone, saved, and the program left through its File menu.
TEST_F(EndToEnd, AFirstSessionIsSavedAsItWasDone)
{
    const fs::path original = fs::path(QM_TEST_DATA_DIR) / "typing-letter.rtf";
    const fs::path letter = root_ / "letter.rtf";
    fs::copy_file(original, letter);
    ASSERT_TRUE(StartDisplay()) << "Xvfb did not name a display";
    StartProgram(letter);
    const QString window = Focus("letter\\.rtf");
    ASSERT_FALSE(window.isEmpty()) << "no window shows the letter\n" << ProgramErrors();
    // The clicks below are placed for the document area at the window's left edge: the
    // Control Board a first start shows there is switched off (View > Control Board).
    ASSERT_TRUE(Xdo({"key", "--delay", "200", "alt+v", "c"}));
    const auto at = [&window](int x, int y) {
        return QStringList{"mousemove", "--window", window, QString::number(x), QString::number(y)};
    };
    const QString word = "mid";
    const QString sentence = " End typed.";
    const std::string boldPart = "End typed.";

    ASSERT_TRUE(Xdo(at(kTextLeft + 44, kSecondLineMiddle) << "click"
                                                          << "1"));
    ASSERT_TRUE(Xdo({"type", "--delay", "10", word}));
    ASSERT_TRUE(Xdo({"key", "ctrl+End"}));
    ASSERT_TRUE(Xdo({"type", "--delay", "10", sentence}));
    ASSERT_TRUE(Xdo({"key", "shift+Left", "shift+Left", "shift+Left", "shift+ctrl+Left",
                     "shift+ctrl+Left", "shift+Up", "shift+Down", "ctrl+b"}));
    ASSERT_TRUE(Xdo(at(kTextLeft + 54, kFirstLineMiddle) << "mousedown"
                                                         << "1"));
    ASSERT_TRUE(Xdo(at(kTextLeft + 124, kFirstLineMiddle)));
    ASSERT_TRUE(Xdo(at(kTextLeft + 194, kFirstLineMiddle) << "mouseup"
                                                          << "1"));
    ASSERT_TRUE(Xdo({"key", "ctrl+b"}));
    const std::string done = Save(letter);
    ASSERT_FALSE(done.empty()) << "Ctrl+S saved nothing\n" << ProgramErrors();

    const std::vector<DumpedParagraph> was = MainStory(Dump(original));
    const std::vector<DumpedParagraph> saved = MainStory(Dump(letter));
    ASSERT_EQ(was.size(), 2u);
    ASSERT_EQ(saved.size(), 2u);
    // The word went where the click was, inside the paragraph, in the format found there.
    const FormattedText &second = was[1].characters; // its last character is {par}
    const size_t clicked = TextOf(saved[1].characters).find(word.toStdString());
    ASSERT_NE(clicked, std::string::npos) << Shown(saved[1].characters);
    ASSERT_GT(clicked, 0u);
    ASSERT_LT(clicked, second.size() - 1);
    FormattedText typed(second.begin(), second.begin() + long(clicked));
    const FormattedText wordTyped = InFormat(word.toStdString(), second[clicked - 1].format);
    typed.insert(typed.end(), wordTyped.begin(), wordTyped.end());
    typed.insert(typed.end(), second.begin() + long(clicked), second.end() - 1);
    // The sentence took the format of the paragraph's end; its words were made bold.
    const Format end = second[second.size() - 2].format;
    FormattedText expected = typed;
    expected.push_back({" ", end});
    for (const FormattedChar &c : InFormat(boldPart, Bold(end)))
        expected.push_back(c);
    expected.push_back(second.back());
    EXPECT_EQ(Shown(saved[1].characters), Shown(expected));
    EXPECT_EQ(saved[1].attributes, was[1].attributes);
    // The mouse made a run of the first paragraph bold, inside it, and changed nothing else.
    const FormattedText &first = was[0].characters;
    const FormattedText &firstSaved = saved[0].characters;
    ASSERT_EQ(TextOf(firstSaved), TextOf(first));
    size_t boldFrom = firstSaved.size();
    size_t boldTo = 0;
    for (size_t i = 0; i < firstSaved.size(); ++i) {
        const bool bold = firstSaved[i].format.count("bold") > 0;
        EXPECT_EQ(firstSaved[i].format, bold ? Bold(first[i].format) : first[i].format) << i;
        if (bold) {
            boldFrom = std::min(boldFrom, i);
            boldTo = i + 1;
        }
    }
    EXPECT_GT(boldFrom, 0u) << Shown(firstSaved);
    EXPECT_LT(boldTo, first.size() - 1) << Shown(firstSaved);
    EXPECT_GE(boldTo, boldFrom + 8) << "a few words dragged over: " << Shown(firstSaved);
    for (size_t i = boldFrom; i < boldTo; ++i)
        EXPECT_EQ(firstSaved[i].format.count("bold"), 1u) << "one run: " << Shown(firstSaved);

    // Four steps back: the two bold runs, and the sentence a word with its space at a time;
    // the word typed first stays.
    ASSERT_TRUE(Xdo({"key", "ctrl+z", "ctrl+z", "ctrl+z", "ctrl+z"}));
    ASSERT_FALSE(Save(letter).empty()) << "Ctrl+S after undo saved nothing\n" << ProgramErrors();
    const std::vector<DumpedParagraph> undone = MainStory(Dump(letter));
    ASSERT_EQ(undone.size(), 2u);
    EXPECT_EQ(Shown(undone[0].characters), Shown(first));
    FormattedText onlyWord = typed;
    onlyWord.push_back(second.back());
    EXPECT_EQ(Shown(undone[1].characters), Shown(onlyWord));

    // F7 checks from the caret on, then the part before it: the spelling dialog shows the
    // word typed into the letter when the checker does not know it, else the closing
    // message does; Escape closes either (the dialog stops the run) and the program goes
    // on. The window takes the focus first: on a loaded machine the key can come before it
    // has it.
    const QString f7Answer = "^(Information$|Spellcheck - )";
    ASSERT_TRUE(Xdo({"key", "F7"}));
    ASSERT_FALSE(Focus(f7Answer).isEmpty()) << "no answer to F7\n" << ProgramErrors();
    ASSERT_TRUE(Xdo({"key", "Escape"}));
    ASSERT_TRUE(WaitForNoWindow(f7Answer));
    ASSERT_FALSE(Focus("letter\\.rtf").isEmpty());

    ASSERT_TRUE(Xdo({"key", "ctrl+y", "ctrl+y", "ctrl+y", "ctrl+y"}));
    ASSERT_FALSE(Save(letter).empty()) << "Ctrl+S after redo saved nothing\n" << ProgramErrors();
    const std::vector<DumpedParagraph> redone = MainStory(Dump(letter));
    ASSERT_EQ(redone.size(), 2u);
    EXPECT_EQ(Shown(redone[0].characters), Shown(firstSaved));
    EXPECT_EQ(Shown(redone[1].characters), Shown(saved[1].characters));

    ASSERT_TRUE(Xdo({"key", "alt+f"}));
    ASSERT_TRUE(Xdo({"key", "x"})); // File > Exit: all is saved, nothing to ask
    ASSERT_TRUE(WaitForProgramEnd()) << "the program did not end\n" << ProgramErrors();
    EXPECT_EQ(ProgramExitCode(), 0) << ProgramErrors();
}

// Started without a file the program shows a blank document; a file opened with Ctrl+O
// takes its place, and Ctrl+W closes it. Both commands run from the window their key
// closes.
TEST_F(EndToEnd, CtrlOReplacesTheBlankDocumentAndCtrlWClosesTheFile)
{
    const fs::path letter = root_ / "letter.rtf";
    fs::copy_file(fs::path(QM_TEST_DATA_DIR) / "typing-letter.rtf", letter);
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
    ASSERT_TRUE(Xdo({"key", "alt+f"}));
    ASSERT_TRUE(Xdo({"key", "x"}));
    ASSERT_TRUE(WaitForProgramEnd()) << "the program did not end\n" << ProgramErrors();
    EXPECT_EQ(ProgramExitCode(), 0) << ProgramErrors();
}

// The list paragraphs of a model dump in order: text, level and label.
struct DumpedItem
{
    std::string text;
    int level = -1;
    std::string label;
};

std::vector<DumpedItem> ListItems(const std::string &dump)
{
    std::vector<DumpedItem> items;
    std::istringstream lines(dump);
    std::string line;
    std::string text;
    while (std::getline(lines, line)) {
        if (line.rfind("  list=", 0) == 0) {
            DumpedItem item{text};
            const size_t level = line.find(" level=");
            item.level = std::atoi(line.c_str() + level + 7);
            const size_t label = line.find(" label=\"");
            item.label = line.substr(label + 8, line.size() - label - 9);
            items.push_back(item);
        } else if (line.rfind("  ", 0) == 0) {
            text = line.substr(2);
        }
    }
    return items;
}

// A new item typed after the second of a numbered list and demoted through the Format
// menu takes the first label of the level below; the items after it count on.
TEST_F(EndToEnd, ANewListItemDemotedFromTheFormatMenuIsNumberedInItsLevel)
{
    const fs::path original = fs::path(QM_CORPUS_DIR) / "rtf" / "pandoc-rtf-list_complex.rtf";
    if (!fs::exists(original))
        GTEST_SKIP() << "no corpus at " << original;
    const fs::path file = root_ / "list.rtf";
    fs::copy_file(original, file);
    const std::string before = ReadFile(file);
    ASSERT_TRUE(StartDisplay()) << "Xvfb did not name a display";
    StartProgram(file);
    ASSERT_FALSE(Focus("list\\.rtf").isEmpty()) << "no window shows the list\n" << ProgramErrors();
    // After "Two", the second item: a new item typed there.
    ASSERT_TRUE(Xdo({"key", "ctrl+Home", "Down", "End", "Return"}));
    ASSERT_TRUE(Xdo({"type", "--delay", "10", "New"}));
    // Format (the fifth menu) > Lists > Demote List Item.
    ASSERT_TRUE(
        Xdo({"key", "--delay", "150", "alt+f", "Right", "Right", "Right", "Right", "l", "d"}));
    const std::string saved = Save(file);
    ASSERT_FALSE(saved.empty()) << "Ctrl+S saved nothing\n" << ProgramErrors();
    ASSERT_TRUE(Xdo({"key", "alt+f"}));
    ASSERT_TRUE(Xdo({"key", "x"}));
    ASSERT_TRUE(WaitForProgramEnd()) << "the program did not end\n" << ProgramErrors();

    const std::vector<DumpedItem> items = ListItems(Dump(file));
    ASSERT_GE(items.size(), 5u);
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"One", "1. "}, {"Two", "2. "}, {"New", "a. "}, {"Three", "b. "}, {"Four", "c. "}};
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NE(items[i].text.find(expected[i].first), std::string::npos)
            << i << ": " << items[i].text;
        EXPECT_EQ(items[i].label, expected[i].second) << expected[i].first;
    }
    EXPECT_EQ(items[2].level, 1);
}

// The rows of a model dump in order, each its cells' texts ended by "|": the text lines
// between one row mark and the next, codes left out and cell marks read as "|".
std::vector<std::string> TableRows(const std::string &dump)
{
    std::vector<std::string> rows;
    std::string row;
    std::istringstream lines(dump);
    std::string line;
    while (std::getline(lines, line)) {
        if (line.rfind("  ", 0) != 0 || line.rfind("  row ", 0) == 0 ||
            line.rfind("  cell ", 0) == 0)
            continue;
        if (line.rfind("  {row ", 0) == 0) {
            rows.push_back(row);
            row.clear();
            continue;
        }
        for (size_t i = 2; i < line.size(); ++i) {
            if (line[i] != '{') {
                row += line[i];
                continue;
            }
            const size_t end = line.find('}', i);
            if (line.compare(i, end - i + 1, "{cell}") == 0)
                row += '|';
            i = end;
        }
    }
    return rows;
}

// A person's first minutes with a table: Tab to a cell and type over its text, Tab
// through every cell to the last and once more for a new row, type into it, Enter at the
// row's end adds a row that Ctrl+Z takes back, and the Table menu inserts a row below.
TEST_F(EndToEnd, RowsAddedWithTabAndTheTableMenuAreSavedWithTheTypedText)
{
    const fs::path original = fs::path(QM_CORPUS_DIR) / "rtf" / "pandoc-rtf-table_error_codes.rtf";
    if (!fs::exists(original))
        GTEST_SKIP() << "no corpus at " << original;
    const fs::path file = root_ / "table.rtf";
    fs::copy_file(original, file);
    const std::vector<std::string> before = TableRows(Dump(file));
    ASSERT_EQ(before.size(), 27u);
    ASSERT_TRUE(StartDisplay()) << "Xvfb did not name a display";
    StartProgram(file);
    ASSERT_FALSE(Focus("table\\.rtf").isEmpty()) << "no window shows the table\n"
                                                 << ProgramErrors();
    ASSERT_TRUE(Xdo({"key", "ctrl+Home", "Tab"}));
    ASSERT_TRUE(Xdo({"type", "--delay", "10", "Kind"}));
    // From the second cell to the last of 27 rows of two cells, and once more.
    QStringList tabs{"key", "--delay", "5"};
    for (int i = 0; i < 53; ++i)
        tabs << "Tab";
    ASSERT_TRUE(Xdo(tabs));
    ASSERT_TRUE(Xdo({"type", "--delay", "10", "New"}));
    // To the new row's end: Enter there adds a row, Ctrl+Z takes it back.
    ASSERT_TRUE(Xdo({"key", "--delay", "50", "Tab", "End", "Right", "Return", "ctrl+z"}));
    // Table > Insert Rows Below: the third menu left of File (Right would open the sub-menu
    // of a menu whose first enabled item has one).
    ASSERT_TRUE(Xdo({"key", "--delay", "150", "alt+f", "Left", "Left", "Left", "b"}));
    const std::string saved = Save(file);
    ASSERT_FALSE(saved.empty()) << "Ctrl+S saved nothing\n" << ProgramErrors();
    ASSERT_TRUE(Xdo({"key", "alt+f"}));
    ASSERT_TRUE(Xdo({"key", "x"}));
    ASSERT_TRUE(WaitForProgramEnd()) << "the program did not end\n" << ProgramErrors();

    std::vector<std::string> expected = before;
    expected[0] = "Code|Kind|";
    expected.push_back("New||");
    expected.push_back("||");
    EXPECT_EQ(TableRows(Dump(file)), expected);
}

// The fields listed by a model dump: each one's type and code text.
std::vector<std::string> DumpedFields(const std::string &dump)
{
    std::vector<std::string> fields;
    std::istringstream lines(dump);
    std::string line;
    while (std::getline(lines, line)) {
        if (line.rfind("  field ", 0) != 0)
            continue;
        const size_t type = line.find("type=");
        const size_t code = line.find('"');
        fields.push_back(line.substr(type, line.find(' ', type) - type) + " " + line.substr(code));
    }
    return fields;
}

// A link opened from the Insert menu goes to the desktop's opener (a stand-in here that
// records its argument), and a page number inserted from the same menu is saved with
// the number as its shown text.
TEST_F(EndToEnd, AHyperlinkOpensThroughTheDesktopAndAPageNumberIsSavedWithItsNumber)
{
    const fs::path original = fs::path(QM_CORPUS_DIR) / "rtf" / "pandoc-rtf-link.rtf";
    if (!fs::exists(original))
        GTEST_SKIP() << "no corpus at " << original;
    const fs::path file = root_ / "link.rtf";
    fs::copy_file(original, file);
    const fs::path opened = root_ / "opened.txt";
    const fs::path opener = root_ / "bin" / "xdg-open";
    fs::create_directory(opener.parent_path());
    std::ofstream(opener) << "#!/bin/sh\necho \"$1\" >> '" << opened.string() << "'\n";
    fs::permissions(opener, fs::perms::owner_all);
    ASSERT_TRUE(StartDisplay()) << "Xvfb did not name a display";
    programsFirst_ = opener.parent_path();
    StartProgram(file);
    ASSERT_FALSE(Focus("link\\.rtf").isEmpty()) << "no window shows the link\n" << ProgramErrors();
    // Insert > Hyperlinks > Open Hyperlink with the caret inside the link's text.
    ASSERT_TRUE(Xdo({"key", "ctrl+Home", "Right", "Right"}));
    ASSERT_TRUE(Xdo({"key", "--delay", "150", "alt+i", "i", "o"}));
    EXPECT_TRUE(WaitForChange(opened, "")) << "the desktop opener was not called";
    EXPECT_EQ(ReadFile(opened), "http://pandoc.org\n");
    // Insert > Page Number after a blank at the paragraph's end.
    ASSERT_TRUE(Xdo({"key", "--delay", "150", "ctrl+End", "space", "alt+i", "u"}));
    const std::string saved = Save(file);
    ASSERT_FALSE(saved.empty()) << "Ctrl+S saved nothing\n" << ProgramErrors();
    ASSERT_TRUE(Xdo({"key", "alt+f"}));
    ASSERT_TRUE(Xdo({"key", "x"}));
    ASSERT_TRUE(WaitForProgramEnd()) << "the program did not end\n" << ProgramErrors();

    const std::string dump = Dump(file);
    EXPECT_EQ(DumpedFields(dump),
              (std::vector<std::string>{"type=88 \"HYPERLINK \\\"http://pandoc.org\\\"\"",
                                        "type=33 \"PAGE\""}));
    const size_t begin = dump.find("{field 2}");
    const std::string shown = dump.substr(begin, dump.find("{fieldend 2}") - begin);
    EXPECT_EQ(std::regex_replace(shown, std::regex("\\{[^}]*\\}"), ""), "1") << dump;
}

// A table of three columns whose first column has a vertical merge, each cell framed.
std::string MergedTableRtf()
{
    const std::string frame = "\\clbrdrt\\brdrs\\brdrw10\\clbrdrl\\brdrs\\brdrw10"
                              "\\clbrdrb\\brdrs\\brdrw10\\clbrdrr\\brdrs\\brdrw10";
    const auto row = [&frame](const std::string &first) {
        return "\\trowd\\trgaph108" + first + frame + "\\cellx2400" + frame + "\\cellx4800" +
               frame + "\\cellx7200";
    };
    return "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Liberation Sans;}}\\f0\\fs24 " + row("") +
           "\\intbl Fruit\\cell Stock\\cell \\cell\\row " + row("\\clvmgf") +
           "\\intbl Apples\\cell red\\cell 1.20\\cell\\row " + row("\\clvmrg") +
           "\\intbl \\cell green\\cell 0.90\\cell\\row \\pard\\par}";
}

// Two cells selected with Shift+Right and merged from the Table menu, typed into, the
// typing and the merge undone with Ctrl+Z; saved before and after the undo, the file holds
// first the merged row and then the table as it was.
TEST_F(EndToEnd, CellsMergedFromTheTableMenuAreSavedAndUndone)
{
    const fs::path file = root_ / "merge.rtf";
    {
        std::ofstream out(file, std::ios::binary);
        out << MergedTableRtf();
    }
    const std::vector<std::string> before = TableRows(Dump(file));
    ASSERT_EQ(before,
              (std::vector<std::string>{"Fruit|Stock||", "Apples|red|1.20|", "|green|0.90|"}));
    ASSERT_TRUE(StartDisplay()) << "Xvfb did not name a display";
    StartProgram(file);
    ASSERT_FALSE(Focus("merge\\.rtf").isEmpty()) << "no window shows the table\n"
                                                 << ProgramErrors();
    // From the start of "Stock" over its text and its cell mark into the empty cell beside it.
    QStringList keys{"key", "--delay", "20", "ctrl+Home"};
    for (int i = 0; i < 6; ++i)
        keys << "Right";
    for (int i = 0; i < 7; ++i)
        keys << "shift+Right";
    ASSERT_TRUE(Xdo(keys));
    // Table > Merge Cells.
    ASSERT_TRUE(Xdo({"key", "--delay", "150", "alt+f", "Left", "Left", "Left", "m"}));
    ASSERT_TRUE(Xdo({"key", "Home"}));
    ASSERT_TRUE(Xdo({"type", "--delay", "10", "In "}));
    const std::string merged = Save(file);
    ASSERT_FALSE(merged.empty()) << "Ctrl+S saved nothing\n" << ProgramErrors();
    const fs::path mergedCopy = root_ / "merged.rtf";
    fs::copy_file(file, mergedCopy);
    ASSERT_TRUE(Xdo({"key", "--delay", "100", "ctrl+z", "ctrl+z"}));
    const std::string undone = Save(file);
    ASSERT_FALSE(undone.empty()) << "Ctrl+S saved nothing\n" << ProgramErrors();
    ASSERT_TRUE(Xdo({"key", "alt+f"}));
    ASSERT_TRUE(Xdo({"key", "x"}));
    ASSERT_TRUE(WaitForProgramEnd()) << "the program did not end\n" << ProgramErrors();

    const std::string mergedDump = Dump(mergedCopy);
    EXPECT_EQ(TableRows(mergedDump),
              (std::vector<std::string>{"Fruit|In Stock|", "Apples|red|1.20|", "|green|0.90|"}));
    EXPECT_NE(mergedDump.find("cell 1 right=7200"), std::string::npos) << mergedDump;
    EXPECT_NE(mergedDump.find("cell 0 right=2400 merge=0,1"), std::string::npos) << mergedDump;
    EXPECT_EQ(TableRows(Dump(file)), before);
}

// The lines of a model dump that start with the prefix.
std::vector<std::string> DumpedLines(const std::string &dump, const std::string &prefix)
{
    std::vector<std::string> found;
    std::istringstream lines(dump);
    std::string line;
    while (std::getline(lines, line)) {
        if (line.rfind(prefix, 0) == 0)
            found.push_back(line);
    }
    return found;
}

// The band of a rendered page where the header stands, above the top margin.
QImage HeaderBand(const fs::path &page)
{
    const QImage image(QString::fromStdString(page.string()));
    return image.copy(0, 0, image.width(), image.height() / 12)
        .convertToFormat(QImage::Format_RGB32);
}

bool HasInk(const QImage &band)
{
    for (int y = 0; y < band.height(); ++y)
        for (int x = 0; x < band.width(); ++x)
            if (qGray(band.pixel(x, y)) < 128)
                return true;
    return false;
}

// A note typed after the others at Ctrl+End (which stays in the main text), a header typed
// in place, and a next-page section break: the file holds the third note, two sections
// of which the second uses the first one's header, and that header shows on both pages.
TEST_F(EndToEnd, ANoteAHeaderAndASectionBreakAreSavedAndTheHeaderShowsOnBothSections)
{
    const fs::path original = fs::path(QM_CORPUS_DIR) / "rtf" / "pandoc-rtf-footnote.rtf";
    if (!fs::exists(original))
        GTEST_SKIP() << "no corpus at " << original;
    const fs::path file = root_ / "footnote.rtf";
    fs::copy_file(original, file);
    ASSERT_TRUE(StartDisplay()) << "Xvfb did not name a display";
    StartProgram(file);
    ASSERT_FALSE(Focus("footnote\\.rtf").isEmpty()) << "no window\n" << ProgramErrors();
    // Insert > Footnote at the end of the main text.
    ASSERT_TRUE(Xdo({"key", "--delay", "150", "ctrl+End", "alt+i", "f"}));
    ASSERT_TRUE(Xdo({"type", "--delay", "10", "Third note"}));
    // View > Header and Footer, typed into, and chosen again to leave.
    ASSERT_TRUE(Xdo({"key", "--delay", "150", "alt+v", "e"}));
    ASSERT_TRUE(Xdo({"type", "--delay", "10", "Running head"}));
    ASSERT_TRUE(Xdo({"key", "--delay", "150", "alt+v", "e"}));
    // Insert > Section Break (Next Page) at the end of the first line.
    ASSERT_TRUE(Xdo({"key", "--delay", "150", "ctrl+Home", "ctrl+Home", "End", "alt+i", "r"}));
    const std::string saved = Save(file);
    ASSERT_FALSE(saved.empty()) << "Ctrl+S saved nothing\n" << ProgramErrors();
    ASSERT_TRUE(Xdo({"key", "alt+f"}));
    ASSERT_TRUE(Xdo({"key", "x"}));
    ASSERT_TRUE(WaitForProgramEnd()) << "the program did not end\n" << ProgramErrors();

    const std::string dump = Dump(file);
    const std::vector<std::string> notes = DumpedLines(dump, "  note ");
    ASSERT_EQ(notes.size(), 3u) << dump;
    EXPECT_NE(notes[2].find("auto text="), std::string::npos) << notes[2];
    EXPECT_NE(notes[2].find("Third note\""), std::string::npos) << notes[2];
    const std::vector<std::string> slotLines = DumpedLines(dump, "  slots ");
    ASSERT_EQ(slotLines.size(), 2u) << dump;
    const std::regex header(" header=(\\d+)");
    std::smatch own;
    ASSERT_TRUE(std::regex_search(slotLines[0], own, header)) << slotLines[0];
    EXPECT_NE(slotLines[1].find(" header=-"), std::string::npos) << slotLines[1];
    EXPECT_NE(dump.find("headerfooter " + own[1].str() + " "), std::string::npos) << dump;
    EXPECT_NE(dump.find("\"Running head"), std::string::npos) << dump;

    const fs::path pages = root_ / "pages";
    OwnProcess render;
    QProcessEnvironment offscreen = QProcessEnvironment::systemEnvironment();
    offscreen.insert("QT_QPA_PLATFORM", "offscreen");
    render.process.setProcessEnvironment(offscreen);
    render.process.start(QM_TOOL_FILE, {"render", QString::fromStdString(file.string()), "1", "2",
                                        "-o", QString::fromStdString(pages.string())});
    ASSERT_TRUE(render.process.waitForFinished(kStepTimeoutMs));
    ASSERT_EQ(render.process.exitCode(), 0) << render.process.readAllStandardError().toStdString();
    const QImage first = HeaderBand(pages / "page-1.png");
    EXPECT_TRUE(HasInk(first)) << "no header on page 1";
    EXPECT_EQ(first, HeaderBand(pages / "page-2.png")) << "page 2 shows another header";
}

// Alt+Shift+D puts today's date at the start of the letter and Ctrl+Alt+F a footnote at
// the end of its first line, whose typed text goes into the note; the saved file holds
// both.
TEST_F(EndToEnd, TodaysDateAndAFootnoteTypedIntoItAreSaved)
{
    const fs::path letter = root_ / "letter.rtf";
    fs::copy_file(fs::path(QM_TEST_DATA_DIR) / "typing-letter.rtf", letter);
    ASSERT_TRUE(StartDisplay()) << "Xvfb did not name a display";
    StartProgram(letter);
    ASSERT_FALSE(Focus("letter\\.rtf").isEmpty()) << "no window shows the letter\n"
                                                  << ProgramErrors();
    const std::time_t now = std::time(nullptr);
    std::tm today{};
    ::localtime_r(&now, &today);
    ASSERT_TRUE(Xdo({"key", "--delay", "150", "ctrl+Home", "alt+shift+d"}));
    ASSERT_TRUE(Xdo({"key", "--delay", "150", "End", "ctrl+alt+f"}));
    ASSERT_TRUE(Xdo({"type", "--delay", "10", "A note typed"}));
    const std::string saved = Save(letter);
    ASSERT_FALSE(saved.empty()) << "Ctrl+S saved nothing\n" << ProgramErrors();
    ASSERT_TRUE(Xdo({"key", "alt+f"}));
    ASSERT_TRUE(Xdo({"key", "x"}));
    ASSERT_TRUE(WaitForProgramEnd()) << "the program did not end\n" << ProgramErrors();

    const std::string dump = Dump(letter);
    const std::vector<DumpedParagraph> story = MainStory(dump);
    ASSERT_FALSE(story.empty()) << dump;
    const std::string first = std::regex_replace(story.front().runs, std::regex("\\{[^}]*\\}"), "");
    const size_t letterText = first.find("The first paragraph");
    ASSERT_NE(letterText, std::string::npos) << first;
    // Whatever the date format, the date before the letter's text names the day and year.
    const std::string date = first.substr(0, letterText);
    EXPECT_NE(date.find(std::to_string(today.tm_mday)), std::string::npos) << date;
    EXPECT_NE(date.find(std::to_string((today.tm_year + 1900) % 100)), std::string::npos) << date;
    const std::vector<std::string> notes = DumpedLines(dump, "  note ");
    ASSERT_EQ(notes.size(), 1u) << dump;
    EXPECT_NE(notes[0].find("A note typed\""), std::string::npos) << notes[0];
}

class EndToEndSettings : public EndToEnd
{
protected:
    fs::path SettingsFile() const { return root_ / "config" / "Quillmar" / "Quillmar.ini"; }

    // The program started with the arguments, ended with Alt+F, x.
    void RunAndExit(const QStringList &arguments, const QString &windowPattern)
    {
        StartProgram(arguments);
        ASSERT_FALSE(Focus(windowPattern).isEmpty()) << "no window\n" << ProgramErrors();
        ASSERT_TRUE(Xdo({"key", "alt+f"}));
        ASSERT_TRUE(Xdo({"key", "x"}));
        ASSERT_TRUE(WaitForProgramEnd()) << "the program did not end\n" << ProgramErrors();
        EXPECT_EQ(ProgramExitCode(), 0) << ProgramErrors();
    }
};

TEST_F(EndToEndSettings, ARecentDocumentReopensFromTheFileMenuAndEveryRunIsCounted)
{
    const fs::path letter = root_ / "letter.rtf";
    fs::copy_file(fs::path(QM_TEST_DATA_DIR) / "typing-letter.rtf", letter);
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
    ASSERT_TRUE(Xdo({"key", "alt+f"}));
    ASSERT_TRUE(Xdo({"key", "x"}));
    ASSERT_TRUE(WaitForProgramEnd()) << "the program did not end\n" << ProgramErrors();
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
    ASSERT_TRUE(Xdo({"key", "alt+f"}));
    ASSERT_TRUE(Xdo({"key", "x"}));
    ASSERT_TRUE(WaitForProgramEnd()) << "the program did not end\n" << ProgramErrors();
    EXPECT_NE(ReadFile(SettingsFile()).find("RunCount=1\r\n"), std::string::npos);

    StartProgram(QStringList{});
    ASSERT_FALSE(Focus("^Quillmar").isEmpty()) << "no main window\n" << ProgramErrors();
    QThread::msleep(1500); // past the end of the start-up
    EXPECT_EQ(VisibleWindows().find("Confirm"), std::string::npos) << VisibleWindows();
    ASSERT_TRUE(Xdo({"key", "alt+f"}));
    ASSERT_TRUE(Xdo({"key", "x"}));
    ASSERT_TRUE(WaitForProgramEnd()) << "the program did not end\n" << ProgramErrors();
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
    std::ofstream(file, std::ios::binary)
        << "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs24 Word rest\\par}";
    ASSERT_TRUE(StartDisplay()) << "Xvfb did not name a display";
    StartProgram(file);
    const QString window = Focus("word\\.rtf");
    ASSERT_FALSE(window.isEmpty()) << "no window\n" << ProgramErrors();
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
    ASSERT_TRUE(Xdo({"key", "alt+f"}));
    ASSERT_TRUE(Xdo({"key", "x"}));
    ASSERT_TRUE(WaitForProgramEnd()) << "the program did not end\n" << ProgramErrors();
    RunAndExit({}, "^Quillmar"); // the restart
    const std::string saved = ReadFile(SettingsFile());
    EXPECT_NE(saved.find("\r\nToolbars="), std::string::npos) << saved;
}

// A sentence with a bold word, copied with Ctrl+C, reads back through xclip as plain text
// and as RTF; text and RTF put on the clipboard by xclip paste with Ctrl+V and are saved.
TEST_F(EndToEnd, TheClipboardIsSharedWithOtherPrograms)
{
    if (QStandardPaths::findExecutable("xclip").isEmpty())
        GTEST_SKIP() << "xclip is needed to read and fill the clipboard";
    const fs::path letter = root_ / "clip.rtf";
    std::ofstream(letter, std::ios::binary) << "{\\rtf1\\ansi \\par}";
    ASSERT_TRUE(StartDisplay()) << "Xvfb did not name a display";
    StartProgram(letter);
    ASSERT_FALSE(Focus("clip\\.rtf").isEmpty()) << "no window shows the file\n" << ProgramErrors();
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

// A one-line document in Times New Roman 16 pt, where the letter's first line stands,
// shown without the Control Board; its window, or nothing when none showed.
class EndToEndOneLine : public EndToEnd
{
protected:
    QString ShowLine(const std::string &file, const std::string &text)
    {
        const fs::path path = root_ / file;
        std::ofstream(path, std::ios::binary)
            << "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\froman Times New Roman;}}"
               "\\pard\\plain\\fs32 "
            << text << "\\par}";
        if (!StartDisplay())
            return {};
        StartProgram(path);
        window_ = Focus(QRegularExpression::escape(QString::fromStdString(file)));
        if (!window_.isEmpty())
            Xdo({"key", "--delay", "200", "alt+v", "c"}); // the Control Board off
        return window_;
    }
    // The mouse x pixels into the line.
    QStringList At(int x) const
    {
        return {"mousemove", "--window", window_, QString::number(kTextLeft + x),
                QString::number(kFirstLineMiddle)};
    }
    // A double click there, and a wait past the double-click time.
    bool DoubleClickAt(int x)
    {
        const bool done = Xdo(At(x) << "click"
                                    << "--repeat"
                                    << "2"
                                    << "--delay"
                                    << "80"
                                    << "1")
                              .has_value();
        QThread::msleep(700);
        return done;
    }

    QString window_;
};

// A word double-clicked and dragged past the end of its line goes to the end of its
// paragraph; dragged with Ctrl it is copied there.
TEST_F(EndToEndOneLine, ADoubleClickedWordIsDraggedToTheParagraphsEndAndCopiedWithCtrl)
{
    const fs::path letter = root_ / "drag.rtf";
    ASSERT_FALSE(ShowLine("drag.rtf", "Alpha beta gamma").isEmpty()) << "no window shows the file\n"
                                                                     << ProgramErrors();
    const auto dragFirstWord = [&](bool copy) {
        ASSERT_TRUE(DoubleClickAt(12)); // the press then starts a drag
        ASSERT_TRUE(Xdo(At(12) << "mousedown"
                               << "1"));
        ASSERT_TRUE(Xdo(At(80)));
        ASSERT_TRUE(Xdo(At(400)));
        if (copy)
            ASSERT_TRUE(Xdo({"keydown", "ctrl"}));
        ASSERT_TRUE(Xdo(At(401) << "mouseup"
                                << "1"));
        if (copy)
            ASSERT_TRUE(Xdo({"keyup", "ctrl"}));
    };
    dragFirstWord(false);
    ASSERT_FALSE(Save(letter).empty()) << "Ctrl+S saved nothing\n" << ProgramErrors();
    std::string text = TextOf(MainStory(Dump(letter)).front().characters);
    EXPECT_EQ(text.rfind("beta", 0), 0u) << text;
    EXPECT_NE(text.find("Alpha", text.find("gamma")), std::string::npos) << text;

    dragFirstWord(true);
    ASSERT_FALSE(Save(letter).empty()) << "Ctrl+S saved nothing\n" << ProgramErrors();
    text = TextOf(MainStory(Dump(letter)).front().characters);
    EXPECT_EQ(text.rfind("beta", 0), 0u) << "copied, not moved: " << text;
    EXPECT_NE(text.find("beta", 4), std::string::npos) << text;
}

// The one-line document beside another program: a small window of its own right of the
// main window, which writes the plain text dropped on it to a file and drags a file from
// it when pressed.
class EndToEndOtherProgram : public EndToEndOneLine
{
protected:
    void TearDown() override
    {
        peer_.reset();
        EndToEndOneLine::TearDown();
    }

    // The other program's window, or nothing when it did not show in time.
    std::optional<QRect> StartPeer(const fs::path &offered)
    {
        peer_ = std::make_unique<OwnProcess>();
        peer_->process.setProcessEnvironment(Environment());
        peer_->process.start(QM_DRAG_PEER_FILE, {QString::fromStdString(Received().string()),
                                                 QString::fromStdString(offered.string())});
        if (!peer_->process.waitForStarted(kStepTimeoutMs))
            return std::nullopt;
        const QStringList windows = Windows("^Drag Peer$");
        if (windows.isEmpty())
            return std::nullopt;
        return GeometryOf(Xdo({"getwindowgeometry", "--shell", windows.front()}));
    }

    // The mouse pressed where the mousemove arguments put it, taken to a point of the
    // screen and released there. The toolkits see a drag only from moves they can follow, so it
    // goes in steps with short pauses.
    bool DragTo(const QStringList &from, const QPoint &to)
    {
        if (!Xdo(from) || !Xdo(QStringList(from) << "mousedown"
                                                 << "1"))
            return false;
        // getmouselocation answers X and Y as getwindowgeometry does.
        const std::optional<QRect> start = GeometryOf(Xdo({"getmouselocation", "--shell"}));
        if (!start)
            return false;
        constexpr int kSteps = 12;
        for (int step = 1; step <= kSteps; ++step) {
            const QPoint at = start->topLeft() + (to - start->topLeft()) * step / kSteps;
            if (!Xdo({"mousemove", "--sync", QString::number(at.x()), QString::number(at.y())}))
                return false;
            QThread::msleep(60);
        }
        // A last small move over the target, where the drop goes, seen before the release.
        QThread::msleep(200);
        if (!Xdo({"mousemove", QString::number(to.x() + 1), QString::number(to.y())}))
            return false;
        QThread::msleep(200);
        return Xdo({"mouseup", "1"}).has_value();
    }

    // What the other program received; empty when nothing came in time.
    std::string WaitForReceived()
    {
        QDeadlineTimer deadline(kStepTimeoutMs);
        while (!fs::exists(Received()) && !deadline.hasExpired())
            QThread::msleep(50);
        return ReadFile(Received());
    }
    fs::path Received() const { return root_ / "received.txt"; }

    std::string SavedText(const fs::path &file)
    {
        return TextOf(MainStory(Dump(file)).front().characters);
    }

    std::unique_ptr<OwnProcess> peer_;
};

// A word dragged out of the document onto the other program arrives there as plain text and
// leaves the document; Ctrl+Z brings it back.
TEST_F(EndToEndOtherProgram, TextDraggedOntoAnotherProgramArrivesAsPlainTextAndLeavesTheDocument)
{
    const fs::path letter = root_ / "out.rtf";
    ASSERT_FALSE(ShowLine("out.rtf", "Alpha beta gamma").isEmpty()) << "no window shows the file\n"
                                                                    << ProgramErrors();
    const std::optional<QRect> peer = StartPeer(root_ / "none.txt");
    ASSERT_TRUE(peer && peer->isValid()) << "the other program shows no window";
    ASSERT_TRUE(DoubleClickAt(12));
    ASSERT_TRUE(DragTo(At(12), peer->center())) << ProgramErrors();
    const std::string received = WaitForReceived();
    EXPECT_EQ(received, "Alpha") << ProgramErrors();
    // The move's delete follows the drop once the drag is over.
    QThread::msleep(500);
    ASSERT_FALSE(Focus("out\\.rtf").isEmpty());
    ASSERT_FALSE(Save(letter).empty()) << "Ctrl+S saved nothing\n" << ProgramErrors();
    std::string text = SavedText(letter);
    // The double click selects the word without the space after it.
    EXPECT_EQ(text.rfind(" beta gamma", 0), 0u) << "moved out: " << text;
    EXPECT_EQ(text.find("Alpha"), std::string::npos) << text;

    ASSERT_TRUE(Xdo({"key", "ctrl+z"}));
    ASSERT_FALSE(Save(letter).empty()) << "Ctrl+S saved nothing\n" << ProgramErrors();
    text = SavedText(letter);
    EXPECT_EQ(text.rfind("Alpha beta gamma", 0), 0u) << "back after Ctrl+Z: " << text;
}

// A text file dragged from the other program and released past the end of the line puts
// the file's text at the paragraph's end.
TEST_F(EndToEndOtherProgram, AFileDraggedFromAnotherProgramInsertsItsText)
{
    const fs::path letter = root_ / "in.rtf";
    const fs::path offered = root_ / "offered.txt";
    std::ofstream(offered, std::ios::binary) << " and dropped words";
    ASSERT_FALSE(ShowLine("in.rtf", "Alpha beta gamma").isEmpty()) << "no window shows the file\n"
                                                                   << ProgramErrors();
    const std::optional<QRect> peer = StartPeer(offered);
    ASSERT_TRUE(peer && peer->isValid()) << "the other program shows no window";
    const std::optional<QRect> window = GeometryOf(Xdo({"getwindowgeometry", "--shell", window_}));
    ASSERT_TRUE(window.has_value());
    // The end of the line, past its text, in screen coordinates.
    const QPoint lineEnd = window->topLeft() + QPoint(kTextLeft + 400, kFirstLineMiddle);
    ASSERT_TRUE(DragTo(
        {"mousemove", QString::number(peer->center().x()), QString::number(peer->center().y())},
        lineEnd));
    QThread::msleep(500);
    ASSERT_FALSE(Focus("in\\.rtf").isEmpty());
    ASSERT_FALSE(Save(letter).empty()) << "Ctrl+S saved nothing\n" << ProgramErrors();
    const std::string text = SavedText(letter);
    EXPECT_EQ(text.rfind("Alpha beta gamma and dropped words", 0), 0u) << text;
}

// After View > Split and a click into the lower pane, what is typed reaches the document
// and is saved with it.
TEST_F(EndToEnd, TextTypedIntoTheOtherPaneOfASplitIsSaved)
{
    const fs::path letter = root_ / "split.rtf";
    std::ofstream(letter, std::ios::binary) << "{\\rtf1\\ansi One line\\par}";
    ASSERT_TRUE(StartDisplay()) << "Xvfb did not name a display";
    StartProgram(letter);
    const QString window = Focus("split\\.rtf");
    ASSERT_FALSE(window.isEmpty()) << "no window shows the file\n" << ProgramErrors();
    ASSERT_TRUE(Xdo({"key", "--delay", "200", "alt+v", "p"}));
    QThread::msleep(300);
    // The lower pane is the other one.
    ASSERT_TRUE(Xdo({"mousemove", "--window", window, "400", "650", "click", "1"}));
    QThread::msleep(300);
    ASSERT_TRUE(Xdo({"key", "ctrl+End"}));
    ASSERT_TRUE(Xdo({"type", "--delay", "10", " and more"}));
    ASSERT_FALSE(Save(letter).empty()) << "Ctrl+S saved nothing\n" << ProgramErrors();
    const std::string text = TextOf(MainStory(Dump(letter)).front().characters);
    EXPECT_NE(text.find("One line and more"), std::string::npos) << text;
}

// Shift+F10 opens the context menu of the caret; its Copy chosen by its access key copies
// the selected word, which Ctrl+V puts at the text's end.
TEST_F(EndToEnd, TheKeyboardsContextMenuCopiesTheSelectedWord)
{
    const fs::path letter = root_ / "menu.rtf";
    std::ofstream(letter, std::ios::binary) << "{\\rtf1\\ansi Copy me here\\par}";
    ASSERT_TRUE(StartDisplay()) << "Xvfb did not name a display";
    StartProgram(letter);
    ASSERT_FALSE(Focus("menu\\.rtf").isEmpty()) << "no window shows the file\n" << ProgramErrors();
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

// A word selected with a double click and right-clicked: the menu's Copy, chosen by its
// access key, copies it, and Ctrl+V puts it at the text's end.
TEST_F(EndToEndOneLine, ARightClickedWordIsCopiedFromItsContextMenu)
{
    const fs::path letter = root_ / "right.rtf";
    ASSERT_FALSE(ShowLine("right.rtf", "Copy me here").isEmpty()) << "no window shows the file\n"
                                                                  << ProgramErrors();
    ASSERT_TRUE(DoubleClickAt(12));
    ASSERT_TRUE(Xdo(At(12) << "click"
                           << "3"));
    QThread::msleep(500);
    ASSERT_TRUE(Xdo({"key", "c"}));
    QThread::msleep(300);
    ASSERT_TRUE(Xdo({"key", "ctrl+End", "ctrl+v"}));
    QThread::msleep(300);
    ASSERT_FALSE(Save(letter).empty()) << "Ctrl+S saved nothing\n" << ProgramErrors();
    const std::string text = TextOf(MainStory(Dump(letter)).front().characters);
    EXPECT_EQ(text.rfind("Copy me here", 0), 0u) << text;
    EXPECT_NE(text.find("Copy", 4), std::string::npos) << "pasted at the end: " << text;
}

// A bold word selected, Tools > Mouse Mode > Format Brush, then a drag over a plain word:
// the plain word is saved bold and the words after it stay plain.
TEST_F(EndToEndOneLine, TheFormatBrushDraggedOverAWordGivesItTheBoldFormat)
{
    const fs::path letter = root_ / "brush.rtf";
    ASSERT_FALSE(ShowLine("brush.rtf", "{\\b Bold} plain words").isEmpty())
        << "no window shows the file\n"
        << ProgramErrors();
    ASSERT_TRUE(DoubleClickAt(12));
    ASSERT_TRUE(Xdo({"key", "--delay", "200", "alt+t", "m", "f"}));
    QThread::msleep(300);
    ASSERT_TRUE(Xdo(At(62) << "mousedown"
                           << "1"));
    ASSERT_TRUE(Xdo(At(80)));
    ASSERT_TRUE(Xdo(At(95)));
    ASSERT_TRUE(Xdo(At(96) << "mouseup"
                           << "1"));
    QThread::msleep(300);
    ASSERT_FALSE(Save(letter).empty()) << "Ctrl+S saved nothing\n" << ProgramErrors();
    const std::vector<DumpedParagraph> saved = MainStory(Dump(letter));
    ASSERT_FALSE(saved.empty());
    const std::string &runs = saved.front().runs;
    const size_t plain = runs.find("plain");
    ASSERT_NE(plain, std::string::npos) << runs;
    const size_t lastFormat = runs.rfind('{', plain);
    ASSERT_NE(lastFormat, std::string::npos) << runs;
    EXPECT_NE(runs.substr(lastFormat, plain - lastFormat).find("bold=1"), std::string::npos)
        << "the brushed word is bold: " << runs;
    const size_t words = runs.find("words");
    ASSERT_NE(words, std::string::npos) << runs;
    const size_t after = runs.find('{', plain);
    ASSERT_LT(after, words) << "the brush stopped at the dragged word: " << runs;
    EXPECT_EQ(runs.substr(after, words - after).find("bold=1"), std::string::npos) << runs;
}

// A letter with a misspelled word, checked with the system's English dictionary: Tools >
// Show Next Misspelling opens the spelling menu at the word once the background check has
// found it, its first suggestion replaces the word (saved so), and one Ctrl+Z puts the
// word back.
TEST_F(EndToEnd, ASuggestionFromTheSpellingMenuReplacesTheMisspelledWord)
{
    if (!fs::exists("/usr/share/hunspell/en_US.dic"))
        GTEST_SKIP() << "the hunspell-en-us dictionary is needed";
    const fs::path letter = root_ / "spelling.rtf";
    std::ofstream(letter, std::ios::binary)
        << "{\\rtf1\\ansi\\deflang1033{\\fonttbl{\\f0 Times New Roman;}}\\f0 {\\lang1033 We will "
           "recieve the parcel today.}\\par}";
    ASSERT_TRUE(StartDisplay()) << "Xvfb did not name a display";
    StartProgram(letter);
    ASSERT_FALSE(Focus("spelling\\.rtf").isEmpty()) << "no window shows the file\n"
                                                    << ProgramErrors();
    ASSERT_TRUE(Xdo({"key", "ctrl+Home"}));
    ASSERT_TRUE(Xdo({"key", "alt+t"}));
    ASSERT_TRUE(Xdo({"key", "n"}));
    // The menu opens once the background check has found the word.
    QThread::msleep(1500);
    ASSERT_TRUE(Xdo({"key", "Down", "Return"}));
    QThread::msleep(300);
    ASSERT_FALSE(Save(letter).empty()) << "Ctrl+S saved nothing\n" << ProgramErrors();
    const std::string dump = Dump(letter);
    EXPECT_NE(dump.find("We will receive the parcel today."), std::string::npos) << dump;
    EXPECT_EQ(dump.find("recieve"), std::string::npos) << dump;
    ASSERT_TRUE(Xdo({"key", "ctrl+z"}));
    QThread::msleep(300);
    ASSERT_FALSE(Save(letter).empty()) << "Ctrl+S saved nothing\n" << ProgramErrors();
    EXPECT_NE(Dump(letter).find("We will recieve the parcel today."), std::string::npos)
        << "one undo puts the word back";
}

// The shape lines of a model dump, without their byte counts and properties.
std::vector<std::string> DumpedShapes(const std::string &dump)
{
    std::vector<std::string> shapes;
    std::istringstream lines(dump);
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("shape ", 0) == 0)
            shapes.push_back(line.substr(0, line.find(" bytes=")));
    return shapes;
}

// A document with a PNG, a JPEG, an SVG, an EMF and a horizontal rule: the large PNG
// under the first line clicked (selected with its handles), deleted, saved; Ctrl+Z, saved
// again: the files hold four pictures and the rule, then all five again.
TEST_F(EndToEnd, APictureClickedAndDeletedIsSavedAndUndone)
{
    const fs::path file = root_ / "pictures.rtf";
    fs::copy_file(fs::path(QM_TEST_DATA_DIR) / "pictures.rtf", file);
    ASSERT_EQ(DumpedShapes(Dump(file)).size(), 5u);
    ASSERT_TRUE(StartDisplay()) << "Xvfb did not name a display";
    StartProgram(file);
    const QString window = Focus("pictures\\.rtf");
    ASSERT_FALSE(window.isEmpty()) << "no window shows the pictures\n" << ProgramErrors();
    // The PNG is 600 x 400 pixels from the text's left edge, under a line of text.
    ASSERT_TRUE(Xdo({"mousemove", "--window", window, QString::number(kTextLeft + 300),
                     QString::number(300 + kBandHeight), "click", "1"}));
    ASSERT_TRUE(Xdo({"key", "Delete"}));
    const std::string deleted = Save(file);
    ASSERT_FALSE(deleted.empty()) << "Ctrl+S saved nothing\n" << ProgramErrors();
    const fs::path deletedCopy = root_ / "deleted.rtf";
    fs::copy_file(file, deletedCopy);
    ASSERT_TRUE(Xdo({"key", "ctrl+z"}));
    const std::string undone = Save(file);
    ASSERT_FALSE(undone.empty()) << "Ctrl+S saved nothing\n" << ProgramErrors();
    ASSERT_TRUE(Xdo({"key", "alt+f"}));
    ASSERT_TRUE(Xdo({"key", "x"}));
    ASSERT_TRUE(WaitForProgramEnd()) << "the program did not end\n" << ProgramErrors();

    // Saved files keep the PNG and the JPEG as themselves and the EMF as a Windows
    // metafile; the rule stays a rule.
    const std::vector<std::string> left = DumpedShapes(Dump(deletedCopy));
    ASSERT_EQ(left.size(), 4u) << Dump(deletedCopy);
    EXPECT_EQ(left[0], "shape 1 kind=jpeg natural=1440x960 scale=100x100");
    EXPECT_EQ(left[2], "shape 3 kind=metafile wmf natural=2400x1800 scale=100x100");
    EXPECT_NE(left[3].find(" rule"), std::string::npos) << left[3];
    const std::vector<std::string> back = DumpedShapes(Dump(file));
    ASSERT_EQ(back.size(), 5u) << Dump(file);
    EXPECT_EQ(back[0], "shape 1 kind=png natural=9000x6000 scale=100x100");
}

// A page fragment another program offers as text/html, pasted with Ctrl+V into a blank
// document and saved: the bold title, the two list levels and the table are in the file.
TEST_F(EndToEnd, HtmlFromAnotherProgramIsPastedWithItsBoldTitleListsAndTable)
{
    if (QStandardPaths::findExecutable("xclip").isEmpty())
        GTEST_SKIP() << "xclip is needed to fill the clipboard";
    const fs::path file = root_ / "web.rtf";
    std::ofstream(file, std::ios::binary) << "{\\rtf1\\ansi \\par}";
    ASSERT_TRUE(StartDisplay()) << "Xvfb did not name a display";
    StartProgram(file);
    ASSERT_FALSE(Focus("web\\.rtf").isEmpty()) << "no window shows the file\n" << ProgramErrors();
    const std::string html = ReadFile(fs::path(QM_TEST_DATA_DIR) / "html" / "office-fragment.html");
    ASSERT_TRUE(Xclip({"-i", "-t", "text/html"}, QByteArray::fromStdString(html)));
    ASSERT_TRUE(Xdo({"key", "ctrl+v"}));
    QThread::msleep(300);
    ASSERT_FALSE(Save(file).empty()) << "Ctrl+S saved nothing\n" << ProgramErrors();
    ASSERT_TRUE(Xdo({"key", "alt+f"}));
    ASSERT_TRUE(Xdo({"key", "x"}));
    ASSERT_TRUE(WaitForProgramEnd()) << "the program did not end\n" << ProgramErrors();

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
    std::ofstream(file, std::ios::binary)
        << "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Liberation Sans;}}"
           "\\f0\\fs24 Sum: 12 + 30\\par}";
    ASSERT_TRUE(StartDisplay()) << "Xvfb did not name a display";
    StartProgram(file);
    ASSERT_FALSE(Focus("sum\\.rtf").isEmpty()) << "no window shows the sum\n" << ProgramErrors();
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
    ASSERT_TRUE(Xdo({"key", "alt+f"}));
    ASSERT_TRUE(Xdo({"key", "x"}));
    ASSERT_TRUE(WaitForProgramEnd()) << "the program did not end\n" << ProgramErrors();

    const std::vector<DumpedParagraph> paragraphs = MainStory(Dump(file));
    ASSERT_FALSE(paragraphs.empty());
    EXPECT_EQ(TextOf(paragraphs.front().characters), "Sum: 12 + 30 = 42{par}");
}

// Each shape of a model dump, in order: its stored rectangle and wrap kind when it floats,
// "inline" when it does not.
std::vector<std::string> ShapePlaces(const std::string &dump)
{
    std::vector<std::string> places;
    const std::regex floating(" rect=(\\S+) .* wrap=(\\d+) ");
    std::istringstream lines(dump);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("shape ", 0) != 0)
            continue;
        std::smatch found;
        places.push_back(std::regex_search(line, found, floating)
                             ? found[1].str() + " wrap=" + found[2].str()
                             : std::string("inline"));
    }
    return places;
}

// The middle of the menu bar's "Format" title in the main window.
constexpr int kFormatMenuX = 212;
constexpr int kMenuBarMiddle = 9;

// The floating pictures: the square one clicked (selected, so the arrow keys move it 20
// twips a press), Tab to the tight one, made In Line with Text and back to Square from
// the Format menu, the last step undone, saved and opened again.
TEST_F(EndToEnd, AFloatingPictureIsMovedWithTheArrowKeysAndItsNeighbourLaidOutFromTheMenu)
{
    const fs::path file = root_ / "floating.rtf";
    fs::copy_file(fs::path(QM_TEST_DATA_DIR) / "shapes" / "floating-pictures.rtf", file);
    const std::vector<std::string> before = ShapePlaces(Dump(file));
    ASSERT_GE(before.size(), 3u);
    ASSERT_EQ(before[1], "0,0,1440,1440 wrap=2");
    ASSERT_EQ(before[2], "3000,200,4440,1640 wrap=4");
    ASSERT_TRUE(StartDisplay()) << "Xvfb did not name a display";
    StartProgram(file);
    const QString window = Focus("floating\\.rtf");
    ASSERT_FALSE(window.isEmpty()) << "no window shows the pictures\n" << ProgramErrors();
    ASSERT_TRUE(Xdo({"key", "--delay", "200", "alt+v", "c"})); // the Control Board off
    // The square picture, an inch square, stands at the top left of the body, an inch
    // below the page's top.
    ASSERT_TRUE(Xdo({"mousemove", "--window", window, QString::number(kTextLeft + 48),
                     QString::number(kFirstLineMiddle + 36), "click", "1"}));
    ASSERT_TRUE(Xdo({"key", "--delay", "100", "Right", "Right", "Right", "Tab"}));
    // Format > Picture Layout (access key i) > In Line with Text (l), then Square (s); the
    // Format menu opened by a click on its title in the menu bar.
    const auto pictureLayout = [&](const QString &item) {
        return Xdo({"mousemove", "--window", window, QString::number(kFormatMenuX),
                    QString::number(kMenuBarMiddle), "click", "1"}) &&
               Xdo({"key", "--delay", "200", "i", item});
    };
    ASSERT_TRUE(pictureLayout("l"));
    ASSERT_TRUE(pictureLayout("s"));
    const std::string square = Save(file);
    ASSERT_FALSE(square.empty()) << "Ctrl+S saved nothing\n" << ProgramErrors();
    const fs::path squareCopy = root_ / "square.rtf";
    fs::copy_file(file, squareCopy);
    ASSERT_TRUE(Xdo({"key", "ctrl+z"}));
    const std::string undone = Save(file);
    ASSERT_FALSE(undone.empty()) << "Ctrl+S saved nothing\n" << ProgramErrors();
    ASSERT_TRUE(Xdo({"key", "alt+f"}));
    ASSERT_TRUE(Xdo({"key", "x"}));
    ASSERT_TRUE(WaitForProgramEnd()) << "the program did not end\n" << ProgramErrors();

    const std::vector<std::string> squared = ShapePlaces(Dump(squareCopy));
    ASSERT_EQ(squared.size(), before.size()) << Dump(squareCopy);
    EXPECT_EQ(squared[1], "60,0,1500,1440 wrap=2") << "three steps of 20 twips to the right";
    EXPECT_NE(squared[2].find(" wrap=2"), std::string::npos) << squared[2];
    const std::vector<std::string> after = ShapePlaces(Dump(file));
    ASSERT_EQ(after.size(), before.size()) << Dump(file);
    EXPECT_EQ(after[1], "60,0,1500,1440 wrap=2");
    EXPECT_EQ(after[2], "inline") << "Ctrl+Z took back Square";
    for (size_t i = 3; i < before.size(); ++i)
        EXPECT_EQ(after[i], before[i]) << "shape " << i + 1;

    // Opened again, the program shows the file and ends cleanly.
    StartProgram(file);
    ASSERT_FALSE(Focus("floating\\.rtf").isEmpty()) << "not opened again\n" << ProgramErrors();
    ASSERT_TRUE(Xdo({"key", "alt+f"}));
    ASSERT_TRUE(Xdo({"key", "x"}));
    ASSERT_TRUE(WaitForProgramEnd()) << "the program did not end\n" << ProgramErrors();
    EXPECT_EQ(ProgramExitCode(), 0) << ProgramErrors();
}

// Replace All from the Find/Replace dialog opened with Ctrl+H: the count is reported, one
// Ctrl+Z takes both replacements back, and a second Replace All is saved.
TEST_F(EndToEnd, ReplaceAllFromTheDialogIsCountedUndoneInOneStepAndSaved)
{
    const fs::path file = root_ / "pets.rtf";
    std::ofstream(file, std::ios::binary)
        << "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Liberation Sans;}}"
           "\\f0\\fs24 The old cat and the old dog.\\par}";
    // The default edit options without "use the find panel instead of the dialog": Ctrl+H
    // then opens the dialog.
    constexpr uint32_t kDefaultEditFlags = 0x20D5BF;
    constexpr uint32_t kFindPanelInsteadOfDialog = 0x200000;
    fs::create_directories(root_ / "config" / "Quillmar");
    std::ofstream(root_ / "config" / "Quillmar" / "Quillmar.ini", std::ios::binary)
        << "[General]\r\nRunCount=1\r\n\r\n[Edit]\r\nFlags="
        << (kDefaultEditFlags & ~kFindPanelInsteadOfDialog) << "\r\n";
    ASSERT_TRUE(StartDisplay()) << "Xvfb did not name a display";
    StartProgram(file);
    ASSERT_FALSE(Focus("pets\\.rtf").isEmpty()) << "no window shows the file\n" << ProgramErrors();
    const auto replaceAll = [this] {
        if (!Xdo({"key", "ctrl+h"}) || Focus("Find/Replace").isEmpty())
            return false;
        // The word at the caret fills "Find what"; it is typed over.
        Xdo({"key", "ctrl+a"});
        Xdo({"type", "--delay", "60", "old"});
        Xdo({"key", "Tab", "ctrl+a"});
        Xdo({"type", "--delay", "60", "young"});
        Xdo({"key", "alt+a"});
        // Each pass that replaced something, or that began behind the start, asks to go on
        // from the other end: yes, until the count is reported.
        const auto showing = [this](const QString &title) {
            const std::optional<QString> found = Xdo({"search", "--onlyvisible", "--name", title});
            return found ? found->split('\n', Qt::SkipEmptyParts) : QStringList();
        };
        QDeadlineTimer deadline(kStepTimeoutMs);
        while (showing("Information").isEmpty() && !deadline.hasExpired()) {
            const QStringList questions = showing("Confirm");
            if (!questions.isEmpty() && Xdo({"windowfocus", "--sync", questions.front()}))
                Xdo({"key", "Return"});
            QThread::msleep(200);
        }
        return !Focus("Information").isEmpty() && Xdo({"key", "Return"}) &&
               WaitForNoWindow("Information") && Xdo({"key", "Escape"});
    };
    ASSERT_TRUE(replaceAll()) << "windows: " << VisibleWindows() << "\n" << ProgramErrors();
    ASSERT_FALSE(Focus("pets\\.rtf").isEmpty());
    // A mark typed at the end makes the undone text differ from the file that was opened.
    ASSERT_TRUE(Xdo({"key", "--delay", "100", "ctrl+z", "ctrl+End", "exclam"}));
    std::string saved = Save(file);
    ASSERT_FALSE(saved.empty()) << "Ctrl+S saved nothing\n" << ProgramErrors();
    std::vector<DumpedParagraph> paragraphs = MainStory(Dump(file));
    ASSERT_FALSE(paragraphs.empty());
    EXPECT_EQ(TextOf(paragraphs.front().characters), "The old cat and the old dog.!{par}");

    ASSERT_TRUE(replaceAll()) << "windows: " << VisibleWindows() << "\n" << ProgramErrors();
    ASSERT_FALSE(Focus("pets\\.rtf").isEmpty());
    saved = Save(file);
    ASSERT_FALSE(saved.empty()) << "Ctrl+S saved nothing\n" << ProgramErrors();
    ASSERT_TRUE(Xdo({"key", "alt+f"}));
    ASSERT_TRUE(Xdo({"key", "x"}));
    ASSERT_TRUE(WaitForProgramEnd()) << "the program did not end\n" << ProgramErrors();
    paragraphs = MainStory(Dump(file));
    ASSERT_FALSE(paragraphs.empty());
    EXPECT_EQ(TextOf(paragraphs.front().characters), "The young cat and the young dog.!{par}");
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
    // Clicks the status bar of the focused main window with the button.
    bool ClickStatusBar(const QString &window, int fromLeft, int fromRight, const char *button)
    {
        const std::optional<QPoint> at =
            StatusBarPoint(Xdo({"getwindowgeometry", "--shell", window}), fromLeft, fromRight);
        return at && Xdo({"mousemove", "--sync", QString::number(at->x()), QString::number(at->y()),
                          "click", button});
    }
};

TEST_F(EndToEndStatusBar, ARightClickAtTheLeftEndOffersTheBookmarksAndGoesToOne)
{
    const fs::path file = root_ / "marks.rtf";
    std::ofstream(file, std::ios::binary)
        << "{\\rtf1\\ansi Hello {\\*\\bkmkstart there}{\\*\\bkmkend there}world\\par}";
    ASSERT_TRUE(StartDisplay()) << "Xvfb did not name a display";
    StartProgram(file);
    const QString window = Focus("marks\\.rtf");
    ASSERT_FALSE(window.isEmpty()) << "no window\n" << ProgramErrors();
    ASSERT_TRUE(ClickStatusBar(window, 12, 0, "3"));
    QThread::msleep(300);
    ASSERT_TRUE(Xdo({"key", "--delay", "100", "Return", "Z"}));
    ASSERT_FALSE(Focus("marks\\.rtf").isEmpty());
    ASSERT_FALSE(Save(file).empty()) << "Ctrl+S saved nothing\n" << ProgramErrors();
    const std::vector<DumpedParagraph> paragraphs = MainStory(Dump(file));
    ASSERT_FALSE(paragraphs.empty());
    EXPECT_EQ(TextOf(paragraphs.front().characters), "Hello {field 1}{fieldend 1}Zworld{par}");
    ASSERT_TRUE(Xdo({"key", "alt+f"}));
    ASSERT_TRUE(Xdo({"key", "x"}));
    ASSERT_TRUE(WaitForProgramEnd()) << ProgramErrors();
}

TEST_F(EndToEndStatusBar, TheColourModePanelSwitchesToDarkAndTheModeIsKept)
{
    fs::create_directories(SettingsFile().parent_path());
    std::ofstream(SettingsFile(), std::ios::binary) << "[General]\r\nRunCount=4\r\n";
    const fs::path file = root_ / "plain.rtf";
    std::ofstream(file, std::ios::binary) << "{\\rtf1\\ansi Text\\par}";
    ASSERT_TRUE(StartDisplay()) << "Xvfb did not name a display";
    StartProgram(file);
    const QString window = Focus("plain\\.rtf");
    ASSERT_FALSE(window.isEmpty()) << "no window\n" << ProgramErrors();
    ASSERT_TRUE(ClickStatusBar(window, 0, 8, "1"));
    QThread::msleep(300);
    ASSERT_TRUE(Xdo({"key", "d"}));
    ASSERT_FALSE(Focus("plain\\.rtf").isEmpty());
    ASSERT_TRUE(Xdo({"key", "alt+f"}));
    ASSERT_TRUE(Xdo({"key", "x"}));
    ASSERT_TRUE(WaitForProgramEnd()) << ProgramErrors();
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
    std::ofstream(file, std::ios::binary) << "{\\rtf1\\ansi First second third\\par}";
    ASSERT_TRUE(StartDisplay()) << "Xvfb did not name a display";
    StartProgram(file);
    ASSERT_FALSE(Focus("keys\\.rtf").isEmpty()) << "no window\n" << ProgramErrors();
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
        ASSERT_TRUE(Xdo({"key", "alt+f"}));
        ASSERT_TRUE(Xdo({"key", "x"}));
        ASSERT_TRUE(WaitForProgramEnd()) << "the program did not end\n" << ProgramErrors();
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

// Three taps of Ctrl open Fast Navigation, where 1 marks the caret's place; from the end
// of the text Ctrl+1 goes back there and a typed letter lands at the mark.
TEST_F(EndToEnd, AFastNavigationMarkTakesTheCaretBackWithCtrlAndItsDigit)
{
    const fs::path file = root_ / "marks.rtf";
    std::ofstream(file, std::ios::binary) << "{\\rtf1\\ansi First line\\par Second line\\par}";
    ASSERT_TRUE(StartDisplay()) << "Xvfb did not name a display";
    StartProgram(file);
    ASSERT_FALSE(Focus("marks\\.rtf").isEmpty()) << "no window\n" << ProgramErrors();
    ASSERT_TRUE(Xdo({"key", "--delay", "100", "ctrl+Home", "Right", "Right", "Right"}));
    QThread::msleep(700); // past the double-click time, so the taps count from one
    // Taps well within the double-click time.
    ASSERT_TRUE(Xdo({"key", "--delay", "60", "Control_L", "Control_L", "Control_L"}));
    ASSERT_FALSE(Focus("^Fast Navigation$").isEmpty()) << "windows: " << VisibleWindows();
    ASSERT_TRUE(Xdo({"key", "1"}));
    ASSERT_TRUE(WaitForNoWindow("^Fast Navigation$")) << "windows: " << VisibleWindows();
    ASSERT_FALSE(Focus("marks\\.rtf").isEmpty());
    ASSERT_TRUE(Xdo({"key", "--delay", "100", "ctrl+End", "ctrl+1"}));
    ASSERT_TRUE(Xdo({"type", "--delay", "10", "X"}));
    ASSERT_FALSE(Save(file).empty()) << "Ctrl+S saved nothing\n" << ProgramErrors();
    ASSERT_TRUE(Xdo({"key", "alt+f"}));
    ASSERT_TRUE(Xdo({"key", "x"}));
    ASSERT_TRUE(WaitForProgramEnd()) << "the program did not end\n" << ProgramErrors();
    const std::vector<DumpedParagraph> saved = MainStory(Dump(file));
    ASSERT_EQ(saved.size(), 2u);
    EXPECT_EQ(TextOf(saved[0].characters), "FirXst line{par}");
    EXPECT_EQ(TextOf(saved[1].characters), "Second line{par}");
}

} // namespace
