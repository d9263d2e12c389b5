// Word checking and suggestions on a small lexicon of our own and on the system's
// English (United States) hunspell dictionary.
#include "ProofingTestFiles.h"

#include "proofing/LexiconRegistry.h"
#include "proofing/TSpellcheckManager.h"
#include "proofing/TSpellchecker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace {

constexpr const char16_t *kSystemDictionaries = u"/usr/share/hunspell";

class OwnLexiconTest : public ::testing::Test
{
protected:
    OwnLexiconTest()
    {
        folder.Write(u"words.tlx",
                     "hell\nthe\nParis\nhello\nworld\nMcDonald\nhis\nhe\nrock\nn\nbook\nbooks\n"
                     "shelf\nbookshelf\ncat\ncart\nword\nwords\nsword\nphone\nhad had\n");
        folder.Write(u"mine.tlx", "-hell\n");
        folder.WriteConfig(u"en.asc", 1033, {u"words.tlx"}, {u"mine.tlx"});
        checker = std::make_unique<TSpellchecker>(folder.Path(u"en.asc"), registry);
        EXPECT_TRUE(checker->LoadEngine());
    }
    std::vector<WideString> Suggest(const WideString &word)
    {
        std::vector<WideString> list;
        EXPECT_NE(checker->CheckWord(word, false, &list), kWordCorrect)
            << platform::WideToUtf8(word);
        return list;
    }

    SpellFolder folder;
    LexiconRegistry registry;
    std::unique_ptr<TSpellchecker> checker;
};

TEST_F(OwnLexiconTest, CaseRulesNumeralsAndEndings)
{
    struct Case
    {
        const char16_t *word;
        int32_t result;
    } cases[] = {
        {u"hello", kWordCorrect},
        {u"Hello", kWordCorrect}, // capitalised form of a lower-case entry
        {u"HELLO", kWordCorrect},
        {u"hELLO", kWordMisspelled}, // mixed case needs an exact entry
        {u"heLLo", kWordMisspelled},
        {u"Paris", kWordCorrect},
        {u"PARIS", kWordCorrect},    // all capitals of a capitalised entry
        {u"paris", kWordMisspelled}, // but not the all-lower form
        {u"McDonald", kWordCorrect},
        {u"Mcdonald", kWordMisspelled},
        {u"MMD", kWordCorrect},     // 2500
        {u"MMDI", kWordMisspelled}, // 2501
        {u"XIV", kWordCorrect},
        {u"xiv", kWordMisspelled},
        {u"&", kWordCorrect},
        {u"rock's", kWordCorrect}, // English clitic endings through the stem
        {u"he'll", kWordCorrect},
        {u"he\u2019d", kWordCorrect}, // a typographic apostrophe
        {u"books'", kWordCorrect},
        {u"rock't", kWordMisspelled}, // not a clitic ending
        {u"rocks's", kWordMisspelled},
        {u"12-3.5", kWordCorrect},  // digits, hyphens and periods only
        {u"hell", kWordMisspelled}, // in the fixed lexicon, excluded by "-hell" in the user's
        {u"had had", kWordCorrect}, // a multi-word entry
        {u"had", kWordMisspelled},
    };
    for (const Case &c : cases)
        EXPECT_EQ(checker->CheckWord(c.word, false, nullptr), c.result)
            << platform::WideToUtf8(c.word);
}

