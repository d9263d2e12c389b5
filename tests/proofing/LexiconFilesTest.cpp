// The spell checker's files: configurations, compiled and text lexicons, the completion
// cache, and lexicons shared by path between spell checkers.
#include "ProofingTestFiles.h"

#include "proofing/CompiledLexiconFormat.h"
#include "proofing/LexiconRegistry.h"
#include "proofing/SpellQuestions.h"
#include "proofing/SpellWordCase.h"
#include "proofing/TSpellchecker.h"
#include "proofing/completion/CompletionCache.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <iterator>

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer's allocation hook; its run-time library has it, the compiler's headers not.
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*)(const volatile void *, size_t),
                                                         void (*)(const volatile void *));
#endif

namespace {

// The largest block asked of the heap while watching (the hook, once installed, stays).
std::atomic<bool> watchingBlocks{false};
// Atomic because the hook runs on whichever thread happens to allocate.
std::atomic<size_t> largestBlock{0};

// A language number holds the primary language in its low ten bits and the sublanguage above them:
// 0x3409 is primary 9 with sub 13. German and French fall back to sub 1, as 0x0807 becomes 0x0407,
// while the languages that share primary 0x1A are sorted into sub 1 or sub 3.
TEST(SpellLanguageTest, NormalizesToOneSublanguagePerConfiguration)
{
    struct Case
    {
        int32_t language, expected;
    } cases[] = {
        {1033, 1033},     // English (United States)
        {0x3409, 1033},   // English sub 13 (Philippines) counts as US
        {2057, 2057},     // United Kingdom
        {3081, 2057},     // Australia takes the UK configuration
        {0x0414, 0x0414}, // Norwegian kept as it is
        {0x0816, 0x0816}, // Portuguese (Portugal) kept
        {0x103C, 0x103C}, // primary 60 kept
        {0x041A, 0x041A}, // Croatian, sub 1
        {0x141A, 0x041A}, // Bosnian (sub 5) with sub 1
        {0x0C1A, 0x0C1A}, // Serbian Cyrillic (sub 3)
        {0x1C1A, 0x0C1A}, // sub 7 goes to sub 3
        {0x0807, 0x0407}, // Swiss German becomes German
        {0x0C0C, 0x040C}, // Canadian French becomes French
    };
    for (const Case &c : cases)
        EXPECT_EQ(NormalizeSpellLanguage(c.language), c.expected) << c.language;
}

TEST(SpellConfigTest, RoundTripsAndDefaultSets)
{
    SpellFolder folder;
    // The flags are given the values that have to be written out, and one lexicon name has a space
    // and an accented letter, so a loss in writing or reading shows.
    SpellConfig config;
    config.Language = 1036;
    config.Hunspell = true;
    config.Utf = false;
    config.CollectsWords = false;
    config.FixedLexicons = {u"fr_FR.dic"};
    config.EditableLexicons = {u"Mon \u00E9diteur.tlx", u"second.tlx"};
    ASSERT_TRUE(WriteSpellConfig(folder.Path(u"fr.asc"), config).ok());
    const std::optional<SpellConfig> read = ReadSpellConfig(folder.Path(u"fr.asc"));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->Language, 1036);
    EXPECT_TRUE(read->Hunspell);
    EXPECT_FALSE(read->Utf);
    EXPECT_FALSE(read->CollectsWords);
    EXPECT_EQ(read->FixedLexicons, config.FixedLexicons);
    EXPECT_EQ(read->EditableLexicons, config.EditableLexicons);

    // Defaults are not written; a language of 0 is no spell checker.
    SpellConfig plain;
    plain.Language = 1033;
    ASSERT_TRUE(WriteSpellConfig(folder.Path(u"en.asc"), plain).ok());
    // The raw text is searched because reading the file back would give the same values whether or
    // not the defaults had been written.
    EXPECT_EQ(folder.Read(u"en.asc").find("UTF"), std::string::npos);
    EXPECT_EQ(folder.Read(u"en.asc").find("Count"), std::string::npos);
    folder.Write(u"none.asc", "[General]\nLanguage=0\n");
    EXPECT_FALSE(ReadSpellConfig(folder.Path(u"none.asc")));

    // A language without a set of its own, here 1031, gives an empty list.
    struct Defaults
    {
        int32_t language;
        std::vector<WideString> set;
    } sets[] = {{1033, {u"english.zlx", u"us.zlx"}},
                {2057, {u"english.zlx", u"uk.zlx"}},
                {1036, {u"fran\u00E7ais.zlx"}},
                {1031, {}}};
    for (const Defaults &d : sets)
        EXPECT_EQ(DefaultLexiconSet(d.language), d.set) << d.language;
}

