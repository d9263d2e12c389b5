// The matcher on real documents: what each pattern finds, walked over the whole text.
#include "sideboard/find/PatternMatcher.h"
#include "document/selection/SelectionFormats.h"
#include "foundation/MeasureUnits.h"
#include "sideboard/find/SearchCodes.h"
#include "tests/sideboard/FindFixture.h"

#include <QString>

#include <random>

namespace {

using Found = std::vector<std::string>;

// One search and the texts it must find, in document order. Each entry of pars becomes a
// paragraph, options combines the find option bits, and marks inside a found text, such as a
// paragraph mark, appear as "|".
struct MatchCase
{
    std::vector<std::u16string> pars;
    std::u16string pattern;
    uint8_t options;
    Found found;
};

class PatternMatcherTest : public FindTest
{
protected:
    void Check(const MatchCase &c)
    {
        // Each case gets a document of its own, so paragraphs of earlier cases cannot add matches.
        doc = NewDocumentWithWindow();
        for (const std::u16string &text : c.pars)
            Text(text);
        Settings(c.pattern, c.options);
        EXPECT_EQ(FindAll(), c.found) << std::string(c.pattern.begin(), c.pattern.end());
        // Search state is kept per document, so it is dropped before the next case replaces this
        // one.
        ForgetSearchState(*doc);
    }

    // A new document of one paragraph of 30 characters drawn from alphabet.
    std::u16string RandomDocument(std::mt19937 &random, std::u16string_view alphabet)
    {
        doc = NewDocumentWithWindow();
        std::u16string text;
        // Taking the remainder of the generator's own output keeps the texts the same everywhere:
        // the standard fixes the sequence of mt19937 for a seed, but not how its distributions use
        // it.
        for (int i = 0; i < 30; ++i)
            text += alphabet[random() % alphabet.size()];
        Text(text);
        return text;
    }

