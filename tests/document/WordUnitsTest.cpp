#include "SelectionTestFixture.h"

#include "document/CharClasses.h"
#include "document/WordUnits.h"
#include "tests/support/OperationStandIns.h"

namespace {

class WordUnitsTest : public SelectionTestFixture
{
protected:
    ~WordUnitsTest() override { SetApostrophesWordClass(0); }

    WordUnitsTest() { editOptions.flags = kDefaultEditFlags | kEditFlagRecognizeLinks; }

    SettableEditOptions editOptions;
};

TEST_F(WordUnitsTest, WordMotion)
{
    struct Case
    {
        const char *name;
        std::string text;
        int32_t from;
        bool next;
        int32_t to;
        bool links = true;
        int apostrophes = 0;
    } cases[] = {
        {"next word", "one two", 0, true, 4},
        {"next over punctuation", "one, two", 3, true, 5},
        {"previous word", "one two", 6, false, 4},
        {"previous over blanks", "one   two", 6, false, 0},
        {"a decimal number has two words", "pi 3.14 is", 3, true, 4},
        {"apostrophe as a word character", "don't go", 0, true, 6},
        {"apostrophe as a separator", "don't go", 0, true, 3, true, 1},
        {"previous from inside a word", "don't go", 4, false, 0},
        {"a web address is one word", "see www.example.com/a now", 4, true, 22},
        {"address without link recognition", "see www.example.com/a now", 4, true, 7, false},
        {"previous to an address start", "see www.example.com/a now", 20, false, 4},
    };
    for (const Case &c : cases) {
        TDoc &doc = NewDoc();
        Text(doc, c.text);
        Text(doc, "next");
        editOptions.flags =
            c.links ? kDefaultEditFlags | kEditFlagRecognizeLinks : kDefaultEditFlags;
        SetApostrophesWordClass(c.apostrophes);
        WordUnits words(doc, nullptr);
        TTextPos to = c.next ? words.NextWordStart({0, c.from}) : words.PrevWordStart({0, c.from});
        EXPECT_EQ(to.Par, 0) << c.name;
        EXPECT_EQ(to.Offset, c.to) << c.name;
    }
}

TEST_F(WordUnitsTest, WordMotionCrossesParagraphs)
{
    TDoc &doc = NewDoc();
    Text(doc, "ab");
    Text(doc, "cd");
    WordUnits words(doc, nullptr);
    TTextPos p = words.NextWordStart({0, 2}); // at the paragraph mark
    EXPECT_TRUE(PosEqual(p, {1, 0}));
    p = words.PrevWordStart({1, 0});
    EXPECT_TRUE(PosEqual(p, {0, 2}));
    p = words.PrevWordStart({0, 0});
    EXPECT_TRUE(PosEqual(p, {0, 0}));
}

TEST_F(WordUnitsTest, SentenceBoundaries)
{
    struct Case
    {
        const char *name;
        std::string text;
        int32_t pos;
        bool boundary;
    } cases[] = {
        {"after a period and a blank", "It ends. Next", 9, true},
        {"after initials", "The U.S.A. Next", 11, false},
        {"after three periods", "Wait... then", 8, false},
        {"after spaced periods", "Wait. . . then", 10, false},
        {"after a period in quotes", "\"Go.\" She", 6, true},
        {"after a question mark in quotes", "\"Who?\" she", 7, false},
        {"inside a sentence", "one two", 4, false},
        {"after a typed list number", "1. Word", 3, true},
        {"paragraph start", "Word", 0, true},
    };
    for (const Case &c : cases) {
        TDoc &doc = NewDoc();
        Text(doc, c.text);
        WordUnits words(doc, nullptr);
        EXPECT_EQ(words.IsSentenceBoundary({0, c.pos}), c.boundary) << c.name;
    }
}

TEST_F(WordUnitsTest, SentenceRange)
{
    TDoc &doc = NewDoc();
    Text(doc, "First one. The U.S.A. is big. Last");
    WordUnits words(doc, nullptr);
    TTextRange sentence = words.GetSentenceAt({0, 24});
    EXPECT_EQ(sentence, Range(0, 11, 0, 29));
}

TEST_F(WordUnitsTest, RangeTextFlags)
{
    TDoc &doc = NewDoc();
    // tab, line break, picture anchor, no-break space, non-breaking and optional hyphen, "^"
    Text(doc, "a{23=9}b{23=7}c{27=0}d{23=11}e{23=12}f{23=15}g^");
    Text(doc, "x");
    WordUnits words(doc, nullptr);
    TTextRun run{0, 0, 14};
    struct Case
    {
        const char *name;
        uint32_t flags;
        std::u16string text;
    } cases[] = {
        {"default", 0, u"a\tb\r\nc d e-fg^"},
        {"plain", rtPlain, u"a b c d e-fg^"},
        {"search codes", rtSearchCodes, u"a^tb^lc^gd\u00A0e\u2011fg^^"},
        {"names", rtNames, u"a<tab character>b<line break>c<picture>d e-fg^"},
        {"keep hyphens", rtKeepNoBreakHyphens, u"a\tb\r\nc d e\u2011f\u00ADg^"},
        {"optional hyphen as blank", rtOptionalHyphenBlank, u"a\tb\r\nc d e-f g^"},
        {"keep no-break spaces", rtKeepNoBreakSpaces, u"a\tb\r\nc d\u00A0e-fg^"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(words.GetRangeText(run, c.flags), c.text) << c.name;
    EXPECT_EQ(words.GetText(Range(0, 0, 1, 1), rtPlain), u"a b c d e-fg^") << "mark left out";
    EXPECT_EQ(words.GetParsText(Range(0, 12, 1, 1), rtPlain), u"g^ x");
}

} // namespace
