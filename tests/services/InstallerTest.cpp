// Portable and installed copies on a temporary tree: the copy lists, the worker's
// question protocol, the desktop entry (checked by desktop-file-validate when present),
// the MIME package, and the uninstaller that removes only what the installer made.
#include "tests/foundation/ScratchFolders.h"

#include "foundation/ModalResult.h"
#include "services/updates/Installer.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <thread>

namespace fs = std::filesystem;

namespace {

// Lays out a small installation in a scratch folder and checks on disk what copying, installing,
// registering and uninstalling leave there. Sources and targets all lie under base, home folder
// included, so the tests compare real files without touching the user's own. Each copy is a
// TCopyList handed to a TInstallCopy worker, whose questions the test must answer by polling while
// it runs. The longest test is a chain: a portable copy installs itself, file registration appends
// to the same log, and the uninstaller then works from that log, so its steps cannot be reordered.
class InstallerTest : public ScratchFolders
{
protected:
    void SetUp() override
    {
        // The base class comes first because Make and WriteFile work in the scratch folder it
        // prepares. base ends in a slash, so the paths below are formed by plain concatenation.
        ScratchFolders::SetUp();
        base = Make("inst") + "/";
        Make("inst/bin");
        WriteFile(base + "bin/quillmar", "program");
        Make("inst/data/Templates");
        Make("inst/data/Temp");
        WriteFile(base + "data/Templates/Letter.rtf", "letter");
        // This file exists only to be left out: the portable copy test checks that no Temp folder
        // reaches the destination.
        WriteFile(base + "data/Temp/scratch", "scratch");
        WriteFile(base + "data/Custom.dic", "words");
        Make("inst/config");
        WriteFile(base + "config/qmr.dat", "sysdata");
        WriteFile(base + "settings.tmp", "[General]\n");
        paths.executable = base + "bin/quillmar";
        paths.userDataFolder = base + "data/";
        paths.qmrDat = base + "config/qmr.dat";
        // The source is named settings.tmp while the copy is expected as Quillmar.ini, so the copy
        // list has to rename the file and not just carry it over.
        paths.settingsFile = base + "settings.tmp";
        paths.targetDataFolder = base + "home/Documents/Quillmar/";
        paths.targetAppData = base + "home/.config/Quillmar/";
        paths.applications = base + "home/.local/share/applications/";
        paths.desktop = base + "home/Desktop/";
        paths.dataHome = base + "home/.local/share/";
    }

