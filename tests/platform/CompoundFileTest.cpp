/*
 * Builds compound files in memory with the writer, opens them with the reader and compares every
 * stream with what was put in. The content comes from a repeatable pattern, so the expected bytes
 * can be computed again instead of being stored. The later fixture starts from one small valid
 * file with a known sector layout and overwrites or cuts off parts of it. Those damaged files must
 * lead to a failure value or a mismatch, not to a crash or an endless loop.
 */
#include "platform/compoundfile/CompoundFile.h"
#include "platform/LittleEndian.h"
#include "platform/compoundfile/CompoundFileWriter.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

using platform::CompoundFault;
using platform::CompoundFile;
using platform::CompoundFileWriter;

namespace {

// Bytes that differ from sector to sector, so a wrong chain shows.
std::string Pattern(size_t size, uint8_t seed)
{
    // The factor 131 alone repeats every 256 bytes, which would make all 512-byte sectors equal.
    // The term with i >> 9 adds 7 per sector: with seed 0, byte 0 is 0 and byte 512 is 7.
    std::string bytes(size, '\0');
    for (size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<char>((i * 131 + (i >> 9) * 7 + seed) & 0xFF);
    return bytes;
}

// A failed read gives a marker text instead of stopping the test, so the caller's comparison
// reports it. An empty stream must still accept a read of zero bytes at offset 0.
std::string ReadWhole(const platform::CompoundStream &stream)
{
    std::string bytes(stream.Size(), '\0');
    return stream.ReadAt(0, bytes.data(), bytes.size()) ? bytes : "<failed>";
}

struct StreamCase
{
    std::u16string name;
    size_t size;
};

TEST(CompoundFile, StreamsOfEverySizeClassComeBackInBothVersions)
{
    // Streams shorter than 4096 bytes are kept in the mini stream in 64-byte pieces, and longer
    // ones in ordinary sectors. 4095, 4096 and 4097 therefore test both sides of that limit.
    const std::vector<StreamCase> cases = {
        {u"Empty", 0},
        {u"One", 1},
        {u"Below", 4095},
        {u"Cutoff", 4096},
        {u"Above", 4097},
        {u"\005SummaryInformation", 300},
        {u"WordDocument", 70000},
    };
    for (int version : {3, 4}) {
        CompoundFileWriter writer(version);
        for (size_t i = 0; i < cases.size(); ++i)
            writer.CreateStream(cases[i].name)->Write(Pattern(cases[i].size, uint8_t(i)));
        const std::string bytes = writer.Serialize();
        // Version 3 uses 512-byte sectors and version 4 uses 4096-byte ones. The file must end on
        // a whole sector, the header included.
        EXPECT_EQ(bytes.size() % (version == 4 ? 4096 : 512), 0u);
        auto file = CompoundFile::Open(bytes);
        ASSERT_TRUE(file) << "version " << version << " fault " << int(file.fault);
        for (size_t i = 0; i < cases.size(); ++i) {
            auto stream = file->OpenStream(cases[i].name);
            ASSERT_TRUE(stream) << int(stream.fault);
            EXPECT_EQ(ReadWhole(*stream), Pattern(cases[i].size, uint8_t(i)))
                << "version " << version << " size " << cases[i].size;
        }
        // Names match without regard to case; exact reads stop at the stream's end.
        auto upper = file->OpenStream(u"WORDDOCUMENT");
        ASSERT_TRUE(upper);
        char four[4];
        // 69996 + 4 is exactly the stream size of 70000, while the next read would end at 70001
        // and must fail as a whole.
        EXPECT_TRUE(upper->ReadAt(69996, four, 4));
        EXPECT_FALSE(upper->ReadAt(69997, four, 4));
        // The end of this read, offset plus length, wraps round to 0 in 64 bits, so a bounds check
        // on the plain sum would let it through.
        EXPECT_FALSE(upper->ReadAt(UINT64_MAX, four, 1));
        EXPECT_EQ(file->OpenStream(u"Missing").fault, CompoundFault::NoSuchEntry);
    }
}

TEST(CompoundFile, StoragesHoldTheirOwnStreamsAndManyChildrenStayFindable)
{
    CompoundFileWriter writer;
    // The returned number identifies the storage and is passed as the parent of what is created in
    // it. Without a parent the entry goes into the root.
    const int32_t objects = *writer.CreateStorage(u"ObjectPool");
    const int32_t inner = *writer.CreateStorage(u"_1234", objects);
    writer.CreateStream(u"\001Ole", inner)->Write("ole");
    // The names vary in length because the format sorts directory entries by length before it
    // compares letters. The two digits keep them distinct: i = 8 gives "Sii08".
    for (int i = 0; i < 40; ++i)
        writer
            .CreateStream(u"S" + std::u16string(i % 7 + 1, u'a' + char16_t(i % 26)) +
                          char16_t(u'0' + i / 10) + char16_t(u'0' + i % 10))
            ->Write(std::to_string(i));
    EXPECT_EQ(writer.CreateStream(u"objectpool"), nullptr); // the name is taken
    // The name field has room for 32 UTF-16 units including the terminator, so 31 is the longest
    // name allowed.
    EXPECT_EQ(writer.CreateStream(std::u16string(32, u'x')), nullptr);

    auto file = CompoundFile::Open(writer.Serialize());
    ASSERT_TRUE(file);
    auto pool = file->OpenStorage(u"ObjectPool");
    ASSERT_TRUE(pool);
    auto object = file->OpenStorage(u"_1234", *pool);
    ASSERT_TRUE(object);
    auto ole = file->OpenStream(u"\001Ole", *object);
    ASSERT_TRUE(ole);
    EXPECT_EQ(ReadWhole(*ole), "ole");
    EXPECT_FALSE(file->OpenStream(u"\001Ole")); // not in the root
    // The 40 streams and ObjectPool. Entries inside a storage are not counted, and the two refused
    // names must have left nothing behind.
    EXPECT_EQ(file->ChildNames().size(), 41u);
    for (int i = 0; i < 40; ++i) {
        auto stream = file->OpenStream(u"S" + std::u16string(i % 7 + 1, u'a' + char16_t(i % 26)) +
                                       char16_t(u'0' + i / 10) + char16_t(u'0' + i % 10));
        ASSERT_TRUE(stream) << i;
        EXPECT_EQ(ReadWhole(*stream), std::to_string(i));
    }
}

TEST(CompoundFile, StreamGrowsByWritesPastItsEndAlsoAfterASeek)
{
    CompoundFileWriter writer;
    platform::CompoundWriteStream *stream = writer.CreateStream(u"Table");
    stream->Write("abc");
    // The seek leaves a gap from 3 to 5999, which the next write has to fill with 5997 zero bytes.
    // It also takes the stream over the 4096-byte limit of the mini stream.
    stream->Seek(6000);
    stream->Write("end");
    EXPECT_EQ(stream->Position(), 6003u);
    // Writing in the middle replaces bytes in place and must not cut the stream off at the new
    // position.
    stream->Seek(1);
    stream->Write("X");
    auto file = CompoundFile::Open(writer.Serialize());
    ASSERT_TRUE(file);
    const std::string bytes = ReadWhole(*file->OpenStream(u"Table"));
    ASSERT_EQ(bytes.size(), 6003u);
    EXPECT_EQ(bytes.substr(0, 3), "aXc");
    EXPECT_EQ(bytes.substr(3, 5997), std::string(5997, '\0'));
    EXPECT_EQ(bytes.substr(6000), "end");
}

TEST(CompoundFile, SeveralMegabytesNeedTheDifat)
{
    // 109 FAT sectors map 109 × 128 sectors, about 7 MB: a larger stream needs the DIFAT.
    const std::string big = Pattern(8 * 1024 * 1024, 5);
    CompoundFileWriter writer;
    writer.CreateStream(u"Big")->Write(big);
    const std::string bytes = writer.Serialize();
    // The header holds the number of FAT sectors at 0x2C and of DIFAT sectors at 0x48. The data
    // takes 16384 sectors, which need 128 FAT sectors by themselves. The header lists 109 of them,
    // and one DIFAT sector has room for the rest.
    EXPECT_GT(platform::ReadLittleEndian32(bytes.data() + 0x2C), 109u);
    EXPECT_EQ(platform::ReadLittleEndian32(bytes.data() + 0x48), 1u);
    auto file = CompoundFile::Open(bytes);
    ASSERT_TRUE(file) << int(file.fault);
    // Compared inside EXPECT_TRUE so that a mismatch does not print megabytes of binary data.
    EXPECT_TRUE(ReadWhole(*file->OpenStream(u"Big")) == big);
}

TEST(CompoundFile, CommitWritesAFileThatOpens)
{
    // Has to be a writable array, because mkdtemp replaces the X characters in place.
    char pattern[] = "/tmp/qm-cfb-XXXXXX";
    const std::string folder = mkdtemp(pattern);
    CompoundFileWriter writer;
    writer.CreateStream(u"WordDocument")->Write("text");
    ASSERT_TRUE(writer.Commit(folder + "/a.doc"));
    auto file = CompoundFile::OpenFile(folder + "/a.doc");
    ASSERT_TRUE(file);
    EXPECT_EQ(ReadWhole(*file->OpenStream(u"WordDocument")), "text");
    EXPECT_FALSE(CompoundFile::OpenFile(folder + "/none.doc"));
    std::filesystem::remove_all(folder);
}

// A valid file of a large stream "A" (sectors 4-19) and a small one "b" in the mini
// stream: FAT in sector 0, directory in 1, mini FAT in 2, mini stream in 3.
class DamagedCompoundFile : public ::testing::Test
{
protected:
    static std::string Valid()
    {
        CompoundFileWriter writer;
        writer.CreateStream(u"A")->Write(Pattern(8192, 1));
        writer.CreateStream(u"b")->Write(Pattern(100, 2));
        return writer.Serialize();
    }
    // The header takes the first 512 bytes, so sector 0 starts at 512 and sector 1 at 1024.
    static size_t Sector(uint32_t n) { return 512 * (n + 1); }
    static size_t Entry(uint32_t n) { return Sector(1) + 128 * n; }
    static size_t FatEntry(uint32_t sector) { return Sector(0) + 4 * sector; }

    // Whether the file opens and both streams read back whole and right.
    static bool ReadsBack(const std::string &bytes)
    {
        auto file = CompoundFile::Open(bytes);
        if (!file)
            return false;
        auto a = file->OpenStream(u"A");
        auto b = file->OpenStream(u"b");
        return a && b && ReadWhole(*a) == Pattern(8192, 1) && ReadWhole(*b) == Pattern(100, 2);
    }
};

TEST_F(DamagedCompoundFile, EveryMutationGivesAFailureValue)
{
    // The undamaged file has to pass first. Otherwise every mutation below would seem to be
    // detected for an unrelated reason.
    ASSERT_TRUE(ReadsBack(Valid()));
    struct Mutation
    {
        const char *what;
        size_t offset;
        uint32_t value;
    };
    // Stream "A" is entry 1 or 2 depending on its place; find it by name.
    const std::string valid = Valid();
    // Names are stored as UTF-16 in little-endian order, so the first byte of the entry is the
    // letter itself.
    const uint32_t a = valid[Entry(1)] == 'A' ? 1 : 2;
    // Each mutation overwrites 32 bits, so where a field has 16 bits its neighbour is written back
    // unchanged, as with the 6 beside the sector shift 10. Stream "A" fills 16 sectors: ending its
    // chain at sector 9 leaves 6 of them, and a size of 8192 + 512 asks for a seventeenth.
    const std::vector<Mutation> mutations = {
        {"chain loop", FatEntry(9), 6},
        {"chain into itself", FatEntry(9), 9},
        {"sector out of range", FatEntry(9), 0x00FFFFFF},
        {"chain ends early", FatEntry(9), 0xFFFFFFFE},
        {"directory start out of range", 0x30, 5000},
        {"stream start out of range", Entry(a) + 116, 0x7FFFFFF0},
        {"huge FAT count", 0x2C, 0xFFFFFF00},
        {"huge DIFAT count", 0x48, 0x10000000},
        {"huge mini FAT count", 0x40, 0x7FFFFFFF},
        {"mini chain loop", Sector(2), 0},
        {"mini sector out of range", Sector(2), 0x10000},
        {"sector shift 10", 0x1E, 10 | 6u << 16},
        {"version 4 with 512-byte sectors", 0x18, 0x3E | 4u << 16},
        {"cyclic directory", Entry(a) + 68, a},
        {"link back to the root", Entry(a) + 72, 0},
        {"link outside the directory", Entry(a) + 68, 400},
        {"huge stream size", Entry(a) + 120, 0x7FFFFFFF},
        {"stream larger than its chain", Entry(a) + 120, 8192 + 512},
        {"huge mini stream", Entry(0) + 120, 0x7FFFFFFF},
        {"no root entry", Entry(0) + 64, 0x00010016},
    };
    for (const Mutation &m : mutations) {
        // A fresh copy each time, so that the damages do not add up and each one has to be noticed
        // alone.
        std::string bytes = valid;
        platform::WriteLittleEndian32(bytes.data() + m.offset, m.value);
        EXPECT_FALSE(ReadsBack(bytes)) << m.what;
    }
}

TEST_F(DamagedCompoundFile, TruncationAtEverySectorBoundaryFails)
{
    const std::string valid = Valid();
    // The first cut leaves an empty file and the second only the header. The full length is left
    // out, so the last cut still removes the final sector of "A".
    for (size_t cut = 0; cut < valid.size(); cut += 512)
        EXPECT_FALSE(ReadsBack(valid.substr(0, cut))) << cut;
    // 600 bytes are more than a header needs, so the refusal must come from the signature and not
    // from the length.
    EXPECT_FALSE(CompoundFile::Open(std::string(600, 'x')));
    EXPECT_EQ(CompoundFile::Open(std::string(600, 'x')).fault, CompoundFault::NotCompoundFile);
}

TEST(CompoundFile, SignatureIsTheFirstEightBytes)
{
    EXPECT_TRUE(CompoundFile::HasSignature(CompoundFileWriter().Serialize()));
    EXPECT_TRUE(CompoundFile::HasSignature(std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8)));
    // All seven bytes are right, but the eighth is absent, so a short input must be refused
    // without reading past its end.
    EXPECT_FALSE(CompoundFile::HasSignature(std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A", 7)));
    EXPECT_FALSE(CompoundFile::HasSignature("{\\rtf1 plain}"));
}

} // namespace
