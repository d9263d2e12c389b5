// The word-form rules: stems of English and French words, the case classes, and which
// words are forms of each other (with and without a spell checker's spellings and the
// overused-words groups).
#include "ProofingTestFiles.h"

#include "proofing/TSpellcheckManager.h"
#include "proofing/overused/RelatedWords.h"
#include "proofing/overused/WordForms.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Checks word-form generation, case classes, the related-words test and the two collecting
// functions with small tables of words. Forms() runs one generation into a fresh index and keeps
// just the words, Has() looks for one of them, and EnglishData() returns group data with its maps
// already built, so the cases state words and expectations only. The last test goes through a real
// spell checker built from a dictionary it writes itself, because there the stored spellings
// decide which words may be forms.
constexpr int32_t kEnglish = 1033;
constexpr int32_t kFrench = 1036;
constexpr int32_t kGerman = 1031;
// An arbitrary mark; it only has to differ from the 1 of the earlier entry, so that new entries
// can be told apart.
constexpr int32_t kValue = 7;

// The index pairs a form with the value passed in. The value is dropped and the order of
// generation kept, which the comparisons with whole vectors rely on.
std::vector<WideString> Forms(const WideString &word, int32_t language,
                              const TOverusedWords_LangData *data = nullptr,
                              bool forCompletion = false)
{
    TWordIndex output;
    GenerateWordForms(word, language, kValue, output, data, forCompletion);
    std::vector<WideString> words;
    for (const auto &[form, value] : output)
        words.push_back(form);
    return words;
}

bool Has(const std::vector<WideString> &forms, const WideString &word)
{
    return std::find(forms.begin(), forms.end(), word) != forms.end();
}

// Each string of inflected is one group, its words separated by commas. The mask keeps the primary
// language of the identifier: 1033 is 0x409, and 0x409 & 0x3FF leaves 9.
TOverusedWords_LangData EnglishData(std::vector<WideString> inflected = {})
{
    TOverusedWords_LangData data(kEnglish & 0x3FF, std::move(inflected), {}, {}, {});
    data.BuildWordMaps();
    return data;
}

TEST(WordFormsTest, EnglishStemsFollowTheSpellingRules)
{
    struct Case
    {
        WideString Word;
        std::vector<WideString> Stems;
    };
    const Case cases[] = {
        {u"stopped", {u"stopped", u"stopp", u"stop"}},  // doubled consonant before "ed"
        {u"Happiness", {u"happiness", u"happy"}},       // "iness" after a consonant
        {u"wolves", {u"wolf", u"wolfe"}},               // "es" after "v"
        {u"unhappy", {u"happy"}},                       // a prefix
        {u"policemen", {u"policeman"}},                 // a replaced ending
        {u"abolition", {u"abolish"}},                   // "tion" after "i"
        {u"countries", {u"country", u"count"}},         // "ies", then "try"
        {u"picnicking", {u"picnic"}},                   // "ck" before a vowel ending
        {u"photographs", {u"fotograf", u"photograph"}}, // "ph" as "f"
    };
    // The listed stems must be present, but further forms do not fail a case. "stopped" shows a
    // chain: without "ed" it gives "stopp", and with the doubled consonant reduced "stop".
    for (const Case &c : cases) {
        const std::vector<WideString> forms = Forms(c.Word, kEnglish);
        for (const WideString &stem : c.Stems)
            EXPECT_TRUE(Has(forms, stem))
                << platform::WideToUtf8(c.Word) << " lacks " << platform::WideToUtf8(stem);
    }
}

TEST(WordFormsTest, ShortStemsNeverReachTheOutput)
{
    // Without its "s" the word would leave "cat", which is too short to be kept, so the word
    // itself is the whole output. The four letters of "stop" are enough.
    EXPECT_EQ(Forms(u"cats", kEnglish), std::vector<WideString>{u"cats"});
    for (const WideString &form : Forms(u"stopping", kEnglish))
        EXPECT_GE(form.size(), kMinWordFormLength) << platform::WideToUtf8(form);
}

TEST(WordFormsTest, EveryFormOfTheCallTakesTheValueAndEarlierEntriesStay)
{
    TWordIndex output{{u"earlier", 1}};
    GenerateWordForms(u"stopped", kEnglish, kValue, output);
    // An assertion, since front() and begin() + 1 below need entries to be there.
    ASSERT_GT(output.size(), 2u);
    EXPECT_EQ(output.front(), (std::pair<WideString, int32_t>{u"earlier", 1}));
    EXPECT_TRUE(std::all_of(output.begin() + 1, output.end(),
                            [](const auto &entry) { return entry.second == kValue; }));
    // Each form once.
    std::vector<WideString> words = Forms(u"stopped", kEnglish);
    // adjacent_find compares neighbours only, so equal forms must be sorted next to each other
    // first.
    std::sort(words.begin(), words.end());
    EXPECT_EQ(std::adjacent_find(words.begin(), words.end()), words.end());
}

