// The pattern compiler: the trees it builds and every message it gives.
#include "sideboard/find/SearchCodes.h"
#include "sideboard/find/SearchSettings.h"
#include "sideboard/find/TToken.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Compiles find and replacement texts into the token trees held by FindTokens() and compares those
// trees, written out as text, and the messages of refused patterns with expected strings.
// CompileFind and CompileReplace return the outcome together with a copy of the message, while the
// tree stays behind in the shared root for Tree and the direct checks to read. A tree or flag is
// therefore that of the latest compilation. Replacements are checked against the find pattern
// compiled before them, so a test compiles the find text first.
struct Compiled
{
    bool ok;
    std::string error;
};

Compiled CompileFind(const std::u16string &text, bool wildcards)
{
    // Compile takes the position by reference, so it needs a variable of its own that starts at 1
    // for each compilation.
    int32_t pos = 1;
    bool ok = FindTokens().Find.Compile(text, pos, wildcards, kCompileFind, 0);
    return {ok, FindTokens().ErrorText};
}

// Group references are judged by the find pattern that was compiled last: after "(a)(b)", "\2" is
// accepted and "\3" refused. Without a CompileFind call first, the result would depend on what an
// earlier step left there.
Compiled CompileReplace(const std::u16string &text, bool wildcards)
{
    int32_t pos = 1;
    bool ok = FindTokens().Replace.Compile(text, pos, wildcards, kCompileReplace, 0);
    return {ok, FindTokens().ErrorText};
}

// The root as a short description: c(code) char, s/n set, g(...) group, <, >, ^ boundaries,
// r(n) back reference; {min,max} after a repeated token and a trailing ~ on greedy ones.
std::string Describe(const TToken &token)
{
    // Tokens are written with nothing between them, so "#211" for "^#1" reads as code 21 followed
    // by the character "1".
    std::string out;
    switch (token.Kind) {
    case tkChar:
        // Only codes 32 to 126 are printed as themselves, which also keeps the cast to char exact.
        // Code 65 gives "A", code 8212 gives "#8212".
        out = token.Code >= 32 && token.Code < 127 ? std::string(1, static_cast<char>(token.Code))
                                                   : "#" + std::to_string(token.Code);
        break;
    case tkSet:
    case tkNegatedSet:
        out = token.Kind == tkSet ? "[" : "[!";
        // A range packs its first code in the low 16 bits and its last code in the high 16 bits,
        // so a to z is written "97-122;" and a single code repeats itself, as in "9-9;".
        for (uint32_t range : token.Ranges)
            out += std::to_string(range & 0xFFFF) + "-" + std::to_string(range >> 16) + ";";
        out += "]";
        break;
    case tkBackReference:
        // Group numbers count from 0 in the token, so "\1" in a pattern is described as "\0".
        out = "\\" + std::to_string(token.GroupNumber);
        break;
    case tkWordStart:
        out = "<";
        break;
    case tkWordEnd:
        out = ">";
        break;
    case tkParStart:
        out = "^";
        break;
    // Kinds without a case of their own are written as a group, by recursion into their members.
    default:
        out = "(";
        for (const auto &member : token.Tokens)
            out += Describe(*member);
        out += ")";
    }
    if (token.Kind != tkSequence || token.Min != 1 || token.Max != 1) {
        // A count of exactly one is left out. "x{2,}" gives "{2,*}", since the unbounded maximum
        // is written as a star instead of its number.
        if (token.Min != 1 || token.Max != 1)
            out += "{" + std::to_string(token.Min) + "," +
                   (token.Max == kUnboundedCount ? std::string("*") : std::to_string(token.Max)) +
                   "}";
    }
    // Greediness is written apart from the count, so "x{3}" gives "x{3,3}~" although its count
    // leaves no choice.
    if (token.Greedy)
        out += "~";
    return out;
}

