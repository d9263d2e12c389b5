/*
 * Checks that facts about installed font faces are read once, kept in a file, and read again only
 * when needed. A load is given the font folders, the wanted faces and a reader; the file answers
 * for known faces as long as the font files' paths, sizes and times are unchanged. The tests count
 * calls of the reader and compare the answer with the facts it would give, so both a wasted read
 * and a stale answer fail.
 */
#include "foundation/fonts/InstalledFaceCache.h"

#include "ScratchFolders.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A fonts folder of two files, three faces (one a bitmap face that is not drawable, one a
// symbol face, names with a blank, a non-ASCII letter and a line break), and a reader that
// counts the faces it is asked for.
class InstalledFaceCacheTest : public ScratchFolders
{
protected:
    void SetUp() override
    {
        ScratchFolders::SetUp();
        fonts_ = Make("fonts");
        Make("fonts/sub");
        WriteFile(fonts_ + "/a.ttf", "first font");
        WriteFile(fonts_ + "/sub/b.otf", "second font");
        // The cache folder and its subfolder are not made here; the first load has to create them.
        cacheFile_ = W(root_ + "/cache/Quillmar/font-faces");
    }

    // The bitmap face is given only its name. The others carry the length of their name as the
    // last value, so 10, 6 and 9 tell the faces of kFaces apart.
    static InstalledFaceFacts Facts(const WideString &face)
    {
        if (face == u"Bitmap")
            return {face};
        const bool symbol = face == u"Symb\u00F6l";
        return {face, true, symbol, uint8_t(symbol ? 2 : 0), uint8_t(face.size())};
    }

    std::vector<InstalledFaceFacts> Load(const std::vector<WideString> &faces)
    {
        return LoadInstalledFaces(cacheFile_, {W(fonts_), W(root_ + "/missing")}, faces,
                                  [this](const WideString &face) {
                                      ++reads_;
                                      return Facts(face);
                                  });
    }

    // The drawable faces' facts as the fonts give them.
    static std::vector<InstalledFaceFacts> Expected(const std::vector<WideString> &faces)
    {
        std::vector<InstalledFaceFacts> expected;
        for (const WideString &face : faces) {
            if (Facts(face).drawable)
                expected.push_back(Facts(face));
        }
        return expected;
    }

    // The faces read by one load, which must give the expected facts.
    int ReadsOfOneLoad(const std::vector<WideString> &faces = kFaces)
    {
        reads_ = 0;
        EXPECT_EQ(Load(faces), Expected(faces));
        return reads_;
    }

    inline static const std::vector<WideString> kFaces = {u"Plain Sans", u"Bitmap", u"Symb\u00F6l",
                                                          u"Two\nLines"};
    std::string fonts_;
    WideString cacheFile_;
    int reads_ = 0;
};

TEST_F(InstalledFaceCacheTest, FactsAreReadOnceWhileTheFontFilesStayTheSame)
{
    // Four reads for three drawable faces: the bitmap face is kept in the file too, or it would be
    // read again on the next load.
    EXPECT_EQ(ReadsOfOneLoad(), 4);
    EXPECT_EQ(ReadsOfOneLoad(), 0);
    EXPECT_EQ(ReadsOfOneLoad(), 0);
    // The file names both font files, and no temporary file was left beside it.
    const auto cache = ReadInstalledFaceCache(cacheFile_);
    ASSERT_TRUE(cache.has_value());
    ASSERT_EQ(cache->files.size(), 2u);
    EXPECT_EQ(cache->files[0].path, fonts_ + "/a.ttf");
    EXPECT_EQ(cache->files[1].size, int64_t(std::string("second font").size()));
    EXPECT_EQ(cache->faces.size(), 4u);
    EXPECT_EQ(std::distance(fs::directory_iterator(fs::path(U(cacheFile_)).parent_path()),
                            fs::directory_iterator()),
              1);
}