TEST(WordFormsTest, LanguagesAndModesLimitTheRules)
{
    EXPECT_EQ(Forms(u"maisons", kFrench), (std::vector<WideString>{u"maisons", u"maison"}));
    EXPECT_FALSE(Has(Forms(u"stopped", kFrench), u"stop"));
    // No German endings are taken off; the umlaut shows that lower-casing reaches past plain ASCII
    // letters.
    EXPECT_EQ(Forms(u"Häuser", kGerman), std::vector<WideString>{u"häuser"});
    // Word completion keeps prefixes on.
    EXPECT_FALSE(Has(Forms(u"unhappy", kEnglish, nullptr, true), u"happy"));
    // A stem that a group of inflected forms knows belongs to that group, not this word.
    const TOverusedWords_LangData data = EnglishData({u"happy,happier"});
    // Without the group data the same stem does come out, as the "Happiness" case above shows.
    EXPECT_FALSE(Has(Forms(u"happiness", kEnglish, &data), u"happy"));
}

TEST(WordFormsTest, CaseClasses)
{
    // Each part of a name may bring its own capital, after a hyphen, an apostrophe or a space, and
    // "van" may stay small. A capital inside a part, as in "McDonald", makes the class other. Text
    // without letters counts as lower case.
    const std::pair<WideString, TCaseClass> cases[] = {
        {u"word", kCaseLower},          {u"WORD", kCaseUpper},
        {u"Word", kCaseCapitalized},    {u"Jean-Luc", kCaseCapitalized},
        {u"O'Brien", kCaseCapitalized}, {u"van Gogh", kCaseCapitalized},
        {u"McDonald", kCaseOther},      {u"iPhone", kCaseOther},
        {u"1984", kCaseLower},          {u"ÉTÉ", kCaseUpper},
    };
    for (const auto &[text, expected] : cases)
        EXPECT_EQ(GetCaseClass(text), expected) << platform::WideToUtf8(text);
}

TEST(WordFormsTest, WordsShareAFormOrAGroup)
{
    const TOverusedWords_LangData data = EnglishData({u"bad,worse,worst", u"worst,worsen"});
    // "stops" and "stopped" are related through "stop", which is neither of them. "bad" and
    // "worsen" share no group: "worst" stands in both groups and links them.
    const std::tuple<WideString, WideString, bool> cases[] = {
        {u"stopped", u"stop", true},    {u"stops", u"stopped", true}, {u"Wolves", u"wolf", true},
        {u"happiness", u"happy", true}, {u"happy", u"sad", false},    {u"cats", u"cat", false},
        {u"bad", u"worst", true},       {u"bad", u"worsen", true}, // groups joined by a word
    };
    for (const auto &[a, b, expected] : cases)
        EXPECT_EQ(AreWordForms(a, b, data, nullptr), expected)
            << platform::WideToUtf8(a) << "/" << platform::WideToUtf8(b);
}

TEST(WordFormsTest, ClosureFollowsGroupsAndEndsWithTheWord)
{
    const TOverusedWords_LangData data = EnglishData({u"good,better,best"});
    std::vector<WideString> closure;
    CollectWordFormClosure(data, u"Better", closure);
    ASSERT_FALSE(closure.empty());
    // The word comes last and in lower case, though it was passed in as "Better".
    EXPECT_EQ(closure.back(), u"better");
    EXPECT_TRUE(Has(closure, u"good"));
    EXPECT_TRUE(Has(closure, u"best"));
    std::vector<WideString> related;
    const TRelatedWordParts parts = CollectRelatedWords(data, u"good", related);
    // The group has three words and the asked one is left out, so two remain.
    EXPECT_EQ(parts.InflectedEnd, 2u);
    EXPECT_EQ(related.size(), 2u); // a group knows the word: nothing generated
}

TEST(WordFormsTest, DictionarySpellingsOfOtherCaseClassesAreNotForms)
{
    SpellFolder folder;
    // "Bill" is stored beside "bill", so an exact spelling wins there, whereas "paris" and
    // "Stopped" find just the one spelling stored in another case.
    folder.Write(u"words.tlx", "Bill\nbills\nbill\nstop\nstopped\nParis\n");
    folder.WriteConfig(u"en.asc", kEnglish, {u"words.tlx"});
    TSpellcheckManager manager(folder.Folder(), {});
    manager.ScanConfigs();
    const TSpellchecker *checker = manager.GetSpellchecker(kEnglish, true);
    ASSERT_NE(checker, nullptr);
    EXPECT_EQ(checker->GetDictionaryCase(u"paris"), kCaseCapitalized);
    EXPECT_EQ(checker->GetDictionaryCase(u"Bill"), kCaseCapitalized);
    EXPECT_EQ(checker->GetDictionaryCase(u"Stopped"), kCaseLower);

    const TOverusedWords_LangData plain = EnglishData();
    // Both words would share the stem "bill", but the dictionary has "Bill" capitalised and
    // "bills" in lower case. Without a checker, or with a group naming both, they count as forms
    // again.
    EXPECT_FALSE(AreWordForms(u"Bill", u"bills", plain, checker));
    EXPECT_TRUE(AreWordForms(u"Stopped", u"stop", plain, checker));
    EXPECT_TRUE(AreWordForms(u"Bill", u"bills", EnglishData(), nullptr));
    const TOverusedWords_LangData grouped = EnglishData({u"Bill,bills"});
    EXPECT_TRUE(AreWordForms(u"Bill", u"bills", grouped, checker));
}

} // namespace
