// The spelling dialog's model against a real spell checker with text lexicons: the
// questions it asks (scripted), the capitalisation a word goes in with, the hints and
// enabled states as the replacement changes, and what each button answers the check.
#include "AutocorrectTestSettings.h"
#include "ProofingTestFiles.h"

#include "proofing/SpellcheckersDialogModel.h"
#include "proofing/SpellingDialogModel.h"
#include "proofing/TSpellcheckManager.h"
#include "proofing/autocorrect/AutocorrectEngine.h"
#include "proofing/autocorrect/TAutocorrectManager.h"

#include "foundation/settings/TOptionsHolder.h"

#include <gtest/gtest.h>

#include <deque>

namespace {

constexpr int32_t kEnglish = 1033;

// The user's answers in order; what was asked is kept.
class ScriptedQuestions : public SpellingDialogQuestions
{
public:
    bool Confirm(const WideString &text) override
    {
        asked.push_back(text);
        // With no answers left the reply is No, so a question the test did not expect is declined.
        // The front is read before it is popped, and neither happens on an empty queue.
        const bool yes = !answers.empty() && answers.front();
        if (!answers.empty())
            answers.pop_front();
        return yes;
    }
    void Tell(const WideString &text) override { told.push_back(text); }
    std::optional<TWordCapitalization>
    AskCapitalization(const WordCapitalizationQuestion &question) override
    {
        // The whole question is kept so that a test can check what was preselected. Leaving chosen
        // unset stands for cancelling.
        capitalization.push_back(question);
        return chosen;
    }

    std::deque<bool> answers;
    std::optional<TWordCapitalization> chosen;
    std::vector<WideString> asked;
    std::vector<WideString> told;
    std::vector<WordCapitalizationQuestion> capitalization;
};

class SpellingDialogTest : public ::testing::Test
{
protected:
    // Whether there is a user lexicon has to be settled here, because the configuration is written
    // and scanned in this constructor. When there is one it starts out empty.
    explicit SpellingDialogTest(bool withUserLexicon = true)
    {
        folder.Write(u"words.tlx", "the\ntest\nthis\n");
        folder.WriteConfig(u"en.asc", kEnglish, {u"words.tlx"},
                           withUserLexicon ? std::vector<WideString>{u"mine.tlx"}
                                           : std::vector<WideString>{});
        if (withUserLexicon)
            folder.Write(u"mine.tlx", "");
        manager = std::make_unique<TSpellcheckManager>(folder.Folder(), std::vector<WideString>{});
        manager->ScanConfigs();
        // The manager owns the checker, so this pointer is good for as long as the manager lives
        // and still lists it.
        checker = manager->GetSpellchecker(kEnglish, true);
    }

    // A problem is given as the word, whether it is doubled, the suggestions and the replacement.
    // The models a test makes share one checker, so a word added or changed through one is known
    // to the next.
    SpellingDialogModel Model(SpellingProblem problem, bool singleWord = false)
    {
        return SpellingDialogModel(*checker, manager.get(), std::move(problem), singleWord,
                                   folder.Folder());
    }

