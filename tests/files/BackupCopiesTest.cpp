/*
 * Checks how backup copies of documents are named, grouped, made and pruned, using real files in a
 * temporary folder. The name tests call the stamp functions directly, while the fixture's tests go
 * through MakeBackupCopy and then list what the backup folder holds. Stamps come from a file's
 * modification time and pruning can depend on age, so helpers set those times before the call
 * under test. The fixture starts with backups on and a short minimum age, and tests change these
 * settings where they need to.
 */
#include "SaveTestSupport.h"

#include "files/BackupCopies.h"
#include "files/DocumentFileState.h"

#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;

// Sets the file's modification time to a local date and time.
void SetLocalTime(const std::string &path, int year, int month, int day, int hour, int minute)
{
    std::tm local{};
    // The tm fields count years from 1900 and months from zero, so March 2026 is stored as 126 and
    // 2.
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = hour;
    local.tm_min = minute;
    // Minus one lets mktime work out whether daylight saving applies on that date; a fixed value
    // could shift the hour and so the expected stamp.
    local.tm_isdst = -1;
    const struct timespec times[2] = {{std::mktime(&local), 0}, {std::mktime(&local), 0}};
    ::utimensat(AT_FDCWD, path.c_str(), times, 0);
}

// Backdates the access and modification times by the given seconds, counted from now: 600 means
// ten minutes ago.
void SetAgeSeconds(const std::string &path, int64_t age)
{
    const std::time_t when = std::time(nullptr) - age;
    const struct timespec times[2] = {{when, 0}, {when, 0}};
    ::utimensat(AT_FDCWD, path.c_str(), times, 0);
}

WideString W(const std::string &text)
{
    return platform::Utf8ToWide(text);
}

TEST(BackupNamesTest, StampsGoBeforeTheExtensionAndSplitOffAgain)
{
    const std::string file = (fs::temp_directory_path() / "qm-stamp-source").string();
    std::ofstream(file) << "x";
    // The stamp is read from this file, not from the name passed beside it, so 09:05 on 7 March
    // 2026 must appear as "26-03-07 0905" in all three names.
    SetLocalTime(file, 2026, 3, 7, 9, 5);
    EXPECT_EQ(MakeBackupFileName(u"report.rtf", W(file)), u"report 26-03-07 0905.rtf");
    EXPECT_EQ(MakeBackupFileName(u"notes", W(file)), u"notes 26-03-07 0905");
    // Only the last dot starts the extension; "a.b" stays together before the stamp.
    EXPECT_EQ(MakeBackupFileName(u"a.b.txt", W(file)), u"a.b 26-03-07 0905.txt");
    fs::remove(file);

    struct Case
    {
        std::u16string path;
        std::u16string withoutStamp; // empty: no valid stamp
    };
    const Case cases[] = {
        {u"/b/report 26-03-07 0905.rtf", u"/b/report.rtf"},
        {u"/b/sub/x 99-12-31 2359", u"/b/sub/x"},
        {u"/b/ 26-03-07 0905.rtf", u""},       // nothing before the stamp
        {u"/b/report 26-03-07 905.rtf", u""},  // three digits of time
        {u"/b/report 26_03_07 0905.rtf", u""}, // wrong separators
        {u"/b/report.rtf", u""},
    };
    for (const Case &c : cases) {
        WideString rest, stamp;
        // The return value tells whether a stamp was found. When none was, rest must still be
        // empty, which the comparison after this one checks.
        EXPECT_EQ(SplitBackupStamp(c.path, rest, stamp), !c.withoutStamp.empty())
            << platform::WideToUtf8(c.path);
        EXPECT_EQ(rest, c.withoutStamp);
    }
}

