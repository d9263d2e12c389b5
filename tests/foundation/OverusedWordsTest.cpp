/*
 * Exercises the per-language word lists: merging and indexing them, keeping them in an ini
 * section, and loading built-in inflected forms from a file in the spelling folder. Options read
 * from the ini hold CustomData as raw bytes. The first GetOverusedWordsData call parses them, then
 * finds or creates the entry for the language asked for. Writing gives back the raw bytes if
 * nothing was parsed, and otherwise stores just the languages whose lists differ from their
 * defaults. The helpers build inputs on disk in a scratch folder and return outputs as plain
 * strings, so tests can compare exact bytes.
 */
#include "foundation/settings/OverusedWordsOptions.h"

#include "ScratchFolders.h"
#include "foundation/TMemory.h"
#include "foundation/archives/ZlibBlocks.h"
#include "foundation/settings/TIniFile.h"

#include <gtest/gtest.h>

namespace {

constexpr int32_t kEnglish = 0x0409;
constexpr int32_t kFrench = 0x040C;
// Selects the current layout of CustomData; the code page test passes the lower 40402001 to get
// the older one.
constexpr int32_t kThisVersion = 40403007;

class OverusedWordsTest : public ScratchFolders
{
protected:
    WideString SpellFolder() { return W(Make("spell") + "/"); }

    static std::string Bytes(const TMemory &memory)
    {
        return std::string(reinterpret_cast<const char *>(memory.Data()), memory.Size());
    }

    // An inflected-forms file: the groups, then the index entries (word, group number).
    static std::string InflectedForms(const std::vector<std::string> &groups,
                                      const std::vector<std::pair<std::string, int32_t>> &entries)
    {
        // The leading 1 and both counts take four bytes each, low byte first. A group has a
        // two-byte length, an index word a one-byte length, so a word passed here must stay under
        // 256 bytes. The damaged cases below cut and patch at offsets that follow from these
        // sizes.
        TMemory file;
        file.AppendInt32(1);
        file.AppendInt32(static_cast<int32_t>(groups.size()));
        for (const std::string &group : groups) {
            file.AppendWord(static_cast<uint16_t>(group.size()));
            file.AppendAnsiString(group);
        }
        file.AppendInt32(static_cast<int32_t>(entries.size()));
        for (const auto &[word, group] : entries) {
            file.AppendByte(static_cast<uint8_t>(word.size()));
            file.AppendAnsiString(word);
            file.AppendInt32(group);
        }
        return Bytes(file);
    }

    TOverusedWordsOptions ReadFrom(const std::string &section)
    {
        // The section header is added here, so callers pass only the lines below it.
        WriteFile(root_ + "/in.ini", "[OverusedWords]\r\n" + section);
        TIniFile file(W(root_ + "/in.ini"), false);
        TOverusedWordsOptions options;
        ReadOverusedWordsOptions(file, options);
        return options;
    }

