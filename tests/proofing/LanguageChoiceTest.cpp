// The language dialogs' models: what OK reports and sets, the list's default-language
// entry and history separator, the spelling marks, and the default language of a
// document changed by ocChangeDefaultLanguage only when it differs.
#include "ProofingTestFiles.h"

#include "editing/NavigationMarks.h"
#include "foundation/languages/TLangManager.h"
#include "foundation/settings/TSettingsStorage.h"
#include "proofing/LanguageChoice.h"
#include "proofing/TSpellcheckManager.h"
#include "tests/editing/TextOpsFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

// Opens each dialog model over one fixture, makes the choice a user would make in its list or box,
// accepts it and compares what came back. The fixture supplies a temporary folder with a single
// German checker and a language manager whose history starts with two entries. The rows of a table
// share that manager and the document, so history entries and undo steps carry over from row to
// row, while the model is built anew for each.
constexpr int32_t kEnglish = 1033;
constexpr int32_t kGerman = 1031;
constexpr int32_t kFrench = 1036;

class LanguageChoiceTest : public TextOpsTest
{
protected:
    LanguageChoiceTest()
    {
        // The operations must be registered before a test applies a change to the document through
        // its history.
        RegisterNavigationMarkOperations();
        folder.Write(u"words.tlx", "the\n");
        folder.WriteConfig(u"de.asc", kGerman, {u"words.tlx"});
        spelling = std::make_unique<TSpellcheckManager>(folder.Folder(), std::vector<WideString>{});
        // The lexicon and configuration have to be on disk by now, since the scan is what finds
        // the German checker.
        spelling->ScanConfigs();
        languages.AddToHistory(kFrench); // history: French, English
    }

    SpellFolder folder;
    std::unique_ptr<TSpellcheckManager> spelling;
    TSettingsStorage store;
    // Members are built in declaration order, so the store this manager is given has to stand
    // above it.
    TLangManager languages{store, kEnglish};
};

TEST_F(LanguageChoiceTest, ChooserReportsWhatOkChose)
{
    struct Case
    {
        const char *name;
        uint32_t options;
        int32_t choose; // 0: leave the selection; kLanguageUnset: none selected
        bool reported;
        int32_t language; // afterwards
    } cases[] = {
        {"unchanged", 0, 0, false, kEnglish},
        {"unchanged, reported on request", kChooseLangReportUnchanged, 0, true, kEnglish},
        {"another language", 0, kGerman, true, kGerman},
        {"nothing selected", 0, kLanguageUnset, true, kLanguageUnset},
        {"the default-language entry", kChooseLangOfferDefault, kDefaultLanguageEntry, true,
         kDefaultLanguageEntry},
    };
    // History carries over between rows: the German row puts German at its head, and the two rows
    // after it, nothing selected and the default-language entry, must not push it down.
    for (const Case &c : cases) {
        ChooseLanguageModel model(languages, spelling.get(), kEnglish, c.options);
        // Unset is no entry to look up, so it is turned into the list's own index for no
        // selection, -1.
        if (c.choose == kLanguageUnset)
            model.List().Select(-1);
        else if (c.choose != 0)
            model.List().Select(model.List().IndexOf(c.choose));
        int32_t language = kEnglish;
        EXPECT_EQ(model.Accept(languages, language), c.reported) << c.name;
        EXPECT_EQ(language, c.language) << c.name;
    }
    // The last language chosen heads the history.
    EXPECT_EQ(languages.History().front(), kGerman);
}

TEST_F(LanguageChoiceTest, ListOfLanguages)
{
    ChooseLanguageModel without(languages, spelling.get(), kEnglish, 0);
    ChooseLanguageModel with(languages, spelling.get(), kEnglish, kChooseLangOfferDefault);
    const std::vector<LanguageListItem> &items = with.List().Items();
    EXPECT_EQ(without.List().IndexOf(kDefaultLanguageEntry), -1);
    // French takes index 0 and English index 1, so the entry offered on request lands at 2, below
    // the recent languages.
    EXPECT_EQ(with.List().IndexOf(kDefaultLanguageEntry), 2) << "after the two recent languages";
    EXPECT_EQ(with.List().Selected(), 1) << "the recent entry of the current language";
    ASSERT_GE(items.size(), 3u);
    EXPECT_EQ(
        std::count_if(items.begin(), items.end(), [](const auto &i) { return i.EndsHistory; }), 1);
    // The mark sits on English, the last recent language, and not on the default-language entry
    // that follows it.
    EXPECT_TRUE(items[1].EndsHistory);
    // German of every country is checked by the German spell checker.
    for (const LanguageListItem &item : items)
        EXPECT_EQ(item.HasSpellchecker, (item.Language & 0x3FF) == (kGerman & 0x3FF))
            << item.Language;
}

TEST_F(LanguageChoiceTest, DefaultLanguageOfTheDocument)
{
    struct Case
    {
        const char *name;
        int32_t before;
        bool associated; // the box as the dialog opens
        bool associate;  // the box at OK
        int32_t choose;  // 0: leave the list
        int32_t after;
        int32_t steps; // undo steps recorded
    } cases[] = {
        {"unchanged", kGerman, true, true, 0, kGerman, 0},
        {"unchecked removes it", kGerman, true, false, 0, 0, 1},
        {"another language", kGerman, true, true, kFrench, kFrench, 1},
        {"none, then the program's", 0, false, true, 0, kEnglish, 1},
        {"none stays none", 0, false, false, kFrench, 0, 0},
    };
    for (const Case &c : cases) {
        // Set directly, outside the undo history, so that the steps counted below come from Apply
        // alone.
        doc->DefaultLanguage = c.before;
        DefaultLanguageModel model(languages, spelling.get(), c.before, kEnglish);
        // The box opens checked just when the document has a default language, that is when the
        // row starts from a value other than 0.
        EXPECT_EQ(model.Associate, c.associated) << c.name;
        model.Associate = c.associate;
        if (c.choose != 0)
            model.List().Select(model.List().IndexOf(c.choose));
        // The document is shared by the rows and its history keeps growing, so a row compares the
        // index with the one it started from.
        const int32_t index = doc->History().Index();
        model.Apply(*doc, languages);
        EXPECT_EQ(doc->DefaultLanguage, c.after) << c.name;
        EXPECT_EQ(doc->History().Index() - index, c.steps) << c.name;
    }
}

} // namespace
