// The spell checker on a whole document: the background check in steps to its final
// state, and the next problem after the caret (the next-misspelling command).
#include "ProofingTestFiles.h"

#include "document/SpellingHooks.h"
#include "document/selection/TCompoundFragment.h"
#include "proofing/DocumentSpelling.h"
#include "proofing/TSpellcheckManager.h"
#include "tests/editing/TextOpsFixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Language codes in the buffer notation: English (United States), German (no spell
// checker here) and no language.
const std::string kEnglish = "{22=1033}";
const std::string kGerman = "{22=1031}";
const std::string kNoLanguage = "{22=1024}";

class DocumentSpellingTest : public TextOpsTest
{
protected:
    DocumentSpellingTest()
    {
        folder.Write(u"words.tlx", "the\ncat\nsat\non\nmat\nis\nit\n");
        folder.WriteConfig(u"en.asc", 1033, {u"words.tlx"});
        manager = std::make_unique<TSpellcheckManager>(folder.Folder(), std::vector<WideString>{});
        manager->ScanConfigs();
        manager->SetOptions(kScDefaultFlags | kScDoubledWords);
        spelling = std::make_unique<DocumentSpelling>(*manager);
        installed =
            std::make_unique<ScopedService<SpellingService>>(SpellingServiceSlot(), *spelling);
    }
    // Paragraphs of the notations, each with its mark.
    void Paragraphs(const std::vector<std::string> &notations)
    {
        for (const std::string &notation : notations)
            Par(notation + "{23=2}");
    }
    // Background steps until the check is over (a generous budget a call: the steps, not
    // the clock, are under test).
    void CheckInBackground()
    {
        doc->ScheduleSpellRecheck();
        for (int calls = 0; doc->Spelling.State == kSpellChecking && calls < 1000; ++calls)
            spelling->BackgroundStep(*doc, 1000);
    }
    TTextRun Selected() const
    {
        const TTextRange *range = doc->Selection().Active();
        if (range == nullptr || range->Start.Par != range->End.Par)
            return {-1, 0, 0};
        return {range->Start.Par, range->Start.Offset, range->End.Offset - range->Start.Offset};
    }

    SpellFolder folder;
    std::unique_ptr<TSpellcheckManager> manager;
    std::unique_ptr<DocumentSpelling> spelling;
    std::unique_ptr<ScopedService<SpellingService>> installed;
};

TEST_F(DocumentSpellingTest, BackgroundCheckEndsInTheDocumentsState)
{
    struct Case
    {
        std::vector<std::string> pars;
        uint8_t state;
        int32_t marks; // in the whole document
    } cases[] = {
        {{kEnglish + "the cat sat on the mat", kEnglish + "it is"}, kSpellCheckedClean, 0},
        // A long paragraph is taken in many 32-character steps; a word across a step's
        // end is checked whole, once.
        {{kEnglish + "the cat sat on the mat the cat sat on the mat the cat sta on the mat tha"},
         kSpellCheckedMisspellings,
         2},
        {{kEnglish + "the cat", kGerman + "die Katze"}, kSpellCheckedWithoutChecker, 2},
        {{kEnglish + "the cat", kGerman + "die Katze", kEnglish + "the ctt"},
         kSpellCheckedMisspellings,
         3},
        {{kNoLanguage + "xyzzy plugh"}, kSpellCheckedClean, 0},
    };
    for (const Case &c : cases) {
        doc = NewDocumentWithWindow();
        Paragraphs(c.pars);
        CheckInBackground();
        int32_t marks = 0;
        for (int32_t i = 0; i < doc->ParagraphCount(); ++i)
            marks += static_cast<int32_t>(doc->ParagraphAt(i)->SpellMarks().size());
        EXPECT_EQ(doc->Spelling.State, c.state) << c.pars[0];
        EXPECT_EQ(marks, c.marks) << c.pars[0];
    }
}