// The root's members, "|" where a split stands.
std::string Tree()
{
    // Only the members of the find root are written; a count, a greedy flag or brackets of the
    // root itself would not show.
    const TToken &root = FindTokens().Find;
    std::string out;
    for (size_t i = 0; i < root.Tokens.size(); ++i) {
        // A split is the index of the first member after the bar: "(a)|(b)" has members 0 and 1
        // and FirstSplit 1, so the bar is written before member 1.
        if (static_cast<int32_t>(i) == root.FirstSplit ||
            static_cast<int32_t>(i) == root.SecondSplit)
            out += "|";
        out += Describe(*root.Tokens[i]);
    }
    return out;
}

class PatternCompilerTest : public ::testing::Test
{
protected:
    // Tokens and search settings are reached through free functions and outlast a test. Without
    // this reset, the whole words option or a format condition set by one test would change the
    // trees of the next.
    void SetUp() override
    {
        CreateFindTokens();
        SearchSettings() = TSearchSettings{};
    }
};

TEST_F(PatternCompilerTest, BuildsTheTreesOfValidPatterns)
{
    struct Case
    {
        std::u16string text;
        bool wildcards;
        std::string tree;
    };
    // The same text may compile differently by mode: "?" stays a plain character without wildcards
    // and becomes code 20 with them. "^065" is read as decimal, giving "A", while "^x2014" is
    // hexadecimal, and 0x2014 is 8212, the same as "^u8212". The letter ranges also gain the
    // ligatures ae and oe in the matching case, codes 230 and 339 or 198 and 338.
    const Case cases[] = {
        {u"colou?r", false, "colou?r"},
        {u"colou?r", true, "colou#20r"},
        {u"<<Chapter", true, "^Chapter"},
        {u"[a-z]", true, "[97-122;230-230;339-339;]"},
        {u"[A-Z]", true, "[65-90;198-198;338-338;]"},
        {u"[!^p^b]", true, "[!2-2;3-3;]"},
        {u"x{2-5}", true, "x{2,5}~"},
        {u"x{2:5}", true, "x{2,5}~"},
        {u"x{2;5}", true, "x{2,5}~"},
        {u"x{ 2 , 5 }", true, "x{2,5}~"},
        {u"x{3}", true, "x{3,3}~"},
        {u"x{2,}", true, "x{2,*}~"},
        {u"?{1,}", true, "#20{1,*}"}, // an unbounded any character stays lazy
        {u"a@", true, "a{1,*}"},
        {u"*abc", true, "#20{0,*}abc"},
        {u"(<[a-z]@>) \\1", true, "(<[97-122;230-230;339-339;]{1,*}>) \\0"},
        {u"^13", false, "#2"},
        {u"^p", false, "#2"},
        {u"^065", false, "A"},
        {u"^u8212", false, "#8212"},
        {u"^x2014", false, "#8212"},
        {u"^t^l^m^n^s", false, "#9#7#8#6#11"},
        {u"a\tb", false, "a#9b"},
        {u"^w", false,
         "[9-9;11-11;32-32;160-160;5760-5760;8192-8203;8239-8239;8287-8287;"
         "12288-12288;65279-65279;]{1,*}~"},
        {u"\\*", true, "*"},
        {u"a*", false, "a*"},
    };
    // The output narrows each UTF-16 unit to a char, which loses nothing because these patterns
    // are plain ASCII.
    for (const Case &c : cases) {
        Compiled result = CompileFind(c.text, c.wildcards);
        EXPECT_TRUE(result.ok) << std::string(c.text.begin(), c.text.end()) << " " << result.error;
        EXPECT_EQ(Tree(), c.tree) << std::string(c.text.begin(), c.text.end());
    }
}

