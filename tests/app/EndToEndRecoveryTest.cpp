// Safe copies across crashes, as a person meets them: letters typed into and left unsaved
// until the timer copies them, the program killed, and the next start, with another file
// on the command line, asked to restore them.
#include "tests/app/EndToEndFixture.h"
#include "tests/app/ModelDump.h"

#include "platform/FileOwnerLock.h"

#include <QDeadlineTimer>
#include <QRegularExpression>
#include <QThread>

#include <algorithm>
#include <fstream>
#include <set>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The timer's shortest interval is a minute, and it waits for five idle seconds besides.
constexpr int kSafeCopyWaitMs = 150000;
constexpr int kPollMs = 200;

class EndToEndRecovery : public EndToEnd
{
protected:
    // The letters' copies, each with a word of its own typed at its start.
    void SetUp() override
    {
        EndToEnd::SetUp();
        if (IsSkipped())
            return;
        const fs::path settings = root_ / "config" / "Quillmar" / "Quillmar.ini";
        fs::create_directories(settings.parent_path());
        std::ofstream(settings, std::ios::binary)
            << "[General]\r\nRunCount=1\r\n\r\n[LoadSave]\r\nAutoSave=1\r\n";
        for (const char *name : {"alpha", "beta", "gamma", "delta"})
            fs::copy_file(TestData("typing-letter.rtf"), Letter(name));
    }

    fs::path Letter(const std::string &name) const { return root_ / (name + ".rtf"); }
    QString Argument(const std::string &name) const
    {
        return QString::fromStdString(Letter(name).string());
    }

    std::vector<fs::path> SafeCopies() const
    {
        std::vector<fs::path> copies;
        std::error_code error;
        const fs::path folder = root_ / "state" / "Quillmar" / "SafeCopies";
        for (const auto &entry : fs::directory_iterator(folder, error))
            if (entry.path().extension() == ".qad")
                copies.push_back(entry.path());
        std::sort(copies.begin(), copies.end());
        return copies;
    }

    // Waits until count copies exist and each is held by a running program, or by none.
    bool WaitForCopies(size_t count, bool held, int timeoutMs)
    {
        QDeadlineTimer deadline(timeoutMs);
        while (!deadline.hasExpired()) {
            const std::vector<fs::path> copies = SafeCopies();
            const bool allAsAsked =
                std::all_of(copies.begin(), copies.end(), [held](const fs::path &copy) {
                    return platform::IsFileOwnedElsewhere(copy.string()) == held;
                });
            if (copies.size() == count && allAsAsked)
                return true;
            QThread::msleep(kPollMs);
        }
        return false;
    }

    // Window > n: the n-th document of the list becomes the active one; its caption, as
    // the main window shows it.
    QString Activate(int n)
    {
        const QString main = Focus("^Quillmar");
        if (main.isEmpty() || !Xdo({"key", "alt+w"}) ||
            !Xdo({"key", "--delay", "100", QString::number(n)}))
            return {};
        QThread::msleep(kPollMs); // the window menu closes and the document comes forward
        return Xdo({"getwindowname", Focus("^Quillmar")}).value_or(QString()).trimmed();
    }

    // The start's question, "Quillmar has found Safe Copies (n). Restore documents?",
    // answered Yes.
    void RestoreFoundCopies()
    {
        ASSERT_FALSE(Focus("^Confirm$").isEmpty())
            << "no question about the copies; windows: " << VisibleWindows() << ProgramErrors();
        ASSERT_TRUE(Xdo({"key", "Return"}));
    }

    // The text a copy holds, as the program reads it back.
    std::string CopyText(const fs::path &copy)
    {
        return TextOf(MainStory(Dump(copy)).front().characters);
    }
};

// Three letters typed into, copied by the timer and killed; the next start, with a fourth
// letter on the command line, restores all three beside it under their own names. Left
// unsaved and killed again, they are offered and restored once more.
TEST_F(EndToEndRecovery, EveryCopyOfAKilledRunIsRestoredUnderItsNameBesideTheCommandLine)
{
    ASSERT_TRUE(StartDisplay()) << "Xvfb did not name a display";
    StartProgram(QStringList{Argument("alpha"), Argument("beta"), Argument("gamma")});
    ASSERT_FALSE(Focus("gamma\\.rtf").isEmpty()) << "no window\n" << ProgramErrors();
    const std::pair<int, const char *> typed[] = {{1, "Alpha "}, {2, "Beta "}, {3, "Gamma "}};
    for (const auto &[n, word] : typed) {
        ASSERT_FALSE(Activate(n).isEmpty()) << VisibleWindows();
        ASSERT_TRUE(Xdo({"key", "ctrl+Home"}));
        ASSERT_TRUE(Xdo({"type", "--delay", "20", word}));
    }
    ASSERT_TRUE(WaitForCopies(3, true, kSafeCopyWaitMs)) << SafeCopies().size() << " copies\n"
                                                         << ProgramErrors();
    ASSERT_NO_FATAL_FAILURE(KillProgram());
    ASSERT_TRUE(WaitForCopies(3, false, kStepTimeoutMs)) << "the copies outlive the crash";
    std::multiset<std::string> texts;
    for (const fs::path &copy : SafeCopies())
        texts.insert(CopyText(copy).substr(0, 5));
    EXPECT_EQ(texts, (std::multiset<std::string>{"Alpha", "Beta ", "Gamma"}));

    for (int start = 0; start < 2; ++start) {
        SCOPED_TRACE(start == 0 ? "after the first crash" : "after the second crash");
        StartProgram(QStringList{Argument("delta")});
        ASSERT_NO_FATAL_FAILURE(RestoreFoundCopies());
        ASSERT_FALSE(Focus("delta\\.rtf").isEmpty())
            << "the file on the command line did not open; windows: " << VisibleWindows()
            << ProgramErrors();
        // Every copy was opened: each is held by its restored document, none is gone.
        EXPECT_TRUE(WaitForCopies(3, true, kStepTimeoutMs)) << SafeCopies().size() << " copies";
        std::set<QString> captions;
        for (int n = 1; n <= 4; ++n)
            captions.insert(Activate(n));
        for (const char *name : {"alpha", "beta", "gamma"}) {
            const QString restored =
                QRegularExpression::escape(Argument(name)) + QStringLiteral(" \\(restored\\)");
            EXPECT_TRUE(std::any_of(captions.begin(), captions.end(),
                                    [&restored](const QString &caption) {
                                        return caption.contains(QRegularExpression(restored));
                                    }))
                << name << " is not restored under its name; captions: "
                << QStringList(captions.begin(), captions.end()).join(" | ").toStdString();
        }
        ASSERT_NO_FATAL_FAILURE(KillProgram());
        ASSERT_TRUE(WaitForCopies(3, false, kStepTimeoutMs))
            << "the restored documents' copies outlive the crash: " << SafeCopies().size();
    }
}

} // namespace