TEST_F(InstalledFaceCacheTest, AnyChangeOfTheFontFilesReadsEveryFaceAgain)
{
    const std::string a = fonts_ + "/a.ttf";
    // The steps build on one another in this order: "removed" deletes the file that "added" wrote.
    // One changed font file makes the whole cache void, so all four faces are read again.
    const std::vector<std::pair<const char *, std::function<void()>>> changes = {
        {"modified",
         [&] { fs::last_write_time(a, fs::last_write_time(a) + std::chrono::seconds(1)); }},
        {"same time, other size",
         [&] {
             // The old time is put back, so only the size, 18 bytes against 10, gives the change
             // away.
             const auto time = fs::last_write_time(a);
             WriteFile(a, "first font, longer");
             fs::last_write_time(a, time);
         }},
        {"added", [&] { WriteFile(fonts_ + "/sub/c.ttc", "third font"); }},
        {"removed", [&] { fs::remove(fonts_ + "/sub/c.ttc"); }},
        {"renamed", [&] { fs::rename(fonts_ + "/sub/b.otf", fonts_ + "/sub/B.otf"); }},
    };
    ASSERT_EQ(ReadsOfOneLoad(), 4);
    for (const auto &[change, make] : changes) {
        SCOPED_TRACE(change);
        make();
        EXPECT_EQ(ReadsOfOneLoad(), 4);
        EXPECT_EQ(ReadsOfOneLoad(), 0) << "the file was written again";
    }
}

TEST_F(InstalledFaceCacheTest, OnlyNewFacesAreRead)
{
    ASSERT_EQ(ReadsOfOneLoad(), 4);
    std::vector<WideString> more = kFaces;
    more.push_back(u"Newly Installed");
    EXPECT_EQ(ReadsOfOneLoad(more), 1);
    EXPECT_EQ(ReadsOfOneLoad(more), 0);
    // A face that went away is left out of the answer and of the file.
    const std::vector<WideString> fewer(kFaces.begin() + 1, kFaces.end());
    EXPECT_EQ(ReadsOfOneLoad(fewer), 0);
    const auto cache = ReadInstalledFaceCache(cacheFile_);
    ASSERT_TRUE(cache.has_value());
    EXPECT_EQ(cache->faces.size(), fewer.size());
}

TEST_F(InstalledFaceCacheTest, DamagedFilesAreIgnoredAndReplaced)
{
    ASSERT_EQ(ReadsOfOneLoad(), 4);
    const std::string path = U(cacheFile_);
    const std::string good = ReadFile(path);
    std::vector<std::pair<std::string, std::string>> damaged = {
        {"empty", ""},
        {"another version", "Quillmar installed faces 0\n" + good.substr(good.find('\n') + 1)},
        {"bytes after the end", good + "x"},
        {"a character set past 255", good},
        {"a flag that means nothing", good},
        {"a length past the end", good},
        {"not a number", good},
    };
    // Finding the text is asserted, so that a change of the file's format cannot quietly turn a
    // case into an undamaged file.
    const auto replace = [](std::string &text, const std::string &from, const std::string &to) {
        const size_t at = text.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        text.replace(at, from.size(), to);
    };
    // The symbol face is stored with flags 3 and character set 2; 256 no longer fits a byte, and 7
    // sets a bit beyond those of 3. The indices have to match the order of the list above.
    replace(damaged[3].second, "face 3 2 ", "face 3 256 ");
    replace(damaged[4].second, "face 3 2 ", "face 7 2 ");
    replace(damaged[5].second, " 9:Two\nLines\n", " 99:Two\nLines\n");
    replace(damaged[6].second, "face 3 2 ", "face x 2 ");
    // Every file cut short.
    for (size_t length = 1; length < good.size(); length += 7)
        damaged.emplace_back("cut at " + std::to_string(length), good.substr(0, length));
    for (const auto &[what, bytes] : damaged) {
        SCOPED_TRACE(what);
        WriteFile(path, bytes);
        EXPECT_EQ(ReadsOfOneLoad(), 4);
        // The new file equals the first byte for byte, so the same fonts and faces have to be
        // written in the same form.
        EXPECT_EQ(ReadFile(path), good);
    }
}

TEST_F(InstalledFaceCacheTest, AFileThatCannotBeWrittenCostsOnlyTheReading)
{
    // A plain file named cache keeps the folder from being made, so nothing is stored and the
    // second load reads all four faces again. The facts must still be right.
    WriteFile(root_ + "/cache", "a file where the folder should be");
    EXPECT_EQ(ReadsOfOneLoad(), 4);
    EXPECT_EQ(ReadsOfOneLoad(), 4);
}

} // namespace