// "?" is #20 and "*" #20{0,*}. A run ending with "*" becomes its "?"s and one "*"; one ending
// with "?" keeps that "?" last. Counts apply first, "?@" takes no part, and runs stay within
// parts and groups.
TEST_F(PatternCompilerTest, RunsOfAnyCharactersCompileToOneForm)
{
    // The rewriting keeps the least number of characters a run takes. "a?*?*b" has two "?", so two
    // single tokens stand before the one star; "a*?**?b" also has two, but ends with "?", so one
    // stands before the star and one after it. In the long case the leading star stays apart and
    // the eight "?" that follow come before a single star.
    const std::pair<std::u16string, std::string> cases[] = {
        {u"a********b", "a#20{0,*}b"},
        {u"a?*?*b", "a#20#20#20{0,*}b"},
        {u"a*?**?b", "a#20#20{0,*}#20b"},
        {u"a*?b", "a#20{0,*}#20b"},
        {u"a**{2}b", "a#20{0,*}#20{2,2}~b"}, // the count belongs to the second star
        {u"a*@*{0,}?b", "a#20{0,*}#20b"},    // still lazy stars
        {u"x?@*?@y", "x#20{1,*}#20{0,*}#20{1,*}y"},
        {u"*???**?**???*?**24?", "#20{0,*}#20#20#20#20#20#20#20#20#20{0,*}24#20"},
        {u"**x", "#20{0,*}#20{0,*}x"}, // the leading star takes one character at most
        {u"?*?x", "#20#20{0,*}#20x"},
        {u"a*?|**?|?**", "a#20{0,*}#20|#20{0,*}#20|#20#20{0,*}"},
        {u"(a*?*)*?*\\1", "(a#20#20{0,*})#20#20{0,*}\\0"},
    };
    for (const auto &[text, tree] : cases) {
        // Wildcards must be on here, as "*" and "?" are plain characters without them.
        Compiled result = CompileFind(text, true);
        EXPECT_TRUE(result.ok) << std::string(text.begin(), text.end()) << " " << result.error;
        EXPECT_EQ(Tree(), tree) << std::string(text.begin(), text.end());
    }
}

