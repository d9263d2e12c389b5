/*
 * Checks how text is divided into words, sentences, file names, links and list numbers, and how a
 * range is turned into plain text. Each test puts paragraphs into a new document and asks a
 * WordUnits reader about positions in them. The answers also depend on state outside the document:
 * the edit flags, the word class of apostrophes and the list of file extensions. Tests that need
 * other values set them before the reader is built.
 */
#include "SelectionTestFixture.h"

#include "document/words/WordUnits.h"
#include "foundation/settings/TOptionsHolder.h"
#include "foundation/text/CharClasses.h"
#include "tests/support/OperationStandIns.h"

namespace {

class WordUnitsTest : public SelectionTestFixture
{
protected:
    // The apostrophe class is set through a free function and outlives the fixture, so it is put
    // back to 0 for the tests that follow.
    ~WordUnitsTest() override { SetApostrophesWordClass(0); }

    WordUnitsTest() { editOptions.flags = kDefaultEditFlags | kEditFlagRecognizeLinks; }

    SettableEditOptions editOptions;
};

// A word takes the blanks after it along, and punctuation counts as a word of its own: in "one,
// two" the comma and its blank lead from 3 to 5. The address starts at 4 and has 17 characters, so
// the next word starts at 4 + 17 + 1 = 22; without link recognition the motion stops at its first
// period, at 7.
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
        // With 0 the apostrophe belongs to the word, so "don't" is passed as a whole; with 1 the
        // motion stops at the apostrophe, at offset 3.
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
    // Forward from the mark leads to the first word of the next paragraph. Backward from there
    // stops at the mark, not at the start of "ab", and at the start of the document the position
    // stays put.
    TTextPos p = words.NextWordStart({0, 2}); // at the paragraph mark
    EXPECT_TRUE(PosEqual(p, {1, 0}));
    p = words.PrevWordStart({1, 0});
    EXPECT_TRUE(PosEqual(p, {0, 2}));
    p = words.PrevWordStart({0, 0});
    EXPECT_TRUE(PosEqual(p, {0, 0}));
}

// A period and a blank are not enough: initials and rows of periods do not end a sentence. The two
// cases with quotes differ both in the mark and in the case of the following word. The start of a
// paragraph is a boundary too.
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
    // The sentence starts at 11 and ends at 29, right after its period, so the blank that follows
    // is left out. The periods of "U.S.A." do not split it.
    EXPECT_EQ(sentence, Range(0, 11, 0, 29));
}

TEST_F(WordUnitsTest, RangeTextFlags)
{
    TDoc &doc = NewDoc();
    // tab, line break, picture anchor, no-break space, non-breaking and optional hyphen, "^"
    Text(doc, "a{23=9}b{23=7}c{27=0}d{23=11}e{23=12}f{23=15}g^");
    Text(doc, "x");
    WordUnits words(doc, nullptr);
    // Each code in braces is one character, so 7 codes' neighbours and the codes themselves make
    // 14 characters, and the paragraph mark lies just outside the run.
    TTextRun run{0, 0, 14};
    struct Case
    {
        const char *name;
        // Without flags an optional hyphen disappears, a no-break space becomes a plain blank and
        // a line break becomes two characters. In the search form a literal ^ is doubled, so it
        // cannot be mistaken for the start of a code.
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
    // The range reaches past the x of the second paragraph, yet GetText returns text of the first
    // one alone.
    EXPECT_EQ(words.GetText(Range(0, 0, 1, 1), rtPlain), u"a b c d e-fg^") << "mark left out";
    // GetParsText does go on into the next paragraph, and with rtPlain the mark between the two
    // reads as a blank.
    EXPECT_EQ(words.GetParsText(Range(0, 12, 1, 1), rtPlain), u"g^ x");
}

} // namespace

