// The "Spellcheckers & Dictionaries" dialog's model over a real spellcheck folder: the
// names it lists, uninstalling (shared files stay, nothing outside the folder goes),
// adding and creating user dictionaries inside the folder only, editing a dictionary's
// words, and the backup that puts every file back when the Options dialog is cancelled.
#include "ProofingTestFiles.h"

#include "foundation/languages/TLangManager.h"
#include "proofing/SpellcheckersDialogModel.h"
#include "proofing/TSpellcheckManager.h"
#include "proofing/dictionaries/DictionaryBackup.h"

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <fstream>

namespace {

constexpr int32_t kEnglish = 1033;
constexpr int32_t kGerman = 1031;

// The test acts as the user: it sets the answers as fields before calling the model and afterwards
// reads what the model passed in. Both file choosers draw from the one queue, so choices must be
// listed in the order the model asks for them.
class ScriptedSpellcheckersQuestions : public SpellcheckersDialogQuestions
{
public:
    bool Confirm(const WideString &text) override
    {
        asked.push_back(text);
        return yes;
    }
    void Tell(const WideString &text) override { told.push_back(text); }
    std::optional<WideString> ChooseDictionary(const WideString &) override { return Next(); }
    std::optional<WideString> ChooseNewDictionary(const WideString &proposed) override
    {
        this->proposed.push_back(proposed);
        return Next();
    }
    bool EditWords(const WideString &title, std::vector<WideString> &words) override
    {
        titles.push_back(title);
        // The incoming list is copied before it is replaced, so edited shows what the dictionary
        // held before the edit. With newWords unset the words stay as they came and the answer is
        // false, like an editor that was cancelled.
        edited = words;
        if (!newWords)
            return false;
        words = *newWords;
        return true;
    }

    std::optional<WideString> Next()
    {
        // An empty queue answers as a cancelled chooser does. The check has to come first because
        // front() on an empty deque is undefined.
        if (choices.empty())
            return std::nullopt;
        std::optional<WideString> choice = choices.front();
        choices.pop_front();
        return choice;
    }

    bool yes = true;
    std::deque<std::optional<WideString>> choices;
    std::optional<std::vector<WideString>> newWords;
    std::vector<WideString> edited;
    std::vector<WideString> asked, told, proposed, titles;
};

bool Exists(const WideString &path)
{
    return std::filesystem::exists(platform::WideToUtf8(path));
}

// The members are destroyed in reverse order, so the manager goes before the folder its files live
// in.
class SpellcheckersDialogTest : public ::testing::Test
{
protected:
    SpellcheckersDialogTest()
    {
        // English and German share "common.tlx"; each has its own main and user
        // dictionary, completion cache, patterns and thesaurus.
        folder.Write(u"common.tlx", "okay\n");
        folder.Write(u"english.tlx", "the\ntest\n");
        folder.Write(u"german.tlx", "der\n");
        folder.Write(u"mine.tlx", "quill\n");
        folder.Write(u"meins.tlx", "feder\n");
        folder.WriteConfig(u"en.asc", kEnglish, {u"english.tlx", u"common.tlx"}, {u"mine.tlx"});
        folder.WriteConfig(u"de.asc", kGerman, {u"german.tlx", u"common.tlx"}, {u"meins.tlx"});
        folder.Write(u"en.hyph", "patterns");
        // Empty on purpose: the tests look at whether the cache exists, not at what is in it.
        folder.Write(u"en.cache", "");
        folder.Write(u"de.hyph", "muster");
        // No system folders are passed, so the scan finds just the two configurations written
        // above.
        manager = std::make_unique<TSpellcheckManager>(folder.Folder(), std::vector<WideString>{});
        manager->ScanConfigs();
        // This hands over a raw pointer while the fixture keeps ownership. A test that replaces
        // the manager has to call this again with the new one.
        SetSpellcheckManager(manager.get());
    }
    ~SpellcheckersDialogTest() override
    {
        // The body of a destructor runs before the members go, so the changes are committed and
        // the shared pointer is cleared while the manager still exists.
        CommitDictionaryChanges();
        SetSpellcheckManager(nullptr);
    }