TEST_F(PatternCompilerTest, RefusesInvalidPatternsWithTheirMessages)
{
    struct Case
    {
        std::u16string text;
        bool wildcards;
        std::string message; // "" for the silent failures
    };
    // The root has room for two splits, which is why "a|b|c|d" with its three bars is refused. The
    // "^" cases run without wildcards, and some of their codes are refused only in a find text:
    // "^&" is valid in a replacement.
    const Case cases[] = {
        {u"<<<<", true, "\"<<<<\" is not allowed."},
        {u"><", true, "\"><\" is not allowed."},
        {u"a>>", true, "\">>\" is not allowed."},
        {u"<>", true, "\"<>\" is not allowed."},
        {u"<<", true, ""},
        {u"<", true, ""},
        {u">", true, ""},
        {u"()", true, ""},
        {u"[z-a]", true, "\"[...z-a...\" is not allowed."},
        {u"[]", true, "\"[]\" is not allowed."},
        {u"[^?]", true, "\"[...^?...]\" is not allowed."},
        {u"[-a]", true, "\"[-\" is not allowed."},
        {u"[a--b]", true, "\"[...--\" is not allowed."},
        {u"[a-]", true, "\"...-]\" is not allowed."},
        {u"[ab", true, "Missing closing bracket \"]\"."},
        {u"[", true, "Missing closing bracket \"]\"."},
        {u"x{0,0}", true, "\"{0,0}\" is not allowed."},
        {u"x{3,1}", true, "\"{3,1}\" is not allowed."},
        {u"x{0}", true, "\"{0}\" is not allowed."},
        {u"x{a}", true, "\"{a}\" is not allowed."},
        {u"x{2", true, "Missing closing bracket \"}\"."},
        {u"x{2,5", true, "Missing closing bracket \"}\"."},
        {u"x{2x5}", true, "\"{2x5}\" is not allowed."},
        {u"{2}", true, "\"{\" must be preceded by a character."},
        {u"@", true, "\"@\" must be preceded by a character."},
        {u"a|@", true, "\"|@\" is not allowed."},
        {u"a|{2}", true, "\"|{\" is not allowed."},
        {u"(a*){2,}", true, ""},
        {u"(a*)@", true, ""},
        {u"a||b", true, "\"||\" is not allowed."},
        {u"a|b|c|d", true, "\"...|...|...|...\" is not allowed."},
        {u"(a|b)", true, "\"(...|...)\" is not allowed."},
        {u"(a(b))", true, "\"(...(...)...)\" is not allowed."},
        {u"(ab", true, "Missing closing bracket \")\"."},
        {u"(", true, "Missing closing bracket \")\"."},
        {u"ab)", true, "Closing bracket \")\" with no opening bracket."},
        {u"a]", true, "Closing bracket \"]\" with no opening bracket."},
        {u"a}", true, "Closing bracket \"}\" with no opening bracket."},
        {u"a\\", true, "\"\\\" must be followed by a character."},
        {u"(a)\\2", true, "\"\\2\" is not a valid group number."},
        {u"\\0", true, "\"\\0\" is not a valid group number."},
        {u"a\\\x01", true, ""},
        {u"a\x01", false, ""},
        {u"^x", false, "\"^x\" is not allowed."},
        {u"^u", false, "\"^u\" is not allowed."},
        {u"^0", false, "\"^0\" is not allowed."},
        {u"^5", false, "\"^5\" is not allowed."},
        {u"^&", false, "\"^&\" is not allowed."},
        {u"^c", false, "\"^c\" is not allowed."},
        {u"^z", false, "\"^z\" is not allowed."},
        {u"a^", false, "\"^\" must be followed by a character to form a valid special character."},
    };
    for (const Case &c : cases) {
        Compiled result = CompileFind(c.text, c.wildcards);
        EXPECT_FALSE(result.ok) << std::string(c.text.begin(), c.text.end());
        // The exact comparison also covers the silent failures: "<<" follows a pattern that gave a
        // message, so its empty text shows that the earlier message does not linger.
        EXPECT_EQ(result.error, c.message) << std::string(c.text.begin(), c.text.end());
    }
}

TEST_F(PatternCompilerTest, SplitsMarkTheFoundPartAndBoundTheReplacementsGroups)
{
    // The members are (a) at 0 and (b) at 1. A replacement may refer to the group after the bar,
    // which is "\2", but not to the one before it, although both numbers exist in the pattern.
    ASSERT_TRUE(CompileFind(u"(a)|(b)", true).ok);
    EXPECT_EQ(FindTokens().Find.FirstSplit, 1);
    EXPECT_EQ(FindTokens().Find.SecondSplit, kNoSplit);
    Compiled refused = CompileReplace(u"\\1", true);
    EXPECT_FALSE(refused.ok);
    EXPECT_EQ(refused.error, "\"\\1\" is not allowed.");
    EXPECT_TRUE(CompileReplace(u"\\2", true).ok);

    // With two bars the members are a, (b) and c, so the second split is index 2, where c begins.
    ASSERT_TRUE(CompileFind(u"a|(b)|c", true).ok);
    EXPECT_EQ(FindTokens().Find.SecondSplit, 2);
}