TEST_F(DocumentSpellingTest, NextProblemAfterTheCaret)
{
    struct Case
    {
        const char *name;
        std::vector<std::string> pars;
        TTextPos caret;
        TTextRun found; // Length 0: none
    } cases[] = {
        {"first misspelling", {kEnglish + "the catt sat on teh mat"}, {0, 0}, {0, 4, 4}},
        {"caret inside one", {kEnglish + "the catt sat on teh mat"}, {0, 5}, {0, 4, 4}},
        // The word the caret ends (the one just shown) is passed over.
        {"after the one shown", {kEnglish + "the catt sat on teh mat"}, {0, 8}, {0, 16, 3}},
        {"in a later paragraph",
         {kEnglish + "the cat", kEnglish + "it is", kEnglish + "on teh mat"},
         {0, 0},
         {2, 3, 3}},
        {"doubled word", {kEnglish + "the cat sat sat on it"}, {0, 0}, {0, 12, 3}},
        {"none after the caret", {kEnglish + "teh cat sat on the mat"}, {0, 3}, {0, 0, 0}},
        {"other languages are no misspellings",
         {kEnglish + "the cat", kGerman + "die Katze", kEnglish + "the ctt"},
         {0, 0},
         {2, 4, 3}},
    };
    for (const Case &c : cases) {
        doc = NewDocumentWithWindow();
        Paragraphs(c.pars);
        CheckInBackground();
        Caret(c.caret.Par, c.caret.Offset);
        const TSpellRun found = spelling->ShowNextProblem(*doc);
        EXPECT_EQ(found.Par, c.found.Par) << c.name;
        EXPECT_EQ(found.Offset, c.found.Offset) << c.name;
        EXPECT_EQ(found.Length, c.found.Length) << c.name;
        if (c.found.Length > 0) {
            const TTextRun selected = Selected();
            EXPECT_EQ(selected.Par, c.found.Par) << c.name;
            EXPECT_EQ(selected.Offset, c.found.Offset) << c.name;
            EXPECT_EQ(selected.Length, c.found.Length) << c.name;
        }
    }
}

// Each call goes on from the word shown before: the caret stands at its end.
TEST_F(DocumentSpellingTest, RepeatedCallsWalkThroughTheProblems)
{
    Paragraphs({kEnglish + "the catt sat on teh mat", kEnglish + "it is tha"});
    CheckInBackground();
    Caret(0, 0);
    const std::vector<std::pair<int32_t, int32_t>> expected = {{0, 4}, {0, 16}, {1, 6}};
    for (const auto &[par, offset] : expected) {
        const TSpellRun found = spelling->ShowNextProblem(*doc);
        EXPECT_EQ(found.Par, par);
        EXPECT_EQ(found.Offset, offset);
        EXPECT_EQ(doc->Caret.Par, par);
        EXPECT_EQ(doc->Caret.Offset, found.Offset + found.Length);
    }
    EXPECT_EQ(spelling->ShowNextProblem(*doc).Length, 0) << "none after the last";
}

TEST_F(DocumentSpellingTest, NextProblemFollowsTheDocumentsState)
{
    // Words of a language without a spell checker are shown only when the document holds
    // no misspelling; a document never checked is scheduled and shows nothing yet.
    Paragraphs({kEnglish + "the cat", kGerman + "die Katze"});
    EXPECT_EQ(spelling->ShowNextProblem(*doc).Length, 0);
    EXPECT_EQ(doc->Spelling.State, kSpellChecking);
    while (doc->Spelling.State == kSpellChecking)
        spelling->BackgroundStep(*doc, 1000);
    Caret(0, 0);
    const TSpellRun found = spelling->ShowNextProblem(*doc);
    EXPECT_EQ(found.Par, 1);
    EXPECT_EQ(found.Offset, 0);
    EXPECT_EQ(found.Length, 3);
    doc->Spelling.State = kSpellCheckedClean;
    EXPECT_EQ(spelling->ShowNextProblem(*doc).Length, 0);
}

// The typing hooks: the word at the caret stays pending (unmarked) while the caret is in
// it, is checked once the caret leaves it, and nothing is left pending while spelling as
// you type is off.
TEST_F(DocumentSpellingTest, TheWordAtTheCaretIsCheckedWhenTheCaretLeavesIt)
{
    Paragraphs({kEnglish + "the cst sat"});
    const auto marked = [this] { return doc->ParagraphAt(0)->SpellMarks().size(); };
    Caret(0, 6);
    doc->CheckWordAtCaret(false);
    ASSERT_TRUE(doc->Spelling.Pending);
    EXPECT_EQ(doc->Spelling.PendingWord.Offset, 4);
    doc->CheckPendingWord(false);
    EXPECT_TRUE(doc->Spelling.Pending) << "the caret is still in the word";
    EXPECT_EQ(marked(), 0u);
    Caret(0, 1);
    doc->CheckPendingWord(false);
    EXPECT_FALSE(doc->Spelling.Pending);
    ASSERT_EQ(marked(), 1u);
    EXPECT_EQ(doc->ParagraphAt(0)->SpellMarks()[0].Start, 4);

    manager->SetOptions(kScDefaultFlags & ~kScCheckAsYouType);
    Caret(0, 9);
    doc->CheckWordAtCaret(false);
    EXPECT_FALSE(doc->Spelling.Pending);
}

} // namespace
