// Field code texts: tokens, the parsers and builders of the codes the program edits, and
// the number texts of results and list labels.
#include "document/fields/FieldCodes.h"

#include "StyleListBuilder.h"
#include "platform/Unicode.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Turns code texts into UTF-8 so that a failure message shows which case went wrong.
std::string Narrow(std::u16string_view text)
{
    return platform::WideToUtf8(text);
}

// The type word itself is never among the tokens, so a bare PAGE gives none. A backslash before a
// quote or another backslash makes that character literal, while before a letter it stays, which
// is how the switch \o survives as a token. In the case with text after an empty pair of quotes,
// the space becomes part of the token.
TEST(FieldCodes, TokensAfterTheTypeWord)
{
    struct Case
    {
        std::u16string code;
        std::vector<std::u16string> tokens;
    } cases[] = {
        {u"", {}},
        {u"  PAGE  ", {}},
        {u"HYPERLINK \"http://a b\" \\o tip", {u"http://a b", u"\\o", u"tip"}},
        // Typographic quotes open and close like straight ones.
        {u"REF \u201Cmy mark\u201D \\h", {u"my mark", u"\\h"}},
        {u"X \\\"q\\\" \\\\x", {u"\"q\"", u"\\x"}},
        // A quote after text ends the token and opens the next one.
        {u"X ab\"c d\"", {u"ab", u"c d"}},
        // An empty quoted argument counts only when the text ends it.
        {u"X \"\"", {u""}},
        {u"X \"\" y", {u" y"}},
        {u"TOC \\o \"1-3\" \\h", {u"\\o", u"1-3", u"\\h"}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(TokenizeFieldCode(c.code), c.tokens) << Narrow(c.code);
}

// An address with an at sign but no scheme gets "mailto:" in front, which is why the address
// parsed back has its own column. An empty address is left out when there is a bookmark, but
// written as "" when there is neither. Quotes and backslashes are escaped on building and restored
// on parsing.
TEST(FieldCodes, HyperlinksParseAndBuildBothWays)
{
    struct Case
    {
        std::u16string address, bookmark, tooltip; // as given to the builder
        std::u16string code;                       // built
        std::u16string parsedAddress;              // parsed back
    } cases[] = {
        {u"http://x.org", u"", u"", u"HYPERLINK \"http://x.org\"", u"http://x.org"},
        {u"me@x.org", u"", u"", u"HYPERLINK \"mailto:me@x.org\"", u"mailto:me@x.org"},
        {u"mailto:me@x.org", u"", u"", u"HYPERLINK \"mailto:me@x.org\"", u"mailto:me@x.org"},
        {u"http://u@x.org", u"", u"", u"HYPERLINK \"http://u@x.org\"", u"http://u@x.org"},
        {u"", u"", u"", u"HYPERLINK \"\"", u""},
        {u"", u"Intro", u"", u"HYPERLINK \\l \"Intro\"", u""},
        {u"a.doc", u"Intro", u"", u"HYPERLINK \"a.doc\" \\l \"Intro\"", u"a.doc"},
        {u"a\"b\\c", u"m\"k", u"t\"t", u"HYPERLINK \"a\\\"b\\\\c\" \\l \"m\\\"k\" \\o \"t\\\"t\"",
         u"a\"b\\c"},
    };
    for (const Case &c : cases) {
        // A named copy, because the builder takes the tooltip by pointer. A null pointer stands
        // for no tooltip and leaves out the \o switch.
        const WideString tip = c.tooltip;
        const WideString code =
            BuildHyperlinkCode(c.address, c.bookmark, tip.empty() ? nullptr : &tip);
        EXPECT_EQ(code, c.code) << Narrow(c.code);
        WideString address, bookmark, tooltip;
        ParseHyperlinkCode(code, address, bookmark, &tooltip);
        EXPECT_EQ(address, c.parsedAddress) << Narrow(c.code);
        EXPECT_EQ(bookmark, c.bookmark) << Narrow(c.code);
        EXPECT_EQ(tooltip, c.tooltip) << Narrow(c.code);
    }
    // A number sign and a name is a place in this document.
    WideString address = u"x", bookmark;
    // The address starts as "x" to show that the parser clears it when the target is only a
    // bookmark. The null pointer says that the tooltip is not wanted.
    ParseHyperlinkCode(u"HYPERLINK \"#Intro\"", address, bookmark, nullptr);
    EXPECT_EQ(address, u"");
    EXPECT_EQ(bookmark, u"Intro");

    // An empty anchor adds nothing, not even the number sign, so after both calls the link holds
    // just one.
    WideString link = u"a.doc";
    AppendLinkAnchor(link, u"");
    AppendLinkAnchor(link, u"Intro");
    EXPECT_EQ(link, u"a.doc#Intro");
}

TEST(FieldCodes, TableOfContentsOptions)
{
    struct Case
    {
        std::u16string code;
        int highest, outline, pages, digitSet, digit, separatorSet;
        std::u16string styles, bookmark, separator;
    } cases[] = {
        {u"TOC", 3, 1, 1, 0, 0, 0, u"", u"", u""},
        {u"TOC \\o \"1-5\" \\h \\z \\u", 5, 1, 1, 0, 0, 0, u"", u"", u""},
        // Only an argument starting with 1 counts, and only its last character.
        {u"TOC \\o \"2-5\"", 3, 1, 1, 0, 0, 0, u"", u"", u""},
        {u"TOC \\o \"1-12\"", 2, 1, 1, 0, 0, 0, u"", u"", u""},
        {u"TOC \\o \"1-0\"", 1, 1, 1, 0, 0, 0, u"", u"", u""},
        {u"TOC \\n \\t \"Head,1\" \\b mark \\e \"-\"", 3, 1, 0, 0, 0, 1, u"Head,1", u"mark", u"-"},
        {u"TOC \\r7", 3, 1, 1, 1, 3, 0, u"", u"", u""},
        {u"TOC \\r0", 3, 1, 1, 1, 0, 0, u"", u"", u""},
        // A switch at the end without its argument changes nothing.
        {u"TOC \\e", 3, 1, 1, 0, 0, 0, u"", u"", u""},
    };
    for (const Case &c : cases) {
        TTOC_Options options;
        // A value that no case expects, so a parser that failed to set the default of 3 would be
        // noticed.
        options.HighestLevel = 99;
        ParseTocCode(c.code, options);
        EXPECT_EQ(options.HighestLevel, c.highest) << Narrow(c.code);
        EXPECT_EQ(options.UseOutlineLevels, c.outline) << Narrow(c.code);
        EXPECT_EQ(options.PageNumbers, c.pages) << Narrow(c.code);
        EXPECT_EQ(options.DigitSwitchSet, c.digitSet) << Narrow(c.code);
        EXPECT_EQ(options.DigitSwitchValue, c.digit) << Narrow(c.code);
        EXPECT_EQ(options.SeparatorSet, c.separatorSet) << Narrow(c.code);
        EXPECT_EQ(options.StyleList, c.styles) << Narrow(c.code);
        EXPECT_EQ(options.Bookmark, c.bookmark) << Narrow(c.code);
        EXPECT_EQ(options.Separator, c.separator) << Narrow(c.code);
    }
}

TEST(FieldCodes, TableOfContentsCodesAreBuiltAndReadBack)
{
    struct Case
    {
        // Rows fill the options by position, so adding or moving a member of TTOC_Options changes
        // what the numbers below mean.
        TTOC_Options options;
        std::u16string code;
    } cases[] = {
        {{}, u"TOC \\h \\o \"1-3\" \\u \\p \" \""},
        {{u"", 5, 0, 0}, u"TOC \\h \\o \"1-5\" \\n"},
        {{u"", 2, 1, 1, 1, 1}, u"TOC \\h \\o \"1-2\" \\u \\r2"},
        {{u"My \"S\",1", 3, 1, 1, 0, 0, 1, u"b", u"-"},
         u"TOC \\h \\t \"My \\\"S\\\",1\" \\p \" \" \\b \"b\" \\e \"-\""},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(BuildTocCode(c.options), c.code);
        // Only the style list, the page number flag and the bookmark are compared after reading
        // back; the quotes in the style name show that escaping is undone.
        TTOC_Options read;
        ParseTocCode(BuildTocCode(c.options), read);
        EXPECT_EQ(read.StyleList, c.options.StyleList);
        EXPECT_EQ(read.PageNumbers, c.options.PageNumbers);
        EXPECT_EQ(read.Bookmark, c.options.Bookmark);
    }
}

// Entry text and bookmark lose the spaces at their ends.
TEST(FieldCodes, IndexEntriesAndIndexes)
{
    TXEOptions entry;
    ParseXECode(u"XE \" Apple:Red \" \\t \"See fruit\" \\r \" mark \" \\y \"ap\" \\b \\i \\f x",
                entry);
    EXPECT_EQ(entry.EntryText, u"Apple:Red");
    EXPECT_EQ(entry.CrossReference, u"See fruit");
    EXPECT_EQ(entry.Bookmark, u"mark");
    EXPECT_EQ(entry.EntryType, u"x");
    EXPECT_EQ(entry.BoldPageNumber, 1);
    EXPECT_EQ(entry.ItalicPageNumber, 1);
    // The same entry object is used again, so this also shows that the old text is replaced. Of
    // two unquoted words the last one is kept.
    ParseXECode(u"XE first second", entry);
    EXPECT_EQ(entry.EntryText, u"second");

    struct Case
    {
        // The column count is capped, so 9 gives 4, and a word instead of a number gives 0. The
        // separator counts as a tab when it is a tab character or empty, but not when it is ", ".
        // The digit value is one less than written, \y3 giving 2, and \y without a digit gives 1.
        std::u16string code;
        int32_t columns;
        int runIn, tab, digit, heading;
        int32_t language;
    } cases[] = {
        {u"INDEX", 0, 0, 0, 1, 0, 1033},
        {u"INDEX \\c \"2\" \\r \\h \"A\" \\z \"1036\"", 2, 1, 0, 1, 1, 1036},
        {u"INDEX \\c 9 \\e \"\t\" \\y3", 4, 0, 1, 2, 0, 1033},
        {u"INDEX \\c x \\z 0 \\e \"\"", 0, 0, 1, 1, 0, 1033},
        {u"INDEX \\e \", \" \\y", 0, 0, 0, 1, 0, 1033},
    };
    for (const Case &c : cases) {
        TIndexOptions options;
        // The last argument is the language to use when the code names none; \z 0 also falls back
        // to it.
        ParseIndexCode(c.code, options, 1033);
        EXPECT_EQ(options.Columns, c.columns) << Narrow(c.code);
        EXPECT_EQ(options.RunIn, c.runIn) << Narrow(c.code);
        EXPECT_EQ(options.TabSeparator, c.tab) << Narrow(c.code);
        EXPECT_EQ(options.DigitValue, c.digit) << Narrow(c.code);
        EXPECT_EQ(options.HeadingLetters, c.heading) << Narrow(c.code);
        EXPECT_EQ(options.Language, c.language) << Narrow(c.code);
    }
}

// Codes in the private range are moved down by 0xF000 only for a symbol font: 61623 is 0xF0B7 and
// becomes 183 with Symbol, but stays as it is with Arial or without a font. A missing number or
// one that is too large gives a question mark, while a word gives 0.
TEST(FieldCodes, SymbolCodes)
{
    // Only the font named exactly "Symbol" counts as a symbol font here; the parser asks through
    // this callback and needs no document.
    const SymbolFontQuery symbolFonts = [](std::u16string_view font) { return font == u"Symbol"; };
    struct Case
    {
        std::u16string code;
        int32_t character;
        std::u16string font;
    } cases[] = {
        {u"SYMBOL 183 \\f \"Symbol\" \\s 10", 183, u"Symbol"},
        {u"SYMBOL 61623 \\f \"Symbol\"", 0xF0B7 - 0xF000, u"Symbol"},
        {u"SYMBOL 61623 \\f \"Arial\"", 0xF0B7, u"Arial"},
        {u"SYMBOL 61623", 0xF0B7, u""},
        {u"SYMBOL 169 \\f   \"  Wingdings \"", 169, u"Wingdings"},
        {u"SYMBOL", '?', u""},
        {u"SYMBOL x", 0, u""},
        {u"SYMBOL 99999999", '?', u""},
    };
    for (const Case &c : cases) {
        // Starts with old text, because the parser must empty it when the code has no \f switch.
        WideString font = u"stale";
        EXPECT_EQ(ParseSymbolCode(c.code, font, symbolFonts), c.character) << Narrow(c.code);
        EXPECT_EQ(font, c.font) << Narrow(c.code);
    }
    EXPECT_EQ(BuildSymbolCode(65, u"Symbol"), u"SYMBOL 65 \\f \"Symbol\"");
    EXPECT_EQ(BuildSymbolCode(183, u"Symbol"), u"SYMBOL 183 \\f \"Symbol\" \\u");
}

TEST(FieldCodes, ReferencesAndSwitchWords)
{
    bool hyperlink = false, other = false;
    WideString bookmark;
    ParsePageRefCode(u"PAGEREF _Toc1 \\h \\p", &hyperlink, &other, bookmark);
    EXPECT_TRUE(hyperlink && other);
    EXPECT_EQ(bookmark, u"_Toc1");
    // Both flags are still true from the call before, so this checks that an absent \h is written
    // as false rather than left alone. The bookmark is found even though a switch comes before it.
    ParseNoteRefCode(u"NOTEREF \\f n1", &hyperlink, &other, bookmark);
    EXPECT_FALSE(hyperlink);
    EXPECT_TRUE(other);
    EXPECT_EQ(bookmark, u"n1");

    // The case of the switch word picks the case of the result: "roman" gives lower-case numerals
    // and "ROMAN" upper-case ones. When two switches are present the last one decides. Without a
    // switch the default applies, and kNoNumberStyle then turns into decimal.
    struct Case
    {
        std::u16string code;
        uint8_t defaultStyle, style;
    } cases[] = {
        {u"PAGE", kNoNumberStyle, nsDecimal},
        {u"PAGE", nsUpperRoman, nsUpperRoman},
        {u"PAGE \\* roman", nsDecimal, nsLowerRoman},
        {u"PAGE \\* ROMAN", nsDecimal, nsUpperRoman},
        {u"PAGE \\* ALPHABETIC \\* Arabic", nsUpperRoman, nsDecimal},
        {u"PAGE \\* alphabetic", nsDecimal, nsLowerLetters},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FindCaseSwitch(c.code, c.defaultStyle), c.style) << Narrow(c.code);

    // The last picture with an argument wins, so the bare \@ at the end does not erase "yy". With
    // nothing but a bare switch the result is empty.
    EXPECT_EQ(GetDatePictureSwitch(u"DATE \\@ \"d MMMM\" \\@ \"yy\" \\@"), u"yy");
    EXPECT_EQ(GetDatePictureSwitch(u"DATE \\@"), u"");
}

// The name is matched without regard to case, and what follows the comma is not needed for the
// match. The name handed back is the style's own spelling, even when the code used the French one.
// An unknown style gives index -1 and the name as written.
TEST(FieldCodes, StyleReferencesFindTheStyleByNameOrFrenchName)
{
    TStyleList styles;
    FillStyleList(styles, {{"Normal"}, {"Heading 1"}});
    // The position of "Heading 1" in the list above, counted from 0; it must follow any change to
    // that list.
    const int32_t heading = 1;
    int32_t index = 0;
    bool numbered = false;
    WideString name;
    EXPECT_FALSE(
        ParseStyleRefCode(styles, u"STYLEREF \"heading 1,H1\" \\n", index, numbered, name));
    EXPECT_EQ(index, heading);
    EXPECT_TRUE(numbered);
    EXPECT_EQ(name, u"Heading 1");
    // The \* switch and its word are skipped when looking for the name. The return value is true
    // here with \l and was false for the code without it, and numbered must go back to false.
    EXPECT_TRUE(ParseStyleRefCode(styles, u"STYLEREF \\* MERGEFORMAT \"Titre 1\" \\l", index,
                                  numbered, name));
    EXPECT_EQ(index, heading);
    EXPECT_FALSE(numbered);
    ParseStyleRefCode(styles, u"STYLEREF Missing", index, numbered, name);
    EXPECT_EQ(index, -1);
    EXPECT_EQ(name, u"Missing");
}

// First-capital treats the whole text as one, so "again" stays lower-case after the full stop. The
// caps kind starts a new word after a space, hyphen or apostrophe and lowers the rest, but in
// "2nd" the digit already starts the word, so the n stays small. Accented letters change case as
// well.
TEST(FieldCodes, CaseConversions)
{
    struct Case
    {
        std::u16string text;
        uint8_t kind;
        std::u16string result;
    } cases[] = {
        {u"héllo wORLD", ckUpper, u"HÉLLO WORLD"},
        {u"HÉLLO World", ckLower, u"héllo world"},
        {u"hello WORLD. again", ckFirstCap, u"Hello world. again"},
        {u"hello wORLD 2nd-rate o'neil", ckCaps, u"Hello World 2nd-Rate O'Neil"},
        {u"MiXeD", ckNone, u"MiXeD"},
        {u"", ckCaps, u""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ApplyCaseSwitch(c.text, c.kind), c.result) << Narrow(c.text);
}

// Letters repeat after the 26th, so 28 is 26 + 2 and gives the second letter twice. There is no
// letter for zero, so the text is empty, while decimal keeps its sign.
TEST(FieldCodes, NumbersAsTexts)
{
    struct Case
    {
        int32_t number;
        uint8_t style;
        std::u16string text;
    } cases[] = {
        {12, nsDecimal, u"12"},           {-3, nsDecimal, u"-3"},   {28, nsLowerLetters, u"bb"},
        {3, nsUpperLetters, u"C"},        {0, nsUpperLetters, u""}, {14, nsLowerRoman, u"xiv"},
        {1999, nsUpperRoman, u"MCMXCIX"},
    };
    // The style is printed as an int in the message because a uint8_t would come out as a
    // character.
    for (const Case &c : cases)
        EXPECT_EQ(NumberToText(c.number, c.style), c.text) << c.number << "/" << int(c.style);

    // Note symbols run through a set of four and then double. For 5, (5 - 1) % 4 is 0 and 4 / 4 +
    // 1 is 2, giving two asterisks; for 8 it is the fourth symbol twice. Repeating without a limit
    // would give over 536 million characters for INT32_MAX, hence the bound checked at the end.
    struct FormatCase
    {
        int32_t number;
        TNumberFormat format;
        std::u16string text;
    } formats[] = {
        {4, nfDecimal, u"4"},      {4, nfUpperRoman, u"IV"},
        {4, nfLowerRoman, u"iv"},  {4, nfUpperLetter, u"D"},
        {4, nfLowerLetter, u"d"},  {4, nfDecimalLeadingZero, u"d"},
        {1, nfNoteSymbols, u"*"},  {2, nfNoteSymbols, u"\u2020"},
        {5, nfNoteSymbols, u"**"}, {8, nfNoteSymbols, u"\u00A7\u00A7"},
        {0, nfNoteSymbols, u""},
    };
    for (const FormatCase &c : formats)
        EXPECT_EQ(FormatNumberByNumberingType(c.number, c.format), c.text)
            << c.number << "/" << c.format;
    // A hostile start number gives a bounded mark.
    EXPECT_LE(FormatNumberByNumberingType(INT32_MAX, nfNoteSymbols).size(), 256u);
}

// Characters of low value stand for levels counted from 0, and the result lists them as digits
// counted from 1 in ascending order: 8 and 1 become 9 and 2 and are returned as "29". Ordinary
// text has none and gives an empty list. The strings are built from character lists because a zero
// character would end a literal early.
TEST(FieldCodes, LevelNumbersOfALevelText)
{
    EXPECT_EQ(BuildLevelNumberList(std::u16string{u'\x00', u'.', u'\x02', u')'}), u"13");
    EXPECT_EQ(BuildLevelNumberList(u"none"), u"");
    EXPECT_EQ(BuildLevelNumberList(std::u16string{u'\x08', u'\x01'}), u"29");
}

} // namespace
