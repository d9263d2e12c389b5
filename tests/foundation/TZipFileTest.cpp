// The ZIP writer: entry names and flags, duplicate names, times and attributes, folder
// packing with its hand-offs, archives other programs accept, and failures that leave the
// archive's path as it was.
#include "ZipArchiveFixture.h"
#include "embedded/UITextIds.h"

#include "foundation/archives/ZipFolder.h"
#include "foundation/archives/ZipFormat.h"
#include "foundation/archives/ZipHandOffs.h"

#include <cstdlib>
#include <ctime>
#include <sys/stat.h>

namespace {

// True when the shell finds the program. The name goes into the command unquoted, so pass only a
// plain program name.
bool HaveProgram(const char *name)
{
    return std::system((std::string("command -v ") + name + " >/dev/null 2>&1").c_str()) == 0;
}

class TZipFileTest : public ZipArchiveFixture
{
protected:
    // The hand-offs are shared by the whole process and outlive a test. Resetting them here, which
    // also happens after a failed test, keeps a substitute or a mimetype from reaching the next
    // archive.
    void TearDown() override
    {
        GetZipHandOffs() = {};
        ZipArchiveFixture::TearDown();
    }
};

TEST_F(TZipFileTest, EntriesReadBackWithTheirNamesFlagsAndBytes)
{
    struct Row
    {
        std::string source, entry, expectedEntry, content;
        uint16_t nameFlag;
    };
    // Three sources ask for the entry name a.txt; the later two get " (2)" and " (3)" before the
    // extension, in the order they are added. Only the non-ASCII name expects flag 0x0800, which
    // marks a name as UTF-8.
    const std::vector<Row> rows = {
        {"a.txt", "a.txt", "a.txt", "first a", 0},
        {"a2.txt", "a.txt", "a (2).txt", "second a", 0},
        {"a3.txt", "a.txt", "a (3).txt", "third a", 0},
        {"noext", "dir/noext", "dir/noext", "no extension", 0},
        {"x.xml", "dir/x.xml", "dir/x.xml", "<x/>", 0},
        {"u.txt", "Über café €.txt", "Über café €.txt", "non-ASCII name", 0x0800},
        {"empty", "empty.bin", "empty.bin", "", 0},
        {"big", "big.txt", "big.txt", std::string(200000, 'q') + "tail", 0},
    };
    Make("src");
    std::vector<std::pair<std::string, std::string>> files;
    for (const Row &row : rows) {
        WriteFile(root_ + "/src/" + row.source, row.content);
        files.push_back({root_ + "/src/" + row.source, row.entry});
    }
    const std::string archive = root_ + "/out.zip";
    ASSERT_TRUE(WriteArchive(archive, files));

    // Records are matched to rows by index, so the directory must keep the order in which the
    // files were added.
    const std::vector<CentralRecord> records = CentralRecords(ReadFile(archive));
    ASSERT_EQ(records.size(), rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(records[i].Name, rows[i].expectedEntry);
        EXPECT_EQ(records[i].Flags & 0x0800, rows[i].nameFlag) << rows[i].expectedEntry;
        EXPECT_EQ(records[i].Method, 8);
        // For a deflated entry, bit 1 of the flags tells that maximum compression was used.
        EXPECT_EQ(records[i].Flags & 0x0002, 0x0002);
    }
    const std::string target = Make("x") + "/";
    const int fd = ::open(archive.c_str(), O_RDONLY);
    TUnpackedZip zip(fd, W(target));
    ASSERT_EQ(zip.Count(), static_cast<int32_t>(rows.size()));
    for (const Row &row : rows) {
        SCOPED_TRACE(row.expectedEntry);
        ASSERT_TRUE(zip.ExtractEntry(W(target + row.expectedEntry)));
        EXPECT_EQ(ReadFile(target + row.expectedEntry), row.content);
    }
    ::close(fd);
}

TEST_F(TZipFileTest, TimeAndAttributesComeFromTheSourceFile)
{
    // DOS times are local times, so the moment is built with mktime from local fields. tm_mon
    // counts from 0, which makes 2 March, and tm_isdst of -1 lets the library work out summer
    // time.
    std::tm local{};
    local.tm_year = 2021 - 1900;
    local.tm_mon = 2;
    local.tm_mday = 4;
    local.tm_hour = 5;
    local.tm_min = 6;
    local.tm_sec = 9; // DOS times count in 2 seconds
    local.tm_isdst = -1;
    const std::time_t moment = std::mktime(&local);
    // The date fills the high 16 bits and the time the low 16. The year counts from 1980, so 2021
    // is 41, and 9 seconds are stored as 4, which reads back as 8.
    const uint32_t expectedTime = (41u << 9 | 3u << 5 | 4u) << 16 | (5u << 11 | 6u << 5 | 4u);
    struct Row
    {
        std::string name;
        mode_t mode;
        uint32_t attributes;
    };
    // 0x20 is the DOS archive attribute; a file without write permission adds the read-only bit,
    // giving 0x21.
    for (const Row &row : {Row{"rw.txt", 0644, 0x20}, Row{"ro.txt", 0444, 0x21}}) {
        const std::string path = root_ + "/" + row.name;
        WriteFile(path, "x");
        const timespec times[2] = {{moment, 0}, {moment, 0}};
        // Set after the file is written, since writing would move the modification time again; the
        // chmod that follows does not touch it.
        ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
        ASSERT_EQ(::chmod(path.c_str(), row.mode), 0);
        ASSERT_TRUE(WriteArchive(root_ + "/t.zip", {{path, row.name}}));
        const std::vector<CentralRecord> records = CentralRecords(ReadFile(root_ + "/t.zip"));
        ASSERT_EQ(records.size(), 1u);
        EXPECT_EQ(records[0].DosDateTime, expectedTime) << row.name;
        EXPECT_EQ(records[0].Attributes, row.attributes) << row.name;
    }
}

TEST_F(TZipFileTest, FolderPacksWithMimetypeFirstAndPicturesStored)
{
    Make("book/OEBPS/images");
    WriteFile(root_ + "/book/OEBPS/content.opf", "<package/>");
    WriteFile(root_ + "/book/OEBPS/images/cover.PNG", "png bytes");
    WriteFile(root_ + "/book/OEBPS/images/photo.jpeg", "jpeg bytes");
    WriteFile(root_ + "/book/META-INF.xml", "<container/>");
    WriteFile(root_ + "/elsewhere.txt", "substituted bytes");
    ZipHandOffs &handOffs = GetZipHandOffs();
    handOffs.MimetypeContent = "application/epub+zip";
    handOffs.StorePictures = true;
    // The key is the path of the file being packed and the value is the file to read instead; the
    // entry keeps the name of the first.
    handOffs.SourceSubstitutes[W(root_ + "/book/META-INF.xml")] = W(root_ + "/elsewhere.txt");
    const std::string archive = root_ + "/book.epub";
    ASSERT_TRUE(ZipFolder(W(root_ + "/book"), W(archive)));

    const std::string bytes = ReadFile(archive);
    // The first local header: stored, name "mimetype", then its content uncompressed.
    EXPECT_EQ(bytes.substr(30, 8), "mimetype");
    // The fixed part of a local header is 30 bytes and the name takes 8, so content at offset 38
    // also proves that there is no extra field between them.
    EXPECT_EQ(bytes.substr(38, 20), "application/epub+zip");
    struct Row
    {
        std::string name;
        uint16_t method;
    };
    // After the mimetype the files come in order of their paths. cover.PNG is stored like
    // photo.jpeg, so the picture extensions are matched without regard to case.
    const std::vector<Row> expected = {{"mimetype", 0},
                                       {"META-INF.xml", 8},
                                       {"OEBPS/content.opf", 8},
                                       {"OEBPS/images/cover.PNG", 0},
                                       {"OEBPS/images/photo.jpeg", 0}};
    const std::vector<CentralRecord> records = CentralRecords(bytes);
    ASSERT_EQ(records.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(records[i].Name, expected[i].name);
        EXPECT_EQ(records[i].Method, expected[i].method) << expected[i].name;
    }
    const std::string target = Make("x") + "/";
    const int fd = ::open(archive.c_str(), O_RDONLY);
    TUnpackedZip zip(fd, W(target));
    ASSERT_TRUE(zip.ExtractEntry(W(target + "META-INF.xml")));
    EXPECT_EQ(ReadFile(target + "META-INF.xml"), "substituted bytes");
    ::close(fd);
}

TEST_F(TZipFileTest, InMemoryHandOffGivesItsBytesOnceAndIsCleared)
{
    // The file on disk is empty, so any bytes in the first entry can only have come from memory.
    // The second entry, from the same path, then shows the disk being read again.
    WriteFile(root_ + "/document.xml", "");
    ZipHandOffs &handOffs = GetZipHandOffs();
    handOffs.InMemoryFilePath = W(root_ + "/document.xml");
    handOffs.InMemoryFile = std::make_unique<AnsiString>("<w:document/>");
    ASSERT_TRUE(WriteArchive(root_ + "/m.zip", {{root_ + "/document.xml", "word/document.xml"},
                                                {root_ + "/document.xml", "again.xml"}}));
    // Both members are emptied when the bytes are used; a path left behind would make a later file
    // at that path look for bytes already gone.
    EXPECT_TRUE(handOffs.InMemoryFilePath.empty());
    EXPECT_EQ(handOffs.InMemoryFile, nullptr);
    const std::string target = Make("x") + "/";
    const int fd = ::open((root_ + "/m.zip").c_str(), O_RDONLY);
    TUnpackedZip zip(fd, W(target));
    ASSERT_TRUE(zip.ExtractEntry(W(target + "word/document.xml")));
    ASSERT_TRUE(zip.ExtractEntry(W(target + "again.xml")));
    EXPECT_EQ(ReadFile(target + "word/document.xml"), "<w:document/>");
    EXPECT_EQ(ReadFile(target + "again.xml"), "");
    ::close(fd);
}

TEST_F(TZipFileTest, OurArchivesPassUnzipAndPythonZipfile)
{
    Make("src/sub");
    WriteFile(root_ + "/src/a.txt", std::string(70000, 'a') + "end");
    WriteFile(root_ + "/src/sub/é.txt", "accent");
    WriteFile(root_ + "/src/empty", "");
    const std::string archive = root_ + "/check.zip";
    ASSERT_TRUE(ZipFolder(W(root_ + "/src"), W(archive)));
    bool checked = false;
    if (HaveProgram("unzip")) {
        checked = true;
        EXPECT_EQ(std::system(("unzip -tq '" + archive + "' >/dev/null").c_str()), 0);
    }
    if (HaveProgram("python3")) {
        checked = true;
        // testzip returns None when every entry reads back with its right CRC. The doubled
        // backslash leaves the escape for Python to decode, so the script itself is plain ASCII,
        // and é in the name list matches only if the entry is marked as UTF-8.
        const std::string script = "import sys, zipfile\n"
                                   "z = zipfile.ZipFile(sys.argv[1])\n"
                                   "assert z.testzip() is None\n"
                                   "names = sorted(z.namelist())\n"
                                   "assert names == ['a.txt', 'empty', 'sub/\\u00e9.txt'], names\n"
                                   "assert z.read('sub/\\u00e9.txt') == b'accent'\n";
        WriteFile(root_ + "/check.py", script);
        EXPECT_EQ(std::system(("python3 '" + root_ + "/check.py' '" + archive + "'").c_str()), 0);
    }
    // One of the two programs is enough for the test to count; it is skipped only when both are
    // absent.
    if (!checked)
        GTEST_SKIP() << "neither unzip nor python3 is installed";
}

TEST_F(TZipFileTest, FailedArchiveLeavesTheOldFileAsItWas)
{
    const std::string archive = root_ + "/keep.zip";
    WriteFile(archive, "old archive bytes");
    WriteFile(root_ + "/ok.txt", "ok");
    // The good file comes first, so the failure strikes when the new archive already has an entry.
    // The old bytes must survive even then.
    const Status failed =
        WriteArchive(archive, {{root_ + "/ok.txt", "ok.txt"}, {root_ + "/missing.txt", "m.txt"}});
    ASSERT_FALSE(failed);
    // The failure names its cause: a text id, with the path that could not be opened as the first
    // argument.
    EXPECT_EQ(failed.message().textId, kTextCannotOpenFile);
    EXPECT_EQ(U(failed.message().args.at(0)), root_ + "/missing.txt");
    EXPECT_EQ(ReadFile(archive), "old archive bytes");

    // A source too large for the 32-bit fields is refused before it is read.
    const std::string huge = root_ + "/huge.bin";
    WriteFile(huge, "");
    // 0x100000000 is one more than a 32-bit size can hold. Extending an empty file by truncate
    // sets its length without writing 4 GiB of data.
    ASSERT_EQ(::truncate(huge.c_str(), 0x100000000LL), 0);
    EXPECT_FALSE(WriteArchive(archive, {{huge, "huge.bin"}}));
    EXPECT_EQ(ReadFile(archive), "old archive bytes");
}

TEST_F(TZipFileTest, MoreThan65535EntriesFailTheArchive)
{
    const std::string archive = root_ + "/many.zip";
    WriteFile(root_ + "/e", "");
    TZipFile zip;
    ASSERT_TRUE(zip.CreateArchive(W(archive)));
    // 65,535 is the largest count that fits the 16-bit field of the end record, so all of these
    // must be accepted.
    for (uint32_t i = 0; i < 65535; ++i) {
        // Storing spares the deflate work for tens of thousands of empty entries. It is asked for
        // again before each file.
        zip.StoreNextUncompressed();
        ASSERT_TRUE(zip.AddFile(W(root_ + "/e"), W("e" + std::to_string(i))));
    }
    EXPECT_FALSE(zip.AddFile(W(root_ + "/e"), u"one-too-many"));
    // Once an add has failed, Finish must fail too, and nothing may appear at the archive's path
    // although 65,535 entries went in.
    EXPECT_FALSE(zip.Finish());
    EXPECT_FALSE(std::filesystem::exists(archive));
    // No temporary file is left beside it.
    for (const auto &entry : std::filesystem::directory_iterator(root_))
        EXPECT_NE(entry.path().extension(), ".tmp") << entry.path();
}

} // namespace
