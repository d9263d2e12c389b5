// The manager on real paragraphs: the word at a position, marks of a checked range,
// doubled words, addresses, words without a language or a spell checker, the caret word,
// and configurations found in the folder and among the system's dictionaries.
#include "ProofingTestFiles.h"

#include "document/TCharAttrs.h"
#include "document/TInlineCode.h"
#include "document/TPar.h"
#include "foundation/settings/TOptionsHolder.h"
#include "proofing/SpellQuestions.h"
#include "proofing/TSpellcheckManager.h"
#include "support/PlainParagraphOwner.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

constexpr int32_t kGerman = 1031;

class SpellcheckManagerTest : public ::testing::Test
{
protected:
    SpellcheckManagerTest()
    {
        folder.Write(u"words.tlx",
                     "the\ncat\nsat\non\nmat\nis\nit\nsee\nhome\npage\nat\nmeet\nin\ne.g.\n");
        Reload({u"words.tlx"});
    }
    // Text with "|" switching to the next language of languages.
    TPar &Par(std::u16string_view text, std::vector<int32_t> languages = {1033})
    {
        auto par = std::make_unique<TPar>(&owner);
        size_t next = 0;
        par->AppendCode(caLanguage, static_cast<uint32_t>(languages[next++]));
        size_t start = 0;
        for (size_t i = 0; i <= text.size(); ++i) {
            if (i == text.size() || text[i] == u'|') {
                par->AppendText(text.substr(start, i - start));
                if (i < text.size())
                    par->AppendCode(caLanguage, static_cast<uint32_t>(languages[next++]));
                start = i + 1;
            }
        }
        par->AppendText(std::u16string(1, char16_t(scParMark)));
        pars.push_back(std::move(par));
        return *pars.back();
    }
    std::vector<std::pair<int32_t, int32_t>> Marks(const TPar &par, int32_t kind)
    {
        std::vector<std::pair<int32_t, int32_t>> out;
        for (const TSpellMark &m : par.SpellMarks())
            if (m.Kind == kind)
                out.push_back({m.Start, m.End});
        return out;
    }

    // A manager over the configuration naming these lexicons.
    void Reload(std::vector<WideString> lexicons)
    {
        folder.WriteConfig(u"en.asc", 1033, std::move(lexicons));
        manager = std::make_unique<TSpellcheckManager>(folder.Folder(), std::vector<WideString>{});
        manager->ScanConfigs();
    }
    // The misspelled words of the whole paragraph once checked.
    std::vector<std::pair<int32_t, int32_t>> MarkedWords(TPar &par)
    {
        manager->CheckParagraph(par, 0, par.Length() - 1);
        return Marks(par, kMisspelledMarkKind);
    }

    SpellFolder folder;
    PlainParagraphOwner owner;
    std::vector<std::unique_ptr<TPar>> pars;
    std::unique_ptr<TSpellcheckManager> manager;
};

using Spans = std::vector<std::pair<int32_t, int32_t>>;

TEST_F(SpellcheckManagerTest, MarksOfACheckedParagraph)
{
    manager->SetOptions(kScDefaultFlags | kScDoubledWords);
    struct Case
    {
        const char16_t *text;
        std::vector<int32_t> languages;
        Spans misspelled;
        Spans withoutChecker;
        int32_t withoutLanguage;
    } cases[] = {
        {u"the cat sta on the mat", {1033}, {{8, 11}}, {}, 0},
        {u"the the cat", {1033}, {{4, 7}}, {}, 0}, // doubled, second word marked
        {u"the cat. The cat", {1033}, {}, {}, 0},  // not separated by spaces only
        {u"\"teh\" cat", {1033}, {{1, 4}}, {}, 0}, // quotes are not part of the word
        {u"see http://example.org/teh now", {1033}, {{27, 30}}, {}, 0},
        {u"meet me@exampel.com", {1033}, {}, {}, 0}, // an address is never marked
        {u"meet me at home", {1033}, {{5, 7}}, {}, 0},
        {u"see e.g. the cat.", {1033}, {}, {}, 0}, // an abbreviation keeps its period
        {u"the catt |Katze |x", {1033, kGerman, 1024}, {{4, 8}}, {{9, 14}}, 1},
        {u"it is 12.5 and 1999", {1033}, {{11, 14}}, {}, 0}, // numbers are not words
    };
    for (const Case &c : cases) {
        TPar &par = Par(c.text, c.languages);
        const SpellRangeResult result = manager->CheckParagraph(par, 0, par.Length() - 1);
        EXPECT_EQ(Marks(par, kMisspelledMarkKind), c.misspelled) << platform::WideToUtf8(c.text);
        EXPECT_EQ(Marks(par, kNoCheckerMarkKind), c.withoutChecker) << platform::WideToUtf8(c.text);
        EXPECT_EQ(result.WithoutLanguage, c.withoutLanguage) << platform::WideToUtf8(c.text);
        EXPECT_TRUE(par.IsSpellChecked(0, par.Length() - 1)) << platform::WideToUtf8(c.text);
    }
}

