/*
 * Runs the font search over the installed fonts and over folders filled by the tests, then checks
 * which file serves each style of a family. The search fills two lists: names, whose entries carry
 * an index into the second, and files, with path and style. StylesOf joins the two into a map from
 * style to file name, which the tests compare with the expected one. The fixture supplies a fresh
 * folder and can patch a font's revision, so that two copies of one font compete. The fonts under
 * the two constant paths have to be installed.
 */
#include "foundation/fonts/FindFontFiles.h"

#include "platform/StringCompare.h"
#include "platform/Unicode.h"
#include "platform/fonts/FontTables.h"
#include "platform/fonts/SfntDirectory.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

namespace {

namespace fs = std::filesystem;

const std::string kLiberation = "/usr/share/fonts/truetype/liberation2/";
const std::string kDejaVu = "/usr/share/fonts/truetype/dejavu/";

// The file name of each style of the family; fails when a style is listed twice.
std::map<int32_t, std::string> StylesOf(const std::vector<TFontFamilyName> &names,
                                        const std::vector<TFontFile> &files,
                                        const std::u16string &family)
{
    std::map<int32_t, std::string> styles;
    for (const auto &name : names) {
        if (name.name != family)
            continue;
        // The index goes through at(), so a wrong one, even a negative one made huge by the cast,
        // throws and fails the test instead of reading outside the list.
        const TFontFile &file = files.at(size_t(name.file));
        const std::string path = platform::WideToUtf8(file.path);
        // emplace keeps the first file of a style and reports false for a second one, which is how
        // a style listed twice is noticed.
        if (!styles.emplace(file.style, fs::path(path).filename().string()).second)
            ADD_FAILURE() << "style " << file.style << " listed twice: " << path;
    }
    return styles;
}

class FindFontFilesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // mkdtemp writes the final name over the X characters, so the pattern has to be a writable
        // array and not a pointer to a literal.
        char pattern[] = "/tmp/qm-fonts-XXXXXX";
        folder_ = mkdtemp(pattern);
    }
    void TearDown() override { fs::remove_all(folder_); }

    void Write(const std::string &name, const std::string &bytes) const
    {
        // The temporary stream closes at the end of the statement, so the bytes are on disk before
        // a search starts. A subfolder in the name has to exist already.
        std::ofstream(folder_ / name, std::ios::binary) << bytes;
    }

    static std::string Read(const std::string &path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    // The font with its 'head' table's fontRevision replaced.
    static std::string WithRevision(std::string font, int32_t revision)
    {
        const auto directory = platform::SfntDirectory::Parse(font);
        // The table is a view into the bytes of font itself. That allows its position to be
        // computed by subtracting pointers, and it means font must not be resized before the
        // patch.
        const std::string_view head =
            directory ? directory->Table(platform::FontTag("head")) : std::string_view();
        EXPECT_GE(head.size(), 8u);
        if (head.size() >= 8) {
            // The revision follows the table's 4-byte version, so it fills bytes 4 to 7; hence the
            // demand for at least 8 bytes. It is stored high byte first: 0x00021999 becomes 00 02
            // 19 99.
            const size_t at = size_t(head.data() - font.data()) + 4;
            for (int i = 0; i < 4; ++i)
                font[at + size_t(i)] = char(uint32_t(revision) >> (24 - 8 * i));
        }
        return font;
    }

    fs::path folder_;
};

TEST(FindFontFiles, InstalledFamiliesGetTheirFourStyleFiles)
{
    std::vector<TFontFamilyName> names;
    std::vector<TFontFile> files;
    FindFontFiles(names, files);
    // The style number is a sum: 1 for bold and 2 for italic, so 3 is both.
    const std::map<int32_t, std::string> serif = {{0, "LiberationSerif-Regular.ttf"},
                                                  {1, "LiberationSerif-Bold.ttf"},
                                                  {2, "LiberationSerif-Italic.ttf"},
                                                  {3, "LiberationSerif-BoldItalic.ttf"}};
    EXPECT_EQ(StylesOf(names, files, u"Liberation Serif"), serif);
    const std::map<int32_t, std::string> sans = {{0, "DejaVuSans.ttf"},
                                                 {1, "DejaVuSans-Bold.ttf"},
                                                 {2, "DejaVuSans-Oblique.ttf"},
                                                 {3, "DejaVuSans-BoldOblique.ttf"}};
    EXPECT_EQ(StylesOf(names, files, u"DejaVu Sans"), sans);
    // Only a regular file: the other styles point to it.
    const auto light = StylesOf(names, files, u"DejaVu Sans Light");
    EXPECT_EQ(light.size(), 4u);
    for (const auto &[style, file] : light)
        EXPECT_EQ(file, "DejaVuSans-ExtraLight.ttf") << style;
    // The list is sorted by family name without regard to case. Equal neighbours are fine, because
    // a family has one entry for each style.
    for (size_t i = 1; i < names.size(); ++i)
        EXPECT_LE(platform::CompareIgnoreCase(names[i - 1].name, names[i].name), 0);
}

