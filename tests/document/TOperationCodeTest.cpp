/*
 * Tests the tables that give each operation code its undo name and flags. A code leads to an entry
 * with a name number, and that number leads to the text shown for it. For a few codes the name
 * depends on the request that comes with the call, so those are asked for with request objects.
 * The expected values are written out in full here, so a shifted or reordered table entry shows up
 * as a failure at its own number.
 */
#include "document/TOperationCode.h"
#include "document/OperationRequests.h"

#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>

namespace {

TEST(TOperationCode, EveryNameIsItsCatalogueText)
{
    // The position in this list is the value of the name, so the order matters. A name too many
    // does not compile, while one too few leaves a null pointer at the end, which fails the text
    // comparison.
    const std::array<const char *, kOperationNameCount> names = {"operation",
                                                                 "change page settings",
                                                                 "save selection to file",
                                                                 "save picture to file",
                                                                 "shrink page count",
                                                                 "format paragraph",
                                                                 "format tabs",
                                                                 "apply style",
                                                                 "format document styles",
                                                                 "font format",
                                                                 "format brush",
                                                                 "highlight",
                                                                 "font color",
                                                                 "paste",
                                                                 "paste all formatting",
                                                                 "text input",
                                                                 "insert symbol",
                                                                 "insert picture",
                                                                 "insert file",
                                                                 "insert function",
                                                                 "delete text",
                                                                 "Drag & Drop",
                                                                 "replace text",
                                                                 "Find/Replace",
                                                                 "join paragraphs",
                                                                 "split paragraphs",
                                                                 "sort paragraphs",
                                                                 "update style",
                                                                 "convert between keyboard layouts",
                                                                 "upper case",
                                                                 "lower case",
                                                                 "invert case",
                                                                 "change case (sentence)",
                                                                 "change case (heading)",
                                                                 "calculate expression",
                                                                 "format picture",
                                                                 "apply document template",
                                                                 "spellcheck",
                                                                 "change language",
                                                                 "change default language",
                                                                 "AutoCorrect",
                                                                 "format sections",
                                                                 "format bookmarks",
                                                                 "format hyperlinks",
                                                                 "deactivate hyperlinks",
                                                                 "Table Of Contents",
                                                                 "insert field",
                                                                 "remove fields",
                                                                 "update fields",
                                                                 "change section break",
                                                                 "Header and Footer",
                                                                 "Same as Previous",
                                                                 "Page Numbers",
                                                                 "Envelope",
                                                                 "Add to Clip Library",
                                                                 "Insert Clip",
                                                                 "Hyphenation",
                                                                 "Lists",
                                                                 "move paragraphs",
                                                                 "footnotes/endnotes",
                                                                 "thesaurus",
                                                                 "format table",
                                                                 "change document properties",
                                                                 "index",
                                                                 "lock/unlock selection",
                                                                 "horizontal line",
                                                                 "fast navigation",
                                                                 "drop caps"};
    for (int i = 0; i < kOperationNameCount; ++i) {
        // Text numbers run in step with the names: "paste" is name 13 and so has text number 1033.
        EXPECT_EQ(OperationNameTextId(static_cast<TOperationName>(i)), 1020 + i);
        EXPECT_STREQ(OperationNameText(static_cast<TOperationName>(i)), names[i]) << i;
    }
    // A value past the last name falls back to the general text instead of reading beyond the
    // table.
    EXPECT_STREQ(OperationNameText(200), "operation");
}

TEST(TOperationCode, EveryCodeHasItsUndoName)
{
    // Indexed by operation code, each value being a position in the name list of the test above.
    // Code 0 has 1, "change page settings"; code 16 has 20, "delete text"; the last code, 86, has
    // 67, "drop caps". Several codes may share a name, and 0 gives the general "operation".
    const std::array<int, kOperationCodeCount> expected = {
        1,  5,  9,  9,  10, 4,  6,  9,  5,  7,  8,  27, 15, 15, 13, 13, 20, 15, 13, 24, 25, 26,
        58, 28, 39, 40, 40, 41, 42, 42, 63, 63, 0,  43, 44, 43, 43, 45, 47, 46, 46, 48, 47, 49,
        51, 41, 16, 52, 53, 56, 48, 57, 57, 57, 57, 57, 35, 57, 57, 59, 59, 61, 61, 61, 61, 61,
        61, 61, 61, 61, 61, 61, 61, 61, 61, 61, 40, 61, 61, 62, 63, 64, 41, 0,  0,  35, 67};
    for (int code = 0; code < kOperationCodeCount; ++code) {
        // Asserted, since the next line goes through the pointer.
        ASSERT_NE(OperationCodeInfo(code), nullptr);
        EXPECT_EQ(OperationCodeInfo(code)->Name, expected[code]) << code;
        // ocResetToStyleFormat without its byte argument resets the paragraph format.
        int called = code == ocResetToStyleFormat ? onFormatParagraph : expected[code];
        // The call is made with an empty request, so this checks the name a code gets when there
        // are no arguments to go by.
        EXPECT_EQ(OperationNameForCall(static_cast<TOperationCode>(code), {}), called) << code;
    }
    // 87 is the first number past the table. Along with 255 and -1 it shows that numbers on both
    // sides of the valid range give null and no entry.
    EXPECT_EQ(OperationCodeInfo(87), nullptr);
    EXPECT_EQ(OperationCodeInfo(255), nullptr);
    EXPECT_EQ(OperationCodeInfo(-1), nullptr);
}

// The undo name of a request of the code with its kind byte (the characters byte of the
// reset to the style's format).
TOperationName NameWithKind(TOperationCode code, uint8_t kind)
{
    // All three requests are filled with the same kind, but only the one that belongs to the code
    // is passed on. The default branch sends a change case request, so another code with a kind
    // byte needs a branch of its own.
    TResetToStyleFormatRequest reset{.Characters = kind};
    TFormatParagraphRelativeRequest relative{.Kind = kind};
    TChangeCaseRequest conversion{.Kind = kind};
    switch (code) {
    case ocResetToStyleFormat:
        return OperationNameForCall(code, TRequestRef(reset));
    case ocFormatParagraphRelative:
        return OperationNameForCall(code, TRequestRef(relative));
    default:
        return OperationNameForCall(code, TRequestRef(conversion));
    }
}

TEST(TOperationCode, NamesThatFollowTheArguments)
{
    struct Case
    {
        TOperationCode code;
        // The kind byte that NameWithKind() puts into the request.
        uint8_t arg2;
        const char *name;
    };
    // The rows sit around the points where the name changes. A relative paragraph format keeps its
    // own name at 5 and becomes "Lists" from 6. For a case change the name is 28 plus the kind, so
    // kind 3 gives 31, "invert case"; 5 is the last valid kind, and 6 falls back to "operation".
    const Case cases[] = {
        {ocResetToStyleFormat, 0, "format paragraph"},
        {ocResetToStyleFormat, 1, "font format"},
        {ocFormatParagraphRelative, 5, "format paragraph"},
        {ocFormatParagraphRelative, 6, "Lists"},
        {ocFormatParagraphRelative, 7, "Lists"},
        {ocChangeCase, 0, "convert between keyboard layouts"},
        {ocChangeCase, 1, "upper case"},
        {ocChangeCase, 2, "lower case"},
        {ocChangeCase, 3, "invert case"},
        {ocChangeCase, 4, "change case (sentence)"},
        {ocChangeCase, 5, "change case (heading)"},
        {ocChangeCase, 6, "operation"},
    };
    for (const Case &c : cases) {
        // In the failure message code and kind are turned into int, because a uint8_t would be
        // printed as a character.
        EXPECT_STREQ(OperationNameText(NameWithKind(c.code, c.arg2)), c.name)
            << int(c.code) << " " << int(c.arg2);
    }
}

TEST(TOperationCode, UserEditsAndScrollingFollowTheTable)
{
    // The codes that must carry ocfUserEdit. The check goes both ways: a code listed here without
    // the flag fails, and so does a code with the flag that is not listed. A new code that counts
    // as a user edit therefore has to be added here too.
    const std::set<int> userEdits = {12, 13, 14, 15, 16, 17, 18, 19, 20, 37, 39, 40, 46, 48,
                                     59, 61, 64, 65, 66, 67, 70, 71, 72, 73, 74, 75, 77, 78};
    for (int code = 0; code < kOperationCodeCount; ++code) {
        // Read without a null check, relying on every code below kOperationCodeCount having an
        // entry, which the test of the undo names asserts.
        uint16_t flags = OperationCodeInfo(code)->Flags;
        EXPECT_EQ((flags & ocfUserEdit) != 0, userEdits.count(code) == 1) << code;
        // Exactly three codes carry this flag; by the table of undo names they are "change page
        // settings" (0), "shrink page count" (5) and "update style" (11).
        EXPECT_EQ((flags & ocfNoCaretScrolling) != 0, code == 0 || code == 5 || code == 11) << code;
    }
}

} // namespace