TEST_F(PatternCompilerTest, ReplacementsKeepOperatorsAndRefuseMixedReferences)
{
    // This one compilation serves the replacements in the table: compiling a replacement leaves
    // the find pattern's two groups in place.
    ASSERT_TRUE(CompileFind(u"(a)(b)", true).ok);
    struct Case
    {
        std::u16string text;
        bool ok;
        std::string message;
    };
    const Case cases[] = {
        {u"\\2 \\1", true, ""},
        {u"^&^&", true, ""},
        {u"(x)*?", true, ""},
        {u"", true, ""},
        {u"^&\\1", false, "\"^&...\\n\" is not allowed."},
        {u"\\3", false, "\"\\3\" is not a valid group number."},
        {u"^1", false, "\"^1\" is not allowed."},
        {u"^b", false, "\"^b\" is not allowed."},
        {u"^?", false, "\"^?\" is not allowed."},
    };
    for (const Case &c : cases) {
        Compiled result = CompileReplace(c.text, true);
        EXPECT_EQ(result.ok, c.ok) << std::string(c.text.begin(), c.text.end());
        // Accepted replacements are compared as well, with an empty message, so a success must not
        // keep the text of an earlier refusal.
        EXPECT_EQ(result.error, c.message) << std::string(c.text.begin(), c.text.end());
    }
    ASSERT_TRUE(CompileReplace(u"(x)*", true).ok);
    // In a replacement the brackets and the star are ordinary characters, so "(x)*" gives four
    // tokens instead of a group with something after it.
    EXPECT_EQ(FindTokens().Replace.Tokens.size(), 4u);
    ASSERT_TRUE(CompileReplace(u"^&", true).ok);
    EXPECT_EQ(FindTokens().Replace.Tokens[0]->Kind, tkBackReference);
    // "^&" stands for the whole found text and is stored as a back reference with number -1, which
    // cannot collide with the groups, counted from 0.
    EXPECT_EQ(FindTokens().Replace.Tokens[0]->GroupNumber, -1);
}

TEST_F(PatternCompilerTest, AnEmptyFindTextTakesTheDefaultPattern)
{
    ASSERT_TRUE(CompileFind(u"", false).ok);
    EXPECT_TRUE(FindTokens().DefaultPattern);
    // An explicit "?{1,}" compiles to the same token without the "~", so the greedy flag is what
    // sets the default pattern apart.
    EXPECT_EQ(Tree(), "#20{1,*}~"); // greedy: the default pattern is on

    SearchSettings().FindFormatOn = true;
    SearchSettings().FindFormat.StyleName = u"Heading 1";
    ASSERT_TRUE(CompileFind(u"", false).ok);
    // With this style condition the default pattern takes any number of characters other than
    // codes 2 and 3, then at most one of those two, so a match does not run past such a mark.
    EXPECT_EQ(Tree(), "[!2-2;3-3;]{0,*}~[2-2;3-3;]{0,1}~");

    // The format condition is still on here. The flag follows the text alone, and a text that is
    // not empty clears it.
    ASSERT_TRUE(CompileFind(u"x", false).ok);
    EXPECT_FALSE(FindTokens().DefaultPattern);
}

TEST_F(PatternCompilerTest, WholeWordsFramesWordCharactersOnly)
{
    SearchSettings().Options = kFindWholeWords;
    // Each end is framed on its own: "-cat" gets only the word end because it begins with a
    // separator. The digit code "^#" counts as a word character and gets its word start.
    const std::pair<std::u16string, std::string> cases[] = {
        {u"cat", "<cat>"}, {u"-cat", "-cat>"}, {u"cat-", "<cat-"}, {u"^#1", "<#211>"}};
    for (const auto &[text, tree] : cases) {
        ASSERT_TRUE(CompileFind(text, false).ok);
        EXPECT_EQ(Tree(), tree);
    }
    // The whole words option is still set; passing wildcards is enough to leave the frame out.
    ASSERT_TRUE(CompileFind(u"cat", true).ok); // not with wildcards
    EXPECT_EQ(Tree(), "cat");
}

TEST_F(PatternCompilerTest, OptionalHyphenCodesStopSkippingHyphens)
{
    // Code 173 is the soft hyphen, so "^u173" names the same character as "^-" and switches the
    // skipping off as well.
    const std::pair<std::u16string, bool> cases[] = {
        {u"ab", true}, {u"a^-b", false}, {u"a^u173b", false}};
    for (const auto &[text, skips] : cases) {
        ASSERT_TRUE(CompileFind(text, false).ok);
        EXPECT_EQ(FindTokens().SkipHyphens, skips) << std::string(text.begin(), text.end());
    }
}

} // namespace
