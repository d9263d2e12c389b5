// Word completion on documents: which typed texts open candidates, their case, agreement
// with determiners, ranking by the used completions and the words around the caret, and
// the learning of typed and accepted words.
#include "ProofingTestFiles.h"

#include "document/SpellingHooks.h"
#include "document/TDocFormat.h"
#include "foundation/settings/TOptionsHolder.h"
#include "platform/Unicode.h"
#include "proofing/DocumentSpelling.h"
#include "proofing/TSpellcheckManager.h"
#include "tests/editing/TextOpsFixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

const std::string kEnglish = "{22=1033}";
const std::string kFrench = "{22=1036}";

class WordCompletionTest : public TextOpsTest
{
protected:
    WordCompletionTest()
    {
        folder.Write(
            u"en.tlx",
            "a\nan\nthe\ntwo\nis\nit\nelephant\nelephants\ncomplete\ncompletion\ncompleted\n"
            "quickly\nquicker\nquick\nNew\nYork\nhello\nhelp\nhelped\n");
        folder.WriteConfig(u"en.asc", 1033, {u"en.tlx"});
        folder.Write(u"fr.tlx", "deux\nun\nmaison\nmaisons\n");
        folder.WriteConfig(u"fr.asc", 1036, {u"fr.tlx"});
        manager = std::make_unique<TSpellcheckManager>(folder.Folder(), std::vector<WideString>{});
        manager->ScanConfigs();
        english = manager->GetSpellchecker(1033, true);
        french = manager->GetSpellchecker(1036, true);
        spelling = std::make_unique<DocumentSpelling>(*manager);
        installed =
            std::make_unique<ScopedService<SpellingService>>(SpellingServiceSlot(), *spelling);
        TEditOptions &edit = GetOptionsHolder().Edit;
        savedEdit = edit;
        edit.Flags |= static_cast<int32_t>(kEditFlagVovurAvuz);
        edit.VovurAvuz_SuggAddedLength = 2;
    }
    ~WordCompletionTest() override { GetOptionsHolder().Edit = savedEdit; }

    // The candidates for the text of one paragraph typed up to its end.
    std::vector<std::string> Complete(const std::string &notation)
    {
        doc = NewDocumentWithWindow();
        Par(notation + "{23=2}");
        Caret(0, doc->ParagraphAt(0)->Length() - 1);
        manager->UpdateCompletion(*doc);
        return Texts(manager->CompletionState().Candidates);
    }
    static std::vector<std::string> Texts(const CompletionCandidates &candidates)
    {
        std::vector<std::string> out;
        for (const CompletionCandidate &c : candidates)
            out.push_back(platform::WideToUtf8(c.Text));
        return out;
    }

    SpellFolder folder;
    std::unique_ptr<TSpellcheckManager> manager;
    TSpellchecker *english = nullptr;
    TSpellchecker *french = nullptr;
    std::unique_ptr<DocumentSpelling> spelling;
    std::unique_ptr<ScopedService<SpellingService>> installed;
    TEditOptions savedEdit;
};

using Strings = std::vector<std::string>;

