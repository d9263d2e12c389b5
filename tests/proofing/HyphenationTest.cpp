// Hyphenation: the Liang points of pattern files written here and of the system's English
// patterns, the minimum lines, the user's hyphenated words and their settings, and the
// engine the layout asks.
#include "AutocorrectTestSettings.h"
#include "ProofingTestFiles.h"

#include "proofing/TSpellcheckManager.h"
#include "proofing/hyphenation/HyphPatternFile.h"
#include "proofing/hyphenation/PatternHyphenation.h"
#include "proofing/hyphenation/THyphManager.h"

#include <gtest/gtest.h>

namespace {

// Break points are checked at three levels: pattern text parsed straight into language data, a
// manager that finds and loads that data per language, and the engine used by the layout. In the
// first two a point is the number of letters before the break, so "com-bi-na-tion" gives 3, 5 and
// 7. The manager loads a language on the first request and keeps it, which is why callbacks are
// set before the first GetLangData and configurations are written before the manager is made. User
// words travel from the settings into the data and back through Save.
constexpr int32_t kEnglishUs = 1033;
constexpr int32_t kEnglishUk = 2057;
constexpr int32_t kGerman = 1031;
// The expectations depend on what is installed here: the US and the general English files must be
// present, and a German one must be absent.
constexpr const char16_t *kSystemHyphenFolder = u"/usr/share/hyphen";

using Points = std::vector<int32_t>;

// Takes the raw bytes of a pattern file, since decoding them by charset line or byte order mark is
// part of what is tested. The language is US English whatever the patterns are.
TLangHyphData DataOf(std::string_view file, std::vector<WideString> userForms = {})
{
    TLangHyphData data(kEnglishUs);
    data.ReadPatterns(DecodePatternFile(file));
    data.SetUserForms(userForms);
    return data;
}

// If GetHyphenPoints left old content in place, the -1 would remain in the result and fail the
// comparison, even for a word without breaks.
Points PointsOf(const TLangHyphData &data, std::u16string_view word)
{
    Points points{-1}; // filled, not appended to
    data.GetHyphenPoints(word, points);
    return points;
}

struct PointsCase
{
    const char *name;
    std::string file;
    std::vector<WideString> userForms;
    std::u16string word;
    Points expected;
};

TEST(HyphenPointsTest, PatternsMinimumsAndUserWords)
{
    // "a1".."z1" allow a break after every letter.
    std::string everyLetter;
    // With a break allowed after every letter, only the minimums or a user word can remove points,
    // so these cases show their effect alone.
    for (char c = 'a'; c <= 'z'; ++c)
        everyLetter += std::string(1, c) + "1\n";
    // The digits of all matching patterns meet at each gap between letters, where the highest
    // counts and an odd one allows the break. In "xxabyy", "a1b" gives 3, but "2b" puts a 2 in the
    // same gap and closes it. The default minimums of 2 then cut the ends: "abcd" keeps only 2 of
    // 1, 2 and 3. The literals with hex escapes are split before the "1" because the escape would
    // otherwise take that digit in.
    const std::vector<PointsCase> cases = {
        {"four letters break only in the middle", everyLetter, {}, u"abcd", {2}},
        {"three letters never break", everyLetter, {}, u"abc", {}},
        {"minimums leave two letters each side", everyLetter, {}, u"abcdef", {2, 3, 4}},
        {"a user word without hyphens is never broken", "u1g\n", {u"draught"}, u"draught", {}},
        {"the pattern alone breaks it", "u1g\n", {}, u"draught", {4}},
        {"a user form overrides whatever the case",
         everyLetter,
         {u"com-bi-na-tion"},
         u"Combination",
         {3, 5, 7}},
        {"in capitals too", everyLetter, {u"com-bi-na-tion"}, u"COMBINATION", {3, 5, 7}},
        {"an odd value allows a break", "a1b\n", {}, u"xxabyy", {3}},
        {"a higher even value of another pattern suppresses it", "a1b\n2b\n", {}, u"xxabyy", {}},
        {"whatever the patterns' order", "2b\na1b\n", {}, u"xxabyy", {}},
        {"patterns compare with the lower-cased word", "a1b\n", {}, u"XXABYY", {3}},
        {"a leading dot binds to the word's start", ".xx1\n", {}, u"xxxxxx", {2}},
        {"a trailing dot binds to its end", "1yy.\n", {}, u"yyyyyy", {4}},
        {"a question mark matches any letter", "q?1\n", {}, u"aaqzbbcc", {4}},
        {"comments are no patterns", "# a1b\n% a1b\n", {}, u"xxabyy", {}},
        {"a slash cuts the rest of the line", "x1/a1b\n", {}, u"xxabyy", {2}},
        {"the minimum lines set the minimums",
         "LEFTHYPHENMIN 1\nRIGHTHYPHENMIN 3\n" + everyLetter,
         {},
         u"abcdef",
         {1, 2, 3}},
        {"an unparsable minimum gives 2",
         "LEFTHYPHENMIN x\n" + everyLetter,
         {},
         u"abcdef",
         {2, 3, 4}},
        // A minimum of 0 would put a hyphen before the word's first letter.
        {"a minimum below 1 gives 2",
         "LEFTHYPHENMIN 0\nRIGHTHYPHENMIN -1\n" + everyLetter,
         {},
         u"abcdef",
         {2, 3, 4}},
        {"a minimum line after the second is a pattern",
         "a1\nb1\nLEFTHYPHENMIN 1\n",
         {},
         u"abab",
         {2}},
        {"a charset line comes before the minimums",
         "UTF-8\nLEFTHYPHENMIN 1\n" + everyLetter,
         {},
         u"abcd",
         {1, 2}},
        {"an ISO 8859 file is decoded by its first line",
         "ISO8859-1\n\xE4"
         "1\n",
         {},
         u"a\u00E4bc",
         {2}},
        {"a byte order mark makes it UTF-8",
         "\xEF\xBB\xBF\xC3\xA4"
         "1\n",
         {},
         u"a\u00E4bc",
         {2}},
    };
    for (const PointsCase &c : cases) {
        const TLangHyphData data = DataOf(c.file, c.userForms);
        EXPECT_EQ(PointsOf(data, c.word), c.expected) << c.name;
    }
}

TEST(HyphenPointsTest, MinimumLinesAreReadAndDropped)
{
    const TLangHyphData data = DataOf("UTF-8\nLEFTHYPHENMIN 1\nRIGHTHYPHENMIN 4\n.a1b\n");
    EXPECT_EQ(data.LeftMin(), 1);
    EXPECT_EQ(data.RightMin(), 4);
    EXPECT_EQ(data.Patterns(), (std::vector<WideString>{u".a1b"}));
    // The letters are the pattern without its digits; the dot stays because it takes part in
    // matching.
    EXPECT_EQ(data.PatternLetters(), (std::vector<WideString>{u".ab"}));
}

TEST(HyphenPointsTest, UserFormsAreSortedByWordAndKeepTheirRows)
{
    TLangHyphData data(kEnglishUs);
    data.SetUserForms({u"zeb-ra", u"Al-pha", u"draught"});
    ASSERT_EQ(data.UserWords().size(), 3u);
    EXPECT_EQ(data.UserWords()[0].Word, u"Alpha");
    // Index is the row in the list as it was given, where "Al-pha" came second, not the place
    // after sorting.
    EXPECT_EQ(data.UserWords()[0].Index, 1);
    EXPECT_EQ(data.UserWords()[1].Word, u"draught");
    EXPECT_EQ(data.UserWords()[2].Form, u"zeb-ra");
    // User words alone count as data, though not as patterns.
    EXPECT_TRUE(data.HasData());
    EXPECT_FALSE(data.HasPatterns());
}

// Points checked by hand against a printed dictionary's syllables, as the system's US
// patterns give them (at least two letters before a break, three after).
TEST(HyphenPointsTest, EnglishSystemPatterns)
{
    TSettingsStorage none;
    // Without a spellcheck manager there is no configuration to look beside, so the patterns can
    // only come from the system folder.
    THyphManager manager(StoreOf(none), nullptr, kSystemHyphenFolder);
    const TLangHyphData &data = manager.GetLangData(kEnglishUs);
    ASSERT_TRUE(data.HasPatterns()) << "hyphen-en-us is installed";
    EXPECT_EQ(data.LeftMin(), 2);
    EXPECT_EQ(data.RightMin(), 3);
    const std::vector<std::pair<std::u16string, std::u16string>> words = {
        {u"hyphenation", u"hy-phen-ation"},
        {u"computer", u"com-puter"},
        {u"dictionary", u"dic-tio-nary"},
        {u"communication", u"com-mu-ni-ca-tion"},
        {u"international", u"in-ter-na-tional"},
        {u"paragraph", u"para-graph"},
        {u"table", u"ta-ble"},
        {u"often", u"of-ten"},
        {u"Information", u"In-for-ma-tion"},
    };
    // Hyphenated writes a hyphen at each point, so whole forms can be compared: "table" with point
    // 2 becomes "ta-ble".
    for (const auto &[word, form] : words)
        EXPECT_EQ(TLangHyphData::Hyphenated(word, PointsOf(data, word)), form)
            << platform::WideToUtf8(word);
}

class HyphManagerTest : public ::testing::Test
{
protected:
    // Configurations have to be in the folder before this call, which scans them once. The
    // settings and the spellcheck manager stay in the fixture so that they outlive the returned
    // manager; a second call would replace them under the first one.
    std::unique_ptr<THyphManager> ManagerOver(const std::string &settings,
                                              WideString systemFolder = {})
    {
        read = settingsFolder.Read(settings);
        spelling = std::make_unique<TSpellcheckManager>(folder.Folder(), std::vector<WideString>{});
        spelling->ScanConfigs();
        return std::make_unique<THyphManager>(StoreOf(*read), spelling.get(),
                                              std::move(systemFolder));
    }

