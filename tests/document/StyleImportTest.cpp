/*
 * Imports styles from a source list into a target list and checks which styles are added or
 * replaced, how their base and next indices are translated, and when the user is asked about a
 * name clash. The fixture marks the source styles by their character scale, so a test can tell
 * from the target alone which entries came from the source. Questions go to a scripted object that
 * hands out prepared answers and records the names it was asked about.
 */
#include "document/styles/TStyleManager.h"

#include "StyleListBuilder.h"
#include "document/styles/StyleClashQuestion.h"
#include "foundation/ModalResult.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace {

// Answers from a script; an empty script answers as a question that could not be shown.
class ScriptedClashQuestion : public StyleClashQuestion
{
public:
    int32_t AskReplace(const WideString &displayName) override
    {
        // The name is recorded before an answer is looked for, so a question that gets mrNone
        // still counts as asked.
        asked.push_back(displayName);
        if (answers.empty())
            return mrNone;
        const int32_t answer = answers.front();
        answers.erase(answers.begin());
        return answer;
    }

    std::vector<int32_t> answers;
    std::vector<WideString> asked;
};

constexpr int32_t kSourceMark = 77; // character scale of every source style

class StyleImportTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The 5 is the font that AddDefaultNormal is later expected to give its style.
        CreateStyleManager(5);
        // Pull Quote is based on Block (2) and followed by Body (4). Block and Quote have other
        // indices here than in the target, and Body is missing there, so an index copied without
        // translation would point at the wrong style.
        FillStyleList(source, {{"Normal"},
                               {"Heading 1", 0, 0},
                               {"Block", 0},
                               {"Pull Quote", 2, 4},
                               {"Body", 0},
                               {"Quote", 0}});
        for (int32_t i = 0; i < source.Count(); ++i)
            source[i].CharAttrs[caScale] = kSourceMark;
        FillStyleList(target, {{"Normal"}, {"Heading 1", 0, 0}, {"Quote", 0}, {"Block", 0}});
    }

    void TearDown() override { DestroyStyleManager(); }

    TImportStylesInfo Info(std::initializer_list<int32_t> queue, uint32_t options = 0)
    {
        TImportStylesInfo info;
        info.Options = options;
        info.Source = &source;
        info.Queue = queue;
        info.Question = &question;
        return info;
    }

    // Gives the target indices whose scale carries the source mark; newly added styles count as
    // well as replaced ones.
    std::set<int32_t> Replaced() const
    {
        std::set<int32_t> replaced;
        for (int32_t i = 0; i < target.Count(); ++i)
            if (target[i].CharAttrs[caScale] == kSourceMark)
                replaced.insert(i);
        return replaced;
    }

    TStyleList source;
    TStyleList target;
    ScriptedClashQuestion question;
};

TEST_F(StyleImportTest, MissingBaseAndNextStylesComeAlong)
{
    TImportStylesInfo info = Info({3});
    std::vector<int32_t> recorded;
    // Pull Quote needs Block, which the target has, and Body, which it lacks, so Body is added
    // too. The callback gets Body's index 5 before 4, while Imported lists them in index order.
    EXPECT_TRUE(target.ImportStyles(
        info, [&](int32_t i) { recorded.push_back(i); }, false));
    ASSERT_EQ(target.Count(), 6);
    EXPECT_EQ(target[4].Name, u"Pull Quote");
    EXPECT_EQ(target[4].Base, 3) << "the target's own Block";
    EXPECT_EQ(target[4].Next, 5);
    EXPECT_EQ(target[5].Name, u"Body");
    EXPECT_EQ(target[5].Base, 0);
    EXPECT_EQ(target[5].Next, 5);
    EXPECT_EQ(target[5].ParAttrs.Style, 5);
    EXPECT_EQ(info.Imported, (std::vector<int32_t>{4, 5}));
    EXPECT_EQ(recorded, (std::vector<int32_t>{5, 4}));
    EXPECT_TRUE(question.asked.empty());

    TImportStylesInfo again = Info({3});
    // With every name now present and no replace option, a second import changes nothing and
    // returns false.
    EXPECT_FALSE(target.ImportStyles(again, {}, false));
    EXPECT_EQ(target.Count(), 6);
}