TEST(BackupNamesTest, GroupsByFullPathAndOrdersByStamp)
{
    const std::vector<WideString> paths = {
        u"/b/a 26-01-02 1000.rtf",     u"/b/a 25-12-31 2300.rtf",
        u"/b/sub/a 26-01-01 0000.rtf", u"/b/a.rtf",
        u"/b/a 26-01-02 0900.rtf",     u"/b/c 26-01-01 0000.doc"};
    // The unstamped "/b/a.rtf" lands in no group, although it equals the key of the first one. The
    // key is the path with the stamp taken out, so the file of the same name in "sub" forms a
    // group of its own.
    const std::vector<TBackupGroup> groups = SortBackupFilesByStamp(paths);
    ASSERT_EQ(groups.size(), 3u);
    EXPECT_EQ(groups[0].Key, u"/b/a.rtf");
    EXPECT_EQ(groups[0].Files,
              (std::vector<WideString>{u"/b/a 25-12-31 2300.rtf", u"/b/a 26-01-02 0900.rtf",
                                       u"/b/a 26-01-02 1000.rtf"}));
    EXPECT_EQ(groups[1].Key, u"/b/c.doc");
    EXPECT_EQ(groups[2].Key, u"/b/sub/a.rtf");
}

// Gives each test its own settings and helpers that create documents and older backups below the
// test's folder. A document's file is ten minutes old by default, well beyond the one-minute
// minimum.
class BackupCopiesTest : public SaveTest
{
protected:
    BackupCopiesTest()
    {
        settings.Folder = W(PathOf("backup"));
        settings.Options = lsBackupsOn;
        settings.MinDiffIndex = 0; // one minute
    }

    // A document whose file holds "content", last changed ten minutes ago.
    TDoc &DocumentOnFile(const std::string &name, int32_t format = dfRtf)
    {
        TDoc &doc = NewDoc();
        WriteFile(PathOf(name), "content");
        SetAgeSeconds(PathOf(name), 600);
        doc.SetPath(W(PathOf(name)));
        doc.SetFormat(format);
        return doc;
    }

    // A backup of the named document with the given age.
    std::string OldBackup(const std::string &name, int64_t age, const std::string &stamp)
    {
        fs::create_directories(folder / "backup");
        // The name must have an extension: without a dot, the last substr would throw. The stamp
        // is only text in the name and need not match the age, so tests can vary the two
        // independently.
        const size_t dot = name.rfind('.');
        const std::string path =
            PathOf("backup/" + name.substr(0, dot) + " " + stamp + name.substr(dot));
        WriteFile(path, "old");
        SetAgeSeconds(path, age);
        return path;
    }

    // Lists the backups as sorted paths relative to the backup folder, subfolders included. A
    // folder that was never created gives an empty list, where the iterator would throw.
    std::vector<std::string> BackupFiles() const
    {
        std::vector<std::string> names;
        if (!fs::exists(folder / "backup"))
            return names;
        for (const auto &entry : fs::recursive_directory_iterator(folder / "backup"))
            if (entry.is_regular_file())
                names.push_back(fs::relative(entry.path(), folder / "backup").string());
        std::sort(names.begin(), names.end());
        return names;
    }

    // Derives the stamp from the document's file as it is now, so that file must still exist with
    // the time it had when the backup was made.
    std::string ExpectedName(const TDoc &doc, const std::u16string &name)
    {
        return platform::WideToUtf8(MakeBackupFileName(name, doc.Path()));
    }

    TBackupSettings settings;
};

TEST_F(BackupCopiesTest, CopiesTheFileUnderItsStampedNameOnlyWhenBackupsAreOn)
{
    TDoc &doc = DocumentOnFile("letter.rtf");
    settings.Options = 0;
    // With backups off there is nothing to do, which counts as success, and not even the folder is
    // created.
    EXPECT_TRUE(MakeBackupCopy(&doc, {}, 0, settings));
    EXPECT_FALSE(fs::exists(folder / "backup"));

    settings.Options = lsBackupsOn;
    EXPECT_TRUE(MakeBackupCopy(&doc, {}, 0, settings));
    const std::string expected = ExpectedName(doc, u"letter.rtf");
    EXPECT_EQ(BackupFiles(), std::vector<std::string>{expected});
    EXPECT_EQ(ReadFile(PathOf("backup/" + expected)), "content");
    // The copy keeps the source's modification time instead of the time of copying.
    EXPECT_EQ(fs::last_write_time(PathOf("backup/" + expected)),
              fs::last_write_time(PathOf("letter.rtf")));
    // A successful backup is noted in the document too: the marker equals the current history
    // index, and the backup time is set.
    EXPECT_EQ(doc.History().BackupMarker, doc.History().Index());
    EXPECT_GT(FileStateOf(doc).LastBackupTime, 0);
}

