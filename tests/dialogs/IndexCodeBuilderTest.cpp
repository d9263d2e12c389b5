// The index dialogs' codes and checks: XE entries (their switches, the colon rule, the
// cross-reference that starts as "See ", Mark All with a page range refused) and INDEX
// fields (the switch order, run-in without \e and \y, no \c for 0 columns).
#include "dialogs/insert/IndexCodeBuilder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Plays the document's bookmark lookup. The comparison is exact, so "  part " below can pass only
// if the name is trimmed before it is looked up.
bool HasPart(const WideString &name)
{
    return name == u"part";
}

// Bookmark and CrossReference keep their defaults, so a case that needs another value sets it on
// the returned copy.
XEChoices Entry(const char16_t *text, int32_t reference = xrCurrentPage)
{
    XEChoices choices;
    choices.Options.EntryText = text;
    choices.Reference = reference;
    return choices;
}

TEST(XECodes, ChecksInTheirOrder)
{
    // The cross-reference starts as "See ", which counts as filled in, so it must be cleared to
    // reach the EmptyCrossReference result.
    XEChoices emptyCross = Entry(u"birds", xrCrossReference);
    emptyCross.CrossReference.clear();
    XEChoices range = Entry(u"birds", xrPageRange);
    range.Bookmark = u"  part ";
    XEChoices unknown = Entry(u"birds", xrPageRange);
    unknown.Bookmark = u"elsewhere";
    XEChoices blankRange = Entry(u"birds", xrPageRange);
    blankRange.Bookmark = u"  ";
    // Every level between colons needs more than blanks: "mammals: :bears" splits into "mammals",
    // " " and "bears", and the middle one makes the entry invalid. Where two rules are broken at
    // once, the expected value shows which is checked first.
    struct Case
    {
        const char *name;
        XEChoices choices;
        bool markAll;
        XECheck check;
    } cases[] = {
        {"plain", Entry(u"mammals:bears"), false, XECheck::Ok},
        {"three levels", Entry(u"mammals:bears:brown bear"), true, XECheck::Ok},
        {"empty", Entry(u"   "), false, XECheck::EmptyEntry},
        {"double colon", Entry(u"mammals::bears"), false, XECheck::InvalidEntry},
        {"colons apart", Entry(u"mammals: :bears"), false, XECheck::InvalidEntry},
        {"leading colon", Entry(u":bears"), false, XECheck::InvalidEntry},
        {"trailing colon", Entry(u"bears: "), false, XECheck::InvalidEntry},
        {"See counts as a cross-reference", Entry(u"birds", xrCrossReference), false, XECheck::Ok},
        {"cross-reference emptied", emptyCross, false, XECheck::EmptyCrossReference},
        {"page range", range, false, XECheck::Ok},
        {"page range, Mark All", range, true, XECheck::MarkAllNeedsCurrentPage},
        {"Mark All before the entry check", Entry(u"", xrCrossReference), true,
         XECheck::MarkAllNeedsCurrentPage},
        {"no bookmark name", blankRange, false, XECheck::NoBookmarkName},
        {"unknown bookmark", unknown, false, XECheck::UnknownBookmark},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CheckXEChoices(c.choices, c.markAll, HasPart), c.check);
    }
}

TEST(XECodes, BuiltAndReadBack)
{
    // All the switches at once fix their order as \f, \t, \b, \i, and the quotes inside the entry
    // text are written with a backslash before them.
    XEChoices all = Entry(u"Say \"hi\"", xrCrossReference);
    all.Options.EntryType = u"B";
    all.CrossReference = u"See bears";
    all.Options.BoldPageNumber = 1;
    all.Options.ItalicPageNumber = 1;
    // Only the text of the chosen kind of reference is written: this entry still has its default
    // "See ", yet its code has \r and no \t. The blanks around the bookmark name are dropped.
    XEChoices range = Entry(u"bears", xrPageRange);
    range.Bookmark = u" part ";
    struct Case
    {
        XEChoices choices;
        std::u16string code;
    } cases[] = {
        {Entry(u"birds"), u"XE \"birds\""},
        {all, u"XE \"Say \\\"hi\\\"\" \\f \"B\" \\t \"See bears\" \\b \\i"},
        {range, u"XE \"bears\" \\r \"part\""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(BuildXECode(c.choices), c.code);

    // The \r switch alone makes this a page range. Having no \t, the code leaves the
    // cross-reference at its starting "See ", and a code with neither switch reads as the current
    // page.
    const XEChoices read = XEChoicesFromCode(u"XE \"bears\" \\r \"part\" \\b");
    EXPECT_EQ(read.Reference, xrPageRange);
    EXPECT_EQ(read.Bookmark, u"part");
    EXPECT_EQ(read.CrossReference, u"See ");
    EXPECT_EQ(XEChoicesFromCode(u"XE \"owls\"").Reference, xrCurrentPage);
}

TEST(IndexCodes, SwitchesInTheirOrder)
{
    // Each field set here shows up in the first expected code: Columns as \c "2", HeadingLetters
    // as \h "A", RightAlign as \e with a tab, Leader 1 as \y2 and Language as \z "1033".
    IndexChoices base;
    base.Options.Columns = 2;
    base.Options.HeadingLetters = 1;
    base.Options.Language = 1033;
    base.RightAlign = true;
    base.Leader = 1;
    struct Case
    {
        const char *name;
        void (*change)(IndexChoices &);
        // When false, \c is left out although Columns is still 2.
        bool columnsAllowed;
        std::u16string code;
    } cases[] = {
        {"2 columns, headings, dots", [](IndexChoices &) {}, true,
         u"INDEX \\c \"2\" \\h \"A\" \\e \"\t\" \\y2 \\z \"1033\""},
        {"run-in drops \\e and \\y", [](IndexChoices &c) { c.Options.RunIn = 1; }, true,
         u"INDEX \\c \"2\" \\h \"A\" \\r \\z \"1033\""},
        {"0 columns", [](IndexChoices &c) { c.Options.Columns = 0; }, true,
         u"INDEX \\h \"A\" \\e \"\t\" \\y2 \\z \"1033\""},
        {"columns not allowed", [](IndexChoices &) {}, false,
         u"INDEX \\h \"A\" \\e \"\t\" \\y2 \\z \"1033\""},
        {"not right-aligned, identifier and bookmark",
         [](IndexChoices &c) {
             // Without right alignment both \e and \y go, even though Leader is still 1. The
             // bookmark after \b is written without quotes, unlike the one after \r in an XE code.
             c.RightAlign = false;
             c.Options.HeadingLetters = 0;
             c.Options.EntryType = u"B";
             c.Options.Bookmark = u"part";
         },
         true, u"INDEX \\c \"2\" \\f \"B\" \\b part \\z \"1033\""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case changes its own copy, so no change carries over to the next one.
        IndexChoices choices = base;
        c.change(choices);
        EXPECT_EQ(BuildIndexCode(choices, c.columnsAllowed), c.code);
    }
    // The setting's code leaves out the identifier and the bookmark: with both set, it must equal
    // the code of base, which has neither.
    IndexChoices kept = base;
    kept.Options.EntryType = u"B";
    kept.Options.Bookmark = u"part";
    EXPECT_EQ(IndexSettingCode(kept, true), BuildIndexCode(base, true));
}

} // namespace
