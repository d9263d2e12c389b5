// The file commands that act on a document's file as a whole, through the command
// manager: close and delete, Save to Backups, the ZIP archive of documents and the page
// orientation switch; and the periodic backups of the program's timers.
#include "FloatingShapes.h"
#include "ScriptedFileDialogs.h"
#include "SessionDocuments.h"
#include "SessionFixture.h"

#include "app/commands/file/CloseAndDeleteCommand.h"
#include "app/commands/file/DocumentFileCommands.h"
#include "app/core/ActivityClock.h"
#include "app/shell/MainTimers.h"
#include "app/wiring/ProgramMainTimers.h"
#include "document/TDoc.h"
#include "document/TSection.h"
#include "document/selection/TCompoundFragment.h"
#include "document/shapes/TShape.h"
#include "files/BackupCopies.h"
#include "files/DocumentDump.h"
#include "files/DocumentFileState.h"
#include "files/LoadStateFlags.h"
#include "foundation/FolderPaths.h"
#include "foundation/FolderTrees.h"
#include "foundation/archives/TUnpackedZip.h"
#include "foundation/settings/TOptionsHolder.h"
#include "platform/Unicode.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;

class DocumentFileCommandsTest : public SessionFixture
{
protected:
    void SetUp() override
    {
        answer = mrYes;
        StartSession(dialogs_);
        SetNeverUseRecycleBin(true);
        savedLoadSave_ = GetOptionsHolder().LoadSave;
        GetOptionsHolder().LoadSave.BackupFolder = W(Make("backups"));
        GetOptionsHolder().LoadSave.Flags &= ~int32_t(lsBackupsOn | lsBackupSubfolders);
    }
    void TearDown() override
    {
        GetOptionsHolder().LoadSave = savedLoadSave_;
        SetNeverUseRecycleBin(false);
        SessionFixture::TearDown();
    }

    TDoc &Open(const std::string &name, const std::string &text)
    {
        return OpenRtf(dialogs_, name, text);
    }
    std::vector<std::string> Backups()
    {
        std::vector<std::string> texts;
        for (const TBackupGroup &group : FindBackupGroups(GetOptionsHolder().LoadSave.BackupFolder))
            for (const WideString &file : group.Files)
                texts.push_back(ReadFile(platform::WideToUtf8(file)));
        return texts;
    }

    // The archive's entries, each extracted into a folder named after it.
    std::vector<std::string> Unpack(const std::string &archive)
    {
        const std::string folder = root_ + "/" + archive.substr(0, archive.find('.')) + "/";
        const int fd = ::open((root_ + "/" + archive).c_str(), O_RDONLY);
        EXPECT_GE(fd, 0);
        TUnpackedZip zip(fd, W(folder));
        std::vector<std::string> names;
        for (int32_t i = 0; i < zip.Count(); ++i) {
            EXPECT_TRUE(zip.ExtractEntry(zip.Path(i)));
            names.push_back(platform::WideToUtf8(zip.Path(i)).substr(folder.size()));
        }
        ::close(fd);
        return names;
    }

    ScriptedFileDialogs dialogs_;

private:
    TLoadSaveOptions savedLoadSave_;
};