    SpellFolder folder;
    std::unique_ptr<TSpellcheckManager> manager;
    TSpellchecker *checker = nullptr;
    ScriptedQuestions questions;
};

class SpellingDialogWithoutUserLexiconTest : public SpellingDialogTest
{
protected:
    // TEST_F builds its fixture with no arguments, so passing false takes a class of its own.
    SpellingDialogWithoutUserLexiconTest() : SpellingDialogTest(false) {}
};

TEST_F(SpellingDialogTest, ChangeAllOnTheMenusWordAsksForTheWholeDocument)
{
    // The second argument marks the single word of the context menu. There is no next word to move
    // on to, so Ignore is disabled.
    SpellingDialogModel model = Model({u"tset", false, {u"test"}, u"test"}, true);
    EXPECT_FALSE(model.Enabled(saIgnore));
    questions.answers = {false};
    EXPECT_EQ(model.Act(saChangeAll, questions), std::nullopt); // No: the dialog stays
    EXPECT_FALSE(model.WholeDocumentRequested());
    questions.answers = {true};
    // Yes closes the dialog with a stop, and WholeDocumentRequested is what tells the caller to go
    // on with the whole document.
    EXPECT_EQ(model.Act(saChangeAll, questions), kSpellStop);
    EXPECT_TRUE(model.WholeDocumentRequested());
    EXPECT_EQ(questions.asked.size(), 2u);
    // In a check of the document Change All puts the pair on the change list.
    SpellingDialogModel run = Model({u"tset", false, {u"test"}, u"test"});
    EXPECT_EQ(run.Act(saChangeAll, questions), kSpellChange);
    std::vector<WideString> listed;
    // The answer is a state of its own, neither correct nor misspelled, and the replacement comes
    // back through the list passed in.
    EXPECT_EQ(checker->CheckWord(u"tset", false, &listed), kWordOnChangeList);
    EXPECT_EQ(listed, std::vector<WideString>{u"test"});
}

// With the AutoCorrect switch on, Change All in a check of the document makes the pair a
// replace-list entry of the checker's language.
TEST_F(SpellingDialogTest, ChangeAllAddsTheCorrectionToAutoCorrectWhenSwitchedOn)
{
    TestSettingsFolder settings;
    std::unique_ptr<TIniFile> store = settings.Read("");
    TAutocorrectManager autocorrect{StoreOf(*store), kEnglish};
    // Declared after the manager it installs, so it is destroyed first and the slot does not
    // outlive what it points to.
    ScopedService<TAutocorrectManager> installed{AutocorrectManagerSlot(), autocorrect};
    TAutocorrectOptions &options = GetOptionsHolder().Autocorrect;
    // The options holder is shared with other tests, so the flags are put back at the end.
    const int32_t saved = options.Flags;
    struct Case
    {
        const char *name;
        bool switchedOn;
        bool singleWord;
        WideString word, replacement;
        bool added;
    };
    // The order matters: the first two cases use the same word. Were "switched on" to run first,
    // its entry for "tset" would still be there and the "switched off" case would find it.
    const Case cases[] = {
        {"switched off", false, false, u"tset", u"test", false},
        {"switched on", true, false, u"tset", u"test", true},
        {"an empty replacement", true, false, u"qwop", u"", false},
        {"the context menu's word", true, true, u"zorp", u"the", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        options.Flags = c.switchedOn ? acfChangeAllAddsReplacements : 0;
        // Set anew for each case so that no answer is left over. The No is meant for the context
        // menu's word, which asks about the whole document; declined, it must add nothing.
        questions.answers = {false};
        SpellingDialogModel model = Model({c.word, false, {}, c.replacement}, c.singleWord);
        model.Act(saChangeAll, questions);
        TAutocorrectLangOptions &english = autocorrect.GetLangOptions(kEnglish);
        const int32_t index = english.IndexOfTyped(c.word);
        // IndexOfTyped gives a negative index when the word is not on the replace list.
        ASSERT_EQ(index >= 0, c.added);
        if (c.added) {
            EXPECT_EQ(english.GetReplacePair(index).Replacement, c.replacement);
            // The longest typed length has to cover a new entry: after "tset" is added it must be
            // at least 4.
            EXPECT_GE(english.LongestTyped, static_cast<int32_t>(c.word.size()));
        }
    }
    options.Flags = saved;
}

TEST_F(SpellingDialogTest, WordsGoInWithTheCapitalisationChosen)
{
    struct Case
    {
        WideString Word;
        bool Asked;
        TWordCapitalization Preselected;
        std::optional<TWordCapitalization> Chosen;
        std::string Stored; // in mine.tlx
    };
    // An all lower-case or mixed-case word goes in as it stands, without a question, and its
    // Preselected value is not looked at. An empty Stored means that nothing was added.
    const Case cases[] = {
        {u"quillish", false, wcCapitalized, std::nullopt, "quillish"},
        {u"QUIRK", true, wcUpperCase, wcUpperCase, "QUIRK"},
        {u"Quokka", true, wcCapitalized, wcLowerCase, "quokka"},
        {u"McQuill", false, wcCapitalized, std::nullopt, "McQuill"}, // a mixed-case part
        {u"QUAFF", true, wcUpperCase, std::nullopt, ""},             // cancelled
    };
    for (const Case &c : cases) {
        // The recorded questions are cleared for each word, since the count below is for this word
        // alone.
        questions.capitalization.clear();
        questions.chosen = c.Chosen;
        SpellingDialogModel model = Model({c.Word, false, {}, c.Word});
        // An Act without a result means that the dialog stays open, which is how a cancelled
        // capitalisation question shows here.
        const bool added = model.Act(saAddDocumentWord, questions).has_value();
        ASSERT_EQ(questions.capitalization.size(), c.Asked ? 1u : 0u)
            << platform::WideToUtf8(c.Word);
        if (c.Asked)
            EXPECT_EQ(questions.capitalization.front().Preselected, c.Preselected);
        EXPECT_EQ(added, !c.Stored.empty());
        // The form looked up is the one chosen, which may differ from the word typed: "Quokka"
        // with lower case chosen is looked up as "quokka".
        if (added)
            EXPECT_EQ(checker->CheckWord(platform::Utf8ToWide(c.Stored), false, nullptr),
                      kWordCorrect);
    }
    // Each part after an apostrophe or hyphen gets its own capital and the rest becomes lower
    // case, so "o'brien-SMITH" turns into "O'Brien-Smith".
    const WordCapitalizationQuestion question =
        PrepareWordCapitalization(u"o'brien-SMITH", kEnglish);
    EXPECT_EQ(question.Capitalized, u"O'Brien-Smith");
    // Lower case is the widest choice: its patterns list the word in lower case, capitalised and
    // in upper case.
    EXPECT_EQ(question.Patterns(wcLowerCase),
              (std::vector<WideString>{u"o'brien-smith", u"O'Brien-Smith", u"O'BRIEN-SMITH"}));
}

TEST_F(SpellingDialogTest, HintsAndStatesFollowTheReplacement)
{
    SpellingDialogModel model = Model({u"tset", false, {u"test", u"set"}, u"test"});
    EXPECT_EQ(model.Hint(saChange),
              u"Replace current document occurrence of \"tset\" with \"test\"");
    EXPECT_FALSE(model.Enabled(saAddReplacement)); // one of the suggestions
    // Setting the field is enough. The hints and states asked for next already follow the new
    // replacement, with no call to refresh them.
    model.Replacement = u"tsetse";
    EXPECT_EQ(model.Hint(saChangeAll),
              u"Replace all document occurrences of \"tset\" with \"tsetse\"");
    EXPECT_TRUE(model.Enabled(saAddReplacement));
    EXPECT_NE(model.Hint(saAddReplacement).find(u"\"tsetse\""), WideString::npos);
    model.Replacement.clear();
    EXPECT_TRUE(model.Hint(saAddReplacement).empty());
    // An empty replacement cannot be added: the user is told once and the dialog stays open.
    EXPECT_EQ(model.Act(saAddReplacement, questions), std::nullopt);
    EXPECT_EQ(questions.told.size(), 1u);
    model.Replacement = u"tsetse";
    // Adding the replacement does two things: "tsetse" goes into the dictionary, and the answer
    // asks the check to change the occurrence as well.
    EXPECT_EQ(model.Act(saAddReplacement, questions), kSpellChange);
    EXPECT_EQ(checker->CheckWord(u"tsetse", false, nullptr), kWordCorrect);
    EXPECT_EQ(model.Act(saClose, questions), kSpellStop);
    EXPECT_EQ(model.Act(saIgnore, questions), kSpellGoOn);
}

TEST_F(SpellingDialogTest, ADoubledWordOffersItselfOnce)
{
    // No suggestions are given, yet the list must offer the word itself. Word and replacement are
    // both "the", and it may still appear just once.
    SpellingDialogModel model = Model({u"the", true, {}, u"the"});
    EXPECT_EQ(model.WordLabel(), u"&Doubled words:");
    EXPECT_EQ(model.DocumentText(), u"the the");
    EXPECT_EQ(model.Suggestions(), std::vector<WideString>{u"the"});
    // Lexicons are listed without their extension, so mine.tlx is shown as "mine".
    EXPECT_EQ(model.LexiconNames(), std::vector<WideString>{u"mine"});
}

TEST_F(SpellingDialogWithoutUserLexiconTest, AddingOffersANewDictionary)
{
    SpellingDialogModel model = Model({u"quillish", false, {}, u"quillish"});
    EXPECT_TRUE(model.Hint(saAddDocumentWord).empty());
    // Declining the new dictionary leaves the dialog open, and the checker still has no lexicon to
    // write to.
    questions.answers = {false};
    EXPECT_EQ(model.Act(saAddDocumentWord, questions), std::nullopt);
    EXPECT_TRUE(checker->EditableLexiconPaths().empty());
    questions.answers = {true};
    // After a Yes the one call both creates the dictionary and adds the word to it, then lets the
    // check go on.
    EXPECT_EQ(model.Act(saAddDocumentWord, questions), kSpellGoOn);
    EXPECT_EQ(model.LexiconNames(), std::vector<WideString>{u"My Dictionary 1"});
    EXPECT_EQ(checker->CheckWord(u"quillish", false, nullptr), kWordCorrect);
}

// The dictionary editor as the spelling dialog's Edit... opens it: the words go in,
// the edited list comes back.
class WordsEditor : public SpellcheckersDialogQuestions
{
public:
    // The test is about EditWords alone, so the other questions answer as if refused or cancelled.
    bool Confirm(const WideString &) override { return false; }
    void Tell(const WideString &) override {}
    std::optional<WideString> ChooseDictionary(const WideString &) override { return {}; }
    std::optional<WideString> ChooseNewDictionary(const WideString &) override { return {}; }
    bool EditWords(const WideString &title, std::vector<WideString> &words) override
    {
        this->title = title;
        // The word is appended to what the dictionary holds. mine.tlx starts empty, so the file
        // must end up as exactly "tset" and a line break.
        words.push_back(u"tset");
        return true;
    }
    WideString title;
};

TEST_F(SpellingDialogTest, EditOpensTheSelectedDictionaryAndItsWordsCount)
{
    SpellingDialogModel model = Model({u"tset", false, {u"test"}, u"test"});
    // With -1 no dictionary is selected, so there is nothing to edit; 0 selects mine.tlx, the one
    // user dictionary.
    model.Lexicon = -1;
    EXPECT_FALSE(model.Enabled(saEditLexicon));
    model.Lexicon = 0;
    ASSERT_TRUE(model.Enabled(saEditLexicon));
    WordsEditor editor;
    ASSERT_TRUE(model.EditLexicon(editor));
    EXPECT_EQ(editor.title, u"Dictionary \"mine.tlx\"");
    // The misspelled word itself was added, so the loaded checker must now accept it, and the file
    // read next must hold it too.
    EXPECT_EQ(checker->CheckWord(u"tset", false, nullptr), kWordCorrect);
    EXPECT_EQ(folder.Read(u"mine.tlx"), "tset\n");
}

} // namespace