TEST_F(OwnLexiconTest, SuggestionsAreRankedCasedAndBounded)
{
    struct Case
    {
        const char16_t *word;
        std::vector<WideString> among;
        std::vector<WideString> never;
    } cases[] = {
        {u"teh", {u"the"}, {}},
        {u"Teh", {u"The"}, {u"the"}},
        {u"TEH", {u"THE"}, {}},
        {u"paris", {u"Paris"}, {}},
        {u"wrold", {u"world"}, {}},
        {u"bookshelff", {u"bookshelf"}, {}},
        {u"bookshlef", {u"bookshelf"}, {}},
        {u"fone", {u"phone"}, {}},
        {u"catt", {u"cat", u"cart"}, {}},
        {u"bookshelfs", {}, {}},
        {u"shelfbook", {u"shelf book"}, {}},
        {u"hellp", {u"hello"}, {u"hell", u"-hell"}}, // an excluded word is never offered
        {u"xiv", {u"XIV"}, {}},
    };
    for (const Case &c : cases) {
        const std::vector<WideString> list = Suggest(c.word);
        EXPECT_LE(list.size(), kMaxSuggestions) << platform::WideToUtf8(c.word);
        EXPECT_EQ(std::set<WideString>(list.begin(), list.end()).size(), list.size())
            << platform::WideToUtf8(c.word);
        for (const WideString &s : c.among)
            EXPECT_NE(std::find(list.begin(), list.end(), s), list.end())
                << platform::WideToUtf8(c.word) << " lacks " << platform::WideToUtf8(s);
        for (const WideString &s : c.never)
            EXPECT_EQ(std::find(list.begin(), list.end(), s), list.end())
                << platform::WideToUtf8(c.word) << " offers " << platform::WideToUtf8(s);
    }
    // A one-letter word gets no deletion (an empty word) and no split.
    for (const WideString &s : Suggest(u"q"))
        EXPECT_EQ(s.size(), 1u) << platform::WideToUtf8(s);
}

TEST_F(OwnLexiconTest, IgnoredAndAddedWordsAreCorrectAtOnce)
{
    EXPECT_EQ(checker->CheckWord(u"quillish", true, nullptr), kWordMisspelled);
    checker->IgnoreWord(u"quillish");
    EXPECT_EQ(checker->CheckWord(u"quillish", true, nullptr), kWordCorrect);
    checker->ClearIgnoredWords();
    EXPECT_EQ(checker->CheckWord(u"quillish", true, nullptr), kWordMisspelled);
    ASSERT_TRUE(checker->AddToLexicon(u"quillish", 0).ok());
    EXPECT_EQ(checker->CheckWord(u"quillish", true, nullptr), kWordCorrect);
    EXPECT_NE(folder.Read(u"mine.tlx").find("quillish"), std::string::npos);
    checker->SetChange(u"wrold", u"world");
    std::vector<WideString> list;
    EXPECT_EQ(checker->CheckWord(u"wrold", false, &list), kWordOnChangeList);
    EXPECT_EQ(list, std::vector<WideString>{u"world"});
}

TEST(HunspellTest, SystemEnglishDictionary)
{
    SpellFolder folder;
    TSpellcheckManager manager(folder.Folder(), {kSystemDictionaries});
    manager.ScanConfigs();
    TSpellchecker *checker = manager.GetSpellchecker(1033, true);
    ASSERT_NE(checker, nullptr) << "hunspell-en-us is installed by scripts/install-deps.sh";
    EXPECT_EQ(checker->CheckWord(u"don't", false, nullptr), kWordCorrect);
    EXPECT_EQ(checker->CheckWord(u"don\u2019t", false, nullptr), kWordCorrect);
    EXPECT_EQ(checker->CheckWord(u"dont", false, nullptr), kWordMisspelled);
    EXPECT_EQ(checker->CheckWord(u"the", false, nullptr), kWordCorrect);
    std::vector<WideString> list;
    EXPECT_EQ(checker->CheckWord(u"teh", false, &list), kWordMisspelled);
    EXPECT_NE(std::find(list.begin(), list.end(), u"the"), list.end());
    EXPECT_LE(list.size(), kMaxSuggestions);
    // An Australian English word goes to the UK configuration; none is installed here
    // unless the en-GB dictionary is, so only the US one is asserted.
    EXPECT_EQ(manager.GetSpellchecker(0x3409, true), checker);
}

} // namespace