    // Runs the copy, answering every question with the answer given.
    void RunCopy(TInstallCopy &copy, TCopyList list, int32_t answer = mrAbort)
    {
        copy.Start(std::move(list));
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (copy.Running() && std::chrono::steady_clock::now() < end) {
            // The worker's questions are answered from this loop, so it has to keep turning while
            // the copy runs. The text is stored before the answer is returned, which lets a test
            // check both the wording and the number of questions.
            copy.Status().AnswerPendingQuestion([&](const AnsiString &text, uint8_t, uint16_t) {
                questions.push_back(text);
                return answer;
            });
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        copy.Wait();
    }

    std::string base;
    TInstallPaths paths;
    // Collects over all RunCopy calls of a test; a test that runs several copies clears it in
    // between.
    std::vector<AnsiString> questions;
};

TEST_F(InstallerTest, APortableCopyHoldsTheProgramTheDataTreeQmrDatAndTheSettings)
{
    const AnsiString destination = base + "usb/Quillmar/";
    TInstallCopy copy;
    RunCopy(copy, PortableCopyList(paths, destination));
    EXPECT_EQ(copy.Status().State(), dtsFinished);
    EXPECT_EQ(ReadFile(destination + "quillmar"), "program");
    EXPECT_EQ(ReadFile(destination + "Templates/Letter.rtf"), "letter");
    EXPECT_EQ(ReadFile(destination + "Custom.dic"), "words");
    EXPECT_EQ(ReadFile(destination + "qmr.dat"), "sysdata");
    EXPECT_EQ(ReadFile(destination + "Quillmar.ini"), "[General]\n");
    EXPECT_FALSE(fs::exists(destination + "Temp")) << "the temporary folder stays behind";
    // Five files count: the program, Letter.rtf, Custom.dic, qmr.dat and Quillmar.ini. Folders
    // made on the way are not in the number.
    EXPECT_EQ(copy.Copied(), 5u);
    EXPECT_TRUE(questions.empty());
}

TEST_F(InstallerTest, DestinationPaths)
{
    struct Case
    {
        const char *typed, *mount, *expected;
    };
    // The program's folder name is added only when the typed path is the mount point, the default
    // prefix or the root: "/media/usb" becomes "/media/usb/Quillmar/". A relative path goes under
    // the mount, so "Apps/Q" gives "/media/usb/Apps/Q/". Outer blanks are dropped, "q/.." cancels
    // out, and the result ends in one slash.
    for (const Case &c : std::vector<Case>{
             {"/media/usb", "/media/usb", "/media/usb/Quillmar/"},
             {"  /media/usb/  ", "/media/usb", "/media/usb/Quillmar/"},
             {"Apps/Q", "/media/usb", "/media/usb/Apps/Q/"},
             {"/usr/local", "", "/usr/local/Quillmar/"},
             {"/", "", "/Quillmar/"},
             {"/home/u/q/../Quill", "", "/home/u/Quill/"},
         })
        EXPECT_EQ(DestinationPath(c.typed, c.mount, "/usr/local"), c.expected) << c.typed;
    EXPECT_TRUE(InsideInstallPrefix("/usr/local/Quillmar/", "/usr/local"));
    // The prefix folder itself counts as inside.
    EXPECT_TRUE(InsideInstallPrefix("/usr/local/", "/usr/local"));
    // The comparison must stop at a folder boundary: "/usr/localx" begins with the same characters
    // as "/usr/local" but is another folder.
    EXPECT_FALSE(InsideInstallPrefix("/usr/localx/Q/", "/usr/local"));
    EXPECT_FALSE(InsideInstallPrefix("/media/usb/Quillmar/", "/usr/local"));
}

TEST_F(InstallerTest, CopyErrorsAskAbortRetryOrIgnore)
{
    const AnsiString destination = base + "dest/";
    // A folder where a file is to go cannot be overwritten by a copy.
    const auto listWithBlockedFile = [&] {
        TCopyList list;
        list.Add({}, destination);
        // The blocked file stands before Letter.rtf on purpose: whether Letter.rtf arrives shows
        // if the copy went on after the error.
        list.Add(base + "data/Custom.dic", destination + "blocked");
        list.Add(base + "data/Templates/Letter.rtf", destination + "Letter.rtf");
        return list;
    };
    fs::create_directories(destination + "blocked/inside");
    {
        TInstallCopy copy;
        RunCopy(copy, listWithBlockedFile(), mrIgnore);
        // An ignored error still ends as finished, not failed; the single question shows that the
        // file was not tried again.
        EXPECT_EQ(copy.Status().State(), dtsFinished);
        EXPECT_EQ(questions,
                  (std::vector<AnsiString>{"Error writing file \"" + destination + "blocked\"."}));
        EXPECT_EQ(ReadFile(destination + "Letter.rtf"), "letter") << "Ignore goes on";
    }
    // The first run left this file behind. Without removing it the check after Abort would find
    // the old copy and fail.
    fs::remove(destination + "Letter.rtf");
    questions.clear();
    {
        TInstallCopy copy;
        RunCopy(copy, listWithBlockedFile(), mrAbort);
        EXPECT_EQ(copy.Status().State(), dtsFailed);
        EXPECT_EQ(questions.size(), 1u);
        EXPECT_FALSE(fs::exists(destination + "Letter.rtf")) << "Abort stops";
    }
    questions.clear();
    {
        // Retry after the obstacle went away copies the file.
        TInstallCopy copy;
        // RunCopy cannot be used here because the answer has a side effect: the obstacle must be
        // gone before Retry is returned, or the same error would come up again.
        copy.Start(listWithBlockedFile());
        bool asked = false;
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (copy.Running() && std::chrono::steady_clock::now() < end) {
            copy.Status().AnswerPendingQuestion([&](const AnsiString &, uint8_t, uint16_t) {
                asked = true;
                fs::remove_all(destination + "blocked");
                return int32_t(mrRetry);
            });
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        copy.Wait();
        EXPECT_TRUE(asked);
        EXPECT_EQ(copy.Status().State(), dtsFinished);
        EXPECT_EQ(ReadFile(destination + "blocked"), "words");
    }
}

TEST_F(InstallerTest, AnInstalledCopyGetsValidDesktopEntriesAndAMimePackageAndUninstallsCleanly)
{
    // The portable copy that installs itself.
    const AnsiString portable = base + "usb/Quillmar/";
    TInstallCopy makePortable;
    RunCopy(makePortable, PortableCopyList(paths, portable));
    TInstallPaths from = paths;
    // From here the running program is the portable one, while the target folders stay those of
    // the fixture.
    from.executable = portable + "quillmar";
    const AnsiString destination = base + "home/.local/share/Quillmar/";
    TInstallCopy install;
    // One portable folder is split three ways: the program goes to the destination, templates to
    // the documents folder and qmr.dat to the configuration folder.
    RunCopy(install, InstalledCopyList(from, portable, destination));
    ASSERT_EQ(install.Status().State(), dtsFinished);
    EXPECT_EQ(ReadFile(destination + "quillmar"), "program");
    EXPECT_EQ(ReadFile(paths.targetDataFolder + "Templates/Letter.rtf"), "letter");
    // Program and qmr.dat lie beside the user's data in the portable folder, so the list has to
    // keep them out of the data target.
    EXPECT_FALSE(fs::exists(paths.targetDataFolder + "quillmar"));
    EXPECT_FALSE(fs::exists(paths.targetDataFolder + "qmr.dat"));
    EXPECT_EQ(ReadFile(paths.targetAppData + "qmr.dat"), "sysdata");

    // Registration appends its own lines after those of the copy, so that one log covers
    // everything the uninstaller has to undo.
    std::vector<AnsiString> log = install.LogLines();
    ASSERT_TRUE(RegisterFileTypes(paths, destination + "quillmar", destination, "PNG", log));
    const AnsiString entry = paths.applications + kDesktopEntryName;
    EXPECT_EQ(ReadFile(entry), ReadFile(paths.desktop + kDesktopEntryName));
    const std::string text = ReadFile(entry);
    // The program path is quoted so that a folder with blanks stays one argument; %F is the
    // desktop entry standard's placeholder for a list of files.
    EXPECT_NE(text.find("Exec=\"" + destination + "quillmar\" %F"), std::string::npos);
    EXPECT_NE(text.find("Exec=\"" + destination + "quillmar\" -ui"), std::string::npos);
    EXPECT_NE(text.find("Exec=\"" + destination + "quillmar\" -p %F"), std::string::npos);
    EXPECT_NE(text.find("application/rtf;"), std::string::npos);
    const QString validator =
        QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate"));
    // On a machine without the tool this check is skipped and the rest of the test still runs.
    if (!validator.isEmpty()) {
        QProcess run;
        run.start(validator, {QString::fromStdString(entry)});
        ASSERT_TRUE(run.waitForFinished(20000));
        EXPECT_EQ(run.exitCode(), 0) << run.readAllStandardOutput().toStdString();
        // Reading empties the output buffer, but the message in the line before is evaluated only
        // on failure, so after exit code 0 the output is still here. Warnings that leave the exit
        // code at 0 fail the test too.
        EXPECT_TRUE(run.readAllStandardOutput().trimmed().isEmpty());
    }
    QFile mime(QString::fromStdString(paths.dataHome + "mime/packages/" + kMimePackageName));
    ASSERT_TRUE(mime.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&mime);
    QStringList globs;
    int types = 0;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QStringLiteral("mime-type"))
            ++types;
        if (xml.name() == QStringLiteral("glob"))
            globs << xml.attributes().value(QStringLiteral("pattern")).toString();
    }
    // atEnd is also true after a parse error, so a broken file would end the loop early; this
    // tells the two apart.
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_EQ(types, 2);
    EXPECT_EQ(globs, (QStringList{QStringLiteral("*.cod"), QStringLiteral("*.qdpr")}));