TEST(CompiledLexiconTest, DecodesFrontCodedWords)
{
    // The first row traced: "y" with prefix 4 takes "appl" from "apple" and gives "apply"; "e"
    // with prefix 2 takes "ap" from "apply" and gives "ape"; prefix 0 starts "banana" afresh. In
    // the "rome" row prefix 3 copies "Rom" from the toggled word, hence "Roman" with a capital. In
    // the last row "here" with prefix 1 builds on "teh", not on its corrections.
    struct Case
    {
        const char *name;
        std::vector<StoredWord> stored;
        bool split;
        std::vector<std::string> words;
        std::vector<std::vector<std::string>> corrections;
    } cases[] = {
        {"prefix bytes copy the previous word's start",
         {{"apple"}, {"y", 4}, {"e", 2}, {"banana", 0}},
         false,
         {"apple", "apply", "ape", "banana"},
         {{}, {}, {}, {}}},
        {"a suffix byte above 63 needs no prefix byte",
         {{"cat"}, {"dog"}},
         false,
         {"cat", "dog"},
         {{}, {}}},
        {"a final 0x00 toggles the first letter's case",
         {{"paris"}, {std::string("\0", 1), 5}, {std::string("\xE9t\xE9\0", 4), 0}},
         false,
         {"paris", "Paris", "\xC9t\xE9"},
         {{}, {}, {}}},
        {"the toggled word is the next word's previous",
         {{"rome"}, {std::string("\0", 1), 4}, {"an", 3}},
         false,
         {"rome", "Rome", "Roman"},
         {{}, {}, {}}},
        {"with the split flag a tab starts corrections",
         {{"teh\tthe\ttea"}, {"here", 1}},
         true,
         {"teh", "there"},
         {{"the", "tea"}, {}}},
    };
    for (const Case &c : cases) {
        // The store is the room for the words once decoded, each with one byte more than its
        // length, corrections included. The first row needs 6 + 6 + 4 + 7 = 23 bytes, although its
        // shared prefixes make the body shorter.
        uint32_t store = 0;
        for (const std::string &w : c.words)
            store += static_cast<uint32_t>(w.size() + 1);
        for (const auto &list : c.corrections)
            for (const std::string &w : list)
                store += static_cast<uint32_t>(w.size() + 1);
        const auto decoded = DecodeCompiledLexicon(
            EncodeZlx(c.stored, c.split, static_cast<uint32_t>(c.words.size()), store));
        ASSERT_TRUE(decoded) << c.name;
        // Stops the test on a wrong count, because the loop below indexes the decoded words by the
        // expected ones.
        ASSERT_EQ(decoded->size(), c.words.size()) << c.name;
        for (size_t i = 0; i < c.words.size(); ++i) {
            EXPECT_EQ((*decoded)[i].Word, c.words[i]) << c.name;
            // A wrong number of corrections is reported without stopping the test, which is why
            // the inner loop checks both lengths before it indexes.
            EXPECT_EQ((*decoded)[i].Corrections.size(), c.corrections[i].size()) << c.name;
            for (size_t k = 0; k < c.corrections[i].size() && k < (*decoded)[i].Corrections.size();
                 ++k)
                EXPECT_EQ((*decoded)[i].Corrections[k], c.corrections[i][k]) << c.name;
        }
    }
}

TEST(CompiledLexiconTest, RefusesBodiesThatDoNotFitTheHeader)
{
    // These two words need 2 as count, 12 as store (6 + 6) and a body of 9 bytes. Each damaged
    // file departs from such fitting values: a count of 3 is given ample store so that the store
    // cannot be the reason, and a stated length of 40 exceeds the 9 bytes there are. The header
    // takes 24 bytes, so a cut at 20 falls inside it and one at 30 leaves 6 bytes of the stream.
    const std::vector<StoredWord> words = {{"apple"}, {"y", 4}};
    struct Case
    {
        const char *name;
        std::string bytes;
    } cases[] = {
        {"more words than the body holds", EncodeZlx(words, false, 3, 100)},
        {"a store too small for the words", EncodeZlx(words, false, 2, 8)},
        {"a body length the stream does not reach", EncodeZlx(words, false, 2, 12, 40)},
        {"a prefix longer than the previous word", EncodeZlx({{"ab"}, {"x", 9}}, false, 2, 6)},
        {"a huge store", EncodeZlx(words, false, 2, 0xFFFFFFF0u)},
        {"the header cut short", EncodeZlx(words, false, 2, 12).substr(0, 20)},
        {"the stream cut short", EncodeZlx(words, false, 2, 12).substr(0, 30)},
    };
    for (const Case &c : cases)
        EXPECT_FALSE(DecodeCompiledLexicon(c.bytes)) << c.name;
    // The same words with fitting numbers are accepted, so the refusals above come from the damage
    // and not from the encoder.
    EXPECT_TRUE(DecodeCompiledLexicon(EncodeZlx(words, false, 2, 12)));
}