// A word the lexicon holds only inside a multi-word entry is correct beside the rest of
// the entry: neighbours joined by spaces, punctuation joined without one, a hyphenated
// neighbour read up to its hyphen.
TEST_F(SpellcheckManagerTest, MultiWordEntriesAcceptTheirWords)
{
    folder.Write(u"phrases.tlx", "ad hoc\nYahoo!\n");
    Reload({u"words.tlx", u"phrases.tlx"});
    struct Case
    {
        const char16_t *text;
        Spans misspelled;
    } cases[] = {
        {u"the ad hoc cat", {}},
        {u"the hoc cat", {{4, 7}}},
        {u"the hoc ad cat", {{4, 7}, {8, 10}}}, // the entry's words in the wrong order
        {u"Yahoo! is it", {}},
        {u"Yahoo is it", {{0, 5}}},
        {u"ad hoc-cat", {}},
    };
    for (const Case &c : cases) {
        TPar &par = Par(c.text);
        EXPECT_EQ(MarkedWords(par), c.misspelled) << platform::WideToUtf8(c.text);
        const CaretWordState caret = manager->CheckWordAtCaret(ReadSpellParagraph(par), 5);
        EXPECT_EQ(caret.Misspelled, !c.misspelled.empty() && c.misspelled.front().first <= 5 &&
                                        c.misspelled.front().second >= 5)
            << platform::WideToUtf8(c.text);
    }
}

