// The whole-document AutoCorrect with scripted answers: where the run starts and how it
// wraps, what each answer does to later changes, the spacing rules of its second pass, and
// one undo for everything accepted.
#include "AutocorrectFixture.h"

#include "document/OperationProgress.h"
#include "document/PassStateFlags.h"
#include "document/fields/FieldNames.h"
#include "document/fields/TField.h"
#include "document/undo/UndoRedo.h"
#include "files/SaveStateFlags.h"
#include "foundation/ProgramFlags.h"
#include "proofing/autocorrect/AutocorrectDocumentRun.h"
#include "proofing/autocorrect/AutocorrectEngine.h"

#include <array>
#include <climits>
#include <deque>

namespace {

// Answers in order (Accept once they run out); records each question.
class ScriptedQuestions : public AutocorrectQuestions
{
public:
    explicit ScriptedQuestions(std::deque<TAutocorrectAnswer> answers)
        : answers_(std::move(answers))
    {
    }

    // Records the label, the caret's paragraph and the program's state before it answers, so the
    // tests can see what held while the question was open. The caret's paragraph tells which
    // paragraph the run had reached.
    TAutocorrectAnswer Ask(TDoc &doc, const WideString &label, const WideString &, int32_t) override
    {
        labels.push_back(QString::fromStdU16String(label).toStdString());
        pars.push_back(doc.Caret.Par);
        // The order matters to the test that compares all four: background pass, saving, spelling
        // hooks suspended, program busy.
        runFlags.push_back({doc.StateFlag(sfBackgroundPass), doc.StateFlag(sfSaving),
                            doc.StateFlag(sfSpellingHooksSuspended), IsProgramBusy()});
        if (answers_.empty())
            return aaAccept;
        const TAutocorrectAnswer answer = answers_.front();
        answers_.pop_front();
        return answer;
    }
    // Lets the first cancelAtPoll polls pass and cancels from the next one on. With 1, the first
    // poll compares 1 > 1 and goes on, and the second compares 2 > 1 and cancels.
    bool CancelPressed() override { return ++polls > cancelAtPoll; }