    SpellFolder folder;
    TestSettingsFolder settingsFolder;
    std::unique_ptr<TIniFile> read;
    std::unique_ptr<TSpellcheckManager> spelling;
};

TEST_F(HyphManagerTest, PatternsBesideTheConfigurationComeBeforeTheSystemFile)
{
    folder.WriteConfig(u"English.asc", kEnglishUs, {});
    // The pattern file belongs to the configuration of the same base name. Its minimums of 1 let
    // "abba" break after each "b", at 2 and 3.
    folder.Write(u"English.hyph", "LEFTHYPHENMIN 1\nRIGHTHYPHENMIN 1\nb1\n");
    auto manager = ManagerOver("", kSystemHyphenFolder);
    EXPECT_EQ(manager->PatternFileOf(kEnglishUs), folder.Path(u"English.hyph"));
    EXPECT_EQ(PointsOf(manager->GetLangData(kEnglishUs), u"abba"), (Points{2, 3}));
    // Loaded once; UK English is a language of its own, here without a configuration,
    // so it reads the system's file of its language; German has none.
    EXPECT_EQ(&manager->GetLangData(kEnglishUs), &manager->GetLangData(kEnglishUs));
    EXPECT_NE(&manager->GetLangData(kEnglishUs), &manager->GetLangData(kEnglishUk));
    EXPECT_EQ(manager->PatternFileOf(kEnglishUk), u"/usr/share/hyphen/hyph_en.dic");
    EXPECT_EQ(manager->PatternFileOf(kGerman), u"");
    EXPECT_FALSE(manager->GetLangData(kGerman).HasData());
}

TEST_F(HyphManagerTest, WithoutOwnPatternsTheSystemFileOfTheLanguageIsRead)
{
    folder.WriteConfig(u"English.asc", kEnglishUs, {});
    auto manager = ManagerOver("", kSystemHyphenFolder);
    // The configuration has no pattern file beside it this time, so its presence alone does not
    // keep the system file from being used.
    EXPECT_EQ(manager->PatternFileOf(kEnglishUs), u"/usr/share/hyphen/hyph_en_US.dic");
    EXPECT_TRUE(manager->GetLangData(kEnglishUs).HasPatterns());
}

TEST_F(HyphManagerTest, ALanguageWithoutADictionaryPackageIsReportedOnceWhenLoaded)
{
    auto manager = ManagerOver("");
    std::vector<int32_t> reported;
    // The callback runs while a language is loaded, so it must be set before the first request.
    // English and German lack patterns here too but are not reported, because they have a package.
    manager->OnUnsupportedLanguage = [&](int32_t language) { reported.push_back(language); };
    constexpr int32_t kJapanese = 0x0411; // no package on the server
    manager->GetLangData(kEnglishUs);
    manager->GetLangData(kGerman);
    manager->GetLangData(kJapanese);
    manager->GetLangData(kJapanese);
    EXPECT_EQ(reported, std::vector<int32_t>{kJapanese});
}

// A language with a dictionary package but no patterns here is told (for the download
// offer) once, when its data is first loaded; one with patterns, or without a package, is
// not.
TEST_F(HyphManagerTest, ALanguageWithAPackageButNoPatternsIsToldOnce)
{
    folder.WriteConfig(u"English.asc", kEnglishUs, {});
    auto manager = ManagerOver("", kSystemHyphenFolder);
    std::vector<int32_t> told;
    manager->OnMissingPatterns = [&](int32_t language) { told.push_back(language); };
    constexpr int32_t kJapanese = 0x0411; // no package on the server
    // English has patterns and Japanese has no package, which leaves German; its second request
    // finds the data already loaded.
    for (const int32_t language : {kEnglishUs, kGerman, kJapanese, kGerman})
        manager->GetLangData(language);
    EXPECT_EQ(told, std::vector<int32_t>{kGerman});
}

TEST_F(HyphManagerTest, UserWordsAreReadFromTheSettingsAndWrittenBack)
{
    // Keys are decimal language identifiers and "||" separates the words. No system folder is
    // given, so the points below come from these words alone.
    auto manager = ManagerOver("[Hyphenation]\n1033=com-bi-na-tion||draught\n1031=Ab-bau\n");
    TLangHyphData &english = manager->GetLangData(kEnglishUs);
    EXPECT_EQ(PointsOf(english, u"combination"), (Points{3, 5, 7}));
    EXPECT_EQ(PointsOf(english, u"Draught"), Points{});
    // The reference is to the manager's own data, so Save writes this new list without being
    // handed it.
    english.SetUserForms({u"ta-ble"});
    manager->GetLangData(kEnglishUk); // loaded without words: no key

    std::unique_ptr<TIniFile> written = settingsFolder.Write();
    manager->Save(*written);
    std::unique_ptr<TIniFile> saved = settingsFolder.Saved(*written);
    saved->SelectSection("Hyphenation");
    EXPECT_EQ(saved->ReadStr("1033"), "ta-ble");
    // A language not used in this run keeps its list.
    EXPECT_EQ(saved->ReadStr("1031"), "Ab-bau");
    EXPECT_EQ(saved->ReadStr("2057"), "");
}

TEST_F(HyphManagerTest, TheLayoutEngineCountsTheCharacterBeforeEachBreak)
{
    auto manager = ManagerOver("[Hyphenation]\n1033=com-bi-na-tion\n");
    PatternHyphenation engine(*manager);
    // User words are enough for the engine to report patterns; UK English has neither words nor a
    // file.
    EXPECT_TRUE(engine.HasPatterns(kEnglishUs));
    EXPECT_FALSE(engine.HasPatterns(kEnglishUk));
    // The engine gives the zero-based index of the character before the break, one less than the
    // letter count: 3, 5 and 7 become 2, 4 and 6.
    EXPECT_EQ(engine.BreakPoints(u"combination", kEnglishUs), (Points{2, 4, 6}));
}

} // namespace
