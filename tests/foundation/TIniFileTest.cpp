/*
 * Writes small settings texts to scratch files and checks what TIniFile reads back, and fills
 * TIniFile objects and checks the exact bytes they save. Reading tests go through Open or a stored
 * data file, select a section and then ask for keys, since a lookup refers to the section selected
 * last. Writing tests go through Saved, which hands the open object to a callback and returns the
 * finished file. The last test makes a save fail and checks that the earlier file survives.
 */
#include "foundation/settings/TIniFile.h"

#include "ScratchFolders.h"
#include "tests/platform/ScopedFileSizeLimit.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// Both helpers use fixed names under root_, so a second call in the same test replaces the file of
// the first.
class TIniFileTest : public ScratchFolders
{
protected:
    // The bytes go to disk unchanged, which lets a case choose its own line ends and encoding. The
    // flag false opens the file for reading; Saved passes true to write one.
    std::unique_ptr<TIniFile> Open(const std::string &bytes)
    {
        WriteFile(root_ + "/read.ini", bytes);
        return std::make_unique<TIniFile>(W(root_ + "/read.ini"), false);
    }
    // Nothing is compared until Save has run, so the callback only has to select sections and
    // write keys. The result is the raw file content, including a byte order mark if there is one.
    std::string Saved(const std::function<void(TIniFile &)> &fill)
    {
        TIniFile ini(W(root_ + "/write.ini"), true);
        fill(ini);
        EXPECT_TRUE(ini.Save());
        return ReadFile(root_ + "/write.ini");
    }
};

TEST_F(TIniFileTest, ReadsLinesAsTheyStand)
{
    struct Case
    {
        const char *section;
        const char *key;
        const char *expected; // "<default>" when the key must be missing
    };
    // The text mixes CR LF, CR alone, LF alone and LF CR on purpose. Whichever way "\n\r" is
    // split, "B=second" must start a line of its own.
    auto ini = Open("Lost=1\r\n"
                    "[Edit]\r\nA=first\r\n"
                    "[View]\nZoom=100\r"
                    "[Edit]\n\rB=second\n\n"
                    "k=\r\nn=5\r\n"
                    "Key = spaced\r\n"
                    "NoEquals\r\n"
                    "[general]\r\nName=lower\r\n"
                    "[Twice]\r\nDup=one\r\nDup=two\r\n");
    // "k=" has two characters and counts as missing, while "n=5" with three is read. For "Key =
    // spaced" the split is exactly at "=", so the key is "Key " with its blank and the value is "
    // spaced".
    const Case cases[] = {
        {"Edit", "A", "first"}, // a section that occurs twice holds both keys
        {"Edit", "B", "second"},
        {"View", "Zoom", "100"},    // CR alone ends a line
        {"Edit", "k", "<default>"}, // two characters: skipped
        {"Edit", "n", "5"},
        {"Edit", "Key ", " spaced"}, // blanks around "=" belong to key and value
        {"Edit", "Key", "<default>"},
        {"Edit", "NoEquals", "<default>"},
        {"General", "Name", "<default>"}, // names are case-sensitive
        {"general", "Name", "lower"},
        {"", "Lost", "<default>"}, // lines before the first section are dropped
        {"Twice", "Dup", "one"},   // the first of two keys in file order
    };
    for (const Case &c : cases) {
        ini->SelectSection(c.section);
        EXPECT_EQ(ini->ReadString(c.key, "<default>"), c.expected) << c.section << "/" << c.key;
    }
}

// A header without its closing bracket names no section, neither a shortened one nor
// the section before it: its lines are dropped until the next header.
TEST_F(TIniFileTest, AHeaderWithoutItsBracketOpensNoSection)
{
    TIniFile ini(W(QM_TEST_DATA_DIR "/ini-unclosed-section.ini"), false);
    struct Case
    {
        const char *section;
        const char *key;
        const char *expected;
    };
    const Case cases[] = {
        {"Good", "A", "1"},        {"Good", "B", "<default>"}, {"ab", "B", "<default>"},
        {"abc", "B", "<default>"}, {"Next", "C", "3"},
    };
    for (const Case &c : cases) {
        ini.SelectSection(c.section);
        EXPECT_EQ(ini.ReadString(c.key, "<default>"), c.expected) << c.section << "/" << c.key;
    }
}

TEST_F(TIniFileTest, TextEncodings)
{
    struct Case
    {
        std::string bytes;
        std::string value;
    };
    // A hex escape in a literal takes in each hex digit that follows it, so the next character
    // must not be one. The "t" and "[" used here end the escape; a letter from a to f would change
    // the byte.
    const Case cases[] = {
        {"\xEF\xBB\xBF[S]\r\nV=\xC3\xA9t\xC3\xA9", "\xC3\xA9t\xC3\xA9"}, // mark: UTF-8
        {"[S]\r\nV=\xC3\xA9t\xC3\xA9", "\xC3\xA9t\xC3\xA9"},             // UTF-8 without mark
        {"[S]\r\nV=\xE9t\xE9", "\xC3\xA9t\xC3\xA9"},                     // ANSI
    };
    for (const Case &c : cases) {
        auto ini = Open(c.bytes);
        ini->SelectSection("S");
        EXPECT_EQ(ini->ReadString("V", ""), c.value);
    }
}

