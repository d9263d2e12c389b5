/*
 * Checks the parser that turns a file of numbered texts into one buffer and a list of id and
 * offset pairs. Most tests go through Parse, which accepts any id and lets Texts turn the result
 * into a map, so that a case is just a file and its expected texts. The rest call the parser
 * directly to check the id filter or the offsets, or look up single escape names.
 */
#include "foundation/text/GeneralTextParser.h"

#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <string>

namespace {

bool AnyId(int32_t)
{
    return true;
}

using TextMap = std::map<int, std::string>;

// The texts of a parse by id.
TextMap Texts(const TGeneralTexts &parsed)
{
    TextMap texts;
    // Each text ends with a zero byte in the buffer, so the pointer at its offset reads as a C
    // string. If an id were listed twice, the later pair would win here.
    for (const auto &[id, offset] : parsed.offsets)
        texts[id] = parsed.buffer.c_str() + offset;
    return texts;
}

TextMap Parse(std::string_view file)
{
    return Texts(ParseGeneralText(file, AnyId));
}

TEST(GeneralTextParser, EntryLayouts)
{
    struct Case
    {
        const char *name;
        std::string file;
        TextMap expected;
    };
    // An empty line, a comment line or the end of the file closes a text; a line that merely
    // starts with a number does not. In the line break case LF CR has to count as one break: read
    // as two, it would form an empty line after c and cut off d.
    const Case cases[] = {
        {"id on the same line, then on its own line",
         "100 first\n\n101\nsecond\n",
         {{100, "first"}, {101, "second"}}},
        {"continuation lines are joined without separator, leading blanks kept",
         "100 one\n two\nthree\n\n101 x",
         {{100, "one twothree"}, {101, "x"}}},
        {"a following id line without an empty line is part of the text",
         "100 a\n101 b\n",
         {{100, "a101 b"}}},
        {"empty and comment lines between id and text are skipped",
         "100 ; note\n\n; more\n  ;indented comment\ntext\n",
         {{100, "text"}}},
        {"a comment line or the end ends the text", "100 a\n;c\n101 b", {{100, "a"}, {101, "b"}}},
        {"a text starting with a blank is written on the next line",
         "918\n cm\n\n919 x",
         {{918, " cm"}, {919, "x"}}},
        {"CR LF, LF CR and CR line breaks",
         "100 a\r\nb\r\n\r\n101 c\n\rd\n\r\n\r102 e\rf\r\r",
         {{100, "ab"}, {101, "cd"}, {102, "ef"}}},
        {"a byte order mark and comments before the first entry",
         "\xEF\xBB\xBF; header\n\n100 x",
         {{100, "x"}}},
        {"a later entry replaces an earlier one", "100 old\n\n100 new", {{100, "new"}}},
        {"trailing blanks belong to the text", "100 a  \n\n", {{100, "a  "}}},
        {"an id at the end has no text", "100 a\n\n101", {{100, "a"}}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Parse(c.file), c.expected) << c.name;
}

TEST(GeneralTextParser, StopsAtTheFirstEntryWithoutANumber)
{
    // Parsing ends at the bad entry instead of skipping it, so 102 is lost too, while the entries
    // before it are kept.
    EXPECT_EQ(Parse("100 a\n\nx 101 b\n\n102 c"), (TextMap{{100, "a"}}));
    EXPECT_EQ(Parse("; comment\nHello\n\n100 a"), TextMap{});
    // An id too large for a 32-bit integer is not a valid number either.
    EXPECT_EQ(Parse("100 a\n\n99999999999 b\n\n102 c"), (TextMap{{100, "a"}}));
}

TEST(GeneralTextParser, EndMarkByteEndsTheFile)
{
    // The byte 0xFF stops the reading even in the middle of a text: what came before it is kept,
    // and 101 is never reached. The literal is split because b would count as a hex digit.
    EXPECT_EQ(Parse(std::string("100 a\xFF"
                                "b\n\n101 c")),
              (TextMap{{100, "a"}}));
}

TEST(GeneralTextParser, UnknownIdsAreReadAndDropped)
{
    TGeneralTexts parsed =
        ParseGeneralText("100 a\nb\n\n7 skipped\n\n101 c", [](int32_t id) { return id >= 100; });
    EXPECT_EQ(Texts(parsed), (TextMap{{100, "ab"}, {101, "c"}}));
}

TEST(GeneralTextParser, TextsLieAtEvenOffsetsAfterTheReservedStart)
{
    TGeneralTexts parsed = ParseGeneralText("100 abc\n\n101 de\n\n102 f", AnyId);
    ASSERT_EQ(parsed.offsets.size(), 3u);
    // The first two bytes of the buffer are reserved. From there abc and its zero byte fill 2 to
    // 5, and de fills 6 to 8, so without padding f would land on the odd offset 9.
    EXPECT_EQ(parsed.offsets[0].second, 2u);
    for (const auto &[id, offset] : parsed.offsets)
        EXPECT_EQ(offset % 2, 0u) << id;
}

TEST(GeneralTextParser, EscapeTable)
{
    struct Escape
    {
        const char *name;
        int byte;
    };
    // Names may share a byte: checked and tab both give 9.
    const Escape escapes[] = {
        {";", ';'},        {"[", '['},        {"a", 1},          {"acmdend", 3},
        {"acmdprm", ':'},  {"acmdstart", 2},  {"adblclk", 5},    {"afnprt", 4},
        {"b", 12},         {"backcolor", 16}, {"bigindent", 21}, {"br", 13},
        {"center", 22},    {"checked", 9},    {"collapse", 6},   {"collapseexpandstub", 11},
        {"colorbox", 19},  {"expand", 7},     {"graytext", 15},  {"hr", 17},
        {"img", 18},       {"indent", 20},    {"ralign", 23},    {"tab", 9},
        {"textcolor", 14}, {"unchecked", 8},
    };
    for (const Escape &e : escapes) {
        EXPECT_EQ(EscapeByte(e.name), e.byte) << e.name;
        // The lookup is tested with the name as listed, the parser with its upper-case form, so
        // case must not matter inside brackets.
        std::string upper = e.name;
        for (char &c : upper)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        EXPECT_EQ(Parse("100 x[" + upper + "]y"),
                  (TextMap{{100, std::string("x") + static_cast<char>(e.byte) + "y"}}))
            << e.name;
    }
    EXPECT_EQ(EscapeByte("bold"), -1);
}

TEST(GeneralTextParser, BracketsThatAreNoEscapesStayLiteral)
{
    struct Case
    {
        const char *file;
        std::string text;
    };
    // The longest escape name has 18 letters, so 19 can match none. After a bracket that opens no
    // escape, reading goes on at the next character: in [[b] the first bracket stays and [b] is
    // still replaced. The output is not read again, so [[]b] gives [b] and not a form feed. A line
    // starting with [;] is text, not a comment.
    const Case cases[] = {
        {"100 [b]word[B]", "\x0Cword\x0C"},
        {"100 [bold] [%s] []", "[bold] [%s] []"},
        {"100 [abcdefghijklmnopqrs]", "[abcdefghijklmnopqrs]"}, // 19 letters
        {"100 [[b]", "[\x0C"},
        {"100 [[]b]", "[b]"},
        {"100 %s - [Project \"%s\"]", "%s - [Project \"%s\"]"},
        {"100 a\n[;]b", "a;b"},
        {"100 [b", "[b"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Parse(c.file), (TextMap{{100, c.text}})) << c.file;
}

} // namespace
