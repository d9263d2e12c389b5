// The Spellcheck command's run over a document with a real spell checker: every
// misspelled or doubled word is asked about in turn (the answers scripted), each change is
// one undo step, Change All replaces later copies unasked, Close stops the run.
#include "ProofingTestFiles.h"

#include "document/TDoc.h"
#include "editing/FormatOperationHandlers.h"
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
    bool Confirm(const WideString &text) override
    {
        questions.push_back(text);
        return yes;
    }
    std::optional<int32_t> ChooseLanguage() override { return language; }
    bool OfferSpellchecker(int32_t lcid) override
    {
        offered.push_back(lcid);
        return false;
    }

    std::deque<ScriptedAnswer> answers;
    std::vector<WideString> asked;
    std::vector<WideString> told;
    std::vector<WideString> questions;
    std::vector<int32_t> offered;
    bool yes = false;
    std::optional<int32_t> language;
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
        RegisterFormatOperationHandlers(); // the language a run of no language is given
    }

    void ResetDoc() { doc = NewDocumentWithWindow(); }
    InteractiveSpellcheckResult Run(bool singleWord = false)
    {
        return RunInteractiveSpellcheck(*doc, *manager, ui, singleWord);
    }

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

using Words = std::vector<WideString>;

// A selection is checked first; the rest of the document (after it, then before it) only
// when the user says so. A check from the caret takes the part before the caret too.
TEST_F(InteractiveSpellcheckTest, TheRestIsOfferedAfterASelectionAndTakenAfterTheCaret)
{
    struct Case
    {
        bool select;
        bool yes;
        Words asked;
        Words questions;
    } cases[] = {
        {true, false, {u"tset"}, {kSpellRemainderQuestion}},
        {true, true, {u"tset", u"tsst", u"wrods"}, {kSpellRemainderQuestion}},
        {false, false, {u"tset", u"tsst", u"wrods"}, {}},
    };
    for (const Case &c : cases) {
        ResetDoc();
        Par("{22=1033}a wrods tset is tsst{23=2}");
        if (c.select)
            Select(0, 8, 0, 12);
        else
            Caret(0, 8);
        ui = {};
        ui.yes = c.yes;
        ui.answers = {{kSpellGoOn, {}}, {kSpellGoOn, {}}, {kSpellGoOn, {}}};
        Run();
        EXPECT_EQ(ui.asked, c.asked) << c.select << c.yes;
        EXPECT_EQ(ui.questions, c.questions) << c.select << c.yes;
        ASSERT_EQ(ui.told.size(), 1u);
    }
}

TEST_F(InteractiveSpellcheckTest, HeadersAndFootersAreOfferedAfterTheBody)
{
    for (const bool yes : {false, true}) {
        ResetDoc();
        Par("{22=1033}a wrods{23=2}");
        Par("{22=1033}tsst{23=2}", spHeadersFooters);
        Caret(0, 0);
        ui = {};
        ui.yes = yes;
        ui.answers = {{kSpellGoOn, {}}, {kSpellGoOn, {}}};
        Run();
        EXPECT_EQ(ui.questions, Words{kSpellHeadersFootersQuestion});
        EXPECT_EQ(ui.asked, (yes ? Words{u"wrods", u"tsst"} : Words{u"wrods"}));
    }
}

// Text of no language is passed over and counted: the closing message cautions about it;
// when nothing else was checked, the user gives it a language and it is checked again.
TEST_F(InteractiveSpellcheckTest, TextOfNoLanguageIsCountedCautionedOrGivenALanguage)
{
    const WideString complete = u"Spellchecking complete.\r0 change(s) made.";
    Par("{22=1024}tset {22=1033}is wrods{23=2}");
    Caret(0, 0);
    ui.answers = {{kSpellGoOn, {}}};
    InteractiveSpellcheckResult result = Run();
    EXPECT_EQ(ui.asked, Words{u"wrods"});
    EXPECT_EQ(result.WithoutLanguage, 1);
    EXPECT_EQ(ui.told, Words{complete + kSpellNoLanguageCaution});

    for (const std::optional<int32_t> chosen :
         {std::optional<int32_t>(), std::optional(kEnglish)}) {
        ResetDoc();
        Par("{22=1024}tset wrods{23=2}");
        Caret(0, 0);
        ui = {};
        ui.language = chosen;
        ui.answers = {{kSpellGoOn, {}}, {kSpellGoOn, {}}};
        Run();
        ASSERT_FALSE(ui.told.empty());
        EXPECT_EQ(ui.told.front(), kSpellNoLanguageText);
        EXPECT_EQ(ui.asked, (chosen ? Words{u"tset", u"wrods"} : Words{}));
        EXPECT_EQ(ui.told.size(), chosen ? 2u : 1u);
        if (chosen)
            EXPECT_EQ(ui.told.back(), complete);
    }
}

// The spelling menu's word alone: no question after it and no closing message.
TEST_F(InteractiveSpellcheckTest, TheMenusSingleWordIsCheckedAlone)
{
    Par("{22=1033}a wrods tset is tsst{23=2}");
    Select(0, 8, 0, 12);
    ui.answers = {{kSpellGoOn, {}}};
    Run(true);
    EXPECT_EQ(ui.asked, Words{u"tset"});
    EXPECT_TRUE(ui.questions.empty());
    EXPECT_TRUE(ui.told.empty());
}

// A language without a spell checker is offered for download once a run, its first word
// selected; its words are not asked about.
TEST_F(InteractiveSpellcheckTest, ALanguageWithoutASpellcheckerIsOfferedOnce)
{
    Pars({"{22=1031}wort {22=1033}tset {22=1031}haus{23=2}", "{22=1031}baum{23=2}"});
    Caret(0, 0);
    ui.answers = {{kSpellGoOn, {}}};
    Run();
    EXPECT_EQ(ui.offered, std::vector<int32_t>{1031});
    EXPECT_EQ(ui.asked, Words{u"tset"});
}

} // namespace