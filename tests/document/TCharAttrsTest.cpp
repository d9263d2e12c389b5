/*
 * Checks the operations on character attribute records, in which an attribute is either a value or
 * marked as unset. The merge functions take a destination and a second record and work attribute
 * by attribute; the other tests cover the checks for unset attributes and the program-wide
 * defaults.
 */
#include "document/TCharAttrs.h"

#include <gtest/gtest.h>

namespace {

constexpr int32_t U = kUnsetCharAttr;

// A record whose first attributes are given; the rest are unset.
TCharAttrs Attrs(std::initializer_list<int32_t> first)
{
    TCharAttrs a;
    ClearCharAttrs(a);
    int n = 0;
    for (int32_t v : first)
        a[n++] = v;
    return a;
}

TEST(TCharAttrs, MergeRulesFieldByField)
{
    using Merge = void (*)(TCharAttrs &, const TCharAttrs &);
    struct Case
    {
        const char *name;
        Merge merge;
        TCharAttrs dest, other, expected;
    };
    // In the second attribute, fill takes 8 because the destination has none, and mark differing
    // turns 2 against 5 into unset. Remove equal clears the first, where both hold 1, but keeps
    // the 3 that meets an unset value.
    const Case cases[] = {
        {"fill", FillUnsetCharAttrs, Attrs({1, U, 3, U}), Attrs({9, 8, 7, U}), Attrs({1, 8, 3, U})},
        {"overlay", OverlayCharAttrs, Attrs({1, U, 3, 4}), Attrs({9, 8, U, U}),
         Attrs({9, 8, 3, 4})},
        {"mark differing", MarkDifferingCharAttrs, Attrs({1, 2, 3, U}), Attrs({1, 5, 3, 4}),
         Attrs({1, U, 3, U})},
        {"remove equal", RemoveEqualCharAttrs, Attrs({1, 2, 3, U}), Attrs({1, 5, U, U}),
         Attrs({U, 2, 3, U})},
    };
    for (const Case &c : cases) {
        TCharAttrs dest = c.dest;
        c.merge(dest, c.other);
        EXPECT_TRUE(CharAttrsEqual(dest, c.expected)) << c.name;
    }
}

TEST(TCharAttrs, EmptinessAndUnsetTests)
{
    TCharAttrs a;
    ClearCharAttrs(a);
    EXPECT_TRUE(IsCharAttrsEmpty(a));
    EXPECT_TRUE(HasUnsetCharAttr(a));

    TCharAttrs source;
    ClearCharAttrs(source);
    source[caLanguage] = 1033;
    FillUnsetCharAttrs(a, source);
    // With only the language set, the record is neither empty nor complete, so both tests are
    // needed to tell the three states apart.
    EXPECT_FALSE(IsCharAttrsEmpty(a));
    EXPECT_TRUE(HasUnsetCharAttr(a));

    SetDefaultCharAttrs(a);
    EXPECT_FALSE(HasUnsetCharAttr(a));
    a[caItalic] = U;
    EXPECT_TRUE(HasUnsetCharAttr(a));
}

TEST(TCharAttrs, ProgramDefaults)
{
    InitDefaultCharFormats(1036, 5);
    TCharAttrs a;
    SetDefaultCharAttrs(a);
    EXPECT_EQ(a[caFont], 0);
    EXPECT_EQ(a[caSize], 24);
    EXPECT_EQ(a[caUnderlineColor], kAutoColor);
    EXPECT_EQ(a[caColor], kAutoColor);
    EXPECT_EQ(a[caHighlight], kAutoColor);
    EXPECT_EQ(a[caCharStyle], -1);
    EXPECT_EQ(a[caScale], 100);
    EXPECT_EQ(a[caLanguage], 1036);
    // The values are joined with OR, so the result is 0 only if each of them is 0.
    EXPECT_EQ(a[caBold] | a[caRaise] | a[caKerning] | a[caVerticalPos], 0);

    SetDefaultCharAttrsWithFont(a);
    EXPECT_EQ(a[caFont], 5);
    EXPECT_EQ(DefaultBoldCharAttrs()[caFont], 5);
    EXPECT_EQ(DefaultBoldCharAttrs()[caBold], 1);

    TCharAttrs noFont = DefaultCharAttrsWithoutFont();
    EXPECT_EQ(noFont[caFont], U);
    EXPECT_EQ(noFont[caSize], U);
    // Filling in just font and size must give the full defaults, which shows that nothing else was
    // left unset.
    noFont[caFont] = 0;
    noFont[caSize] = 24;
    EXPECT_TRUE(CharAttrsEqual(noFont, DefaultCharAttrs()));
    // The defaults are shared by the whole program, so they are set again to keep 1036 and font 5
    // from reaching later tests.
    InitDefaultCharFormats(0x0409, 0);
}

} // namespace