TEST_F(StyleImportTest, AnswersToNameClashes)
{
    struct Case
    {
        const char *name;
        bool intoCopy;
        std::vector<int32_t> answers;
        bool result;
        std::set<int32_t> replaced;
        size_t questions;
    };
    const Case cases[] = {
        {"yes, no, yes", true, {mrYes, mrNo, mrYes}, true, {1, 3}, 3},
        {"no to each", true, {mrNo, mrNo, mrNo}, false, {}, 3},
        {"yes to all", true, {mrYesToAll}, true, {1, 2, 3}, 1},
        {"no to all", true, {mrNoToAll}, false, {}, 1},
        {"no, then yes to all", true, {mrNo, mrYesToAll}, true, {2, 3}, 2},
        {"cancel after a yes keeps the list", true, {mrYes, mrCancel}, false, {}, 2},
        {"a question that cannot be shown cancels", true, {}, false, {}, 1},
        {"without a copy nobody is asked", false, {}, true, {1, 2, 3}, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The target is emptied and refilled, so replacements from one case do not show up in the
        // next.
        target.Assign(TStyleList());
        FillStyleList(target, {{"Normal"}, {"Heading 1", 0, 0}, {"Quote", 0}, {"Block", 0}});
        question.answers = c.answers;
        question.asked.clear();
        // The queue names Heading 1, Quote and Block, which sit at 1, 2 and 3 in the target.
        // Answers yes, no, yes therefore replace 1 and 3. A cancel also drops replacements already
        // agreed to.
        TImportStylesInfo info = Info({1, 5, 2}, isReplaceSameName);
        EXPECT_EQ(target.ImportStyles(info, {}, c.intoCopy), c.result);
        EXPECT_EQ(Replaced(), c.replaced);
        EXPECT_EQ(question.asked.size(), c.questions);
        EXPECT_EQ(target.Count(), 4);
        EXPECT_EQ(target[1].Base, 0);
        EXPECT_EQ(target[1].ParAttrs.Style, 1);
    }
}

TEST_F(StyleImportTest, QuestionNamesTheSourceStyle)
{
    // Only the display name changes; the clash is still found through Name, which stays "Heading
    // 1".
    source[1].DisplayName = u"Titre 1";
    question.answers = {mrNo, mrNo, mrNo};
    TImportStylesInfo info = Info({1, 5, 2}, isReplaceSameName);
    target.ImportStyles(info, {}, true);
    ASSERT_FALSE(question.asked.empty());
    EXPECT_EQ(question.asked[0], u"Titre 1");
}

TEST_F(StyleImportTest, CopyModeAppendsNewStylesOnSuccess)
{
    TImportStylesInfo info = Info({3, 1}, isReplaceSameName);
    // One answer is enough, for Heading 1. Any further question would find the script empty and
    // get mrNone, which cancels the import.
    question.answers = {mrYes};
    EXPECT_TRUE(target.ImportStyles(info, {}, true));
    ASSERT_EQ(target.Count(), 6);
    EXPECT_EQ(target[4].Name, u"Pull Quote");
    // The style must belong to the target itself, not to the copy the import worked on.
    EXPECT_EQ(target[4].Owner, &target);
    EXPECT_EQ(Replaced(), (std::set<int32_t>{1, 4, 5}));
    EXPECT_EQ(question.asked.size(), 1u) << "Block was taken as a base, never asked about";
}

TEST_F(StyleImportTest, AddDefaultNormalTakesTheManagersNormal)
{
    TStyleList list;
    list.AddDefaultNormal();
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list[0].Name, u"Normal");
    EXPECT_EQ(list[0].BuiltInId, 0);
    EXPECT_EQ(list[0].CharAttrs[caFont], 5);
    EXPECT_EQ(list[0].Next, 0);
}

} // namespace
