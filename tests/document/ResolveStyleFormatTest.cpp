/*
 * Checks how a style's final format is put together. MergeStyleParAttrs lays one style's paragraph
 * fields over those gathered so far, and ResolveStyleFormat does this along the chain of base
 * styles for character and paragraph formats. Fields holding an unset marker give way to what is
 * already there. Flags decide whether the result starts from the defaults or from unset, whether
 * the language is kept and whether indents come from a list.
 */
#include "document/styles/ResolveStyleFormat.h"

#include "StyleListBuilder.h"

#include <gtest/gtest.h>

#include <map>

namespace {

constexpr int16_t U = kUnsetParWord;

// All other fields stay unset, so a merge can change nothing but the two indents.
TParAttrs Indents(int16_t first, int16_t left)
{
    TParAttrs a;
    ClearParAttrs(a);
    a.FirstIndent = first;
    a.LeftIndent = left;
    return a;
}

TEST(ResolveStyleFormat, IndentMergeKeepsHangingIndentRelativeToText)
{
    // An indent given alone is measured from the outer edge, where a hanging first line starts.
    // Left 1440 under a hang of 360 therefore becomes 1440 + 360 = 1800. Over -360 and 720 the
    // edge is 360, so a new hang of 200 gives 560 and a positive first indent gives 360. In the
    // last case 2000 + 32000 exceeds 16 bits and is held at 32767.
    struct Case
    {
        const char *name;
        TParAttrs accumulated, style;
        int16_t first, left;
    };
    const Case cases[] = {
        {"left alone under a hanging indent", Indents(-360, 720), Indents(U, 1440), -360, 1800},
        {"left alone under a first-line indent", Indents(360, 720), Indents(U, 1440), 360, 1440},
        {"both given replace both", Indents(-360, 720), Indents(100, 200), 100, 200},
        {"hanging first alone over hanging", Indents(-360, 720), Indents(-200, U), -200, 560},
        {"positive first alone over hanging", Indents(-360, 720), Indents(200, U), 200, 360},
        {"hanging first alone over plain", Indents(0, 720), Indents(-240, U), -240, 960},
        {"nothing set yet takes them as they are", Indents(U, U), Indents(U, 500), U, 500},
        {"first alone without a left indent", Indents(-360, U), Indents(-200, U), -200, U},
        {"style without indents", Indents(-360, 720), Indents(U, U), -360, 720},
        {"sums stay clear of the marker", Indents(-32000, 1000), Indents(U, 2000), -32000, 32767},
    };
    for (const Case &c : cases) {
        // The merge writes into its first argument, so it works on a copy of the case.
        TParAttrs a = c.accumulated;
        MergeStyleParAttrs(a, c.style);
        EXPECT_EQ(a.FirstIndent, c.first) << c.name;
        EXPECT_EQ(a.LeftIndent, c.left) << c.name;
    }
}

TEST(ResolveStyleFormat, OtherParagraphFieldsOverlayWhenSet)
{
    TParAttrs a;
    SetDefaultParAttrs(a);
    TParAttrs s;
    ClearParAttrs(s);
    s.RightIndent = 300;
    s.Shading = 0x123456;
    s.SpaceAfter = kAutoSpacing;
    MergeStyleParAttrs(a, s);
    EXPECT_EQ(a.RightIndent, 300);
    EXPECT_EQ(int32_t{a.Shading}, 0x123456);
    EXPECT_EQ(a.SpaceAfter, kAutoSpacing);
    // The style leaves line spacing and alignment unset, so the defaults survive.
    EXPECT_EQ(a.LineSpacing, 240);
    EXPECT_EQ(a.Alignment, 0);
}

class ResolveStyleChain : public ::testing::Test
{
protected:
    // Normal <- Base (hanging indent, bold, size 30, list 5 level 2, outline 3) <- Derived
    void SetUp() override
    {
        // The number after a name is the index of its base style in the list; Normal has none.
        FillStyleList(list, {{"Normal"}, {"Base", 0}, {"Derived", 1}});
        TStyle &base = list[1];
        base.ParAttrs.FirstIndent = -360;
        base.ParAttrs.LeftIndent = 720;
        base.ParAttrs.OutlineLevel = 3;
        base.ParAttrs.List = 5;
        base.ParAttrs.ListLevel = 2;
        base.CharAttrs[caBold] = 1;
        base.CharAttrs[caSize] = 30;
        base.CharAttrs[caLanguage] = 0x407;
        TStyle &derived = list[2];
        derived.ParAttrs.LeftIndent = 1440;
        derived.CharAttrs[caSize] = 40;
    }