// A stored number is first compared with the default and then forced into the range: 5 becomes 10
// and 900 becomes 500 in 10..500, but 7 with default 7 stays 7. Text, a missing key and a number
// too large for 32 bits give the default, so "big" yields 4 and not the maximum 10.
TEST_F(TIniFileTest, IntegersAreClampedUnlessEqualToTheDefault)
{
    auto ini = Open("[N]\r\nlow=5\r\nhigh=900\r\nmid=250\r\ntext=abc\r\ndef=7\r\nneg=-3\r\n"
                    "big=99999999999\r\non=1\r\nfive=5\r\n");
    ini->SelectSection("N");
    struct Case
    {
        const char *key;
        int32_t min, max, def, expected;
    };
    const Case cases[] = {
        {"low", 10, 500, 100, 10},
        {"high", 10, 500, 100, 500},
        {"mid", 10, 500, 100, 250},
        {"text", 10, 500, 100, 100},
        {"missing", 10, 500, 100, 100},
        {"def", 10, 500, 7, 7}, // equal to the default: returned as it is, out of range or not
        {"neg", -5, 5, 0, -3},
        {"big", 0, 10, 4, 4},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ini->ReadInteger(c.key, c.min, c.max, c.def), c.expected) << c.key;
    EXPECT_TRUE(ini->ReadBool("on", false));
    EXPECT_TRUE(ini->ReadBool("five", false)); // clamped to 1
    EXPECT_FALSE(ini->ReadBool("missing", false));
}

// A header appears only once a key is written under it, so Empty, AlsoEmpty and Last leave no
// trace. The prefix is put before the name selected while it is pushed, giving "Sounds\Overrides".
// Lines are separated and not terminated by CR LF, hence no line end after the last value.
TEST_F(TIniFileTest, WritesSectionsSeparatedByOneBlankLine)
{
    std::string text = Saved([](TIniFile &ini) {
        ini.SelectSection("Empty");
        ini.SelectSection("General");
        ini.WriteInteger("Count", -12);
        ini.SelectSection("General"); // an owner of some keys selects it again: one header
        ini.WriteBool("On", true);
        ini.SelectSection("AlsoEmpty");
        ini.PushSectionPrefix("Sounds\\");
        ini.SelectSection("Overrides");
        ini.WriteString("List", "Arial||Calibri");
        ini.PopSectionPrefix();
        ini.SelectSection("Last");
    });
    EXPECT_EQ(text, "[General]\r\nCount=-12\r\nOn=1\r\n\r\n"
                    "[Sounds\\Overrides]\r\nList=Arial||Calibri");
}

TEST_F(TIniFileTest, SectionsAreListedWithTheirLinesInFileOrder)
{
    auto ini = Open("[b]\r\nZ=1\r\nA=2\r\nZ=3\r\nnoequals\r\n[a]\r\nKey=\r\n");
    // Despite the test's name, the section names come back sorted: "b" stands first in the file,
    // "a" first in the list.
    EXPECT_EQ(ini->SectionNames(), (std::vector<AnsiString>{"a", "b"}));
    using Lines = std::vector<std::pair<AnsiString, AnsiString>>;
    // Lines keep file order and duplicates, so both Z entries are listed where ReadString would
    // give only the first. A line without "=" is left out, and "Key=" is long enough to count,
    // with an empty value.
    EXPECT_EQ(ini->SectionLines("b"), (Lines{{"Z", "1"}, {"A", "2"}, {"Z", "3"}}));
    EXPECT_EQ(ini->SectionLines("a"), (Lines{{"Key", ""}}));
    EXPECT_TRUE(ini->SectionLines("c").empty());
}

TEST_F(TIniFileTest, ByteOrderMarkOnlyForNonAscii)
{
    std::string ascii = Saved([](TIniFile &ini) {
        ini.SelectSection("S");
        ini.WriteString("V", "plain");
    });
    EXPECT_EQ(ascii, "[S]\r\nV=plain");
    std::string utf8 = Saved([](TIniFile &ini) {
        ini.SelectSection("S");
        ini.WriteWideStr("V", u"caf\u00e9");
    });
    EXPECT_EQ(utf8, "\xEF\xBB\xBF[S]\r\nV=caf\xC3\xA9");
    // Both Saved calls wrote to write.ini, so this reads the second, non-ASCII file and completes
    // the round trip.
    auto ini = std::make_unique<TIniFile>(W(root_ + "/write.ini"), false);
    ini->SelectSection("S");
    EXPECT_EQ(ini->ReadWideStr("V"), u"caf\u00e9");
}

TEST_F(TIniFileTest, AFailedSaveLeavesThePreviousFileAndReports)
{
    std::string path = root_ + "/Quillmar.ini";
    std::string previous = "[General]\r\nKept=1";
    WriteFile(path, previous);
    TIniFile ini(W(path), true);
    ini.SelectSection("General");
    // The value alone is longer than the 1024 bytes allowed below, so the save cannot complete.
    ini.WriteString("Long", std::string(4000, 'x'));
    // Declared outside the block so that the result outlives the limit and the checks run after
    // it.
    Status status = Status::Ok();
    {
        ScopedFileSizeLimit limit(1024);
        status = ini.Save();
    }
    ASSERT_FALSE(status);
    EXPECT_EQ(status.message().textId, 212);
    EXPECT_EQ(status.message().args, std::vector<WideString>{W(path)});
    EXPECT_EQ(ReadFile(path), previous);
    // No dot-named file may stay behind in the folder, so a temporary file of that kind has to be
    // removed on failure as well.
    for (const auto &entry : std::filesystem::directory_iterator(root_))
        EXPECT_FALSE(entry.path().filename().string().starts_with(".")) << entry.path();
}

} // namespace