    // The order of the folder's scan is not fixed.
    int32_t IndexOf(int32_t language) const
    {
        const auto &checkers = manager->Spellcheckers();
        for (size_t i = 0; i < checkers.size(); ++i)
            if ((checkers[i]->ConfigRead() || checkers[i]->ReadConfig()) &&
                checkers[i]->Language() == language)
                return static_cast<int32_t>(i);
        return -1;
    }

    SpellFolder folder;
    std::unique_ptr<TSpellcheckManager> manager;
    ScriptedSpellcheckersQuestions questions;
};

TEST_F(SpellcheckersDialogTest, SpellcheckersAreNamedByLanguageOrByTheirFile)
{
    // A language number the test expects to have no name, so the list falls back to the file name
    // without its extension: "odd.asc" is shown as "odd".
    folder.WriteConfig(u"odd.asc", 0x7A7A, {u"english.tlx"});
    // The constructor's scan ran before odd.asc was written, so a second one is needed to bring
    // the list to three.
    manager->ScanConfigs();
    SpellcheckersDialogModel model(*manager, questions);
    const std::vector<WideString> names = model.SpellcheckerNames();
    ASSERT_EQ(names.size(), 3u);
    EXPECT_EQ(names[IndexOf(kEnglish)], GetLanguageName(kEnglish));
    EXPECT_EQ(names[IndexOf(kGerman)], GetLanguageName(kGerman));
    EXPECT_EQ(names[IndexOf(0x7A7A)], u"odd");
}

TEST_F(SpellcheckersDialogTest, UninstallDeletesOnlyWhatNoOtherSpellcheckerUses)
{
    SpellcheckersDialogModel model(*manager, questions);
    model.SelectSpellchecker(IndexOf(kEnglish));
    EXPECT_EQ(model.MainDictionaries(), (std::vector<WideString>{u"english.tlx", u"common.tlx"}));
    EXPECT_EQ(model.UserDictionaries(), std::vector<WideString>{u"mine.tlx"});

    // The refusal comes first: both checkers must still be listed, and the one question asked must
    // name the language about to go.
    questions.yes = false;
    model.Uninstall();
    EXPECT_EQ(manager->Spellcheckers().size(), 2u);
    ASSERT_EQ(questions.asked.size(), 1u);
    EXPECT_NE(questions.asked[0].find(GetLanguageName(kEnglish)), WideString::npos);

    questions.yes = true;
    model.Uninstall();
    ASSERT_EQ(manager->Spellcheckers().size(), 1u);
    EXPECT_EQ(manager->Spellcheckers()[0]->Language(), kGerman);
    // The selected checker is gone, so the selection has to land on one that is left. With a
    // single checker remaining that is index 0.
    EXPECT_EQ(model.Spellchecker(), 0);
    // en.hyph and en.cache are not among the lexicons given to WriteConfig; they are tied to
    // en.asc by their base name. In the second list common.tlx stays because de.asc names it as
    // well.
    for (const char16_t *gone : {u"en.asc", u"english.tlx", u"mine.tlx", u"en.hyph", u"en.cache"})
        EXPECT_FALSE(Exists(folder.Path(gone))) << platform::WideToUtf8(gone);
    for (const char16_t *kept : {u"de.asc", u"german.tlx", u"common.tlx", u"meins.tlx", u"de.hyph"})
        EXPECT_TRUE(Exists(folder.Path(kept))) << platform::WideToUtf8(kept);
}

TEST_F(SpellcheckersDialogTest, UninstallNeverDeletesOutsideTheSpellcheckFolder)
{
    // A main dictionary found in a system folder belongs to the system.
    QTemporaryDir system;
    const WideString outside = system.path().toStdU16String() + u"/outside.tlx";
    // The stream is a temporary, closed at the end of the statement, so the word is on disk before
    // the manager scans.
    std::ofstream(platform::WideToUtf8(outside)) << "word\n";
    folder.WriteConfig(u"en.asc", kEnglish, {u"english.tlx", u"outside.tlx"});
    // System folders are given at construction, hence a new manager. The assignment destroys the
    // fixture's first one, which is why the shared pointer is set again below.
    manager = std::make_unique<TSpellcheckManager>(
        folder.Folder(), std::vector<WideString>{system.path().toStdU16String() + u"/"});
    manager->ScanConfigs();
    SetSpellcheckManager(manager.get());
    SpellcheckersDialogModel model(*manager, questions);
    model.SelectSpellchecker(IndexOf(kEnglish));
    // Makes sure outside.tlx was resolved to the system folder. Otherwise the last check could
    // pass merely because the lexicon had never been found. It is named last in the configuration,
    // hence back().
    ASSERT_EQ(manager->Spellcheckers()[IndexOf(kEnglish)]->FixedLexiconPaths().back(), outside);
    model.Uninstall();
    EXPECT_FALSE(Exists(folder.Path(u"english.tlx")));
    EXPECT_TRUE(Exists(outside));
}

TEST_F(SpellcheckersDialogTest, DictionariesAreAddedAndCreatedOnlyInsideTheFolder)
{
    QTemporaryDir elsewhere;
    const WideString outside = elsewhere.path().toStdU16String() + u"/words.txt";
    std::ofstream(platform::WideToUtf8(outside)) << "word\n";
    folder.Write(u"extra.txt", "extra\n");
    SpellcheckersDialogModel model(*manager, questions);
    model.SelectSpellchecker(IndexOf(kEnglish));
    EXPECT_TRUE(model.Enabled("AddUsrLexBtn"));

    // Refused with the folder named, then chosen again inside it.
    questions.choices = {outside, folder.Path(u"extra.txt")};
    // One call uses up both choices: the outside path brings one message, and the chooser is then
    // shown again and gets extra.txt.
    model.AddDictionary();
    ASSERT_EQ(questions.told.size(), 1u);
    EXPECT_NE(questions.told[0].find(u"Spellchecker files should be stored under this folder:"),
              WideString::npos);
    EXPECT_EQ(model.UserDictionaries(), (std::vector<WideString>{u"mine.tlx", u"extra.txt"}));
    // The added dictionary becomes the selected one: mine.tlx is 0, extra.txt is 1.
    EXPECT_EQ(model.UserDictionary, 1);
    // The word counts at once in the manager's own checker; no new scan comes between adding the
    // file and asking.
    EXPECT_EQ(manager->GetSpellchecker(kEnglish, true)->CheckWord(u"extra", false, nullptr),
              kWordCorrect);

    // New proposes the next free name and creates the file.
    questions.choices = {folder.Path(u"My Dictionary 1.tlx")};
    // The scripted choice is the very name the model should propose, so the recorded proposal and
    // the created file can be checked against the same path.
    model.NewDictionary();
    ASSERT_EQ(questions.proposed.size(), 1u);
    EXPECT_EQ(questions.proposed[0], folder.Path(u"My Dictionary 1.tlx"));
    EXPECT_TRUE(Exists(folder.Path(u"My Dictionary 1.tlx")));
    EXPECT_EQ(model.UserDictionary, 2);

    // Remove takes it off the list; the file stays.
    model.RemoveDictionary();
    EXPECT_EQ(model.UserDictionaries(), (std::vector<WideString>{u"mine.tlx", u"extra.txt"}));
    EXPECT_EQ(model.UserDictionary, 1);
    EXPECT_TRUE(Exists(folder.Path(u"My Dictionary 1.tlx")));
    // The selection falls back to the new last entry with each removal: from 2 to 1 above, then to
    // 0, and to -1 once the list is empty. At -1 there is nothing to remove or edit, so both
    // buttons are disabled.
    model.RemoveDictionary();
    model.RemoveDictionary();
    EXPECT_EQ(model.UserDictionary, -1);
    EXPECT_FALSE(model.Enabled("RmvUsrLexBtn"));
    EXPECT_FALSE(model.Enabled("EdtLexBtn"));
}

TEST_F(SpellcheckersDialogTest, EditingADictionaryReplacesAndWritesItsWords)
{
    SpellcheckersDialogModel model(*manager, questions);
    model.SelectSpellchecker(IndexOf(kEnglish));
    // The checker is fetched before the edit, so the later CheckWord shows that the edit reached
    // the lexicon already loaded and not just the file.
    TSpellchecker &checker = *manager->Spellcheckers()[IndexOf(kEnglish)];
    // The new list keeps "quill" and adds "inkwell"; the editor itself must have been handed
    // "quill" alone.
    questions.newWords = std::vector<WideString>{u"inkwell", u"quill"};
    model.EditDictionary();
    ASSERT_EQ(questions.titles.size(), 1u);
    EXPECT_EQ(questions.titles[0], u"Dictionary \"mine.tlx\"");
    EXPECT_EQ(questions.edited, std::vector<WideString>{u"quill"});
    EXPECT_EQ(checker.CheckWord(u"inkwell", false, nullptr), kWordCorrect);
    EXPECT_NE(folder.Read(u"mine.tlx").find("inkwell"), std::string::npos);

    // Cancel changes nothing.
    questions.newWords.reset();
    model.EditDictionary();
    EXPECT_NE(folder.Read(u"mine.tlx").find("inkwell"), std::string::npos);
}

TEST_F(SpellcheckersDialogTest, CancellingTheOptionsAfterAnUninstallRestoresEveryFile)
{
    const std::string config = folder.Read(u"en.asc");
    const std::string patterns = folder.Read(u"en.hyph");
    // The Options dialog's backup, then the Spellcheckers dialog's own inside it.
    BackupDictionaries();
    // The outer backup is held here while the inner one is open. Taking it out first lets the next
    // BackupDictionaries start a backup of its own.
    std::optional<DictionaryBackup> aside = SetAsideDictionaryBackup();
    BackupDictionaries();
    {
        // The model refers to the manager, so its block ends before the files are committed and
        // reverted, as the dialog would have closed by then.
        SpellcheckersDialogModel model(*manager, questions);
        model.SelectSpellchecker(IndexOf(kEnglish));
        model.Uninstall();
    }
    CommitDictionaryChanges(); // the Spellcheckers dialog's OK
    // The inner OK settled the uninstall for the inner dialog alone. With the outer backup back in
    // place the files are still missing, but they can still be restored.
    ReinstateDictionaryBackup(std::move(aside));
    ASSERT_TRUE(DictionaryBackupActive());
    EXPECT_FALSE(Exists(folder.Path(u"en.asc")));

    RevertDictionaryChanges(); // the Options dialog's Cancel
    EXPECT_FALSE(DictionaryBackupActive());
    EXPECT_EQ(folder.Read(u"en.asc"), config);
    EXPECT_EQ(folder.Read(u"en.hyph"), patterns);
    for (const char16_t *back : {u"english.tlx", u"mine.tlx", u"en.cache"})
        EXPECT_TRUE(Exists(folder.Path(back))) << platform::WideToUtf8(back);
    // The revert has to restore the manager's list along with the files: it goes from one checker
    // back to two without a scan by the test.
    EXPECT_EQ(manager->Spellcheckers().size(), 2u);
    // Looked up anew, because the uninstall took the earlier English checker off the list. "quill"
    // is in mine.tlx, so a correct answer shows that the user dictionary was loaded again too.
    TSpellchecker *english = manager->GetSpellchecker(kEnglish, true);
    ASSERT_NE(english, nullptr);
    EXPECT_EQ(english->CheckWord(u"quill", false, nullptr), kWordCorrect);
}

TEST_F(SpellcheckersDialogTest, CancellingTheSpellcheckersDialogAloneUndoesItsEdits)
{
    // There is one backup here and no outer one, so a single revert must undo two kinds of change:
    // the words written to mine.tlx and the dictionary's removal from the English configuration.
    BackupDictionaries();
    {
        SpellcheckersDialogModel model(*manager, questions);
        model.SelectSpellchecker(IndexOf(kEnglish));
        questions.newWords = std::vector<WideString>{u"inkwell"};
        model.EditDictionary();
        model.RemoveDictionary();
    }
    RevertDictionaryChanges();
    EXPECT_EQ(folder.Read(u"mine.tlx"), "quill\n");
    // A fresh model is used, so the list it shows comes from the restored state and not from
    // anything the closed dialog kept.
    SpellcheckersDialogModel model(*manager, questions);
    model.SelectSpellchecker(IndexOf(kEnglish));
    EXPECT_EQ(model.UserDictionaries(), std::vector<WideString>{u"mine.tlx"});
}

} // namespace
