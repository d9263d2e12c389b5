// The ZIP reader: what it lists of hand-made archives and of archives made by Info-ZIP
// zip, and the archives it refuses to trust: names leaving the folder, sizes that lie,
// truncated files and an entry that inflates far past its size.
#include "ZipArchiveFixture.h"
#include "tests/support/Corpus.h"

#include <cstdlib>
#include <sys/resource.h>

namespace {

// Takes the entries by value, so the caller's own entries keep their flags and can serve in other
// rows.
std::vector<ZipBytesEntry> WithFlag(std::vector<ZipBytesEntry> entries, size_t index,
                                    uint16_t flags)
{
    entries[index].Flags |= flags;
    return entries;
}

class TUnpackedZipTest : public ZipArchiveFixture
{
protected:
    // Writes the entries to a new archive and returns its path. The counter gives each archive in
    // a test its own name, so a later one does not overwrite an earlier one that is still open.
    std::string Archive(const std::vector<ZipBytesEntry> &entries)
    {
        const std::string path = root_ + "/a" + std::to_string(++count_) + ".zip";
        WriteFile(path, ZipArchiveBytes(entries));
        return path;
    }
    int count_ = 0;
};

TEST_F(TUnpackedZipTest, ListsFileEntriesAndPassesOverTheRest)
{
    const ZipBytesEntry a = ZipTrueEntry("a.txt", "A", false);
    const ZipBytesEntry b = ZipTrueEntry("b.txt", "B", true);
    const ZipBytesEntry c = ZipTrueEntry("c.txt", "C", true);
    // Only the method number is changed; 12 is bzip2 in the ZIP format. The walk stops at this
    // entry, so the good entry after it is not listed either.
    ZipBytesEntry bzip2 = ZipTrueEntry("z.txt", "Z", false);
    bzip2.Method = 12;
    // Claims 5,000 compressed bytes, which run beyond this small archive. Unlike an unknown
    // method, this drops the one entry and the walk goes on to a.txt.
    ZipBytesEntry pastData = ZipTrueEntry("past.txt", "P", false);
    pastData.CompressedSize = 5000;
    // Byte 0x81 is ü in the OEM code page, while the next entry spells it as the UTF-8 pair C3 BC.
    // Flag 0x0800 is what tells the two apart.
    ZipBytesEntry oem = ZipTrueEntry("gr\x81n.txt", "G", false);
    ZipBytesEntry utf8 = ZipTrueEntry("gr\xC3\xBCn2.txt", "G", false);
    utf8.Flags = 0x0800;
    struct Row
    {
        const char *what;
        std::vector<ZipBytesEntry> entries;
        std::vector<std::string> listed;
    };
    // The rows separate two outcomes: an encrypted entry or an unknown method ends the walk, so
    // what follows is lost, while folders, bad names and impossible sizes cost only the entry
    // itself. "safe..name.txt" shows that two dots are refused only as a whole path part.
    const std::vector<Row> rows = {
        {"encrypted third entry ends the walk", WithFlag({a, b, c}, 2, 0x0001), {"a.txt", "b.txt"}},
        {"unknown method ends the walk", {a, bzip2, b}, {"a.txt"}},
        {"folders are skipped",
         {ZipTrueEntry("dir/", "", false), ZipTrueEntry("dir/x.xml", "<x/>", true)},
         {"dir/x.xml"}},
        {"names that leave the folder are not listed",
         {ZipTrueEntry("../evil.txt", "E", false), ZipTrueEntry("/abs.txt", "E", false),
          ZipTrueEntry("C:/drive.txt", "E", false), ZipTrueEntry("a/../../b.txt", "E", false),
          ZipTrueEntry("a\\..\\..\\c.txt", "E", false), ZipTrueEntry("\\root.txt", "E", false),
          ZipTrueEntry("ctl\x01.txt", "E", false), ZipTrueEntry("safe..name.txt", "S", false)},
         {"safe..name.txt"}},
        {"data past the directory is not listed", {pastData, a}, {"a.txt"}},
        {"names decode from OEM or UTF-8 by the flag", {oem, utf8}, {"grün.txt", "grün2.txt"}},
        {"sorted ignoring case",
         {ZipTrueEntry("b.TXT", "", false), ZipTrueEntry("A.txt", "", false),
          ZipTrueEntry("a2.txt", "", false)},
         {"A.txt", "a2.txt", "b.TXT"}},
    };
    const std::string target = root_ + "/t/";
    for (const Row &row : rows)
        EXPECT_EQ(List(Archive(row.entries), target), row.listed) << row.what;

    // Archives with a comment, or not starting with a local header, list nothing.
    std::string commented = ZipArchiveBytes({a});
    // The comment length is the last two bytes of the end record, low byte first. Setting it to 4
    // matches the "note" appended next, so the archive is well formed and the comment alone is the
    // reason it lists nothing.
    commented[commented.size() - 2] = 4;
    commented += "note";
    WriteFile(root_ + "/comment.zip", commented);
    EXPECT_TRUE(List(root_ + "/comment.zip", target).empty());
    WriteFile(root_ + "/junk.zip", "MZ" + ZipArchiveBytes({a}));
    EXPECT_TRUE(List(root_ + "/junk.zip", target).empty());
    WriteFile(root_ + "/empty.zip", "");
    EXPECT_TRUE(List(root_ + "/empty.zip", target).empty());
}

TEST_F(TUnpackedZipTest, ExtractionChecksSizesAndCrcAndLeavesNoPartialFile)
{
    const std::string text =
        "The quick brown fox jumps over the lazy dog. " + std::string(3000, 'z');
    struct Row
    {
        const char *what;
        ZipBytesEntry entry;
        bool extracts;
    };
    // Builds an entry whose header disagrees with its data in one chosen way. A delta or XOR of 0
    // keeps the true value, and -1 as the compressed size is what the two true rows use.
    auto lying = [&](bool deflate, int64_t uncompressedDelta, uint32_t crcXor, int64_t compressed) {
        ZipBytesEntry e = ZipTrueEntry("e.txt", text, deflate);
        // The sum is made in 64 bits so that a delta of -1 works, then cut to the 32 bits of the
        // header field.
        e.UncompressedSize =
            static_cast<uint32_t>(static_cast<int64_t>(text.size()) + uncompressedDelta);
        e.Crc ^= crcXor;
        e.CompressedSize = compressed;
        return e;
    };
    const std::vector<Row> rows = {
        {"deflated, true", lying(true, 0, 0, -1), true},
        {"stored, true", lying(false, 0, 0, -1), true},
        {"deflated, size too small", lying(true, -1, 0, -1), false},
        {"deflated, size too large", lying(true, 1, 0, -1), false},
        {"deflated, wrong CRC", lying(true, 0, 1, -1), false},
        {"stored, wrong CRC", lying(false, 0, 0x80000000u, -1), false},
        {"stored, size too large", lying(false, 5, 0, -1), false},
        {"deflated, compressed size cut", lying(true, 0, 0, 10), false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        // The honest second entry lets the count of 2 below prove that a lying entry is still
        // listed; its lie comes out only on extraction.
        const std::string archive = Archive({row.entry, ZipTrueEntry("next.txt", "n", false)});
        // Archive has just raised count_, so each row extracts into a folder of its own. With a
        // shared folder, e.txt from a good row would still exist when a bad row checks that it is
        // absent.
        const std::string target = Make("out" + std::to_string(count_)) + "/";
        // An output that exists beforehand: a failed extraction must leave "old" in it, and a good
        // one must replace it.
        WriteFile(target + "kept.txt", "old");
        const int fd = ::open(archive.c_str(), O_RDONLY);
        TUnpackedZip zip(fd, W(target));
        ASSERT_EQ(zip.Count(), 2);
        EXPECT_EQ(zip.ExtractEntry(W(target + "e.txt")), row.extracts);
        // Asks for the same entry in other letter case and sends it to a second path, so this
        // covers both the lookup ignoring case and the separate output.
        EXPECT_EQ(zip.ExtractEntry(W(target + "E.TXT"), W(target + "kept.txt")), row.extracts);
        EXPECT_EQ(std::filesystem::exists(target + "e.txt"), row.extracts);
        EXPECT_EQ(ReadFile(target + "kept.txt"), row.extracts ? text : "old");
        ::close(fd);
    }
}

TEST_F(TUnpackedZipTest, ZeroLengthEntryAndMissingEntryAndFoldersMade)
{
    // The archive has no entries for deep/ or deep/er/, so the extraction has to make both folders
    // itself.
    const std::string archive = Archive({ZipTrueEntry("deep/er/zero.bin", "", true)});
    const std::string target = root_ + "/t/";
    const int fd = ::open(archive.c_str(), O_RDONLY);
    TUnpackedZip zip(fd, W(target));
    EXPECT_FALSE(zip.ExtractEntry(W(target + "absent.bin")));
    ASSERT_TRUE(zip.ExtractEntry(W(target + "deep/er/zero.bin")));
    EXPECT_TRUE(std::filesystem::is_regular_file(target + "deep/er/zero.bin"));
    EXPECT_EQ(std::filesystem::file_size(target + "deep/er/zero.bin"), 0u);
    // Extraction records itself on the entry that Find returns.
    EXPECT_TRUE(zip.Find(W(target + "deep/er/zero.bin"))->Extracted);
    ::close(fd);
}

TEST_F(TUnpackedZipTest, ArchivesMadeByInfoZipAreRead)
{
    // The shell's "command -v" exits with 0 only when the program is found; without zip the test
    // is skipped, not failed.
    if (std::system("command -v zip >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "Info-ZIP zip is not installed";
    Make("src/dir/sub");
    WriteFile(root_ + "/src/dir/one.txt", std::string(5000, '1'));
    WriteFile(root_ + "/src/dir/sub/two.txt", "two");
    WriteFile(root_ + "/src/three.txt", "three");
    // Changing into src first keeps the stored names relative to it; -X leaves out extra file
    // attributes.
    const std::string zip = "cd '" + root_ + "/src' && zip -q -X ";
    struct Row
    {
        const char *what;
        std::string command;
        std::vector<std::string> listed;
    };
    // Input from a pipe is stored under the name "-", and its sizes and CRC follow the data
    // instead of standing in the local header. The encrypted archive is built by three runs so
    // that the encrypted entry lies between two plain ones: three.txt is listed, and two.txt is
    // lost with the rest of the walk.
    const std::vector<Row> rows = {
        {"folders",
         zip + "-r ../folders.zip dir three.txt",
         {"dir/one.txt", "dir/sub/two.txt", "three.txt"}},
        {"streamed with data descriptors",
         "printf 'streamed data' | (" + zip + "../streamed.zip -)",
         {"-"}},
        {"an encrypted entry ends the walk",
         zip + "../enc.zip three.txt && " + zip + "-P secret ../enc.zip dir/one.txt && " + zip +
             "../enc.zip dir/sub/two.txt",
         {"three.txt"}},
        {"a comment refuses the archive",
         zip + "../comment.zip three.txt && echo note | zip -q -z ../comment.zip",
         {}},
    };
    const std::string target = root_ + "/t/";
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        // A command that fails stops the test here, so an archive that was never made is not
        // mistaken for one that lists nothing.
        ASSERT_EQ(std::system(row.command.c_str()), 0);
    }
    // The rows are tied to their archives by index, so a row added or moved above needs the same
    // change in these four lines.
    EXPECT_EQ(List(root_ + "/folders.zip", target), rows[0].listed);
    EXPECT_EQ(List(root_ + "/streamed.zip", target), rows[1].listed);
    EXPECT_EQ(List(root_ + "/enc.zip", target), rows[2].listed);
    EXPECT_EQ(List(root_ + "/comment.zip", target), rows[3].listed);

    const int fd = ::open((root_ + "/streamed.zip").c_str(), O_RDONLY);
    TUnpackedZip streamed(fd, W(target));
    ASSERT_TRUE(streamed.ExtractEntry(W(target + "-")));
    EXPECT_EQ(ReadFile(target + "-"), "streamed data");
    ::close(fd);
    const int fd2 = ::open((root_ + "/folders.zip").c_str(), O_RDONLY);
    TUnpackedZip folders(fd2, W(target));
    ASSERT_TRUE(folders.ExtractEntry(W(target + "dir/one.txt")));
    EXPECT_EQ(ReadFile(target + "dir/one.txt"), std::string(5000, '1'));
    ::close(fd2);
}

TEST_F(TUnpackedZipTest, TruncationAtEveryLengthNeverCrashesNorExtractsWrongBytes)
{
    // The 600 equal bytes make the first entry shrink when deflated, while the second is stored,
    // so the cuts fall in both kinds of data.
    const std::string one = std::string(600, 'x') + "one";
    const std::string whole = ZipArchiveBytes(
        {ZipTrueEntry("one.txt", one, true), ZipTrueEntry("two.txt", "two", false)});
    const std::string target = root_ + "/t/";
    // Runs from an empty file to one byte short of the whole; the complete archive is left for the
    // part after the loop.
    for (size_t length = 0; length < whole.size(); ++length) {
        const std::string path = root_ + "/cut.zip";
        WriteFile(path, whole.substr(0, length));
        const int fd = ::open(path.c_str(), O_RDONLY);
        TUnpackedZip zip(fd, W(target));
        // A cut that lists nothing passes with no turn of this loop.
        for (int32_t i = 0; i < zip.Count(); ++i) {
            if (zip.ExtractEntry(zip.Path(i), W(root_ + "/got"))) {
                const std::string got = ReadFile(root_ + "/got");
                // A cut may still yield an entry, but then the bytes must be one of the two full
                // texts; a shortened text reported as success fails here.
                EXPECT_TRUE(got == one || got == "two") << length;
            }
        }
        ::close(fd);
    }
    // Shortened by another program after it was listed: the read fails, the process lives.
    const std::string path = root_ + "/shrinks.zip";
    WriteFile(path, whole);
    const int fd = ::open(path.c_str(), O_RDONLY);
    TUnpackedZip zip(fd, W(target));
    ASSERT_EQ(zip.Count(), 2);
    // The local header takes 30 bytes and the name "one.txt" 7 more, so at most 3 bytes of the
    // entry's data are left. The reader has already listed the entry with its old size.
    ASSERT_EQ(::truncate(path.c_str(), 40), 0);
    EXPECT_FALSE(zip.ExtractEntry(W(target + "one.txt")));
    EXPECT_FALSE(std::filesystem::exists(target + "one.txt"));
    ::close(fd);
}

// Deflate blocks ended by a full flush repeat byte for byte, so 1 GiB of zeros is the
// block for 1 MiB written 1,024 times and a final empty block: about 1 MB.
std::string ZerosInflatingTo1GiB()
{
    const std::string mebibyte(1 << 20, '\0');
    z_stream z{};
    // Window bits of -15 ask for raw deflate with no zlib header or trailer, which is the form ZIP
    // entries hold.
    deflateInit2(&z, 9, Z_DEFLATED, -15, 9, Z_DEFAULT_STRATEGY);
    // The 64 extra bytes leave room for the flush marker on top of the bound for the data.
    std::string block(deflateBound(&z, mebibyte.size()) + 64, '\0');
    z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(mebibyte.data()));
    z.avail_in = static_cast<uInt>(mebibyte.size());
    z.next_out = reinterpret_cast<Bytef *>(block.data());
    z.avail_out = static_cast<uInt>(block.size());
    // A full flush ends on a byte boundary and drops the history, so the block refers to nothing
    // before it and can be repeated.
    deflate(&z, Z_FULL_FLUSH);
    // avail_out is now the unused tail of the buffer; left in place, its zero bytes would break
    // the stream between the copies.
    block.resize(block.size() - z.avail_out);
    char last[16];
    z.next_out = reinterpret_cast<Bytef *>(last);
    z.avail_out = sizeof last;
    // No input is left, so this writes only the closing empty block, for which 16 bytes are
    // enough.
    deflate(&z, Z_FINISH);
    const std::string final(last, sizeof last - z.avail_out);
    deflateEnd(&z);
    std::string stream;
    for (int i = 0; i < 1024; ++i)
        stream += block;
    return stream + final;
}

// The budget is held against what is extracted: each entry, and every extraction of the
// archive together, an entry extracted to two targets counting twice. An extraction that
// would pass it inflates nothing and leaves no file.
TEST_F(TUnpackedZipTest, BudgetBoundsEachEntryAndAllExtractionsTogether)
{
    // The sizes are set against limits of 600 for an entry and 1000 in total: 700 breaks the first
    // alone, while 400, 400 and 300 each pass the first and break the second together.
    const std::string archive = Archive({ZipTrueEntry("a.txt", std::string(400, 'a'), true),
                                         ZipTrueEntry("big.txt", std::string(700, 'b'), true),
                                         ZipTrueEntry("c.txt", std::string(300, 'c'), false)});
    const std::string target = root_ + "/t/";
    const int fd = ::open(archive.c_str(), O_RDONLY);
    TUnpackedZip zip(fd, W(target), TZipBudget{.MaxEntryBytes = 600, .MaxTotalBytes = 1000},
                     platform::FileDurability::Scratch);
    // The order matters, since each step builds on the total so far: 400, still 400 for the
    // repeat, then 800. The refused entry comes last.
    const struct
    {
        const char *what;
        std::string entry;
        std::string output; // empty: the entry's own path
        bool extracts;
    } steps[] = {
        {"the first entry within both", "a.txt", "", true},
        {"again to its own path, which costs nothing", "a.txt", "", true},
        {"the same entry elsewhere, 800 of 1000", "a.txt", "copy.txt", true},
        {"an entry past the entry limit", "big.txt", "", false},
    };
    for (const auto &step : steps) {
        SCOPED_TRACE(step.what);
        const std::string output = step.output.empty() ? step.entry : step.output;
        // An empty output path makes the entry go to its own path.
        EXPECT_EQ(zip.ExtractEntry(W(target + step.entry),
                                   step.output.empty() ? WideString() : W(target + output)),
                  step.extracts);
        EXPECT_EQ(std::filesystem::exists(target + output), step.extracts);
        // The flag tells a refusal by the budget from other failures; it must stay false through
        // the three good steps.
        EXPECT_EQ(zip.BudgetExceeded(), !step.extracts);
        if (!step.extracts)
            break;
    }
    // At 300 bytes this entry is well under the entry limit; it is the total of 800 already
    // extracted that leaves no room for it.
    EXPECT_FALSE(zip.ExtractEntry(W(target + "c.txt"))) << "300 more would make 1100";
    EXPECT_FALSE(std::filesystem::exists(target + "c.txt"));
    EXPECT_EQ(ReadFile(target + "copy.txt"), std::string(400, 'a'));
    ::close(fd);

    const int again = ::open(archive.c_str(), O_RDONLY);
    // The same 700-byte entry passes in a reader made without a budget argument, so the earlier
    // refusal came from the limits given and not from the archive.
    TUnpackedZip unbounded(again, W(root_ + "/u/"));
    EXPECT_TRUE(unbounded.ExtractEntry(W(root_ + "/u/big.txt")));
    EXPECT_FALSE(unbounded.BudgetExceeded());
    ::close(again);
}

// Past the size any ratio may have, an entry inflating the ratio or more times its stored
// size is refused before it inflates; below that size, or stored, any entry inflates.
TEST_F(TUnpackedZipTest, EntriesPastTheRatioFreeSizeInflateOnlyBelowTheRatio)
{
    // The numbers run 0, 7919, 5831 and so on with no simple repeat, so this text deflates far
    // less than tenfold, while 4,000 equal characters deflate far more.
    std::string prose;
    for (int i = 0; prose.size() < 4000; ++i)
        prose += std::to_string(i * 7919 % 10007) + " ";
    const std::string archive = Archive({ZipTrueEntry("prose.txt", prose, true),
                                         ZipTrueEntry("zeros.txt", std::string(4000, '0'), true),
                                         ZipTrueEntry("stored.txt", std::string(4000, '0'), false),
                                         ZipTrueEntry("small.txt", std::string(900, '0'), true)});
    const std::string target = root_ + "/r/";
    const int fd = ::open(archive.c_str(), O_RDONLY);
    // Only the ratio limits are set; the other members keep their defaults. The 900 bytes of
    // small.txt fall below the 1,000 that are free of any ratio, and stored.txt does not shrink at
    // all.
    const TZipBudget budget{.RatioFreeBytes = 1000, .MaxRatio = 10};
    // The first element names the pair type, and the braced ones after it take that type.
    for (const auto &[entry, extracts] : {std::pair{"prose.txt", true},
                                          {"stored.txt", true},
                                          {"small.txt", true},
                                          {"zeros.txt", false}}) {
        SCOPED_TRACE(entry);
        // A new reader for each entry makes BudgetExceeded speak of that entry alone. All of them
        // share one descriptor, so a reader must not close it.
        TUnpackedZip zip(fd, W(target), budget, platform::FileDurability::Scratch);
        EXPECT_EQ(zip.ExtractEntry(W(target + entry)), extracts);
        EXPECT_EQ(zip.BudgetExceeded(), !extracts);
    }
    ::close(fd);
}

TEST_F(TUnpackedZipTest, SmallArchiveInflatingTo1GiBIsRefusedWithBoundedMemory)
{
    // The header claims 1,000 bytes and carries the right CRC for 1,000 zeros. A reader that
    // stopped at the claimed size would find both matching, so the extraction has to notice that
    // the data goes on.
    ZipBytesEntry bomb;
    bomb.Name = "bomb.bin";
    bomb.Data = ZerosInflatingTo1GiB();
    bomb.Method = 8;
    bomb.UncompressedSize = 1000;
    bomb.Crc = ZipCrc(std::string(1000, '\0'));
    const std::string archive = Archive({bomb});
    // Guards the test itself: the archive must stay under 2 MiB, or it would not show a small file
    // inflating to a huge one.
    ASSERT_LT(std::filesystem::file_size(archive), 2u << 20);
    const std::string target = root_ + "/t/";
    const int fd = ::open(archive.c_str(), O_RDONLY);
    TUnpackedZip zip(fd, W(target));
    ASSERT_EQ(zip.Count(), 1);
    rusage before{}, after{};
    // ru_maxrss is the peak of resident memory and does not fall, so the difference is how far
    // this extraction raised the peak. On Linux it counts kilobytes, which makes the limit 64 MiB.
    getrusage(RUSAGE_SELF, &before);
    EXPECT_FALSE(zip.ExtractEntry(W(target + "bomb.bin")));
    getrusage(RUSAGE_SELF, &after);
    EXPECT_LT(after.ru_maxrss - before.ru_maxrss, 64 * 1024) << "kilobytes";
    EXPECT_FALSE(std::filesystem::exists(target + "bomb.bin"));
    ::close(fd);
}

} // namespace

namespace {

// DOCX and ODT files of the corpus are ZIP archives written by other programs: each
// lists the file entries Python's zipfile lists and extracts them to the same bytes.
TEST_F(TUnpackedZipTest, CorpusPackagesReadAsPythonReadsThem)
{
    if (std::system("command -v python3 >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "python3 is not installed";
    std::vector<std::string> packages;
    for (const char *kind : {"docx", "odt"}) {
        const std::filesystem::path folder = CorpusFolder(kind);
        if (!CorpusPresent(folder))
            GTEST_SKIP() << "no corpus at " << folder;
        for (const auto &entry : std::filesystem::directory_iterator(folder))
            if (entry.path().extension() == std::string(".") + kind)
                packages.push_back(entry.path().string());
    }
    if (packages.empty())
        GTEST_SKIP() << "no corpus packages";
    // Eight spread over the corpus keep the test short; the whole corpus was read this way
    // once by hand.
    std::sort(packages.begin(), packages.end());
    std::vector<std::string> sample;
    // Sorting first makes the sample the same on every run, as a directory is read in no fixed
    // order. With 100 packages the indexes are 0, 12, 25, 37, 50, 62, 75 and 87.
    for (size_t i = 0; i < 8 && i < packages.size(); ++i)
        sample.push_back(packages[i * packages.size() / 8]);
    packages = sample;
    // Python writes each package's entries as "name<TAB>size<TAB>crc", one a line, sorted.
    WriteFile(root_ + "/list.py",
              "import sys, zipfile, zlib\n"
              "z = zipfile.ZipFile(sys.argv[1])\n"
              "for i in sorted(z.infolist(), key=lambda i: i.filename.lower()):\n"
              "    if not i.is_dir():\n"
              "        print('%s\\t%d\\t%08x' % (i.filename, i.file_size, "
              "zlib.crc32(z.read(i))))\n");
    const std::string target = root_ + "/t/";
    for (const std::string &package : packages) {
        SCOPED_TRACE(package);
        const std::string listing = root_ + "/listing.txt";
        ASSERT_EQ(
            std::system(
                ("python3 '" + root_ + "/list.py' '" + package + "' > '" + listing + "'").c_str()),
            0);
        std::string mine;
        const int fd = ::open(package.c_str(), O_RDONLY);
        TUnpackedZip zip(fd, W(target));
        // The lines are joined in the reader's own order, which ignores case; the script sorts by
        // lower-cased name so that the two texts can be compared whole.
        for (int32_t i = 0; i < zip.Count(); ++i) {
            const std::string out = root_ + "/entry";
            ASSERT_TRUE(zip.ExtractEntry(zip.Path(i), W(out)));
            const std::string bytes = ReadFile(out);
            // Two tabs, at most 20 digits, 8 hex digits, the newline and the ending zero come to
            // 32 bytes, so 64 are enough. The name is added outside this buffer because its length
            // has no such bound.
            char line[64];
            std::snprintf(line, sizeof line, "\t%zu\t%08x\n", bytes.size(), ZipCrc(bytes));
            // Path returns the target folder followed by the entry name; cutting off the folder's
            // length leaves the name as Python prints it.
            mine += U(zip.Path(i)).substr(target.size()) + line;
        }
        ::close(fd);
        EXPECT_EQ(mine, ReadFile(listing));
    }
}

} // namespace