    // The log with a planted line that points outside, then the uninstall.
    WriteFile(base + "outside.txt", "keep me");
    log.push_back(kLogFileCopy + base + "outside.txt");
    // Made folders get the same treatment as copied files: this one was never made by the
    // installer and still holds data.
    log.push_back(kLogMadeDir + base + "data");
    AnsiString logText;
    for (const AnsiString &line : log)
        logText += line + "\n";
    // The uninstaller looks for its log in the installation folder, one entry per line.
    WriteFile(destination + kInstallLogName, logText);
    UninstallResult result;
    ASSERT_TRUE(Uninstall(destination, paths, result));
    EXPECT_EQ(ReadFile(base + "outside.txt"), "keep me");
    EXPECT_TRUE(fs::exists(base + "data/Custom.dic"));
    // The planted lines and the user's data the copy made are left alone.
    const auto skipped = [&](const AnsiString &line) {
        return std::find(result.skipped.begin(), result.skipped.end(), line) !=
               result.skipped.end();
    };
    EXPECT_TRUE(skipped(kLogFileCopy + base + "outside.txt"));
    EXPECT_TRUE(skipped(kLogMadeDir + base + "data"));
    // This file really was copied by the installer, yet it is kept because it lies in the user's
    // configuration folder.
    EXPECT_TRUE(skipped(kLogFileCopy + paths.targetAppData + "qmr.dat"));
    EXPECT_FALSE(fs::exists(destination + "quillmar"));
    EXPECT_FALSE(fs::exists(entry));
    EXPECT_FALSE(fs::exists(paths.desktop + kDesktopEntryName));
    EXPECT_FALSE(fs::exists(paths.dataHome + "mime/packages/" + kMimePackageName));
    EXPECT_FALSE(fs::exists(destination)) << "the emptied installation folder goes too";
    EXPECT_TRUE(fs::exists(paths.targetDataFolder + "Templates/Letter.rtf"))
        << "the user's data stays";
    // Reverse order: the integration files, written last, go first.
    ASSERT_FALSE(result.removed.empty());
    // Read backwards, the log starts with the two planted lines, which go to skipped; the icon is
    // the next entry and so the first one removed.
    EXPECT_EQ(result.removed.front(), paths.dataHome + "icons/hicolor/256x256/apps/" + kIconName);

    // Without its log nothing is removed.
    UninstallResult none;
    // The log vanished with the installation folder, so a second uninstall fails with a message id
    // instead of guessing what to delete.
    const Status missing = Uninstall(destination, paths, none);
    EXPECT_FALSE(missing);
    EXPECT_EQ(missing.message().textId, 1848);
}

} // namespace