    std::string Written(const TOverusedWordsOptions &options)
    {
        TIniFile file(W(root_ + "/out.ini"), true);
        WriteOverusedWordsOptions(file, options);
        EXPECT_TRUE(file.Save());
        return ReadFile(root_ + "/out.ini");
    }
};

TEST_F(OverusedWordsTest, UserGroupsSharingAWordBecomeOne)
{
    // "Ran" matches "ran" despite its case and pulls group 2 into group 0; "running" then pulls in
    // group 3. Groups that share no word with the first directly are therefore still joined
    // through a chain.
    TOverusedWords_LangData data(
        9, {u"run,runs,ran", u"walk,walked", u"Ran,running", u"running,sprint"},
        {u"there,their", u"to,too"}, {}, {});
    data.BuildWordMaps();
    // Merging appends the texts with commas and keeps repeated words, hence "running" twice.
    EXPECT_EQ(
        data.UserInflected(),
        (std::vector<WideString>{u"run,runs,ran,Ran,running,running,sprint", u"walk,walked"}));
    const TWordIndex &index = data.UserInflectedIndex();
    auto sprint = std::find_if(index.begin(), index.end(),
                               [](const auto &entry) { return entry.first == u"sprint"; });
    ASSERT_NE(sprint, index.end());
    // The index must point at the merged group's new position: "sprint" came from group 3 and is
    // now in group 0.
    EXPECT_EQ(sprint->second, 0);
    EXPECT_TRUE(std::is_sorted(index.begin(), index.end()));
    // The index is ordered by word, so "their" comes before "there" although the group lists it
    // second.
    EXPECT_EQ(data.UserHomophoneIndex().front(), (std::pair<WideString, int32_t>{u"their", 0}));
}

TEST_F(OverusedWordsTest, FreshLanguagesHoldTheirDefaultsAndAreNotWritten)
{
    TOverusedWordsOptions options = ReadFrom("");
    TOverusedWords_LangData &english =
        GetOverusedWordsData(options, kEnglish, kThisVersion, SpellFolder());
    EXPECT_EQ(english.IgnoredPairs().size(), 7u);
    TOverusedWords_LangData &french =
        GetOverusedWordsData(options, kFrench, kThisVersion, SpellFolder());
    EXPECT_TRUE(french.IgnoredPairs().empty());
    // 0x0409 and 0x0809 share the primary language 9 in their low ten bits, so both get the same
    // object. Comparing addresses works after French was added because each language is allocated
    // on its own and does not move when the list grows.
    EXPECT_EQ(&GetOverusedWordsData(options, 0x0809, kThisVersion, SpellFolder()), &english);
    EXPECT_EQ(Written(options), "[OverusedWords]\r\nFlags=91");

    // Once the user's lists differ, the language is written and read back.
    options.Languages.push_back(std::make_unique<TOverusedWords_LangData>(
        7, std::vector<WideString>{u"geht,ging"}, std::vector<WideString>{},
        std::vector<WideString>{}, std::vector<WideString>{u"und", u"aber"}));
    const std::string written = Written(options);
    ASSERT_NE(written.find("CustomData="), std::string::npos);
    // Cut from "Flags" on, because ReadFrom puts its own section header in front.
    TOverusedWordsOptions read = ReadFrom(written.substr(written.find("Flags")));
    TOverusedWords_LangData &german =
        GetOverusedWordsData(read, 0x0407, kThisVersion, SpellFolder());
    EXPECT_EQ(german.UserInflected(), std::vector<WideString>{u"geht,ging"});
    EXPECT_EQ(german.UnwantedPhrases(), (std::vector<WideString>{u"aber", u"und"}));
    // English and French still equalled their defaults and were left out, so only German was
    // stored.
    EXPECT_EQ(read.Languages.size(), 1u);
}

TEST_F(OverusedWordsTest, UnparsedDataIsWrittenBackAsRead)
{
    for (const char *stored : {"CustomData=0a0b0c\r\n", "CustomData=789c03000000000001\r\n"}) {
        TOverusedWordsOptions options = ReadFrom(stored);
        // The last two characters, the line break, are left out of the search because a written
        // file does not end with one.
        EXPECT_NE(Written(options).find(std::string(stored, strlen(stored) - 2)),
                  std::string::npos);
        // Damaged data gives no languages once parsed.
        GetOverusedWordsData(options, kFrench, kThisVersion, SpellFolder());
        // The one language is the French entry this call created; nothing came from the stored
        // bytes, and they are not written again after parsing.
        EXPECT_EQ(options.Languages.size(), 1u);
        EXPECT_EQ(Written(options), "[OverusedWords]\r\nFlags=91");
    }
}

TEST_F(OverusedWordsTest, OlderFilesHoldTheListsInTheLanguagesCodePage)
{
    TMemory block;
    // The older block is the language number followed by four lists, each a byte length and its
    // text. Only the inflected groups are filled here: 8 bytes in code page 1251, one per
    // character.
    block.AppendInt32(0x0419); // Russian: code page 1251
    for (const std::string &text : {std::string("\xE4\xEE\xEC,\xE4\xEE\xEC\xE0"), std::string(),
                                    std::string(), std::string()}) {
        block.AppendInt32(static_cast<int32_t>(text.size()));
        block.AppendAnsiString(text);
    }
    TOverusedWordsOptions options = ReadFrom("");
    options.CustomData.clear();
    const std::string deflated = DeflateBlock(Bytes(block));
    // CustomData holds the deflated bytes themselves; the hex digits exist only in the ini text.
    options.CustomData.assign(deflated.begin(), deflated.end());
    TOverusedWords_LangData &russian =
        GetOverusedWordsData(options, 0x0419, 40402001, SpellFolder());
    EXPECT_EQ(russian.UserInflected(), std::vector<WideString>{u"дом,дома"});
}

TEST_F(OverusedWordsTest, InflectedFormsFilesAreReadWithEveryCountBounded)
{
    // Cutting three bytes off this leaves one byte of the last entry's group number. For the entry
    // count case, the header (8), the group length (2) and "a,b" (3) make 13 bytes, so the huge
    // count lands exactly where the real one stood.
    const std::string sound =
        InflectedForms({"run,ran", "go,went"}, {{"run", 0}, {"ran", 0}, {"went", 1}});
    struct Case
    {
        const char *what;
        std::string file;
        size_t groups;
    } cases[] = {
        {"a sound file", sound, 2},
        {"cut short", sound.substr(0, sound.size() - 3), 0},
        {"a group past the end", InflectedForms({"run"}, {{"run", 1}}), 0},
        {"a group count past the file", std::string("\1\0\0\0\xff\xff\xff\x7f", 8), 0},
        {"an entry count past the file",
         InflectedForms({"a,b"}, {}).substr(0, 13) + std::string("\xff\xff\xff\x0f", 4), 0},
        {"a group length past the file", std::string("\1\0\0\0\1\0\0\0\xff\xff", 10), 0},
        {"empty", "", 0},
    };
    for (const Case &c : cases) {
        WriteFile(U(SpellFolder()) + "infl9.dat", c.file);
        TOverusedWords_LangData data(9, {}, {}, {}, {});
        data.Load(SpellFolder());
        // A file with one bad part yields nothing at all: groups and index must both stay empty,
        // so no index entry can point at a missing group.
        EXPECT_EQ(data.BuiltInGroups().size(), c.groups) << c.what;
        EXPECT_EQ(data.BuiltInIndex().empty(), c.groups == 0) << c.what;
    }
    TOverusedWords_LangData data(9, {}, {}, {}, {});
    WriteFile(U(SpellFolder()) + "infl9.dat", sound);
    data.Load(SpellFolder());
    EXPECT_EQ(data.BuiltInIndex().back(), (std::pair<WideString, int32_t>{u"went", 1}));
}

} // namespace