// Only a document with a file of its own that it may write qualifies; the others leave
// the command disabled with the reason that says nothing qualifies.
TEST_F(DocumentFileCommandsTest, CloseAndDeleteFindsNothingForReadOnlyOrNewDocuments)
{
    struct Case
    {
        const char *name;
        void (*prepare)(TDoc &);
    } cases[] = {
        {"read-only", [](TDoc &doc) { doc.SetStateFlag(sfReadOnly, true); }},
        {"opened as a copy", [](TDoc &doc) { doc.SetStateFlag(sfOpenedFromCopy, true); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TDoc &doc = Open(std::string("kept-") + c.name + ".rtf", "Kept");
        c.prepare(doc);
        EXPECT_FALSE(IsCommandEnabled(kCmdCloseAndDeleteActiveDocument));
        EXPECT_EQ(GetCommandManager().LastDisabledReason(), drNoCloseAndDelete);
        EXPECT_TRUE(CloseAndDeleteCandidates({&doc}).empty());
        Dispatcher().CloseDocument(doc, true);
    }
    ExecuteCommand(kCmdCreateANewDocument);
    EXPECT_FALSE(IsCommandEnabled(kCmdCloseAndDeleteActiveDocument)) << "a new document";
}

TEST_F(DocumentFileCommandsTest, CloseAndDeleteClosesTheDocumentAndRemovesItsFile)
{
    TDoc &doc = Open("gone.rtf", "Gone");
    const WideString path = doc.Path();
    ASSERT_TRUE(IsCommandEnabled(kCmdCloseAndDeleteActiveDocument));
    answer = mrNo;
    ExecuteCommand(kCmdCloseAndDeleteActiveDocument);
    EXPECT_EQ(Dispatcher().DocumentCount(), 1);
    EXPECT_TRUE(FileExists(path));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages.back(), "Are you sure that you want to close and delete the following "
                               "document(s)?\r\r" +
                                   platform::WideToUtf8(path));

    answer = mrYes;
    ExecuteCommand(kCmdCloseAndDeleteActiveDocument);
    EXPECT_EQ(Dispatcher().DocumentCount(), 0);
    EXPECT_FALSE(FileExists(path));
    const std::vector<WideString> &recent = GetOptionsHolder().RecentDocs.Items();
    EXPECT_EQ(std::count(recent.begin(), recent.end(), path), 0);
}

// An unchanged document's own file is copied; a changed one is saved as it is now into the
// backups, its file left alone.
TEST_F(DocumentFileCommandsTest, SaveToBackupsCopiesAnUnchangedFileAndMovesASavedTemporaryOne)
{
    TDoc &doc = Open("letter.rtf", "First");
    // A day old, so that the backup of the file and the one made now differ in their stamp.
    const std::filesystem::path file = platform::WideToUtf8(doc.Path());
    std::filesystem::last_write_time(file, std::filesystem::last_write_time(file) - 24h);
    ExecuteCommand(kCmdSaveToBackups);
    std::vector<std::string> backups = Backups();
    ASSERT_EQ(backups.size(), 1u);
    EXPECT_NE(backups[0].find("First"), std::string::npos);
    EXPECT_TRUE(FileExists(doc.Path())) << "copied, not moved";

    TypeInto(doc, u"Second ");
    ExecuteCommand(kCmdSaveToBackups);
    backups = Backups();
    ASSERT_EQ(backups.size(), 2u);
    EXPECT_LT(backups[1].find("Second"), backups[1].find("First")) << backups[1];
    EXPECT_EQ(ReadFile(platform::WideToUtf8(doc.Path())).find("Second"), std::string::npos)
        << "the document's own file is not saved";
    EXPECT_TRUE(doc.Modified());
}

// Backups every minute: after a pause the program's timers put the document's file and
// its text as it is now into the backups, again only once it changed and the minute
// passed, and not at all with backups off.
TEST_F(DocumentFileCommandsTest, PeriodicBackupsFollowTheIntervalAndTheChanges)
{
    constexpr int32_t kPauseMs = 5000;
    constexpr double kTwoMinutes = 2.0 / (24 * 60);
    TLoadSaveOptions &options = GetOptionsHolder().LoadSave;
    options.Flags |= lsBackupsOn;
    options.Backup_MinDiff = 0; // one minute
    options.AutoSave = 0;
    int32_t now = 1;
    SetTickSource([&now] { return now; });
    TDoc &doc = Open("report.rtf", "First");
    const std::filesystem::path file = platform::WideToUtf8(doc.Path());
    std::filesystem::last_write_time(file, std::filesystem::last_write_time(file) - 24h);
    SessionDocuments documents;
    ProgramMainTimers program;
    MainTimers timers(documents, program.Services());
    const auto pause = [&] {
        NoteActivity();
        now += kPauseMs;
        timers.OnTimer(tmIdleDuties);
    };

    pause();
    EXPECT_TRUE(Backups().empty()) << "an unchanged document";
    TypeInto(doc, u"Second ");
    pause();
    std::vector<std::string> backups = Backups();
    ASSERT_EQ(backups.size(), 2u);
    EXPECT_EQ(backups[0].find("Second"), std::string::npos) << "the file as it was";
    EXPECT_LT(backups[1].find("Second"), backups[1].find("First")) << "the text as it is";
    EXPECT_EQ(ReadFile(file).find("Second"), std::string::npos) << "the file is not saved";

    // Backups made within one minute share their stamp: the newest tells what was written.
    TypeInto(doc, u"Third ");
    pause();
    EXPECT_EQ(Backups().back().find("Third"), std::string::npos) << "within the minute";
    double &last = FileStateOf(doc).LastBackupTime;
    last -= kTwoMinutes;
    pause();
    EXPECT_NE(Backups().back().find("Third"), std::string::npos) << "the minute passed";
    EXPECT_EQ(Backups().size(), 2u) << "the file's backup is no older than the last one";
    last -= kTwoMinutes;
    const double unchanged = last;
    pause();
    EXPECT_EQ(last, unchanged) << "unchanged since its last backup";

    TypeInto(doc, u"Fourth ");
    options.Flags &= ~int32_t(lsBackupsOn);
    pause();
    EXPECT_EQ(last, unchanged) << "backups off";
    SetTickSource({});
}

// One document offers its own name, several their count; the archive holds each
// document as it is now under its file name; the bar's selected documents go together.
TEST_F(DocumentFileCommandsTest, ZipArchivesHoldTheDocumentsUnderTheirNames)
{
    TDoc &first = Open("first.rtf", "One");
    Open("second.rtf", "Two");
    TypeInto(first, u"New ");
    Dispatcher().SetActiveDocument(&first);
    dialogs_.zip = W(root_ + "/one.zip");
    ExecuteCommand(kCmdSaveDocumentAsZip);
    EXPECT_TRUE(dialogs_.offeredZip.ends_with(u"/first.zip"));
    dialogs_.zip = W(root_ + "/all.zip");
    ExecuteCommand(kCmdSaveAllDocumentsAsZip);
    EXPECT_TRUE(dialogs_.offeredZip.ends_with(u"/2_files.zip"));

    EXPECT_EQ(Unpack("one.zip"), (std::vector<std::string>{"first.rtf"}));
    const std::string one = ReadFile(root_ + "/one/first.rtf");
    EXPECT_LT(one.find("New"), one.find("One")) << one;
    EXPECT_EQ(Unpack("all.zip"), (std::vector<std::string>{"first.rtf", "second.rtf"}));
    EXPECT_NE(ReadFile(root_ + "/all/second.rtf").find("Two"), std::string::npos);
    EXPECT_TRUE(first.Modified()) << "the archive takes a copy";

    // The documents selected together on the document bar, two of three.
    TDoc &third = Open("third.rtf", "Three");
    EXPECT_FALSE(IsCommandEnabled(kCmdSaveSelectedAsZip)) << "nothing selected together";
    Dispatcher().SetSelectedTogether({&first, &third});
    ASSERT_TRUE(IsCommandEnabled(kCmdSaveSelectedAsZip));
    dialogs_.zip = W(root_ + "/selected.zip");
    ExecuteCommand(kCmdSaveSelectedAsZip);
    EXPECT_TRUE(dialogs_.offeredZip.ends_with(u"/2_files.zip"));
    EXPECT_EQ(Unpack("selected.zip"), (std::vector<std::string>{"first.rtf", "third.rtf"}));
}

// Insert file takes the chosen file in at the caret as one undo step.
TEST_F(DocumentFileCommandsTest, InsertFileBringsTheFileInAtTheCaret)
{
    WriteFile(root_ + "/part.rtf", "{\\rtf1\\ansi middle \\par}");
    TDoc &doc = Open("whole.rtf", "start end");
    doc.Selection().SetRange(0, 6, 0, 6);
    doc.Caret = {0, 6};
    dialogs_.open = W(root_ + "/part.rtf");
    ExecuteCommand(kCmdInsertFile);
    EXPECT_EQ(DumpDocumentText(doc), "start middle \nend\n");
    ExecuteCommand(kCmdUndo);
    EXPECT_EQ(DumpDocumentText(doc), "start end\n");
}

// An inserted document brings its page size, headers and footers into an empty document,
// and none of them into one that has text of its own.
TEST_F(DocumentFileCommandsTest, InsertFileIntoAnEmptyDocumentTakesItsPageAndHeaders)
{
    WriteFile(root_ + "/part.rtf", "{\\rtf1\\ansi\\paperw8000{\\header Top line\\par}"
                                   "{\\footer Bottom line\\par}Body\\par}");
    for (const bool empty : {true, false}) {
        SCOPED_TRACE(empty ? "empty" : "with text");
        TDoc &doc = Open(empty ? "empty.rtf" : "full.rtf", empty ? "" : "text");
        const TSection &first = *doc.Sections().front();
        const int32_t width = first.PageSetup.PageWidth;
        dialogs_.open = W(root_ + "/part.rtf");
        ExecuteCommand(kCmdInsertFile);
        const AnsiString model = DumpDocumentModel(doc);
        EXPECT_EQ(first.PageSetup.PageWidth == 8000, empty);
        EXPECT_EQ(first.HeaderFooter[hfOddHeader] != kNoHandle, empty);
        EXPECT_EQ(model.find("Top line") != AnsiString::npos, empty) << model;
        EXPECT_EQ(model.find("Bottom line") != AnsiString::npos, empty) << model;
        ExecuteCommand(kCmdUndo);
        EXPECT_EQ(first.PageSetup.PageWidth, width);
        EXPECT_EQ(first.HeaderFooter[hfOddHeader], kNoHandle);
    }
}

// Selected floating shapes alone are saved as a document holding just those shapes; with
// a text selection beside them, the text comes too.
TEST_F(DocumentFileCommandsTest, SaveSelectionAsWritesTheSelectedShapes)
{
    dialogs_.open = W(std::string(QM_TEST_DATA_DIR) + "/shapes/floating-pictures.rtf");
    ExecuteCommand(kCmdOpenDocument);
    TDoc &doc = *Dispatcher().Document(Dispatcher().DocumentCount() - 1);
    const std::vector<ObjectHandle> shapes = FloatingShapes(doc);
    ASSERT_GE(shapes.size(), 3u);
    struct Case
    {
        const char *file;
        bool withText;
        size_t shapes;
    };
    for (const Case &c : {Case{"two-shapes.rtf", false, 2}, Case{"shape-and-text.rtf", true, 1}}) {
        SCOPED_TRACE(c.file);
        Dispatcher().SetActiveDocument(&doc);
        if (c.withText)
            doc.Selection().SetRange(1, 0, 1, 6);
        else
            ResetFragment(doc.Selection());
        doc.SelectedShapes.assign(shapes.begin() + 1, shapes.begin() + 1 + c.shapes);
        dialogs_.save = W(root_ + "/" + c.file);
        ExecuteCommand(kCmdSaveSelectionAs);
        dialogs_.open = dialogs_.save;
        ExecuteCommand(kCmdOpenDocument);
        const TDoc &written = *Dispatcher().Document(Dispatcher().DocumentCount() - 1);
        ASSERT_NE(&written, &doc);
        EXPECT_EQ(FloatingShapes(written).size(), c.shapes);
        const AnsiString text = DumpDocumentText(written);
        EXPECT_EQ(text.find("Tight") != AnsiString::npos, c.withText) << text;
        EXPECT_EQ(text.find("Square"), AnsiString::npos) << text;
    }
}

TEST_F(DocumentFileCommandsTest, ChangeOrientationTurnsThePageAndBack)
{
    TDoc &doc = Open("page.rtf", "Text");
    TPageSetup before;
    doc.GetCaretPageSetup(before);
    ASSERT_LT(before.PageWidth, before.PageHeight);
    // Each switch turns the page over: landscape, then portrait again.
    for (uint8_t orientation : {poLandscape, poPortrait}) {
        ExecuteCommand(kCmdChangePageOrientation);
        TPageSetup now;
        doc.GetCaretPageSetup(now);
        EXPECT_EQ(now.Orientation, orientation);
        const bool turned = orientation == poLandscape;
        EXPECT_EQ(now.PageWidth, turned ? before.PageHeight : before.PageWidth);
        EXPECT_EQ(now.PageHeight, turned ? before.PageWidth : before.PageHeight);
    }
}

} // namespace