namespace {

TEST_F(WordUnitsTest, FileNamesListNumbersAndLinks)
{
    // The list belongs to the shared options holder and not to the fixture, so it has to be
    // emptied again before the test ends.
    GetOptionsHolder().Autocorrect.FileExts = {u"doc", u"txt"};
    struct Case
    {
        const char *name;
        std::string text;
        int32_t at;
        // When there is no file name, the run is empty and starts at the position asked about. A
        // path with a drive is accepted although its extension bin is not listed.
        int32_t fileStart, fileLength; // GetFileNameTokenAt
        int32_t linkOrFileLength;      // GetLinkOrFileNameAt
    };
    const Case cases[] = {
        {"a listed extension", "see notes.doc now", 6, 4, 9, 9},
        {"either case, quotes stripped", "open \"Notes.TXT\", then", 7, 6, 9, 9},
        {"a path with a drive", "at c:\\work\\a.bin here", 5, 3, 13, 13},
        {"an extension not listed", "see notes.bin now", 6, 6, 0, 0},
        {"the position outside the name", "see notes.doc now", 2, 2, 0, 0},
        {"a web address is no file name", "see www.example.com now", 6, 6, 0, 15},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TDoc &doc = NewDoc();
        Text(doc, c.text);
        WordUnits words(doc, nullptr);
        const TTextRun file = words.GetFileNameTokenAt({0, c.at});
        EXPECT_EQ(file.Offset, c.fileStart);
        EXPECT_EQ(file.Length, c.fileLength);
        EXPECT_EQ(words.GetLinkOrFileNameAt({0, c.at}).Length, c.linkOrFileLength);
    }
    // Gives the shared list back empty, which is also the state the next check needs.
    GetOptionsHolder().Autocorrect.FileExts.clear();
    {
        // Without extensions of its own the setting gives the built-in ones.
        TDoc &doc = NewDoc();
        Text(doc, "see notes.pdf now");
        EXPECT_EQ(WordUnits(doc, nullptr).GetFileNameTokenAt({0, 6}).Length, 9);
    }

    // The token is given without its closing mark, but the mark must follow it in the text: "a)"
    // counts and "a" before a blank does not. It also has to open the paragraph, so the a in "x
    // a)" is refused.
    struct ListCase
    {
        std::string text;
        int32_t start, length;
        bool listNumber;
    };
    const ListCase lists[] = {
        {"a) text", 0, 1, true},   {"12. text", 0, 2, true}, {"iv) text", 0, 2, true},
        {"ab) text", 0, 2, false}, {"a text", 0, 1, false},  {"x a) text", 2, 1, false},
    };
    for (const ListCase &c : lists) {
        SCOPED_TRACE(c.text);
        TDoc &doc = NewDoc();
        Text(doc, c.text);
        EXPECT_EQ(WordUnits(doc, nullptr).IsListNumberTokenAt({0, c.start, c.length}),
                  c.listNumber);
    }
}

} // namespace

// A reader that keeps paragraph texts gets the answers of one that reads them afresh, also
// when its questions move between paragraphs and back.
TEST_F(WordUnitsTest, KeptTextsGiveTheAnswersOfFreshOnes)
{
    TDoc &doc = NewDoc();
    Text(doc, "First one. The U.S.A. is big. See www.example.com/a now.");
    Text(doc, "1) Short. Then a longer sentence, with a comma.");
    Text(doc, "Last");
    // The paragraphs alternate as 0, 1, 0, 2, 1, 0, 1, so a kept text is left and needed again,
    // and an answer taken from the wrong paragraph would show.
    const TTextPos questions[] = {{0, 0}, {1, 4}, {0, 24}, {2, 1}, {1, 30}, {0, 40}, {1, 0}};
    WordUnits fresh(doc, nullptr);
    // Lives through the whole loop, so later questions can meet texts kept from earlier ones; the
    // document is not edited meanwhile.
    WordUnits kept(doc, nullptr, WordUnits::TextKeeping::WhileReading);
    for (const TTextPos &at : questions) {
        EXPECT_EQ(kept.GetSentenceAt(at), fresh.GetSentenceAt(at)) << at.Par << ":" << at.Offset;
        const TTextRun word = kept.GetWordAt(at), expectedWord = fresh.GetWordAt(at);
        EXPECT_EQ(word.Offset, expectedWord.Offset) << at.Par << ":" << at.Offset;
        EXPECT_EQ(word.Length, expectedWord.Length) << at.Par << ":" << at.Offset;
        EXPECT_TRUE(PosEqual(kept.NextWordStart(at), fresh.NextWordStart(at)));
        EXPECT_TRUE(PosEqual(kept.PrevWordStart(at), fresh.PrevWordStart(at)));
    }
}
