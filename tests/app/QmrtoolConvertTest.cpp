// "qmrtool convert" loads as the program opens a file and writes what the program writes:
// into and out of the encrypted format, the password on standard input, a document of the
// corpus reads back as the same model as through plain RTF, and a wrong or missing password
// writes nothing; a file that ends without a paragraph mark gains one, so its DOC opens.
#include "../files/CorpusSupport.h"

#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

constexpr int kToolTimeoutMs = 60000;

struct ToolRun
{
    int exitCode = -1;
    std::string out;
};

ToolRun RunTool(const QStringList &arguments, const std::string &input = {})
{
    QProcess tool;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    tool.setProcessEnvironment(environment);
    tool.start(QM_TOOL_FILE, arguments);
    tool.write(input.data(), static_cast<qint64>(input.size()));
    tool.closeWriteChannel();
    EXPECT_TRUE(tool.waitForFinished(kToolTimeoutMs));
    return {tool.exitCode(), tool.readAllStandardOutput().toStdString()};
}

QString Q(const fs::path &path)
{
    return QString::fromStdString(path.string());
}

class QmrtoolConvertTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        folder_ = fs::temp_directory_path() / ("qm-cod-" + std::to_string(::getpid()));
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }
    fs::path folder_;
};

TEST_F(QmrtoolConvertTest, CorpusDocumentsKeepTheirDumpThroughTheContainer)
{
    const fs::path corpus = CorpusFolder("rtf");
    if (!CorpusPresent(corpus))
        GTEST_SKIP() << "no corpus at " << corpus;
    const std::vector<fs::path> files = CorpusFiles(corpus, ".rtf");
    ASSERT_GE(files.size(), 3u);
    const fs::path cod = folder_ / "x.cod";
    const fs::path back = folder_ / "back.rtf";
    const fs::path plain = folder_ / "plain.rtf";
    for (const fs::path &file : {files[0], files[files.size() / 2], files.back()}) {
        SCOPED_TRACE(file.filename().string());
        ASSERT_EQ(RunTool({"convert", Q(file), Q(plain)}).exitCode, 0);
        ASSERT_EQ(RunTool({"convert", Q(file), Q(cod)}, "p\u00E4ss w\u00F6rd\n").exitCode, 0);
        ASSERT_EQ(RunTool({"convert", Q(cod), Q(back)}, "p\u00E4ss w\u00F6rd\n").exitCode, 0);
        const std::string expected = RunTool({"dump", Q(plain)}).out;
        EXPECT_FALSE(expected.empty());
        EXPECT_EQ(RunTool({"dump", Q(back)}).out, expected);
        EXPECT_EQ(RunTool({"dump", Q(cod)}, "p\u00E4ss w\u00F6rd\n").out, expected);
    }
    // A wrong password, or none, opens nothing and writes nothing.
    fs::remove(back);
    EXPECT_NE(RunTool({"convert", Q(cod), Q(back)}, "wrong\n").exitCode, 0);
    EXPECT_NE(RunTool({"convert", Q(cod), Q(back)}).exitCode, 0);
    EXPECT_FALSE(fs::exists(back));
    EXPECT_EQ(RunTool({"convert", Q(files[0]), Q(folder_ / "none.cod")}).exitCode, 2);
    EXPECT_FALSE(fs::exists(folder_ / "none.cod"));
}

TEST_F(QmrtoolConvertTest, AFileWithoutAFinalParagraphMarkIsWrittenAsTheProgramWouldWriteIt)
{
    const std::pair<const char *, const char *> cases[] = {
        {"empty", "{\\rtf1}"},
        {"cut-short", "{\\rtf1\\ansi{\\fonttbl{\\f0 Times New Roman;}}\\f0 Some text"},
    };
    for (const auto &[name, rtf] : cases) {
        SCOPED_TRACE(name);
        const fs::path source = folder_ / (std::string(name) + ".rtf");
        const fs::path doc = folder_ / (std::string(name) + ".doc");
        std::ofstream(source) << rtf;
        ASSERT_EQ(RunTool({"convert", Q(source), Q(doc)}).exitCode, 0);
        const ToolRun reopened = RunTool({"dump", "--text", Q(doc)});
        EXPECT_EQ(reopened.exitCode, 0);
        EXPECT_EQ(reopened.out, RunTool({"dump", "--text", Q(source)}).out);
    }
}

} // namespace