// Hyphenated words the lexicon lacks: marked part by part when one part is wrong, as a
// whole when two are, or when an English "-like" word is made of correct parts.
TEST_F(SpellcheckManagerTest, TheCompoundRule)
{
    folder.Write(u"words.tlx", "the\ncat\nsat\nlike\n");
    Reload({u"words.tlx"});
    struct Case
    {
        const char16_t *text;
        Spans misspelled;
    } cases[] = {
        {u"the cat-sat", {}},
        {u"the cat-sta", {{8, 11}}},
        {u"the cta-sta", {{4, 11}}},
        {u"the cat-like", {{4, 12}}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(MarkedWords(Par(c.text)), c.misspelled) << platform::WideToUtf8(c.text);
}

TEST_F(SpellcheckManagerTest, DoubledWordsStayInTheirParagraph)
{
    manager->SetOptions(kScDefaultFlags | kScDoubledWords);
    TPar &first = Par(u"the cat");
    TPar &second = Par(u"cat sat");
    manager->CheckParagraph(first, 0, 7);
    manager->CheckParagraph(second, 0, 7);
    EXPECT_TRUE(first.SpellMarks().empty());
    EXPECT_TRUE(second.SpellMarks().empty());
    // Without the option a doubled word is not reported.
    manager->SetOptions(kScDefaultFlags & ~kScDoubledWords);
    TPar &doubled = Par(u"sat sat");
    manager->CheckParagraph(doubled, 0, 7);
    EXPECT_TRUE(doubled.SpellMarks().empty());
}

TEST_F(SpellcheckManagerTest, WordAtAPosition)
{
    struct Case
    {
        const char16_t *text;
        int32_t offset;
        int32_t start, length;
        bool address;
    } cases[] = {
        {u"the cat sat", 5, 4, 3, false},
        {u"the cat sat", 7, 4, 3, false},  // just after the word
        {u"the cat  sat", 8, 0, 0, false}, // between two spaces
        {u"(\u201Ccat\u201D)", 3, 2, 3, false},
        {u"see www.example.org, then", 9, 4, 15, true},
        {u"open C:\\docs\\teh.txt.", 10, 5, 15, true},
        {u"the --- cat", 5, 0, 0, false}, // only hyphens is no word
    };
    for (const Case &c : cases) {
        const SpellParagraph par = ReadSpellParagraph(Par(c.text));
        const SpellWord word = manager->GetWordAt(par, c.offset);
        EXPECT_EQ(word.Length, c.length) << platform::WideToUtf8(c.text);
        if (c.length > 0)
            EXPECT_EQ(word.Start, c.start) << platform::WideToUtf8(c.text);
        EXPECT_EQ(word.Address, c.address) << platform::WideToUtf8(c.text);
    }
}

// File names are skipped by the extensions of the AutoCorrect setting, the built-in ones
// while the setting is empty.
TEST_F(SpellcheckManagerTest, FileNamesAreKnownByTheAutoCorrectExtensions)
{
    TAutocorrectOptions &options = GetOptionsHolder().Autocorrect;
    const std::vector<WideString> saved = options.FileExts;
    struct Case
    {
        std::vector<WideString> extensions;
        const char16_t *text;
        bool address;
    } cases[] = {
        {{}, u"see notes.pdf now", true},
        {{}, u"see notes.qmx now", false},
        {{u"qmx"}, u"see notes.qmx now", true},
        {{u"qmx"}, u"see notes.pdf now", false},
    };
    for (const Case &c : cases) {
        options.FileExts = c.extensions;
        const SpellWord word = manager->GetWordAt(ReadSpellParagraph(Par(c.text)), 6);
        EXPECT_EQ(word.Address, c.address) << platform::WideToUtf8(c.text);
    }
    options.FileExts = saved;
}

TEST_F(SpellcheckManagerTest, CaretWordForTheSpellingMenu)
{
    manager->SetOptions(kScDefaultFlags | kScDoubledWords);
    struct Case
    {
        const char16_t *text;
        int32_t caret;
        bool misspelled, doubled, noChecker;
        WideString firstSuggestion;
    } cases[] = {
        {u"the caat sat", 6, true, false, false, u"cat"},
        {u"the cat sat", 6, false, false, false, u""},
        {u"the mat mat", 11, true, true, false, u"mat"},
        {u"the |Katze", 6, false, false, true, u""},
    };
    for (const Case &c : cases) {
        const SpellParagraph par = ReadSpellParagraph(Par(c.text, {1033, kGerman}));
        const CaretWordState state = manager->CheckWordAtCaret(par, c.caret);
        EXPECT_EQ(state.Misspelled, c.misspelled) << platform::WideToUtf8(c.text);
        EXPECT_EQ(state.Doubled, c.doubled) << platform::WideToUtf8(c.text);
        EXPECT_EQ(state.NoChecker, c.noChecker) << platform::WideToUtf8(c.text);
        if (!c.firstSuggestion.empty()) {
            ASSERT_FALSE(state.Suggestions.empty()) << platform::WideToUtf8(c.text);
            EXPECT_EQ(state.Suggestions.front(), c.firstSuggestion) << platform::WideToUtf8(c.text);
        }
    }
}

TEST_F(SpellcheckManagerTest, ForcedCheckerTakesEveryWord)
{
    TSpellchecker *english = manager->GetSpellchecker(1033, true);
    ASSERT_NE(english, nullptr);
    manager->SetForcedSpellchecker(english);
    TPar &par = Par(u"the |Katze |cat", {1033, kGerman, 1024});
    manager->CheckParagraph(par, 0, par.Length() - 1);
    EXPECT_EQ(Marks(par, kMisspelledMarkKind), (Spans{{4, 9}}));
    EXPECT_TRUE(Marks(par, kNoCheckerMarkKind).empty());
}

class RecordedErrors : public SpellQuestions
{
public:
    void ShowError(const char16_t *, const WideString &argument) override
    {
        errors.push_back(argument);
    }
    std::vector<WideString> errors;
};

TEST(SpellcheckConfigsTest, FolderConfigurationWinsAndFailuresArePutAside)
{
    SpellFolder folder;
    RecordedErrors questions;
    ScopedService<SpellQuestions> installed(SpellQuestionsSlot(), questions);
    folder.Write(u"words.tlx", "colour\n");
    // British English from the folder; US English only from the system dictionaries.
    folder.WriteConfig(u"uk.asc", 2057, {u"words.tlx"});
    SpellConfig broken;
    broken.Language = kGerman;
    broken.Hunspell = true;
    broken.FixedLexicons = {u"nowhere.dic"};
    ASSERT_TRUE(WriteSpellConfig(folder.Path(u"de.asc"), broken).ok());
    TSpellcheckManager manager(folder.Folder(), {u"/usr/share/hunspell"});
    manager.ScanConfigs();
    TSpellchecker *uk = manager.GetSpellchecker(2057, true);
    ASSERT_NE(uk, nullptr);
    EXPECT_EQ(uk->ConfigPath(), folder.Path(u"uk.asc"));
    TSpellchecker *us = manager.GetSpellchecker(1033, true);
    ASSERT_NE(us, nullptr);
    EXPECT_EQ(us->Config().FixedLexicons, std::vector<WideString>{u"en_US.dic"});

    // The folder's German configuration wins over the system's and cannot start: it is
    // renamed, reported, and German then has no spell checker until the next scan.
    EXPECT_EQ(manager.GetSpellchecker(kGerman, true), nullptr);
    EXPECT_EQ(questions.errors, std::vector<WideString>{folder.Path(u"de.asc")});
    EXPECT_FALSE(FileExists(folder.Path(u"de.asc")));
    EXPECT_TRUE(FileExists(folder.Path(u"de._sc")));
    manager.ScanConfigs();
    for (const auto &checker : manager.Spellcheckers())
        EXPECT_NE(checker->ConfigPath(), folder.Path(u"de._sc"));
}

TEST(SpellcheckConfigsTest, DictionaryNamesGiveLanguages)
{
    struct Case
    {
        const char16_t *name;
        int32_t language;
    } cases[] = {{u"en_US", 1033},   {u"en_GB", 2057}, {u"de_DE", 1031}, {u"fr_FR", 1036},
                 {u"hyph_en_US", 0}, {u"README", 0},   {u"xx_YY", 0}};
    for (const Case &c : cases)
        EXPECT_EQ(LanguageOfDictionaryName(c.name), c.language) << platform::WideToUtf8(c.name);
}

} // namespace