TEST_F(FindFontFilesTest, FamilyFoundOnlyAsBoldGetsEveryStyleFromThatFile)
{
    // The copy gets an unrelated file name, so the family name can only come from inside the font.
    fs::copy_file(kLiberation + "LiberationSans-Bold.ttf", folder_ / "OnlyBold.ttf");
    std::vector<TFontFamilyName> names;
    std::vector<TFontFile> files;
    FindFontFilesIn({folder_.u16string()}, names, files);
    const std::map<int32_t, std::string> expected = {
        {0, "OnlyBold.ttf"}, {1, "OnlyBold.ttf"}, {2, "OnlyBold.ttf"}, {3, "OnlyBold.ttf"}};
    EXPECT_EQ(StylesOf(names, files, u"Liberation Sans"), expected);
    EXPECT_EQ(names.size(), 4u);
}

// Two versions of one family installed side by side (as two packages do): each style is
// listed once, from the file of the higher revision wherever it lies, and a style only
// one version has comes from that version.
TEST_F(FindFontFilesTest, EachStyleOfAFamilyIsListedOnceFromItsNewestFile)
{
    const std::string regular = Read(kLiberation + "LiberationSerif-Regular.ttf");
    const std::string bold = Read(kLiberation + "LiberationSerif-Bold.ttf");
    // Revisions are 16.16 fixed-point numbers: these are 1.0625 and about 2.1.
    constexpr int32_t kOld = 0x00011000;
    constexpr int32_t kNew = 0x00021999;
    struct Case
    {
        std::string oldPath, newPath;
        std::vector<std::string> folders;
    };
    // The first two cases swap the order of the folders, the last two swap the file names inside
    // one folder. Neither the search order nor the name may decide, only the revision.
    const Case cases[] = {
        {"a/Old.ttf", "b/New.ttf", {"a", "b"}},
        {"a/Old.ttf", "b/New.ttf", {"b", "a"}},
        {"a/A.ttf", "a/B.ttf", {"a"}},
        {"a/B.ttf", "a/A.ttf", {"a"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.oldPath + " " + c.newPath);
        // Files of the previous case would join the search, since TearDown runs only after the
        // whole loop.
        fs::remove_all(folder_);
        fs::create_directories(folder_ / "a");
        fs::create_directories(folder_ / "b");
        Write(c.oldPath, WithRevision(regular, kOld));
        Write(c.newPath, WithRevision(regular, kNew));
        Write("a/OldBold.ttf", WithRevision(bold, kOld));
        std::vector<WideString> folders;
        for (const std::string &f : c.folders)
            folders.push_back((folder_ / f).u16string());
        std::vector<TFontFamilyName> names;
        std::vector<TFontFile> files;
        FindFontFilesIn(folders, names, files);
        const std::string newest = fs::path(c.newPath).filename().string();
        // Bold exists only in the old version and is taken from there. Bold italic exists in
        // neither, and is filled from the newest regular file rather than from the old bold one.
        const std::map<int32_t, std::string> expected = {
            {0, newest}, {1, "OldBold.ttf"}, {2, newest}, {3, newest}};
        EXPECT_EQ(StylesOf(names, files, u"Liberation Serif"), expected);
        EXPECT_EQ(names.size(), 4u);
    }
}

TEST_F(FindFontFilesTest, DamagedFilesAreSkipped)
{
    const std::string font = Read(kDejaVu + "DejaVuSerif.ttf");
    // A font that could not be read would give an empty string and make the cuts below
    // meaningless, so the test stops here.
    ASSERT_GT(font.size(), 4096u);
    fs::create_directory(folder_ / "sub");
    // The intact font lies one level down, so it is found only if the search enters subfolders.
    Write("sub/Good.ttf", font);
    Write("Empty.ttf", "");
    // Twelve bytes are just the header, with none of the table records it announces.
    Write("Header.ttf", font.substr(0, 12));
    Write("Cut.ttf", font.substr(0, font.size() / 2));
    Write("Text.ttf", "not a font at all");
    // Byte 4 is the high byte of the table count. At 16 bytes a record, the claimed directory
    // would need over 500 KB, but the file has 64 bytes.
    std::string directoryOutside = font.substr(0, 64);
    directoryOutside[4] = '\x7F'; // 32 512 tables
    Write("Directory.ttf", directoryOutside);
    // A collection claiming 2^32 - 1 fonts, and one whose font lies past the end.
    Write("Many.ttc", std::string("ttcf\0\x01\0\0\xFF\xFF\xFF\xFF", 12));
    // The explicit length keeps the zero bytes, at which the string constructor would otherwise
    // stop.
    Write("Far.ttc", std::string("ttcf\0\x01\0\0\0\0\0\x01\x7F\xFF\xFF\xFF", 16));
    std::vector<TFontFamilyName> names;
    std::vector<TFontFile> files;
    FindFontFilesIn({folder_.u16string(), u"/nonexistent/folder"}, names, files);
    const auto serif = StylesOf(names, files, u"DejaVu Serif");
    EXPECT_EQ(serif.size(), 4u);
    // Half a font may still hold the tables the search needs. Both files have the same revision,
    // so either may supply a style.
    for (const auto &[style, file] : serif)
        EXPECT_TRUE(file == "Good.ttf" || file == "Cut.ttf") << file;
    for (const auto &name : names)
        EXPECT_EQ(name.name, u"DejaVu Serif");
}

} // namespace
