// The text of a document project: written with CR LF and a byte-order mark only for
// non-ASCII paths, read back with its marks, at most 100 entries, paths without a folder
// taken from the project's folder, control bytes refusing the file, and the relocation of
// a moved project.
#include "services/dispatcher/DocProjectText.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// Only a path handed to the functions; its folder, /home/u/work, is what completes bare names and
// receives relocated entries.
const WideString kProject = u"/home/u/work/set.qdpr";

TEST(DocProjectText, RoundTripAndByteOrderMarkOnlyForNonAscii)
{
    const std::vector<ProjectEntry> entries = {
        {u"/home/u/a.rtf", false, false},
        {u"/home/u/b.rtf", true, true},
    };
    const std::string ascii = EncodeProjectText(entries);
    // An entry with both flags set gets "*" in front and "!r" behind. The line break separates
    // entries, so none follows the last.
    EXPECT_EQ(ascii, "/home/u/a.rtf\r\n*/home/u/b.rtf!r");
    EXPECT_EQ(DecodeProjectText(ascii, kProject), entries);

    const std::vector<ProjectEntry> wide = {{u"/home/u/r\u00E9sum\u00E9.rtf", false, false}};
    const std::string bytes = EncodeProjectText(wide);
    EXPECT_EQ(bytes.substr(0, 3), "\xEF\xBB\xBF");
    EXPECT_EQ(DecodeProjectText(bytes, kProject), wide);
}

TEST(DocProjectText, ReadingRules)
{
    // A lone E9 byte is not valid UTF-8, so that text falls back to code page 1252. A control byte
    // yields nullopt for the whole file, even when, as with the form feed, a good line precedes
    // it.
    struct Case
    {
        const char *What;
        std::string Bytes;
        std::optional<std::vector<ProjectEntry>> Expected;
    } cases[] = {
        {"UTF-8 without a mark", "/d/caf\xC3\xA9.rtf", {{{u"/d/caf\u00E9.rtf"}}}},
        {"code page 1252", "/d/caf\xE9.rtf", {{{u"/d/caf\u00E9.rtf"}}}},
        {"no folder: the project's", "*a.rtf!r\r\n", {{{u"/home/u/work/a.rtf", true, true}}}},
        {"a tab byte", "/d/a.rtf\t", std::nullopt},
        {"a form feed", "/d/a.rtf\r\n\f", std::nullopt},
        {"empty lines skipped", "\r\n/d/a.rtf\r\n\r\n", {{{u"/d/a.rtf"}}}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(DecodeProjectText(c.Bytes, kProject), c.Expected) << c.What;
}

TEST(DocProjectText, OnlyTheFirstHundredEntriesAreUsed)
{
    std::string text;
    for (int i = 0; i < 150; ++i)
        text += "/d/doc" + std::to_string(i) + ".rtf\r\n";
    const auto entries = DecodeProjectText(text, kProject);
    ASSERT_TRUE(entries);
    ASSERT_EQ(entries->size(), kMaxProjectEntries);
    // Names count from 0, so doc99 is the hundredth entry. The 50 beyond it are dropped without
    // refusing the file.
    EXPECT_EQ(entries->back().Path, u"/d/doc99.rtf");
}

TEST(DocProjectText, AMovedProjectOpensFromItsOwnFolder)
{
    // Relocation is all or nothing. One missing entry moves the whole list, including /old/b.rtf,
    // which still exists, provided every file is found beside the project. Without c.rtf there,
    // nothing moves; and with no entry missing, b.rtf stays in /old despite its namesake beside
    // the project.
    const std::set<WideString> present = {u"/home/u/work/a.rtf", u"/home/u/work/b.rtf",
                                          u"/old/b.rtf"};
    const auto exists = [&present](const WideString &p) { return present.count(p) > 0; };
    std::vector<ProjectEntry> moved = {{u"/old/a.rtf"}, {u"/old/b.rtf"}};
    RelocateProjectEntries(moved, kProject, exists);
    EXPECT_EQ(moved[0].Path, u"/home/u/work/a.rtf");
    EXPECT_EQ(moved[1].Path, u"/home/u/work/b.rtf");

    std::vector<ProjectEntry> partly = {{u"/old/a.rtf"}, {u"/old/c.rtf"}};
    RelocateProjectEntries(partly, kProject, exists);
    EXPECT_EQ(partly[0].Path, u"/old/a.rtf") << "c.rtf is not beside the project";

    std::vector<ProjectEntry> whole = {{u"/old/b.rtf"}};
    RelocateProjectEntries(whole, kProject, exists);
    EXPECT_EQ(whole[0].Path, u"/old/b.rtf") << "nothing missing";
}

} // namespace