    // Walked as FindAll walks, with an attempt at every position: no start is skipped.
    Found AttemptEverywhere()
    {
        // Nothing is compiled here: the walk uses the find pattern left by the last search, so
        // FindAll must have run with the same settings. The pattern must take at least one
        // character, because the walk goes on from the end of each match.
        Found found;
        TRunningSearch search;
        search.Doc = doc.get();
        MakeBodyAndNotesRange(*doc, search.Searchable);
        TTextPos at{0, 0};
        while (at.Par < doc->ParagraphCount()) {
            TFoundPart part;
            search.Start = at;
            // The offset is tested first, so no attempt is made at or past the end of a paragraph,
            // where a match may have left the position.
            if (at.Offset < doc->ParagraphAt(at.Par)->Length() &&
                MatchAt(FindTokens().Find, search, part)) {
                found.push_back(TextOf(part.Found));
                at = part.Found.End;
            } else if (++at.Offset >= doc->ParagraphAt(at.Par)->Length()) {
                at = {at.Par + 1, 0};
            }
        }
        return found;
    }
};

constexpr uint8_t W = kFindWildcards;
constexpr uint8_t X = kFindExactMatch;
constexpr uint8_t WW = kFindWholeWords;

TEST_F(PatternMatcherTest, FindsWhatEachPatternDescribes)
{
    // In "aaaa", "a{2,3}" takes three at once and the single "a" left over is too short for
    // another match. "*abc" finds "xabc" in "xxabc" because a leading star takes one character at
    // most. "<[a-z]@qx>" first reaches "bqx" in "bqxqx", fails the word end there and has to grow
    // to the whole word. With bars only the middle part is reported: "x|a|b" finds "a".
    const MatchCase cases[] = {
        {{u"color colour colouur"}, u"colou?r", W, {"colouur"}}, // "?" is one character
        {{u"colou?r colour"}, u"colou?r", 0, {"colou?r"}},
        {{u"print int point"}, u"<(int)>", W, {"int"}},
        {{u"Chapter one", u"See Chapter two"}, u"<<Chapter", W, {"Chapter"}},
        {{u"x\u00e6y\u0153Z"}, u"[a-z]", W | X, {"x", "\u00e6", "y", "\u0153"}},
        {{u"xZ"}, u"[a-z]", W, {"x", "Z"}},
        {{u"aaaa"}, u"a{2,3}", W, {"aaa"}},
        {{u"aab"}, u"a*b", W, {"aab"}},
        {{u"xxabc"}, u"*abc", W, {"xabc"}},
        {{u"ab", u"cd"}, u"[!^p^b]", W, {"a", "b", "c", "d"}},
        {{u"concatenate cat"}, u"cat", WW, {"cat"}},
        {{u"x-cat"}, u"-cat", WW, {"-cat"}},
        {{u"the the end", u"The the"}, u"(<[a-z]@>) \\1", W, {"the the", "The the"}},
        {{u"the the end", u"The the"}, u"(<[a-z]@>) \\1", W | X, {"the the"}},
        {{u"the end", u"Start"}, u"end^pStart", 0, {"end|Start"}},
        {{u"xaby ab"}, u"a|(b)|y", W, {"b"}},
        {{u"xab"}, u"x|a|b", W, {"a"}},
        {{u"12 ab"}, u"^#^#", 0, {"12"}},
        {{u"Ab"}, u"^U^L", 0, {"Ab"}},
        // A repetition's ends are tried only where the next token can begin.
        {{u"aqx bqxqx cq"}, u"<[a-z]@qx>", W, {"aqx", "bqxqx"}},
        {{u"xxab ab"}, u"x*(ab)", W, {"xxab"}},
        {{u"ab", u"cd"}, u"a*d", W, {"ab|cd"}},
    };
    for (const MatchCase &c : cases)
        Check(c);
}

TEST_F(PatternMatcherTest, CharacterClassesFollowExactMatch)
{
    // The pairs search one text with and without exact match. Without it a space also finds a
    // no-break space, a hyphen an en dash, and straight quotes the curly ones; with it the very
    // character and case are needed.
    const MatchCase cases[] = {
        {{u"a\u00a0b a b"}, u"a b", 0, {"a\u00a0b", "a b"}},
        {{u"a\u00a0b a b"}, u"a b", X, {"a b"}},
        {{u"a\u2013b"}, u"a-b", 0, {"a\u2013b"}},
        {{u"a\u2013b"}, u"a-b", X, {}},
        {{u"it\u2019s"}, u"it's", 0, {"it\u2019s"}},
        {{u"\u201cq\u201d"}, u"\"q\"", 0, {"\u201cq\u201d"}},
        {{u"a\u00a0b a\u202fb a b"}, u"a^sb", 0, {"a\u00a0b", "a\u202fb"}},
        {{u"Word word"}, u"word", 0, {"Word", "word"}},
        {{u"Word word"}, u"word", X, {"word"}},
    };
    for (const MatchCase &c : cases)
        Check(c);
}

// Converts properly to UTF-8, which the curly apostrophes of the random texts need; narrowing unit
// by unit would garble them.
std::string Utf8Of(const std::u16string &text)
{
    return QString::fromStdU16String(text).toStdString();
}

TEST_F(PatternMatcherTest, OptionalHyphensAreInvisibleUnlessThePatternNamesThem)
{
    Par("ex{23=15}am{23=15}ple{23=15} x{23=2}");
    Settings(u"example", 0);
    // The optional hyphen after "ple" is left out of the match, while the two inside the word
    // belong to it and show as "|".
    EXPECT_EQ(FindAll(), Found{"ex|am|ple"}); // no hyphen at either end of the found part
    Settings(u"^-", 0);
    EXPECT_EQ(FindAll(), (Found{"|", "|", "|"}));
    doc = NewDocumentWithWindow();
    Par("ex{23=15}ple{23=2}");
    Settings(u"e*ple", W); // the star ends before the hyphen the "p" steps over
    EXPECT_EQ(FindAll(), Found{"ex|ple"});
}

TEST_F(PatternMatcherTest, WithExactMatchTheNoBreakSpaceCodeFindsOnlyItself)
{
    Par("a{23=11}b a b{23=2}");
    Text(u"a\u202fb");
    Settings(u"a^sb", X);
    // The plain space of "a b" is found by neither search; exact match only decides whether U+202F
    // counts as a no-break space too.
    EXPECT_EQ(FindAll(), Found{"a|b"});
    Settings(u"a^sb", 0);
    EXPECT_EQ(FindAll(), (Found{"a|b", "a\u202fb"}));
}

TEST_F(PatternMatcherTest, MatchesStayInTheirStoryAndOutOfTables)
{
    struct Case
    {
        const char *name;
        TStoryPart secondStory;
        bool firstInTable;
        bool secondInTable;
        Found found;
    };
    // The pattern crosses a paragraph mark, so each case turns on whether the second paragraph may
    // continue the match. Another story or entering a table stops it, while staying in a table or
    // leaving one does not.
    const Case cases[] = {
        {"main text", spMain, false, false, {"end|Start"}},
        {"into a note", spFootnotes, false, false, {}},
        {"into a table", spMain, false, true, {}},
        {"inside a table", spMain, true, true, {"end|Start"}},
        {"out of a table", spMain, true, false, {"end|Start"}},
    };
    for (const Case &c : cases) {
        doc = NewDocumentWithWindow();
        Text(u"the end").Attrs().InTable = c.firstInTable ? 1 : 0;
        Text(u"Start", c.secondStory).Attrs().InTable = c.secondInTable ? 1 : 0;
        Settings(u"end^pStart", 0);
        EXPECT_EQ(FindAll(), c.found) << c.name;
        ForgetSearchState(*doc);
    }
}

TEST_F(PatternMatcherTest, FormatConditionsHoldInTheFoundPart)
{
    Par("plain {16=255}lit{16=-16777216} {16=65280}green{23=2}");
    Settings(u"", 0);
    SearchSettings().FindFormatOn = true;
    // This value is met by both highlighted runs, whatever their colour, but not by the plain text
    // or by the space whose attribute is -16777216. The cast is needed because the literal is too
    // large for a signed 32-bit integer.
    SearchSettings().FindFormat.Chars[caHighlight] = static_cast<int32_t>(0xFE000000);
    EXPECT_EQ(FindAll(), (Found{"lit", "green|"})); // the run goes on over its mark
    Settings(u"?", W);
    SearchSettings().FindFormat.Chars[caHighlight] = 255;
    // The condition now names the one colour 255, which excludes "green", and a pattern of one
    // character gives a match for each letter.
    EXPECT_EQ(FindAll(), (Found{"l", "i", "t"}));
}

// An indent condition holds where the paragraph's indent shows as the same hundredths of
// the measurement unit: 715 and 719 twips both show as 0.5 inch, only 719 as 1.27 cm, and
// in points nothing but 720 itself shows as 36 pt.
TEST_F(PatternMatcherTest, IndentConditionsCompareInHundredthsOfTheUnit)
{
    struct Case
    {
        TMeasureUnit unit;
        Found found;
    } cases[] = {
        {TMeasureUnit::Inch, {"a|", "b|", "c|"}},
        {TMeasureUnit::Centimetre, {"b|", "c|"}},
        {TMeasureUnit::Point, {"c|"}},
    };
    // At 1440 twips to the inch, 730 shows as 0.51 and fails, while 715 shows as 0.50 and holds.
    // In centimetres 715 gives 1.26 and fails, and in points 719 gives 35.95 against 36.
    const std::pair<std::u16string, int32_t> indents[] = {
        {u"a", 715}, {u"b", 719}, {u"c", 720}, {u"d", 730}};
    for (const int field : {pfFirstIndent, pfLeftIndent, pfRightIndent}) {
        doc = NewDocumentWithWindow();
        for (const auto &[text, twips] : indents)
            SetParAttr(Text(text).Attrs(), field, twips);
        Settings(u"", 0);
        SearchSettings().FindFormatOn = true;
        // Drops the condition on the field of the previous round. If it stayed, a paragraph would
        // need both indents, and the new document sets only one.
        SearchSettings().FindFormat.Clear();
        SetParAttr(SearchSettings().FindFormat.Pars, field, 720);
        for (const Case &c : cases) {
            FixedMeasureUnit unit(c.unit);
            // The unit is declared before the scope that installs it, so it is destroyed after it
            // and stays alive while installed.
            const ScopedService<MeasureUnitSource> shown(MeasureUnitSourceSlot(), unit);
            EXPECT_EQ(FindAll(), c.found) << "field " << field << ", unit " << int(c.unit);
        }
        ForgetSearchState(*doc);
    }
}

// Random texts and literal patterns: the walk finds what a plain scan of the text finds.
TEST_F(PatternMatcherTest, RandomPatternsFindWhatASimpleScanFinds)
{
    // A fixed seed makes a failing round repeatable.
    std::mt19937 random(58);
    const std::u16string alphabet = u"ab c";
    for (int round = 0; round < 40; ++round) {
        const std::u16string text = RandomDocument(random, alphabet);
        std::u16string needle;
        // The needle has one to three characters from the first three of the alphabet, so "c"
        // occurs only in the texts and serves as a character that no needle matches.
        for (int i = 0, n = 1 + random() % 3; i < n; ++i)
            needle += alphabet[random() % 3];
        Settings(needle, X);
        Found expected;
        for (size_t at = 0; at + needle.size() <= text.size();) {
            if (text.compare(at, needle.size(), needle) == 0) {
                expected.push_back(Utf8Of(needle));
                // Going on after the whole needle keeps the hits from overlapping, as in the walk:
                // "aa" is found once in "aaa".
                at += needle.size();
            } else {
                ++at;
            }
        }
        EXPECT_EQ(FindAll(), expected) << Utf8Of(text) << " / " << Utf8Of(needle);
        ForgetSearchState(*doc);
    }
}

// Random texts of words, spaces and apostrophes: patterns that must begin at a word start
// find what an attempt at every position finds.
TEST_F(PatternMatcherTest, WordStartPatternsFindWhatAnAttemptEverywhereFinds)
{
    std::mt19937 random(59);
    // Both apostrophes and the hyphen are included because they decide where a word starts, which
    // is what the walk relies on to skip positions.
    const std::u16string alphabet = u"ab '\u2019-";
    const std::u16string patterns[] = {u"<a", u"<[ab]@>", u"(<[ab]@>) \\1", u"(<b)a", u"<?"};
    for (int round = 0; round < 40; ++round) {
        const std::u16string text = RandomDocument(random, alphabet);
        for (const std::u16string &pattern : patterns) {
            Settings(pattern, W);
            // The walk must run first, in a statement of its own: it compiles the pattern that
            // AttemptEverywhere then uses, and the order of evaluation inside one comparison is
            // not fixed.
            const Found walked = FindAll();
            EXPECT_EQ(walked, AttemptEverywhere()) << Utf8Of(text) << " / " << Utf8Of(pattern);
        }
        ForgetSearchState(*doc);
    }
}

} // namespace
