/*
 * Checks the lookups between field type numbers, field names and the words of format switches, in
 * both directions and with names, numbers and words that have no match.
 */
#include "document/fields/FieldNames.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

TEST(FieldNames, NamesByTypeNumber)
{
    const std::set<int> unnamed = {0, 1, 36, 40, 47, 50, 55, 76, 82, 86, 87, 91, 92, 93, 94};
    // Works both ways: a number in the set must give "?", and a number outside it must have a
    // name, so a gap filled or an entry lost in the table shows up.
    for (int type = 0; type < kFieldTypeCount; ++type)
        EXPECT_EQ(std::string(FieldTypeName(type)) == "?", unnamed.count(type) == 1) << type;
    struct Case
    {
        int type;
        const char *name;
    };
    for (Case c : {Case{2, "BOOKMARK"}, Case{4, "XE"}, Case{34, "="}, Case{35, "QUOTE"},
                   Case{37, "PAGEREF"}, Case{57, "SYMBOL"}, Case{67, "INCLUDEPICTURE"},
                   Case{85, "DOCPROPERTY"}, Case{88, "HYPERLINK"}, Case{90, "LISTNUM"},
                   Case{95, "SHAPE"}, Case{-1, "?"}, Case{96, "?"}})
        EXPECT_STREQ(FieldTypeName(c.type), c.name) << c.type;
}

TEST(FieldNames, LookupIsCaseBlindWithIndexEntryAliases)
{
    struct Case
    {
        std::u16string name;
        int32_t type;
    };
    // The whole name has to match, so "BOOKMARKS" fails, as does an empty name, and -1 stands for
    // no match.
    const Case cases[] = {
        {u"ex", 4}, {u"E", 4},      {u"xe", 4},      {u"hyperlink", 88}, {u"MergeField", 59},
        {u"=", 34}, {u"SHAPE", 95}, {u"NOSUCH", -1}, {u"", -1},          {u"BOOKMARKS", -1},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FieldTypeFromName(c.name), c.type);
}

TEST(FieldNames, ForeignSwitchWordsAreCaseSensitive)
{
    struct Case
    {
        std::u16string word;
        int32_t n;
    };
    // Case picks the number here: "alphabetique" gives 0 and "ALPHABETIQUE" gives 1, so folding
    // the case first would merge two switches.
    const Case cases[] = {
        {u"Arabisch", 2},   {u"arabisch", -1},    {u"alphabetique", 0}, {u"ALPHABETIQUE", 1},
        {u"ALFABÉTICO", 1}, {u"alfabético", 0},   {u"PrimeraMayús", 4}, {u"FORMATVERBINDEN", 5},
        {u"Initial", 3},    {u"MERGEFORMAT", -1}, // English words are left to the field-code parser
    };
    for (const Case &c : cases)
        EXPECT_EQ(FormatSwitchFromForeignWord(c.word), c.n);
    EXPECT_EQ(FormatSwitchWord(4, slEnglish), u"FirstCap");
    EXPECT_EQ(FormatSwitchWord(3, slFrench), u"Initialesmaj");
}

} // namespace