TEST_F(BackupCopiesTest, ANewestBackupYoungerThanTheMinimumAgeMakesNoOtherUnlessForced)
{
    TDoc &doc = DocumentOnFile("letter.rtf");
    // The file is 600 seconds old and its backup 900, a gap of 5 minutes against the 30 required,
    // so the plain call adds nothing and only the flag brings a second file.
    settings.MinDiffIndex = 6;                     // 30 minutes
    OldBackup("letter.rtf", 900, "20-01-01 0000"); // five minutes older than the file
    EXPECT_TRUE(MakeBackupCopy(&doc, {}, 0, settings));
    EXPECT_EQ(BackupFiles().size(), 1u);
    EXPECT_TRUE(MakeBackupCopy(&doc, {}, bcIgnoreMinAge, settings));
    EXPECT_EQ(BackupFiles().size(), 2u);
}

TEST_F(BackupCopiesTest, TheMaximumCountsOnlyTheBackupsOfTheSameDocument)
{
    TDoc &doc = DocumentOnFile("letter.rtf");
    // With the new copy, "letter" has four backups and loses the one stamped 20-01-01. The limit
    // is applied to each group in the folder, so "other" also drops from four to three. Its files
    // were all given the same age, and the earliest stamp is the one to go.
    settings.MaxFilesIndex = 2; // 3
    OldBackup("letter.rtf", 5000, "20-01-01 0000");
    OldBackup("letter.rtf", 4000, "20-01-02 0000");
    OldBackup("letter.rtf", 3000, "20-01-03 0000");
    for (const char *stamp : {"20-01-01 0000", "20-01-02 0000", "20-01-03 0000", "20-01-04 0000"})
        OldBackup("other.rtf", 3000, stamp);
    WriteFile(PathOf("backup/unrelated.txt"), "keep");

    EXPECT_TRUE(MakeBackupCopy(&doc, {}, 0, settings));
    std::vector<std::string> expected = {ExpectedName(doc, u"letter.rtf"),
                                         "letter 20-01-02 0000.rtf",
                                         "letter 20-01-03 0000.rtf",
                                         "other 20-01-02 0000.rtf",
                                         "other 20-01-03 0000.rtf",
                                         "other 20-01-04 0000.rtf",
                                         "unrelated.txt"};
    // The new copy's name depends on today's date, so the list is put in the order BackupFiles
    // uses.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(BackupFiles(), expected);
}

TEST_F(BackupCopiesTest, OldBackupsAreRemovedEvenWhenNoneIsMade)
{
    settings.Options = lsAutoRemoveBackups; // backups themselves off
    settings.AutoRemoveAfterDays = 2;
    // Age is judged by modification time, not by the stamp: both stamps are years old, yet the
    // one-day-old file stays and the three-day-old one goes. The file without a stamp stays even
    // at thirty days.
    OldBackup("letter.rtf", 3 * 86400, "20-01-01 0000");
    OldBackup("letter.rtf", 86400, "20-01-02 0000");
    WriteFile(PathOf("backup/unrelated.txt"), "keep");
    SetAgeSeconds(PathOf("backup/unrelated.txt"), 30 * 86400);

    // Clean-up alone needs no document, so null is accepted with this flag.
    EXPECT_TRUE(MakeBackupCopy(nullptr, {}, bcCleanUpOnly, settings));
    EXPECT_EQ(BackupFiles(),
              (std::vector<std::string>{"letter 20-01-02 0000.rtf", "unrelated.txt"}));
}

