// Suggestions beyond the word's own lexicon spellings are ranked by how often the user
// collected and used them and, in English, by the built-in priority words.
#include "ProofingTestFiles.h"

#include "proofing/LexiconRegistry.h"
#include "proofing/TSpellchecker.h"

#include <gtest/gtest.h>

namespace {

class SuggestionRankingTest : public ::testing::Test
{
protected:
    void Open(int32_t language)
    {
        folder.Write(u"words.tlx", "cad\nhad\nzed\n");
        folder.WriteConfig(u"lang.asc", language, {u"words.tlx"});
        checker = std::make_unique<TSpellchecker>(folder.Path(u"lang.asc"), registry);
        ASSERT_TRUE(checker->LoadEngine());
        checker->WaitForCompletionCache();
    }
    std::vector<WideString> Suggest(const WideString &word)
    {
        std::vector<WideString> list;
        checker->CheckWord(word, false, &list);
        return list;
    }

    SpellFolder folder;
    LexiconRegistry registry;
    std::unique_ptr<TSpellchecker> checker;
};

TEST_F(SuggestionRankingTest, PriorityWordsAndCountsComeFirst)
{
    struct Case
    {
        const char *name;
        int32_t language;
        CountedWords collected, used;
        std::vector<WideString> expected;
    };
    const Case cases[] = {
        // The edits come in alphabet order; "had" is an English priority word.
        {"English", 1033, {}, {}, {u"had", u"cad"}},
        {"British English", 2057, {}, {}, {u"had", u"cad"}},
        {"German has no priority words", 1031, {}, {}, {u"cad", u"had"}},
        // Counts outweigh the priority (5) once they pass it.
        {"collected often", 1033, {{u"cad", 6}}, {}, {u"cad", u"had"}},
        {"collected and used", 1033, {{u"cad", 3}}, {{u"cad", 3}}, {u"cad", u"had"}},
        {"counted less than the priority", 1033, {{u"cad", 4}}, {}, {u"had", u"cad"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Open(c.language);
        checker->Completion().Collected = c.collected;
        checker->Completion().Used = c.used;
        EXPECT_EQ(Suggest(u"xad"), c.expected);
    }
}

} // namespace
