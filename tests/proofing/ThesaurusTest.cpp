// The thesaurus: parsing our own files and the system's, where a language's file is, the
// suggestions for a word, the definitions with their links, and the history.
#include "ProofingTestFiles.h"

#include "proofing/TSpellcheckManager.h"
#include "proofing/thesaurus/ThesaurusBrowser.h"
#include "proofing/thesaurus/ThesaurusFiles.h"
#include "proofing/thesaurus/ThesaurusWord.h"

#include <gtest/gtest.h>

namespace {

// Our own files begin with this mark, and the parser reads nothing from such a file without it. It
// stands apart from the text that follows because, inside one literal, the b of "b|1" would be
// taken as a further hex digit of \xBF.
constexpr std::string_view kBom = "\xEF\xBB\xBF";
constexpr const char16_t *kSystemThesaurusFolder = u"/usr/share/mythes";

// Keeps the order of Headwords(), so comparing the result also checks the sorting.
std::vector<WideString> Words(const TThesData &data)
{
    std::vector<WideString> words;
    for (const TThesData::Headword &entry : data.Headwords())
        words.push_back(entry.Word);
    return words;
}

// Suggestions() holds indexes into the headwords, so data must be the object the browser was built
// on.
std::vector<WideString> SuggestedWords(const TThesData &data, const ThesaurusBrowser &browser)
{
    std::vector<WideString> words;
    for (size_t index : browser.Suggestions())
        words.push_back(data.Headwords()[index].Word);
    return words;
}

// The definitions as text: links in brackets with their number, line ends as "/".
std::string Shown(const ThesaurusBrowser &browser)
{
    std::string out;
    for (const DefinitionPiece &piece : browser.Definitions()) {
        // A line end adds only the slash, so a blank line after a meaning shows as "//".
        if (piece.LineEnd)
            out += "/";
        else if (piece.Link != kNoLink)
            out += "[" + platform::WideToUtf8(piece.Text) + "]";
        else
            out += platform::WideToUtf8(piece.Text);
    }
    return out;
}

// The headwords stand out of order, the line ends are mixed and an empty line parts "glad|1" from
// its meaning, so one text covers sorting and line reading. The number after the bar is the count
// of meaning lines: two for "happy". "felicitous", "cheerful" and "happiness" have no entry and so
// can't become links.
const std::string kSmall = std::string(kBom) +
                           "happy|2\r\n(adj)|glad|felicitous (similar term)\r\n(adj)|content\r\n"
                           "glad|1\n\n(adj)|happy|cheerful\n"
                           "content|1\n(noun)|happiness\n";

struct ParseCase
{
    const char *name;
    std::string file;
    std::vector<WideString> words;
    bool damaged;
};

TEST(ThesaurusParseTest, EntriesUntilTheFirstMalformedOne)
{
    // A sound entry put before each fault: "b" must survive while Damaged() turns true, which
    // shows that what was read before the fault is kept.
    const std::string good = std::string(kBom) + "b|1\n(n)|x\n";
    // Where a sound entry follows the fault, as "d|1" follows "c|0", it must be missing too: the
    // parser stops and doesn't skip ahead to the next header.
    const std::vector<ParseCase> cases = {
        {"entries sorted, empty lines skipped", kSmall, {u"content", u"glad", u"happy"}, false},
        {"a header without a bar stops the parse",
         good + "broken\n(n)|y\nc|1\n(n)|z\n",
         {u"b"},
         true},
        {"a count of 0 stops it", good + "c|0\nd|1\n(n)|z\n", {u"b"}, true},
        {"a count that is no number stops it", good + "c|one\n(n)|z\n", {u"b"}, true},
        {"an empty headword stops it", good + "|1\n(n)|z\n", {u"b"}, true},
        {"too few meaning lines at the end", good + "c|3\n(n)|z\n", {u"b"}, true},
        {"without the byte order mark nothing is read", "b|1\n(n)|x\n", {}, true},
        {"two bytes are an empty file", "ab", {}, false},
        {"the system's files name UTF-8 on the first line", "UTF-8\nb|1\n(n)|x\n", {u"b"}, false},
        {"or an ISO 8859 set", "ISO8859-1\n\xE9t\xE9|1\n(n)|summer\n", {u"\u00E9t\u00E9"}, false},
    };
    for (const ParseCase &c : cases) {
        const TThesData data = TThesData::Parse(c.file);
        EXPECT_EQ(Words(data), c.words) << c.name;
        EXPECT_EQ(data.Damaged(), c.damaged) << c.name;
    }
}

TEST(ThesaurusParseTest, MeaningsOfAHeadword)
{
    const TThesData data = TThesData::Parse(kSmall);
    const int32_t happy = data.IndexOf(u"HAPPY");
    // IndexOf returns -1 for an unknown word, which as a size_t would be a huge index, so the test
    // ends here if the lookup that ignores case fails.
    ASSERT_GE(happy, 0);
    // Meanings come back as the raw lines, bars included, but without the carriage return of the
    // file.
    EXPECT_EQ(data.Meanings(size_t(happy)),
              (std::vector<WideString>{u"(adj)|glad|felicitous (similar term)", u"(adj)|content"}));
    EXPECT_EQ(data.Meanings(size_t(data.IndexOf(u"glad"))),
              (std::vector<WideString>{u"(adj)|happy|cheerful"}));
    EXPECT_EQ(data.IndexOf(u"sad"), -1);
}

TEST(ThesaurusBrowserTest, DefinitionsLinkHeadwordsOtherThanTheCurrentWord)
{
    const TThesData data = TThesData::Parse(kSmall);
    ThesaurusBrowser browser(data, u"happy");
    const std::string glad = "[glad]";
    // The numbers appear because "happy" has two meanings; "glad" below has one and shows none.
    // The first bar after the part of speech becomes a space, later ones a comma.
    EXPECT_EQ(Shown(browser),
              "1. (adj) " + glad + ", felicitous (similar term)//2. (adj) [content]//");
    EXPECT_FALSE(browser.CanInsert());

    // A link's number is the headword's index plus 1. Sorted, the words are content 0, glad 1,
    // happy 2, so this follows link 2.
    browser.FollowLink(data.IndexOf(u"glad") + 1);
    EXPECT_EQ(Shown(browser), "[<-- Go back]//(adj) [happy], cheerful//");
    // The word the browser was opened with can't be inserted, but the one reached through the link
    // can.
    EXPECT_TRUE(browser.CanInsert());
    EXPECT_EQ(browser.Result(), u"glad");

    // Typing starts afresh: the "happy" remembered by the link is dropped, so no way back is shown
    // before the message.
    browser.Type(u"sad");
    EXPECT_EQ(Shown(browser), "No definitions for \"sad\".");
    EXPECT_TRUE(browser.History().empty());
    browser.Type(u"");
    EXPECT_EQ(Shown(browser), "Specify text to lookup.");
    EXPECT_FALSE(browser.CanInsert());
}

TEST(ThesaurusBrowserTest, GoingBackRestoresTheWordsInReverseOrder)
{
    const TThesData data = TThesData::Parse(kSmall);
    ThesaurusBrowser browser(data, u"happy");
    browser.FollowLink(data.IndexOf(u"content") + 1);
    browser.ChooseSuggestion(0); // "content" suggests nothing
    browser.Type(u"glad");
    browser.FollowLink(data.IndexOf(u"happy") + 1);
    browser.FollowLink(data.IndexOf(u"content") + 1);
    // The first link's "happy" went when "glad" was typed. The two links after that stored the
    // words they left, oldest first.
    EXPECT_EQ(browser.History(), (std::vector<WideString>{u"glad", u"happy"}));
    browser.FollowLink(kGoBackLink);
    EXPECT_EQ(browser.Current(), u"happy");
    browser.FollowLink(kGoBackLink);
    EXPECT_EQ(browser.Current(), u"glad");
    // The history is empty by now, so going back once more must leave the current word alone.
    browser.FollowLink(kGoBackLink);
    EXPECT_EQ(browser.Current(), u"glad");
}

TEST(ThesaurusBrowserTest, SuggestionsLongerPrefixesFirst)
{
    std::string file(kBom);
    for (const char *word : {"ab", "abc", "abd", "abcx", "abcy", "b", "a", "axe", "Abc"})
        file += std::string(word) + "|1\n(n)|x\n";
    const TThesData data = TThesData::Parse(file);

    ThesaurusBrowser browser(data, u"abcz");
    // The prefix "abc" gives the first four, "Abc" among them since case is ignored. Then "ab"
    // adds only "ab" and "abd", as the others are listed already. The one-letter prefix isn't
    // tried here, so "a" and "axe" stay out.
    EXPECT_EQ(SuggestedWords(data, browser),
              (std::vector<WideString>{u"abc", u"Abc", u"abcx", u"abcy", u"ab", u"abd"}));
    // A two-letter word: prefixes of 2 and 1; the word itself is not suggested.
    browser.Type(u"ab");
    EXPECT_EQ(SuggestedWords(data, browser),
              (std::vector<WideString>{u"abc", u"Abc", u"abcx", u"abcy", u"abd", u"a", u"axe"}));
    // Counted from 0, entry 5 is "a". Choosing it stores "ab" in the history, as following a link
    // does.
    browser.ChooseSuggestion(5);
    EXPECT_EQ(browser.Current(), u"a");
    EXPECT_EQ(browser.History(), (std::vector<WideString>{u"ab"}));
}

TEST(ThesaurusBrowserTest, AtMost128Suggestions)
{
    std::string file(kBom);
    // Gives w1000 to w1199, 200 different headwords that all begin with the typed "w", well over
    // the limit.
    for (int i = 0; i < 200; ++i)
        file += "w" + std::to_string(1000 + i) + "|1\n(n)|x\n";
    const TThesData data = TThesData::Parse(file);
    ThesaurusBrowser browser(data, u"w");
    EXPECT_EQ(browser.Suggestions().size(), kMaxThesaurusSuggestions);
}

TEST(ThesaurusFilesTest, NamesAndTheSystemThesaurus)
{
    SpellFolder folder;
    folder.WriteConfig(u"Deutsch.asc", 1031, {});
    TSpellcheckManager spelling(folder.Folder(), {});
    spelling.ScanConfigs();
    // An empty second folder means no system thesaurus is looked for.
    const ThesaurusFolders none{folder.Folder(), {}};
    // No .thes file has been written yet, so a name is returned whether or not its file exists.
    // German takes its name from the configuration, Deutsch.asc; British English shares the
    // American file.
    EXPECT_EQ(GetThesaurusFileName(1031, &spelling, none), folder.Path(u"Deutsch.thes"));
    EXPECT_EQ(GetThesaurusFileName(2057, &spelling, none), folder.Path(u"English (American).thes"));
    EXPECT_EQ(GetThesaurusFileName(1044, &spelling, none), folder.Path(u"Norwegian (Bokmal).thes"));
    EXPECT_EQ(GetThesaurusFileName(1036, &spelling, none), u""); // no French spell checker
    EXPECT_EQ(GetThesaurusFileName(1041, &spelling, none), u""); // Japanese has none

    const ThesaurusFolders system{folder.Folder(), kSystemThesaurusFolder};
    const WideString english = GetThesaurusFileName(1033, &spelling, system);
    EXPECT_EQ(english, u"/usr/share/mythes/th_en_US_v2.dat");
    // Once our own file exists it wins over the system's. The variable english still holds the
    // system path, so the cache below reads that file.
    folder.Write(u"English (American).thes", kSmall);
    EXPECT_EQ(GetThesaurusFileName(2057, &spelling, system),
              folder.Path(u"English (American).thes"));

    ThesaurusCache cache;
    bool loaded = false;
    const TThesData &data = cache.Get(english, &loaded);
    EXPECT_TRUE(loaded);
    EXPECT_FALSE(data.Damaged());
    // The same address and loaded turned false show that the second call reads nothing again. The
    // data stay in the cache, which must therefore outlive the browser using them.
    EXPECT_EQ(&cache.Get(english, &loaded), &data);
    EXPECT_FALSE(loaded);
    ThesaurusBrowser browser(data, u"happy");
    const std::string shown = Shown(browser);
    // The system file's wording isn't ours, so only parts are looked for: "glad" in brackets
    // proves that it is a headword there.
    EXPECT_NE(shown.find("[glad]"), std::string::npos) << shown;
    EXPECT_NE(shown.find("(adj)"), std::string::npos) << shown;
}

TEST(ThesaurusWordTest, LookupAndReplacementTakeTheWordsCaseAndApostrophe)
{
    struct Case
    {
        std::u16string word;
        std::u16string lookup;
        std::u16string chosen;
        std::u16string replacement;
    };
    const std::vector<Case> cases = {
        {u"happy", u"happy", u"glad", u"glad"},
        {u"Happy", u"Happy", u"glad", u"Glad"},
        {u"HAPPY", u"HAPPY", u"glad", u"GLAD"},
        {u"Happy", u"Happy", u"iPod", u"iPod"},             // not all lower case: kept
        {u"won\u2019t", u"won't", u"can't", u"can\u2019t"}, // the typographic apostrophe back
        {u"o'clock", u"o'clock", u"o'clock", u"o'clock"},
    };
    for (const Case &c : cases) {
        // Lookup keeps the capitals and only makes the apostrophe plain. The replacement also
        // needs the original word, whose capitals and apostrophe are carried over to the chosen
        // one.
        const ThesaurusWord word = PrepareThesaurusWord(c.word);
        EXPECT_EQ(word.Lookup, c.lookup);
        EXPECT_EQ(MatchThesaurusReplacement(word, c.word, c.chosen), c.replacement)
            << platform::WideToUtf8(c.word);
    }
}

} // namespace