    std::vector<std::string> labels;
    std::vector<int32_t> pars;
    std::vector<std::array<bool, 4>> runFlags;
    int polls = 0;
    int cancelAtPoll = INT_MAX;

private:
    std::deque<TAutocorrectAnswer> answers_;
};

class AutocorrectDocumentRunTest : public AutocorrectTest
{
protected:
    // Paragraphs of plain text in the language.
    void Paragraphs(const std::vector<std::string> &texts, int32_t language = kEnglish)
    {
        // The language number goes into the code before each text, because the rules and
        // remembered answers are looked up by language.
        for (const std::string &text : texts)
            Par("{22=" + std::to_string(language) + "}" + text + "{23=2}");
    }
    // Each paragraph's text in UTF-8, no-break spaces as U+00A0.
    std::vector<std::string> Texts() const
    {
        std::vector<std::string> texts;
        for (int32_t i = 0; i < doc->ParagraphCount(); ++i) {
            std::u16string text;
            const TPar &par = *doc->ParagraphAt(i);
            // Stops one short of the length to leave out the paragraph's closing character, so an
            // empty paragraph reads as an empty string.
            for (int32_t at = 0; at + 1 < par.Length(); ++at)
                text += par.CharAt(at) == scNonBreakingSpace ? u'\u00A0' : par.CharAt(at);
            texts.push_back(QString::fromStdU16String(text).toStdString());
        }
        return texts;
    }
};

// With sentence capitals on, a paragraph such as "teh one" would also have its first letter
// changed, which would upset the counts of questions and changes.
constexpr int32_t kNoSentenceCapitals = kDefaultAutocorrectFlags & ~acfSentenceCapitals;

// The caret stands in paragraph 1, so the questions come from paragraphs 1, 2 and then 0. The
// empty script accepts each of them, which makes three changes.
TEST_F(AutocorrectDocumentRunTest, StartsAtTheCaretsParagraphAndWrapsToTheStart)
{
    GetOptionsHolder().Autocorrect.Flags = kNoSentenceCapitals;
    Paragraphs({"teh one", "teh two", "teh three"});
    Caret(1, 3);
    ScriptedQuestions questions({});
    EXPECT_EQ(AutoCorrectDocument(*doc, questions), 3);
    EXPECT_EQ(questions.pars, (std::vector<int32_t>{1, 2, 0}));
    EXPECT_EQ(questions.labels.front(), "Replace\r\"teh\" with\r\"the\"");
    EXPECT_EQ(Texts(), (std::vector<std::string>{"the one", "the two", "the three"}));
}

TEST_F(AutocorrectDocumentRunTest, AnswersDecideLaterChanges)
{
    struct Case
    {
        const char *name;
        std::string text;
        std::deque<TAutocorrectAnswer> answers;
        std::string result;
        size_t asked;
        // No value means that the run was cancelled, which is different from a finished run with 0
        // changes.
        std::optional<int32_t> changes;
    };
    // In the third case "THis" is rejected for its whole rule, and the next question, about "teh",
    // is answered with correct all. The rest then runs without asking: "THat" stays because its
    // rule was rejected, and both "teh" are replaced, giving two questions and two changes.
    const Case cases[] = {
        {"accept all for a rule", "THis and THat", {aaAcceptAll}, "This and That", 1, 2},
        {"reject all for a replace item", "teh a teh", {aaRejectAll}, "teh a teh", 1, 0},
        {"autocorrect all keeps a rejection",
         "THis teh THat teh",
         {aaRejectAll, aaAutoCorrectAll},
         "THis the THat the",
         2,
         2},
        {"reject one", "teh a teh", {aaReject, aaAccept}, "teh a the", 2, 1},
        {"cancel undoes and stops", "teh a teh", {aaCancel}, "teh a teh", 1, std::nullopt},
        {"an empty document", "", {}, "", 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        GetOptionsHolder().Autocorrect.Flags = kNoSentenceCapitals;
        // Answers given for all are kept with the language, not the document, so without this one
        // case would decide the next.
        manager.GetLangOptions(kEnglish).Answers.clear();
        doc = NewDocumentWithWindow();
        Paragraphs({c.text});
        Caret(0, 0);
        ScriptedQuestions questions(c.answers);
        EXPECT_EQ(AutoCorrectDocument(*doc, questions), c.changes);
        EXPECT_EQ(Texts(), std::vector<std::string>{c.result});
        EXPECT_EQ(questions.labels.size(), c.asked);
        // Cancelling takes the changes back without leaving anything to redo, and a finished run
        // leaves nothing either.
        EXPECT_FALSE(doc->History().RedoEntry());
    }
}

// Rejecting for all outlives both the run and its document: typing the same word in a new document
// no longer corrects it.
TEST_F(AutocorrectDocumentRunTest, ARejectedItemStaysOffWhileTyping)
{
    GetOptionsHolder().Autocorrect.Flags = kNoSentenceCapitals;
    Paragraphs({"x teh"});
    ScriptedQuestions questions({aaRejectAll});
    AutoCorrectDocument(*doc, questions);
    // Makes sure that the rejection was given to this very item; otherwise the typing below would
    // test nothing.
    ASSERT_EQ(questions.labels, std::vector<std::string>{"Replace\r\"teh\" with\r\"the\""});
    doc = NewDocumentWithWindow();
    Start(kEnglish);
    TypeKeys(u"x teh ");
    EXPECT_EQ(Shown(), u"x teh ");
}

// The run found a link typing had made and linked its address again inside it.
TEST_F(AutocorrectDocumentRunTest, AnAddressAlreadyLinkedIsLeftAlone)
{
    Start(kEnglish);
    // Typing the space after the address is what makes the link, so the run meets a finished
    // hyperlink field.
    TypeKeys(u"see www.example.com now");
    ScriptedQuestions questions({aaAutoCorrectAll});
    AutoCorrectDocument(*doc, questions);
    int32_t links = 0;
    // The comparison adds 1 for each hyperlink field; a second link inside the first would make
    // the count 2.
    for (ObjectHandle field : doc->FieldRegistry().Fields())
        links += doc->Field(field)->Type == ftHyperlink;
    EXPECT_EQ(links, 1);
}

// The three changes lie in two paragraphs, yet a single Undo restores both.
TEST_F(AutocorrectDocumentRunTest, OneUndoTakesBackEveryAcceptedChange)
{
    GetOptionsHolder().Autocorrect.Flags = kNoSentenceCapitals;
    Paragraphs({"teh a teh", "THis one"});
    ScriptedQuestions questions({});
    EXPECT_EQ(AutoCorrectDocument(*doc, questions), 3);
    EXPECT_EQ(Texts(), (std::vector<std::string>{"the a the", "This one"}));
    Undo();
    EXPECT_EQ(Texts(), (std::vector<std::string>{"teh a teh", "THis one"}));
}

// Each case sets the rule flags of its language, runs over one paragraph and compares the text.
// The pairs show where a rule stops: a bracket gets a space before it unless it holds a plural
// mark, and a comma gets one after it unless it stands between digits.
TEST_F(AutocorrectDocumentRunTest, SpacingRulesOfTheSecondPass)
{
    struct Case
    {
        const char *name;
        int32_t language;
        uint8_t ruleFlags;
        std::string text, result;
    };
    constexpr uint8_t kDefault = kDefaultRuleFlags,
                      kNoTwoSpaces = kDefault & ~acrTwoSpacesAfterSentence;
    const Case cases[] = {
        {"two spaces shrink to one", kEnglish, kDefault, "a  b", "a b"},
        {"spaces before a comma go", kEnglish, kDefault, "a  , b", "a, b"},
        {"two spaces after a full stop kept", kEnglish, kDefault, "end.  next", "end.  next"},
        {"two spaces after a full stop shrink", kEnglish, kNoTwoSpaces, "end.  next", "end. next"},
        {"a space after a comma", kEnglish, kDefault, "Hello,world", "Hello, world"},
        {"a space before a bracket", kEnglish, kDefault, "word(text)", "word (text)"},
        {"a plural mark left alone", kEnglish, kDefault, "word(s) here", "word(s) here"},
        {"numbers left alone", kEnglish, kDefault, "3,5 and 1.2", "3,5 and 1.2"},
        {"French space before !", kFrench, kDefault, "mot!", "mot\u00A0!"},
        {"French ordinary space made no-break", kFrench, kDefault, "mot !", "mot\u00A0!"},
        {"French thin space", kFrench, kDefault | acrThinSpaceBeforePunctuation, "mot !",
         "mot\u202F!"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        GetOptionsHolder().Autocorrect.Flags = kNoSentenceCapitals;
        // The flags live in the language's options, which outlast the document, so each case sets
        // them afresh.
        manager.GetLangOptions(c.language).RuleFlags = c.ruleFlags;
        doc = NewDocumentWithWindow();
        // The text has to carry the same language as the options set above, or other rules would
        // apply.
        Paragraphs({c.text}, c.language);
        // One answer covers the whole run, so the number of questions plays no part here.
        ScriptedQuestions questions({aaAutoCorrectAll});
        AutoCorrectDocument(*doc, questions);
        EXPECT_EQ(Texts(), std::vector<std::string>{c.result});
    }
}

// The status bar's meter, recorded: each step and whether it ended.
class RecordedProgress : public OperationProgress
{
public:
    void BeginProgress(int32_t maximum, int32_t, const char *) override
    {
        // Negated so that the maximum cannot be taken for a position: three paragraphs give -3.
        steps.push_back(-maximum);
    }
    void SetProgress(int32_t position) override { steps.push_back(position); }
    void EndProgress() override { ended = true; }

    std::vector<int32_t> steps; // the maximum given as a negative number first
    bool ended = false;
    // Puts this object into the progress slot for as long as it lives. As the last member it is
    // installed after the others are built and removed before they are destroyed, so no call can
    // reach a half-made recorder.
    ScopedService<OperationProgress> installed{OperationProgressSlot(), *this};
};

TEST_F(AutocorrectDocumentRunTest, TheRunMarksItselfAndMetersItsParagraphs)
{
    GetOptionsHolder().Autocorrect.Flags = kNoSentenceCapitals;
    Paragraphs({"teh one", "two", "three"});
    RecordedProgress progress;
    ScriptedQuestions questions({});
    // Only the first paragraph holds a mistake, so there is one question and one set of recorded
    // flags.
    EXPECT_EQ(AutoCorrectDocument(*doc, questions), 1);
    // During the question: a background pass, no safe copy, no spelling recheck, busy.
    EXPECT_EQ(questions.runFlags, (std::vector<std::array<bool, 4>>{{true, true, true, true}}));
    // All four marks must be gone once the run returns.
    EXPECT_FALSE(doc->StateFlag(sfBackgroundPass) || doc->StateFlag(sfSaving) ||
                 doc->StateFlag(sfSpellingHooksSuspended) || IsProgramBusy());
    // The maximum, then positions 0 to 2 as the paragraphs are taken up, and 3 when the meter is
    // full.
    EXPECT_EQ(progress.steps, (std::vector<int32_t>{-3, 0, 1, 2, 3}));
    EXPECT_TRUE(progress.ended);
}

// Differs from answering a question with cancel, which undoes the run: both return no value, but
// here what was accepted is kept.
TEST_F(AutocorrectDocumentRunTest, CancelOnTheWaitingPopUpStopsBetweenParagraphs)
{
    GetOptionsHolder().Autocorrect.Flags = kNoSentenceCapitals;
    Paragraphs({"teh one", "teh two", "teh three"});
    RecordedProgress progress;
    ScriptedQuestions questions({});
    // The first poll lets the run go on and the second stops it, by which time two paragraphs are
    // corrected and the third is untouched.
    questions.cancelAtPoll = 1;
    EXPECT_EQ(AutoCorrectDocument(*doc, questions), std::nullopt);
    // Accepted changes stay; the meter is not drawn full.
    EXPECT_EQ(Texts(), (std::vector<std::string>{"the one", "the two", "teh three"}));
    EXPECT_EQ(progress.steps, (std::vector<int32_t>{-3, 0, 1}));
    // The marks have to be cleared on the cancelled way out as well, or the document would still
    // count as being in a background pass.
    EXPECT_FALSE(doc->StateFlag(sfBackgroundPass) || IsProgramBusy());
}

} // namespace
