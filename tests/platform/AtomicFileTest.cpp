/*
 * Checks that a file is replaced as a whole or not at all, both in a single call and through a
 * writer that takes the bytes in pieces. Each test works in a new folder under /tmp, puts the old
 * content there, writes, and compares the bytes read back. Listing the folder afterwards shows
 * whether a temporary file was left behind.
 */
#include "platform/AtomicFile.h"
#include "embedded/UITextIds.h"

#include "platform/Unicode.h"
#include "tests/platform/ScopedFileSizeLimit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

class AtomicFile : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A writable array and not a pointer to a literal, because mkdtemp replaces the six X
        // characters in place.
        char pattern[] = "/tmp/qm-atomic-XXXXXX";
        folder_ = mkdtemp(pattern);
    }
    void TearDown() override { fs::remove_all(folder_); }

    std::string Read(const std::string &path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    void Write(const std::string &path, const std::string &bytes)
    {
        std::ofstream(path, std::ios::binary) << bytes;
    }
    // Nothing but the given entries is left in the folder: no temporary file survives.
    void ExpectOnly(std::initializer_list<std::string> names)
    {
        // Looking up each name finds strangers, and the count finds missing files. Together they
        // require exactly the given names.
        size_t count = 0;
        for (const auto &entry : fs::directory_iterator(folder_)) {
            ++count;
            EXPECT_NE(std::find(names.begin(), names.end(), entry.path().filename().string()),
                      names.end())
                << entry.path();
        }
        EXPECT_EQ(count, names.size());
    }

    std::string folder_;
};

TEST_F(AtomicFile, CreatesAndReplacesKeepingTheFileMode)
{
    std::string path = folder_ + "/a.ini";
    ASSERT_TRUE(platform::WriteFileAtomically(path, "first"));
    EXPECT_EQ(Read(path), "first");
    // Set between the two writes, so the second has to carry over the mode of the file it
    // replaces.
    chmod(path.c_str(), 0640);
    // The length is given because the text holds a zero byte: taken as a C string it would end
    // after "sec".
    ASSERT_TRUE(platform::WriteFileAtomically(path, std::string("sec\0nd", 6)));
    EXPECT_EQ(Read(path), std::string("sec\0nd", 6));
    struct stat st;
    stat(path.c_str(), &st);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    ExpectOnly({"a.ini"});
}

TEST_F(AtomicFile, WritesThroughASymbolicLink)
{
    Write(folder_ + "/real.ini", "old");
    // A relative target is resolved from the link's own folder, not from the working directory.
    fs::create_symlink("real.ini", folder_ + "/link.ini");
    ASSERT_TRUE(platform::WriteFileAtomically(folder_ + "/link.ini", "new"));
    EXPECT_TRUE(fs::is_symlink(folder_ + "/link.ini"));
    EXPECT_EQ(Read(folder_ + "/real.ini"), "new");
}

TEST_F(AtomicFile, FailuresNameThePathAndLeaveNoTemporaryFile)
{
    // The folder does not exist: nothing can be created.
    Status missing = platform::WriteFileAtomically(folder_ + "/none/a.ini", "x");
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.message().textId, kTextCannotCreateFile);
    EXPECT_EQ(missing.message().args,
              std::vector<WideString>{platform::Utf8ToWide(folder_ + "/none/a.ini")});
    // The target is a folder holding a file: the rename over it fails.
    fs::create_directory(folder_ + "/taken");
    Write(folder_ + "/taken/inner", "keep");
    Status renamed = platform::WriteFileAtomically(folder_ + "/taken", "x");
    ASSERT_FALSE(renamed);
    EXPECT_EQ(renamed.message().textId, kTextErrorWritingFile);
    EXPECT_EQ(Read(folder_ + "/taken/inner"), "keep");
    ExpectOnly({"taken"});
}

TEST_F(AtomicFile, AFailedWriteLeavesTheOldFileByteIdentical)
{
    std::string path = folder_ + "/settings.ini";
    std::string old = "[General]\r\nKey=1";
    Write(path, old);
    Status status = Status::Ok();
    {
        // 1000 bytes do not fit under the limit of 64, so the write fails partway. The block ends
        // the limit before the checks run.
        ScopedFileSizeLimit limit(64);
        status = platform::WriteFileAtomically(path, std::string(1000, 'x'));
    }
    ASSERT_FALSE(status);
    EXPECT_EQ(status.message().textId, kTextErrorWritingFile);
    EXPECT_EQ(Read(path), old);
    ExpectOnly({"settings.ini"});
}

TEST_F(AtomicFile, StreamedWriterDiscardsWithoutCommit)
{
    std::string path = folder_ + "/doc.rtf";
    Write(path, "old");
    {
        // Leaving the block destroys the writer without Commit, which must drop the new bytes and
        // keep the old file.
        platform::AtomicFileWriter writer(path);
        ASSERT_TRUE(writer.Open());
        ASSERT_TRUE(writer.Write("new", 3));
    }
    EXPECT_EQ(Read(path), "old");
    ExpectOnly({"doc.rtf"});
    // The same path can be written again after the discarded attempt, and the two pieces join to
    // "new".
    platform::AtomicFileWriter writer(path);
    ASSERT_TRUE(writer.Open());
    ASSERT_TRUE(writer.Write("ne", 2));
    ASSERT_TRUE(writer.Write("w", 1));
    ASSERT_TRUE(writer.Commit());
    EXPECT_EQ(Read(path), "new");
}

} // namespace