    TStyleList list;
};

TEST_F(ResolveStyleChain, CompleteFormatsInheritAlongTheChain)
{
    TCharAttrs c;
    TParAttrs p;
    ResolveStyleFormat(list[2], &c, &p, 0);
    EXPECT_EQ(p.FirstIndent, -360);
    // Derived gives only a left indent, which is added to the hang inherited from Base: 1440 +
    // 360.
    EXPECT_EQ(p.LeftIndent, 1800);
    EXPECT_EQ(c[caBold], 1);
    EXPECT_EQ(c[caSize], 40);
    EXPECT_EQ(c[caItalic], 0) << "the default format fills what no style sets";
    // Base sets a language, but without rsKeepLanguage it is not passed on.
    EXPECT_EQ(c[caLanguage], kUnsetCharAttr);
    // The index of the style resolved, not of a base that supplied values.
    EXPECT_EQ(p.Style, 2);
    EXPECT_EQ(p.WidowControl, 0);
    EXPECT_EQ(p.InTable, kUnsetParByte);
    EXPECT_EQ(p.Collapsed, kUnsetParByte);
    // Outline level and list belong to the style alone.
    EXPECT_EQ(p.OutlineLevel, kBodyTextOutlineLevel);
    EXPECT_EQ(int32_t{p.List}, 0);
    EXPECT_EQ(p.ListLevel, 0);
}

TEST_F(ResolveStyleChain, PatchFormatsStartUnset)
{
    TCharAttrs c;
    TParAttrs p;
    ResolveStyleFormat(list[2], &c, &p, rsStartUnset | rsKeepLanguage);
    // With this start, what no style in the chain sets stays unset, so the result can be laid over
    // other formatting without resetting it.
    EXPECT_EQ(c[caItalic], kUnsetCharAttr);
    EXPECT_EQ(c[caLanguage], 0x407);
    EXPECT_EQ(p.LeftIndent, 1800);
    EXPECT_EQ(p.LineSpacing, kUnsetParWord);
    EXPECT_EQ(p.OutlineLevel, kUnsetParByte);
    EXPECT_EQ(p.ListLevel, kUnsetParByte);

    // Either output may be null when it is not wanted. Base is resolved itself here, so its own
    // outline level and list do appear.
    ResolveStyleFormat(list[1], nullptr, &p, rsStartUnset);
    EXPECT_EQ(p.OutlineLevel, 3);
    EXPECT_EQ(int32_t{p.List}, 5);
    EXPECT_EQ(p.ListLevel, 2);
}

class FakeLists : public TListIndentSource
{
public:
    std::map<int32_t, int32_t> levelCounts;
    // Throws for a list the test has not entered, so an unexpected lookup cannot go unnoticed.
    int32_t LevelCount(int32_t list) const override { return levelCounts.at(list); }
    TListLevelIndents LevelIndents(int32_t list, int32_t level) const override
    {
        // The numbers show which list and level were asked for: list 5, level 2 gives -500 and
        // 5002.
        return {static_cast<int16_t>(-100 * list), static_cast<int16_t>(1000 * list + level)};
    }
};

TEST_F(ResolveStyleChain, ListIndentsComeFromTheStylesListLevel)
{
    FakeLists lists;
    lists.levelCounts = {{5, 9}, {6, 1}};
    TParAttrs p;
    ResolveStyleFormat(list[1], nullptr, &p, rsListIndents, &lists);
    EXPECT_EQ(p.FirstIndent, -500);
    EXPECT_EQ(p.LeftIndent, 5002);

    // The style still says level 2, which would give 6002; the expected 6000 shows that level 0
    // was used.
    list[1].ParAttrs.List = 6; // single-level lists use level 0
    ResolveStyleFormat(list[1], nullptr, &p, rsListIndents, &lists);
    EXPECT_EQ(p.FirstIndent, -600);
    EXPECT_EQ(p.LeftIndent, 6000);

    // The list of Base is not inherited for this purpose, so Derived keeps the indents merged
    // along the chain.
    ResolveStyleFormat(list[2], nullptr, &p, rsListIndents, &lists);
    EXPECT_EQ(p.LeftIndent, 1800) << "a style without its own list keeps its indents";
}

TEST_F(ResolveStyleChain, LoopingBasesResolveOnce)
{
    // The chain now runs Derived, Base, Normal and back to Derived. The walk has to end, and
    // Derived's size 40 must still win over the 30 of Base.
    list[0].Base = 2; // a damaged file: Normal based on Derived
    TCharAttrs c;
    ResolveStyleFormat(list[2], &c, nullptr, 0);
    EXPECT_EQ(c[caSize], 40);
}

} // namespace