// A header whose word count the body cannot hold (found by fuzzing) is refused before room
// for that many words is reserved: gigabytes for a file of 60 bytes.
TEST(CompiledLexiconTest, ReservesNoRoomForWordsTheBodyCannotHold)
{
#if !defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the allocation hook comes with the address sanitizer";
#else
    // The static keeps a repeated run of the test from installing the hook twice. The lambdas must
    // capture nothing to convert to the plain function pointers the hook takes, so they reach
    // their state through the globals.
    static const bool hooked = __sanitizer_install_malloc_and_free_hooks(
        [](const volatile void *, size_t size) {
            if (watchingBlocks)
                largestBlock = std::max(largestBlock.load(), size);
        },
        [](const volatile void *) {});
    ASSERT_TRUE(hooked);
    std::ifstream in(QM_TEST_DATA_DIR "/spelling/fuzz-count-beyond-body.zlx", std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // Without the right magic the file would be turned away at once and the word count would never
    // be tested.
    ASSERT_TRUE(HasCompiledLexiconMagic(bytes));
    // The file has been read by now, so its own buffers are not counted.
    largestBlock = 0;
    watchingBlocks = true;
    const bool decoded = DecodeCompiledLexicon(bytes).has_value();
    // Watching ends before the expectations, whose messages may allocate too.
    watchingBlocks = false;
    EXPECT_FALSE(decoded);
    // The limit is 1 MiB, far below what reserving for the stated count would ask.
    EXPECT_LT(largestBlock.load(), size_t{1} << 20);
#endif
}

TEST(TextLexiconTest, DropsCommentsAndEmptyLinesAndIsWrittenBackWithoutThem)
{
    SpellFolder folder;
    // The byte order mark stands right before the "#", so unless it is removed the first line is
    // not seen as a comment. Line ends of both kinds are mixed on purpose.
    folder.Write(u"mine.tlx", "\xEF\xBB\xBF# comment\r\nzebra\r\n\r\n;note\nApple\nice cream\n");
    auto lexicon = TSpellcheckLexicon::Load(folder.Path(u"mine.tlx"), true);
    ASSERT_TRUE(lexicon);
    EXPECT_EQ(lexicon->Kind(), LexiconKind::Text);
    // True straight after loading, with no edit made: this is what lets SaveIfChanged below write
    // the cleaned, sorted list back.
    EXPECT_TRUE(lexicon->Changed());
    // "ice cream" holds the one space that makes this 1.
    EXPECT_EQ(lexicon->MostSpaces(), 1);
    ASSERT_EQ(lexicon->Entries().size(), 3u);
    EXPECT_EQ(lexicon->Entries()[0].Word, u"Apple");
    EXPECT_EQ(lexicon->FindIgnoringCase(u"ZEBRA").size(), 1u);
    ASSERT_TRUE(lexicon->SaveIfChanged().ok());
    EXPECT_EQ(folder.Read(u"mine.tlx"), "Apple\nice cream\nzebra\n");
    EXPECT_FALSE(lexicon->Changed());
}

TEST(CompletionCacheTest, RoundTripsAndIsDeletedWhenAListIsEmpty)
{
    SpellFolder folder;
    CompletionLists lists;
    lists.Collected = {{u"caf\u00E9", 3}, {u"word", 1}};
    lists.Used = {{u"a word", 7}};
    const WideString path = folder.Path(u"en.cache");
    ASSERT_TRUE(WriteCompletionCache(path, lists).ok());
    const auto read = ParseCompletionCache(folder.Read(u"en.cache"), 1252);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->Collected, lists.Collected);
    EXPECT_EQ(read->Used, lists.Used);

    // Declared before the loader, which is given its address, so that it is destroyed after it.
    CompletionLists loaded;
    CompletionCacheLoader loader;
    loader.Start(path, 1252, &loaded);
    // The lists may be read only after this wait, since the loader fills them through the pointer
    // given to Start.
    loader.Wait();
    EXPECT_EQ(loaded.Collected, lists.Collected);

    // One empty list is enough: the collected words are still there, and yet the file has to go.
    lists.Used.clear();
    ASSERT_TRUE(WriteCompletionCache(path, lists).ok());
    EXPECT_FALSE(FileExists(path));

    // Damaged headers are refused.
    std::string bytes = EncodeCompletionCache({{{u"x", 1}}, {{u"y", 2}}});
    for (size_t cut : {size_t(4), size_t(19), bytes.size() - 3})
        EXPECT_FALSE(ParseCompletionCache(bytes.substr(0, cut), 1252)) << cut;
    bytes[8] = '\x7F'; // counts length no longer four bytes a word
    EXPECT_FALSE(ParseCompletionCache(bytes, 1252));
}

