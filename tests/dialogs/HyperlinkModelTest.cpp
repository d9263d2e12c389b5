// The Hyperlink dialog's OK checks in their order and the codes it builds: which targets
// ask which question, where a question answered Yes goes on, and the escaping and the
// "mailto:" of the code.
#include "dialogs/insert/HyperlinkModel.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using K = HyperlinkCheckKind;

bool HasIntro(const WideString &name)
{
    return name == u"intro";
}

TEST(HyperlinkModel, ChecksInOrder)
{
    struct Case
    {
        std::u16string target;
        K kind;
        std::u16string arg1, arg2;
    } cases[] = {
        {u"", K::Blank, u"", u""},
        {u"#intro", K::None, u"", u""},
        {u"#nowhere", K::MissingBookmark, u"nowhere", u""},
        {u"/home/ann/my#notes/plan.rtf", K::HashInFileName, u"notes/plan.rtf", u"/home/ann/my"},
        {u"letters#2.docx", K::HashInFileName, u"2.docx", u"letters"},
        {u"report.rtf#summary", K::None, u"", u""}, // a bookmark without a point
        {u"http://example.org/a%20b#top", K::None, u"", u""},
        {u"/home/ann/a%20b.txt", K::HexEscape, u"%20", u""},
        {u"/home/ann/%41x%2Fy.txt", K::HexEscape, u"%2F", u""}, // the last one found
        {u"/home/ann/100%.txt", K::None, u"", u""},
        {u"ann@example.org", K::None, u"", u""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.target.begin(), c.target.end()));
        const HyperlinkCheck check = CheckHyperlinkTarget(c.target, HasIntro);
        EXPECT_EQ(check.Kind, c.kind);
        EXPECT_EQ(check.Arg1, c.arg1);
        EXPECT_EQ(check.Arg2, c.arg2);
    }
}

// Each Yes goes on with the next check; the last one passes.
TEST(HyperlinkModel, YesGoesOnToTheNextCheck)
{
    const WideString target = u"/tmp/x%41#y.rtf";
    std::vector<K> asked;
    for (K after = K::None;;) {
        const HyperlinkCheck check = CheckHyperlinkTarget(target, HasIntro, after);
        if (check.Kind == K::None)
            break;
        asked.push_back(check.Kind);
        after = check.Kind;
    }
    EXPECT_EQ(asked, (std::vector<K>{K::HashInFileName, K::HexEscape}));
    EXPECT_EQ(CheckHyperlinkTarget(u"#gone", HasIntro, K::MissingBookmark).Kind, K::None);
}

TEST(HyperlinkModel, CodesAndDisplayText)
{
    struct Case
    {
        std::u16string target, tip, code;
    } cases[] = {
        {u"http://example.org", u"", u"HYPERLINK \"http://example.org\""},
        {u"ann@example.org", u"", u"HYPERLINK \"mailto:ann@example.org\""},
        {u"mailto:ann@example.org", u"", u"HYPERLINK \"mailto:ann@example.org\""},
        {u"http://ann@example.org", u"", u"HYPERLINK \"http://ann@example.org\""},
        {u"#intro", u"", u"HYPERLINK \\l \"intro\""},
        {u"report.rtf#summary", u"See \"this\"",
         u"HYPERLINK \"report.rtf\" \\l \"summary\" \\o \"See \\\"this\\\"\""},
        {u"C:\\docs\\a.rtf", u"", u"HYPERLINK \"C:\\\\docs\\\\a.rtf\""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(BuildHyperlinkFieldCode(c.target, c.tip), c.code);
    EXPECT_EQ(DefaultHyperlinkText(u"#intro"), u"intro");
    EXPECT_EQ(DefaultHyperlinkText(u"http://example.org"), u"http://example.org");
}

} // namespace
