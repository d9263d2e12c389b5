/*
 * Checks the style list, where styles refer to each other by index through their base and next
 * style. Deleting a style therefore has to renumber the links of the others. The remaining tests
 * cover the repair of names and hot keys, the lookups, the parsing of table of contents levels and
 * the walks along the base links, which must end even when damaged links form a loop.
 */
#include "document/styles/TStyleList.h"

#include "StyleListBuilder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The name and links of one style, reduced to what a deletion can change, so whole lists can be
// compared at once.
struct StyleLinks
{
    std::string name;
    int32_t base;
    int32_t next;
    bool operator==(const StyleLinks &) const = default;
};

void PrintTo(const StyleLinks &s, std::ostream *os)
{
    *os << s.name << " base " << s.base << " next " << s.next;
}

// Also checks that the paragraph attributes of each style hold its own index, as that copy must
// follow every renumbering too.
std::vector<StyleLinks> Links(const TStyleList &list)
{
    std::vector<StyleLinks> links;
    for (int32_t i = 0; i < list.Count(); ++i) {
        links.push_back({platform::WideToUtf8(list[i].Name), list[i].Base, list[i].Next});
        EXPECT_EQ(list[i].ParAttrs.Style, i) << "style field of " << links.back().name;
    }
    return links;
}

TEST(TStyleList, DeleteStyleRenumbersBasesAndNextStyles)
{
    struct Case
    {
        const char *name;
        std::initializer_list<StyleRow> rows;
        int32_t deleted;
        std::vector<StyleLinks> expected;
    };
    // In the first case B, at 2 with base 1, goes away. C takes over base 1 and moves to 2, while
    // D moves to 3 and its next style, which was B, becomes D itself. In the third case Q inherits
    // base 3 from P, which must then drop to 2 like any other index above the deleted one.
    const Case cases[] = {
        {"derived style takes the base, next style pointing at it points at itself",
         {{"Normal"}, {"A", 0}, {"B", 1}, {"C", 2}, {"D", 0, 2}},
         2,
         {{"Normal", -1, 0}, {"A", 0, 1}, {"C", 1, 2}, {"D", 0, 3}}},
        {"indices above the deleted one move down",
         {{"Normal"}, {"X"}, {"Y", 3, 3}, {"Z", 0, 0}},
         1,
         {{"Normal", -1, 0}, {"Y", 2, 2}, {"Z", 0, 0}}},
        {"an inherited base above the deleted one moves down too",
         {{"Normal"}, {"P", 3}, {"Q", 1}, {"R", 0}},
         1,
         {{"Normal", -1, 0}, {"Q", 2, 1}, {"R", 0, 2}}},
        {"a style based on itself leaves no base behind",
         {{"Normal"}, {"S", 1}, {"T", 1}},
         1,
         {{"Normal", -1, 0}, {"T", -1, 1}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TStyleList list;
        FillStyleList(list, c.rows);
        list.DeleteStyle(c.deleted);
        EXPECT_EQ(Links(list), c.expected);
    }
}

// Names are compared without regard to case, and the first holder keeps its name. Later duplicates
// and empty names get "Style n" with the lowest number not in use anywhere in the list, so an
// existing "Style 1" further down forces "Style 2". The display name follows the new name.
TEST(TStyleList, NormalizeRepairsNamesAndHotKeys)
{
    struct Case
    {
        std::vector<const char *> names;
        std::vector<const char *> expected;
    };
    const Case cases[] = {
        {{"Normal", "normal"}, {"Normal", "Style 1"}},
        {{"Normal", "", "Style 1"}, {"Normal", "Style 2", "Style 1"}},
        {{"A", "a", "A"}, {"A", "Style 1", "Style 2"}},
        {{"Normal", "Heading 1"}, {"Normal", "Heading 1"}},
    };
    for (const Case &c : cases) {
        TStyleList list;
        for (const char *name : c.names)
            AddStyleRow(list, {name});
        list.Normalize();
        for (size_t i = 0; i < c.expected.size(); ++i) {
            EXPECT_EQ(list[i].Name, W(c.expected[i])) << c.names[0] << " ... style " << i;
            EXPECT_EQ(list[i].DisplayName, W(c.expected[i]));
        }
    }

    TStyleList list;
    const THotKeyValue keys[] = {0x4102, 0x4102, 0x4202, 0, 0x4202};
    for (THotKeyValue key : keys)
        AddStyleRow(list, {"X"}).HotKey = key;
    list.Normalize();
    // The first style with a hot key keeps it and later ones lose it. Zero means no key and may
    // repeat.
    const THotKeyValue expected[] = {0x4102, 0, 0x4202, 0, 0};
    for (int32_t i = 0; i < list.Count(); ++i)
        EXPECT_EQ(list[i].HotKey, expected[i]) << "style " << i;
}

// A damaged file may hold thousands of styles of one name; each gets its own number.
TEST(TStyleList, NormalizeNamesThousandsOfEqualNames)
{
    constexpr int32_t kStyles = 3000;
    TStyleList list;
    for (int32_t i = 0; i < kStyles; ++i)
        AddStyleRow(list, {"Same"});
    list.Normalize();
    EXPECT_EQ(list[0].Name, u"Same");
    for (int32_t i = 1; i < kStyles; ++i)
        ASSERT_EQ(list[i].Name, u"Style " + W(std::to_string(i).c_str())) << "style " << i;
}

// The text is a list of pairs of style name and level. Names match the name or the display name,
// without regard to case or surrounding spaces. The result holds one level per style, with 0 for
// none.
TEST(TStyleList, ParseTocStyleLevels)
{
    TStyleList list;
    FillStyleList(list, {{"Normal"}, {"Heading 1"}, {"TOC 1"}, {"Custom"}, {"TOC Title"}});
    list[1].DisplayName = u"Überschrift 1";
    list[2].BuiltInId = bsToc1;
    list[4].BuiltInId = bsTocTitle;
    struct Case
    {
        const char16_t *text;
        bool result;
        std::vector<int32_t> levels;
    };
    // The first level given for a style stays: "Custom,1,Custom,2" gives 1. An item left without
    // its partner refuses the whole text, even though the pair before it is good. The table of
    // contents styles themselves, unknown names and the levels 0 and 10 are not accepted.
    const Case cases[] = {
        {u"Heading 1,1,Custom,2", true, {0, 1, 0, 2, 0}},
        {u" heading 1 , 3 ", true, {0, 3, 0, 0, 0}},
        {u"Überschrift 1,4", true, {0, 4, 0, 0, 0}},
        {u"Custom,1,Custom,2", true, {0, 0, 0, 1, 0}},
        {u"Heading 1,1,Custom", false, {0, 0, 0, 0, 0}},
        {u"TOC 1,1,TOC Title,2", false, {0, 0, 0, 0, 0}},
        {u"Heading 1,0,Custom,10,Missing,1", false, {0, 0, 0, 0, 0}},
        {u"Heading 1,x", false, {0, 0, 0, 0, 0}},
        {u"", false, {0, 0, 0, 0, 0}},
    };
    for (const Case &c : cases) {
        // The old content must be replaced, also when parsing fails, so the vector starts with a
        // wrong size and value.
        std::vector<int32_t> levels{7};
        EXPECT_EQ(list.ParseTocStyleLevels(c.text, levels), c.result)
            << platform::WideToUtf8(c.text);
        EXPECT_EQ(levels, c.levels) << platform::WideToUtf8(c.text);
    }
}

// Each property looked up is shared by two styles, and the higher index has to win. A hot key of 0
// finds nothing although "Normal" and "Local" have no key set.
TEST(TStyleList, LookupsPreferTheLastMatch)
{
    TStyleList list;
    FillStyleList(list, {{"Normal"}, {"Quote"}, {"quote"}, {"Local"}});
    list[1].HotKey = list[2].HotKey = 0x4102;
    list[1].BuiltInId = list[3].BuiltInId = 34;
    list[3].DisplayName = u"Zitat";
    list[1].ParAttrs.List = list[2].ParAttrs.List = 3;
    list[1].ParAttrs.ListLevel = list[2].ParAttrs.ListLevel = 1;

    EXPECT_EQ(list.FindByHotKey(0x4102), 2);
    EXPECT_EQ(list.FindByHotKey(0), -1);
    EXPECT_EQ(list.FindBuiltIn(34), 3);
    EXPECT_EQ(list.FindBuiltIn(1), -1);
    EXPECT_EQ(list.FindByName(u"QUOTE"), 2);
    EXPECT_EQ(list.FindStyle(u"zitat"), 3);
    EXPECT_EQ(list.FindStyle(u"Local"), 3);
    EXPECT_EQ(list.FindByDisplayName(u"Local"), -1);
    EXPECT_EQ(list.FindByListLevel(3, 1), 2);
    EXPECT_EQ(list.FindByListLevel(3, 0), -1);

    // The old entry must vanish. The names are listed from the last style to the first, so index 3
    // comes first.
    std::vector<TStyleDisplayName> names{{u"old", 9}};
    list.FillDisplayNames(names);
    ASSERT_EQ(names.size(), 4u);
    EXPECT_EQ(names[0].name, u"Zitat");
    EXPECT_EQ(names[0].index, 3);
    EXPECT_EQ(names[3].index, 0);
}

class StyleTree : public ::testing::Test
{
protected:
    // Normal <- A <- B <- D, Normal <- C, A <- E
    void SetUp() override
    {
        FillStyleList(list, {{"Normal"}, {"A", 0}, {"B", 1}, {"C", 0}, {"D", 2}, {"E", 1}});
    }
    TStyleList list;
};

// Among styles of one base the higher index comes first, and a style never comes before its base.
// The base chain runs the other way, from the nearest base up to the root, without the style
// itself.
TEST_F(StyleTree, DerivedStylesFollowTheirBaseLastToFirst)
{
    EXPECT_EQ(list.GetDerivedStyles(0, true), (std::vector<int32_t>{3, 1, 5, 2, 4}));
    EXPECT_EQ(list.GetDerivedStyles(0, false), (std::vector<int32_t>{3, 1}));
    std::vector<int32_t> chain;
    list.GetBaseChain(4, chain);
    EXPECT_EQ(chain, (std::vector<int32_t>{2, 1, 0}));
}

// A may not rest on itself or on D or E, which derive from it. Base 0 is refused for A, which
// already has it, but allowed for B. D may move to C in the other branch, and -1 removes the base.
TEST_F(StyleTree, CanSetBaseRefusesLoops)
{
    struct Case
    {
        int32_t index, newBase;
        bool allowed;
    };
    const Case cases[] = {
        {1, 1, false}, {1, 0, false}, {1, 4, false}, {1, 5, false}, {0, 4, false},
        {1, 3, true},  {1, -1, true}, {2, 0, true},  {4, 3, true},
    };
    for (const Case &c : cases)
        EXPECT_EQ(list.CanSetBase(c.index, c.newBase), c.allowed) << c.index << " on " << c.newBase;
}

TEST_F(StyleTree, DamagedBaseLoopsEndTheWalks)
{
    list[0].Base = 4; // Normal <- ... <- D <- Normal
    std::vector<int32_t> chain;
    list.GetBaseChain(4, chain);
    EXPECT_EQ(chain, (std::vector<int32_t>{2, 1, 0}));
    // Six instead of five, because Normal now derives from D and so turns up among its own
    // descendants, once.
    EXPECT_EQ(list.GetDerivedStyles(0, true).size(), 6u);
}

} // namespace