// Stands in for the dialogs: it keeps what would have been shown or asked, so a test can count the
// questions, and answers each one with the preset value of retain.
class ScriptedQuestions : public SpellQuestions
{
public:
    void ShowError(const char16_t *, const WideString &argument) override
    {
        errors.push_back(argument);
    }
    bool AskRetainLexicon(const WideString &path) override
    {
        asked.push_back(path);
        return retain;
    }
    std::vector<WideString> errors, asked;
    bool retain = true;
};

TEST(SpellcheckerLexiconsTest, MissingEditableIsCreatedAndSharedLexiconsLoadOnce)
{
    SpellFolder folder;
    ScriptedQuestions questions;
    // Comes after the questions object, so the service is taken out of its slot before that object
    // is destroyed.
    ScopedService<SpellQuestions> installed(SpellQuestionsSlot(), questions);
    folder.Write(u"shared.tlx", "colour\n");
    folder.WriteConfig(u"uk.asc", 2057, {u"shared.tlx"}, {u"mine.tlx"});
    folder.WriteConfig(u"au.asc", 3081, {u"shared.tlx"}, {u"au-own.tlx"});
    // Outlives both blocks below, so that its count can still be read when the checkers are gone.
    LexiconRegistry registry;
    {
        TSpellchecker uk(folder.Path(u"uk.asc"), registry);
        ASSERT_TRUE(uk.LoadEngine());
        EXPECT_TRUE(FileExists(folder.Path(u"mine.tlx")));
        EXPECT_TRUE(questions.asked.empty());
        {
            TSpellchecker au(folder.Path(u"au.asc"), registry);
            ASSERT_TRUE(au.LoadEngine());
            // shared.tlx once, mine.tlx and au-own.tlx (created empty, without a question)
            EXPECT_EQ(registry.Count(), 3u);
            TSpellcheckLexicon *shared = registry.Find(folder.Path(u"shared.tlx"));
            ASSERT_NE(shared, nullptr);
            // One reference from each checker: both configurations name the same path, and the
            // second load finds the lexicon already there.
            EXPECT_EQ(shared->References(), 2);
            // Goes to the checker's own editable lexicon; the text is looked for in au-own.tlx
            // after both checkers are gone.
            ASSERT_TRUE(au.AddToLexicon(u"kerb", 0).ok());
        }
        // The end of one checker gives back its reference only; the lexicon has to stay loaded for
        // the other, which still knows "colour" from it.
        ASSERT_NE(registry.Find(folder.Path(u"shared.tlx")), nullptr);
        EXPECT_EQ(registry.Find(folder.Path(u"shared.tlx"))->References(), 1);
        EXPECT_EQ(uk.CheckWord(u"colour", false, nullptr), kWordCorrect);
    }
    // The last reference to each lexicon went with the outer checker, and the registry keeps no
    // entry without one.
    EXPECT_EQ(registry.Count(), 0u);
    EXPECT_EQ(folder.Read(u"au-own.tlx"), "kerb\n");

    // A fixed lexicon that cannot be read is asked about; No drops it from the list.
    folder.WriteConfig(u"de.asc", 1031, {u"gone.zlx"});
    questions.retain = false;
    TSpellchecker de(folder.Path(u"de.asc"), registry);
    ASSERT_TRUE(de.LoadEngine());
    // The list was never cleared, so a count of 1 also shows that creating au-own.tlx asked
    // nothing.
    EXPECT_EQ(questions.asked.size(), 1u);
    EXPECT_TRUE(de.ConfigChanged());
    // Dropping the lexicon changes the configuration in memory and sets ConfigChanged; this call
    // puts it in the file, which the next line reads.
    ASSERT_TRUE(de.WriteConfig().ok());
    EXPECT_EQ(ReadSpellConfig(folder.Path(u"de.asc"))->FixedLexicons.size(), 0u);
}

} // namespace