TEST_F(WordCompletionTest, TypedTextOpensTheCandidatesThatContinueIt)
{
    english->Completion().Collected = {
        {u"completion", 4}, {u"complete", 9}, {u"hello", 1}, {u"New York", 2}};
    struct Case
    {
        const char *typed;
        Strings expected;
    } cases[] = {
        {"co", {}},                            // two characters never open the list
        {"com", {"complete", "completion"}},   // three can; the higher count first
        {"I com", {"complete", "completion"}}, // the word before is no part of it
        {"Com", {"Complete", "Completion"}},   // a capital typed gives capitals
        {"COMP", {"COMPLETE", "COMPLETION"}},
        {"complet", {"completion"}},   // one character more is too short
        {"end.com", {}},               // nothing right after a period
        {"a Ne", {}},                  // no entry begins "a Ne", and "Ne" is too short
        {"from New Yo", {"New York"}}, // the longest typed text with entries
        {"xyz", {}},
        {"hello", {}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Complete(kEnglish + c.typed), c.expected) << c.typed;
    // The option off, or text selected, offers nothing.
    GetOptionsHolder().Edit.Flags &= ~static_cast<int32_t>(kEditFlagVovurAvuz);
    EXPECT_EQ(Complete(kEnglish + "com"), Strings{});
}

TEST_F(WordCompletionTest, CandidatesAgreeWithADeterminer)
{
    english->Completion().Collected = {{u"elephants", 1}};
    EXPECT_EQ(Complete(kEnglish + "an ele"), Strings{"elephant"});
    english->Completion().Collected = {{u"elephant", 1}};
    EXPECT_EQ(Complete(kEnglish + "two ele"), (Strings{"elephant", "elephants"}));
    // A form already offered is not offered twice.
    english->Completion().Collected = {{u"elephant", 3}, {u"elephants", 1}};
    EXPECT_EQ(Complete(kEnglish + "an ele"), Strings{"elephant"});
    // French replaces the singular by its plural.
    french->Completion().Collected = {{u"maison", 1}};
    EXPECT_EQ(Complete(kFrench + "deux mai"), Strings{"maisons"});
    french->Completion().Collected = {{u"maisons", 1}};
    EXPECT_EQ(Complete(kFrench + "un mai"), Strings{"maison"});
}

TEST_F(WordCompletionTest, ContextAndTheWordsAroundTheCaretRankTheCandidates)
{
    english->Completion().Collected = {{u"quickly", 3}, {u"quicker", 1}};
    EXPECT_EQ(Complete(kEnglish + "qui"), (Strings{"quickly", "quicker"}));
    // Used after the word before, the rarer one comes first.
    english->Completion().Used = {{u"the quicker", 1}};
    EXPECT_EQ(Complete(kEnglish + "the qui"), (Strings{"quicker", "quickly"}));
    english->Completion().Used.clear();
    // Another paragraph using the word counts for it.
    doc = NewDocumentWithWindow();
    Par(kEnglish + "quicker and quicker{23=2}");
    Par(kEnglish + "it is qui{23=2}");
    Caret(1, 9);
    manager->UpdateCompletion(*doc);
    EXPECT_EQ(Texts(manager->CompletionState().Candidates), (Strings{"quicker", "quickly"}));
    const TTextRange typed = manager->CompletionState().Typed;
    EXPECT_EQ(typed.Start.Offset, 6);
    EXPECT_EQ(typed.End.Offset, 9);
}

TEST_F(WordCompletionTest, WordsTheCaretLeavesAreLearnt)
{
    english->Completion().Collected = {{u"helped", 2}};
    doc = NewDocumentWithWindow();
    Par(kEnglish + "It helped the elephant fly{23=2}");
    for (int32_t offset : {2, 9, 13})
        spelling->CheckRun(*doc, spelling->WordAt(*doc, {0, offset}));
    // "It" is too short; the correct words are collected, a known one counted up.
    const CountedWords expectedCollected = {{u"helped", 3}, {u"the", 0}};
    EXPECT_EQ(english->Completion().Collected, expectedCollected);
    // With the word before and the two words before it.
    const CountedWords expectedUsed = {
        {u"It helped", 1}, {u"helped the", 1}, {u"It helped the", 1}};
    EXPECT_EQ(english->Completion().Used, expectedUsed);
    EXPECT_TRUE(english->ConfigChanged());
    // A misspelled word teaches nothing.
    doc = NewDocumentWithWindow();
    Par(kEnglish + "elephnt{23=2}");
    spelling->CheckRun(*doc, spelling->WordAt(*doc, {0, 3}));
    EXPECT_EQ(english->Completion().Collected.count(u"elephnt"), 0u);
}

TEST_F(WordCompletionTest, EncryptedDocumentsTeachNothingUnderTheOption)
{
    GetOptionsHolder().Edit.Flags |= static_cast<int32_t>(kEditFlagVovurAvuzSkipsEncrypted);
    doc->SetFormat(dfEncrypted);
    Par(kEnglish + "the elephant{23=2}");
    spelling->CheckRun(*doc, spelling->WordAt(*doc, {0, 5}));
    EXPECT_TRUE(english->Completion().Collected.empty());
    EXPECT_TRUE(english->Completion().Used.empty());
    GetOptionsHolder().Edit.Flags &= ~static_cast<int32_t>(kEditFlagVovurAvuzSkipsEncrypted);
    spelling->CheckRun(*doc, spelling->WordAt(*doc, {0, 5}));
    EXPECT_EQ(english->Completion().Collected.count(u"elephant"), 1u);
}

TEST_F(WordCompletionTest, AcceptingAPhraseLowersItsLeadingWords)
{
    english->Completion().Collected = {{u"New", 2}, {u"New York", 5}, {u"York", 0}};
    english->Completion().Used = {{u"New", 0}};
    manager->NoteAcceptedCompletion(*english, u"New York");
    const CountedWords expected = {{u"New", 1}, {u"New York", 5}, {u"York", 0}};
    EXPECT_EQ(english->Completion().Collected, expected);
    EXPECT_EQ(english->Completion().Used.at(u"New"), 0u); // never below 0
}

// Of very many entries beginning as typed, the best counted are offered.
TEST_F(WordCompletionTest, ManyEntriesGiveTheBestCounted)
{
    CountedWords &collected = english->Completion().Collected;
    for (uint32_t n = 0; n < 500; ++n)
        collected.emplace(u"complete" + platform::Utf8ToWide(std::to_string(n)), n);
    EXPECT_EQ(Complete(kEnglish + "com"), (Strings{"complete499", "complete498", "complete497",
                                                   "complete496", "complete495", "complete494"}));
}

} // namespace
