// The Spellcheck command's run over a document with a real spell checker: every
// misspelled or doubled word is asked about in turn (the answers scripted), each change is
// one undo step, Change All replaces later copies unasked, Close stops the run.
#include "ProofingTestFiles.h"

#include "document/TDoc.h"
#include "proofing/InteractiveSpellcheck.h"
#include "proofing/TSpellcheckManager.h"
#include "tests/editing/TextOpsFixture.h"

#include <gtest/gtest.h>

#include <deque>

namespace {

constexpr int32_t kEnglish = 1033;

struct ScriptedAnswer
{
    TSpellAnswer Answer;
    WideString Replacement;
    bool ChangeAll = false;
};

class ScriptedSpellcheckUi : public InteractiveSpellcheckUi
{
public:
    TSpellAnswer AskWord(TSpellchecker &checker, const SpellingProblem &problem,
                         WideString &replacement) override
    {
        asked.push_back(problem.Doubled ? problem.Word + u"+" + problem.Word : problem.Word);
        const ScriptedAnswer next =
            answers.empty() ? ScriptedAnswer{kSpellStop, {}} : answers.front();
        if (!answers.empty())
            answers.pop_front();
        if (next.ChangeAll)
            checker.SetChange(problem.Word, next.Replacement);
        replacement = next.Replacement;
        return next.Answer;
    }
    void Tell(const WideString &text) override { told.push_back(text); }

    std::deque<ScriptedAnswer> answers;
    std::vector<WideString> asked;
    std::vector<WideString> told;
};

class InteractiveSpellcheckTest : public TextOpsTest
{
protected:
    InteractiveSpellcheckTest()
    {
        folder.Write(u"words.tlx", "the\ntest\nthis\nis\na\nof\nwords\n");
        folder.WriteConfig(u"en.asc", kEnglish, {u"words.tlx"});
        manager = std::make_unique<TSpellcheckManager>(folder.Folder(), std::vector<WideString>{});
        manager->ScanConfigs();
    }

    InteractiveSpellcheckResult Run() { return RunInteractiveSpellcheck(*doc, *manager, ui); }

    SpellFolder folder;
    std::unique_ptr<TSpellcheckManager> manager;
    ScriptedSpellcheckUi ui;
};

TEST_F(InteractiveSpellcheckTest, EveryProblemIsAskedAndEachChangeIsOneUndoStep)
{
    Par("{22=1033}thiss is a tset of the the words{23=2}");
    Caret(0, 0);
    ui.answers = {{kSpellChange, u"this"}, {kSpellGoOn, {}}, {kSpellChange, u"the"}};
    const InteractiveSpellcheckResult result = Run();
    EXPECT_EQ(ui.asked, (std::vector<WideString>{u"thiss", u"tset", u"the+the"}));
    EXPECT_EQ(Plain(), std::vector<std::string>{"this is a tset of the words"});
    EXPECT_EQ(result.Changes, 2);
    EXPECT_FALSE(result.Stopped);
    ASSERT_EQ(ui.told.size(), 1u);
    EXPECT_EQ(ui.told.front(), u"Spellchecking complete.\r2 change(s) made.");
    Undo();
    EXPECT_EQ(Plain(), std::vector<std::string>{"this is a tset of the the words"});
    Undo();
    EXPECT_EQ(Plain(), std::vector<std::string>{"thiss is a tset of the the words"});
}

TEST_F(InteractiveSpellcheckTest, ChangeAllReplacesLaterCopiesAndCloseStops)
{
    Pars({"{22=1033}a tset{23=2}", "{22=1033}tset and wrods{23=2}", "{22=1033}wrods{23=2}"});
    Caret(0, 0);
    ui.answers = {{kSpellChange, u"test", true}, {kSpellStop, {}}};
    const InteractiveSpellcheckResult result = Run();
    // "and" is not in the lexicon either: the run stops there.
    EXPECT_EQ(ui.asked, (std::vector<WideString>{u"tset", u"and"}));
    EXPECT_EQ(Plain(), (std::vector<std::string>{"a test", "test and wrods", "wrods"}));
    EXPECT_TRUE(result.Stopped);
    EXPECT_TRUE(ui.told.empty());
    // The change list lasts for the run only.
    std::vector<WideString> listed;
    EXPECT_EQ(manager->GetSpellchecker(kEnglish, true)->CheckWord(u"tset", false, &listed),
              kWordMisspelled);
}

} // namespace