TEST_F(BackupCopiesTest, NamesFollowTheFormatTheFlagsAndTheSubfolderOption)
{
    TDoc &odt = DocumentOnFile("essay.odt", dfOdt);
    EXPECT_TRUE(MakeBackupCopy(&odt, {}, 0, settings));
    // The backup of an ODT document takes the .rtf extension, while its stamp still comes from the
    // .odt file.
    EXPECT_EQ(BackupFiles(), std::vector<std::string>{ExpectedName(odt, u"essay.rtf")});
    fs::remove_all(folder / "backup");

    // Save As onto an existing file backs that file up under its own name.
    TDoc &doc = DocumentOnFile("draft.rtf");
    WriteFile(PathOf("target.doc"), "target");
    SetAgeSeconds(PathOf("target.doc"), 60);
    // Both the name and the stamp come from the file passed in, not from draft.rtf, the document's
    // own path.
    EXPECT_TRUE(MakeBackupCopy(&doc, W(PathOf("target.doc")), bcNameAfterFile, settings));
    const std::string target =
        platform::WideToUtf8(MakeBackupFileName(u"target.doc", W(PathOf("target.doc"))));
    EXPECT_EQ(BackupFiles(), std::vector<std::string>{target});
    EXPECT_EQ(ReadFile(PathOf("backup/" + target)), "target");
    fs::remove_all(folder / "backup");

    settings.Options |= lsBackupSubfolders;
    WriteFile(PathOf("temp.tmp"), "fresh");
    // Without bcNameAfterFile the copy is named after the document although the bytes come from
    // temp.tmp, and bcMoveFile takes that source away.
    EXPECT_TRUE(MakeBackupCopy(&doc, W(PathOf("temp.tmp")), bcIgnoreMinAge | bcMoveFile, settings));
    EXPECT_FALSE(fs::exists(PathOf("temp.tmp")));
    ASSERT_EQ(BackupFiles().size(), 1u);
    // The subfolder carries the document's full file name; "draft.rtf/draft " is 16 characters,
    // which leaves the stamp unchecked.
    EXPECT_EQ(BackupFiles()[0].substr(0, 16), "draft.rtf/draft ");
    EXPECT_EQ(ReadFile(PathOf("backup/" + BackupFiles()[0])), "fresh");
}

TEST_F(BackupCopiesTest, ALongPathIsShortenedWithAnEllipsis)
{
    // The name has 244 characters; a 14-character stamp and the folder's path push the whole
    // beyond 255.
    const std::string name = std::string(240, 'n') + ".rtf";
    TDoc &doc = DocumentOnFile(name);
    EXPECT_TRUE(MakeBackupCopy(&doc, {}, 0, settings));
    const std::vector<std::string> files = BackupFiles();
    ASSERT_EQ(files.size(), 1u);
    const std::string full = PathOf("backup/" + files[0]);
    EXPECT_EQ(W(full).size(), 255u);
    // Counted from the end: 4 characters of extension, 14 of stamp with its leading space, then
    // the 3 dots, 21 in all. Only the base name is cut, so the stamp can still be split off.
    EXPECT_EQ(files[0].substr(files[0].size() - 21, 3), "...");
    EXPECT_EQ(files[0].substr(files[0].size() - 4), ".rtf");
}

TEST_F(BackupCopiesTest, AFailedCopyIsRetriedUntilCancelled)
{
    TDoc &doc = NewDoc();
    doc.SetPath(W(PathOf("missing.rtf")));
    // The file was never written, so both attempts fail: Retry leads to the second box, and Cancel
    // there makes the call return false.
    answers = {[] { return mrRetry; }, [] { return mrCancel; }};
    BoxFileCommandHost commands;
    EXPECT_FALSE(MakeBackupCopy(&doc, {}, 0, settings));
    EXPECT_EQ(boxes, 2);
}

} // namespace
