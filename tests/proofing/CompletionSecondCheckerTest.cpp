// English word completion draws on both English spell checkers: the other checker's
// candidates join the list when the first checker accepts them, and one both offer takes
// the other's place only when it was collected more often there.
#include "ProofingTestFiles.h"

#include "document/SpellingHooks.h"
#include "foundation/settings/TOptionsHolder.h"
#include "platform/Unicode.h"
#include "proofing/DocumentSpelling.h"
#include "proofing/TSpellcheckManager.h"
#include "tests/editing/TextOpsFixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class CompletionSecondCheckerTest : public TextOpsTest
{
protected:
    CompletionSecondCheckerTest()
    {
        folder.Write(u"us.tlx", "color\ncolony\ncomplete\ncompletion\ncompleted\n");
        folder.WriteConfig(u"us.asc", 1033, {u"us.tlx"});
        folder.Write(u"uk.tlx", "colour\ncolourful\ncolony\ncomplete\ncompletion\ncompleted\n");
        folder.WriteConfig(u"uk.asc", 2057, {u"uk.tlx"});
        manager = std::make_unique<TSpellcheckManager>(folder.Folder(), std::vector<WideString>{});
        manager->ScanConfigs();
        american = manager->GetSpellchecker(1033, true);
        british = manager->GetSpellchecker(2057, true);
        spelling = std::make_unique<DocumentSpelling>(*manager);
        installed =
            std::make_unique<ScopedService<SpellingService>>(SpellingServiceSlot(), *spelling);
        TEditOptions &edit = GetOptionsHolder().Edit;
        savedEdit = edit;
        edit.Flags |= static_cast<int32_t>(kEditFlagVovurAvuz);
        edit.VovurAvuz_SuggAddedLength = 2;
    }
    ~CompletionSecondCheckerTest() override { GetOptionsHolder().Edit = savedEdit; }

    std::vector<std::string> Complete(int32_t language, const std::string &typed)
    {
        doc = NewDocumentWithWindow();
        Par("{22=" + std::to_string(language) + "}" + typed + "{23=2}");
        Caret(0, doc->ParagraphAt(0)->Length() - 1);
        manager->UpdateCompletion(*doc);
        std::vector<std::string> out;
        for (const CompletionCandidate &c : manager->CompletionState().Candidates)
            out.push_back(platform::WideToUtf8(c.Text));
        return out;
    }

    SpellFolder folder;
    std::unique_ptr<TSpellcheckManager> manager;
    TSpellchecker *american = nullptr;
    TSpellchecker *british = nullptr;
    std::unique_ptr<DocumentSpelling> spelling;
    std::unique_ptr<ScopedService<SpellingService>> installed;
    TEditOptions savedEdit;
};

using Strings = std::vector<std::string>;

TEST_F(CompletionSecondCheckerTest, TheOtherEnglishCheckerAddsWhatTheFirstAccepts)
{
    ASSERT_NE(american, nullptr);
    ASSERT_NE(british, nullptr);
    american->Completion().Collected = {{u"color", 3}, {u"complete", 5}, {u"completion", 2}};
    british->Completion().Collected = {
        {u"colourful", 4}, {u"colony", 2}, {u"completion", 9}, {u"completed", 1}};
    // "colourful" is no American word; "colony" is.
    EXPECT_EQ(Complete(1033, "col"), (Strings{"color", "colony"}));
    // Counted more often by the British checker, "completion" moves up with its count.
    EXPECT_EQ(Complete(1033, "comp"), (Strings{"completion", "complete", "completed"}));
    // Typed in British English the American list is the other one.
    // Typed in British English the American list is the other one: "color" is no British
    // word.
    EXPECT_EQ(Complete(2057, "col"), (Strings{"colourful", "colony"}));
}

TEST_F(CompletionSecondCheckerTest, WithoutTheOtherCheckersWordsTheFirstListStands)
{
    american->Completion().Collected = {{u"complete", 5}, {u"completion", 2}};
    EXPECT_EQ(Complete(1033, "comp"), (Strings{"complete", "completion"}));
    // The other checker alone has words for the typed text: they are offered when right.
    british->Completion().Collected = {{u"colony", 2}, {u"colourful", 4}};
    EXPECT_EQ(Complete(1033, "col"), (Strings{"colony"}));
}

} // namespace
