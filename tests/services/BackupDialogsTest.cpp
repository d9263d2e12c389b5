// The backup dialogs: the enabling rules of "Backup Files", what a new maximum, a
// sub-folder toggle and a new folder do to the backups already there (after asking), and
// "Delete Backup Files" removing one document's backups only.
#include "ServicesTestFixture.h"

#include "forms/TDlgButtons.h"
#include "foundation/FolderTrees.h"
#include "foundation/settings/OptionRecords.h"
#include "platform/Unicode.h"
#include "services/dialogs/BackupFilesModel.h"
#include "services/dialogs/DeleteBackupFilesModel.h"
#include "services/dialogs/TBackupFilesForm.h"
#include "tests/support/GuiApp.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <filesystem>

namespace {

namespace fs = std::filesystem;

// Runs the two backup models and the backup form against a real folder of small files. MakeBackups
// fills the folder, the question builders hand the models callbacks that record each message and
// reply from the answer field, and Files and CountOf read the folder again afterwards. A test sets
// answer before a step that may ask, then compares the result, the messages and what is left on
// disk. The form test watches the options record instead, to see which changes are stored at once
// and which wait for OK.
constexpr int32_t kMaxThreeIndex = 2;
// These are positions in the list of maximums, not numbers of copies: position 2 leaves three
// copies of a document, and position 9 reads "Max".
constexpr int32_t kMaxOneIndex = 0;
constexpr int32_t kMaxTenIndex = 5;
constexpr int32_t kUnlimitedIndex = 9;

class BackupDialogsTest : public ServicesTest
{
protected:
    void SetUp() override
    {
        ServicesTest::SetUp();
        // Qt needs its application object before a widget is made, and the form test makes
        // several.
        EnsureGuiApp();
        folder = Make("backups");
        settings.Folder = W(folder);
        // Above the five copies MakeBackups writes for a document, so a test starts with nothing
        // in excess.
        settings.MaxFilesIndex = kMaxTenIndex;
    }
    // Five backups of each document, one day apart.
    void MakeBackups(const std::string &subfolder, const std::vector<std::string> &names)
    {
        // The sub-folder is joined on without a separator, so it is either empty, for the folder
        // itself, or starts with a slash. The day in the name runs from 01 to 05, which makes
        // "report 24-03-05 1407.rtf" the newest of its document.
        fs::create_directories(folder + subfolder);
        for (const std::string &name : names)
            for (int day = 1; day <= 5; ++day)
                WriteFile(folder + subfolder + "/" + name + " 24-03-0" + std::to_string(day) +
                              " 1407.rtf",
                          "{\\rtf1 x}");
    }
    std::vector<std::string> Files() const
    {
        std::vector<std::string> files;
        for (const auto &entry : fs::recursive_directory_iterator(folder))
            if (entry.is_regular_file())
                files.push_back(fs::relative(entry.path(), folder).string());
        // Directory iteration has no fixed order; sorting lets tests compare the whole list.
        std::sort(files.begin(), files.end());
        return files;
    }
    size_t CountOf(const std::string &name) const
    {
        // The added space ends the document's name, so "report" does not count files of a
        // "reporter". The match may lie anywhere in the relative path: "report" also counts copies
        // in sub-folders, while "sub/report" counts those of one sub-folder only.
        const auto files = Files();
        return std::count_if(files.begin(), files.end(), [&](const std::string &f) {
            return f.find(name + " ") != std::string::npos;
        });
    }

    // The models' questions are kept in messages; Yes when answer is mrYes.
    BackupFilesQuestions Questions(std::function<bool(int32_t &, bool &)> moveFiles = {})
    {
        // The callback reads answer when the question is asked, not when it is built. The
        // moveFiles callback may stay empty in tests that never change the folder.
        return {[this](const AnsiString &question) {
                    messages.push_back(question);
                    return answer == mrYes;
                },
                std::move(moveFiles)};
    }
    DeleteBackupFilesQuestions DeleteQuestions()
    {
        // A refusal is only told, so this callback has no answer to give back.
        return {[this](const AnsiString &refusal) { messages.push_back(refusal); }};
    }

    std::string folder;
    TBackupSettings settings;
};

TEST_F(BackupDialogsTest, BoxesFollowTheirChecks)
{
    BackupFilesModel model(settings);
    // The fixture's settings start with backups off, which also greys the interval.
    EXPECT_FALSE(model.IntervalEnabled());
    model.SetBackupsOn(true);
    EXPECT_TRUE(model.IntervalEnabled());
    EXPECT_TRUE(model.SubfoldersEnabled());
    EXPECT_TRUE(model.ChooseMaxFiles(kMaxOneIndex, Questions()))
        << "an empty folder: simply stored";
    EXPECT_FALSE(model.SubfoldersEnabled()) << "one copy needs no sub-folder";
    EXPECT_TRUE(model.ChooseMaxFiles(kUnlimitedIndex, Questions()));
    EXPECT_TRUE(model.SubfoldersEnabled()) << "\"Max\" is above 1";

    EXPECT_FALSE(model.AutoRemoveEnabled());
    model.SetAutoRemoveText("abc");
    EXPECT_TRUE(model.OkAllowed()) << "the days are not read while removal is off";
    model.SetAutoRemove(true);
    EXPECT_FALSE(model.OkAllowed());
    // 0 and 3651 lie outside the accepted days, "12x" has a letter after its digits, and the empty
    // text holds no number.
    for (const char *days : {"0", "3651", "12x", ""}) {
        model.SetAutoRemoveText(days);
        EXPECT_FALSE(model.OkAllowed()) << days;
    }
    model.SetAutoRemoveText("30");
    EXPECT_TRUE(model.OkAllowed());
    // The accepted text is already in the model's settings, without a separate storing step.
    EXPECT_EQ(model.Settings().AutoRemoveAfterDays, 30);
    EXPECT_TRUE(messages.empty());
}

TEST_F(BackupDialogsTest, ASmallerMaximumAsksThenCutsEveryDocument)
{
    MakeBackups("", {"report", "letter"});
    WriteFile(folder + "/notes.txt", "not a backup");
    BackupFilesModel model(settings);

    answer = mrNo;
    EXPECT_FALSE(model.ChooseMaxFiles(kMaxThreeIndex, Questions()));
    EXPECT_EQ(model.Settings().MaxFilesIndex, kMaxTenIndex);
    // Two documents with five copies each and the notes file: 2 x 5 + 1 = 11, so the refusal
    // removed nothing.
    EXPECT_EQ(Files().size(), 11u);
    // Asserted, because messages[0] may be read only when there is a message.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0],
              "Quillmar is about to remove excess backup files.\rWould you like to proceed?");

    answer = mrYes;
    EXPECT_TRUE(model.ChooseMaxFiles(kMaxThreeIndex, Questions()));
    EXPECT_EQ(model.Settings().MaxFilesIndex, kMaxThreeIndex);
    // The maximum holds for each document by itself: both go from five copies to three, rather
    // than sharing three between them.
    EXPECT_EQ(CountOf("report"), 3u);
    EXPECT_EQ(CountOf("letter"), 3u);
    EXPECT_TRUE(fs::exists(folder + "/report 24-03-05 1407.rtf")) << "the newest stay";
    EXPECT_FALSE(fs::exists(folder + "/report 24-03-01 1407.rtf"));
    EXPECT_TRUE(fs::exists(folder + "/notes.txt"));

    // The questions asked above are still recorded; without clearing them the next check could not
    // tell that this step asked nothing.
    messages.clear();
    EXPECT_TRUE(model.ChooseMaxFiles(kMaxTenIndex, Questions()));
    EXPECT_TRUE(messages.empty()) << "a larger maximum is simply stored";
}

TEST_F(BackupDialogsTest, TogglingSubfoldersRemovesOnlyBackups)
{
    MakeBackups("", {"report"});
    // One document's copies lie in the folder itself and the other's in a sub-folder named after
    // it, so the toggle has to remove backups from both places.
    MakeBackups("/letter.rtf", {"letter"});
    WriteFile(folder + "/notes.txt", "not a backup");
    // This setting lives outside the model, which is why the last line of the test switches it off
    // again.
    SetNeverUseRecycleBin(true);
    BackupFilesModel model(settings);

    answer = mrNo;
    EXPECT_FALSE(model.ToggleSubfolders(Questions()));
    EXPECT_FALSE(model.Subfolders());
    EXPECT_EQ(Files().size(), 11u);

    answer = mrYes;
    EXPECT_TRUE(model.ToggleSubfolders(Questions()));
    EXPECT_TRUE(model.Subfolders());
    EXPECT_EQ(Files(), std::vector<std::string>{"notes.txt"});
    EXPECT_FALSE(fs::exists(folder + "/letter.rtf")) << "the emptied sub-folder goes";
    EXPECT_TRUE(fs::exists(folder));

    // "1" with sub-folders on asks the same question.
    MakeBackups("", {"report"});
    messages.clear();
    // Sub-folders are on from the toggle above, and a single copy does not use them, so this
    // choice also switches them off and removes the backups there are.
    EXPECT_TRUE(model.ChooseMaxFiles(kMaxOneIndex, Questions()));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "Toggling this option will remove all current backup files.\rWould you "
                           "like to proceed?");
    EXPECT_EQ(Files(), std::vector<std::string>{"notes.txt"});
    SetNeverUseRecycleBin(false);
}

TEST_F(BackupDialogsTest, ANewFolderAsksWhenNotEmptyAndTakesTheFilesAlong)
{
    MakeBackups("", {"report"});
    const std::string other = Make("elsewhere");
    // A single file that is no backup is enough to make the new folder count as not empty.
    WriteFile(other + "/unrelated.doc", "x");
    BackupFilesModel model(settings);
    int asked = 0;
    // Takes the place of the dialog that asks what to do with the existing files: the choice goes
    // back through the references, and true means go on.
    const auto moveFiles = [&](int32_t &choice, bool &overwrite) {
        ++asked;
        choice = fcMove;
        overwrite = false;
        return true;
    };

    answer = mrNo;
    EXPECT_FALSE(model.ChangeFolder(W(other), Questions(moveFiles)));
    EXPECT_FALSE(model.FolderChanged());
    // The question about the filled folder comes first; after No, the one about moving the files
    // is not reached.
    EXPECT_EQ(asked, 0);
    EXPECT_NE(messages.back().find("The new folder you specified for backup files is not empty."),
              AnsiString::npos);

    EXPECT_FALSE(model.ChangeFolder(W(folder), Questions(moveFiles)))
        << "the same folder does nothing";

    const std::string empty = root_ + "/fresh";
    // answer is still mrNo here. The change succeeds because nothing lies in the new folder yet,
    // so the only question left is the one about moving the files.
    EXPECT_TRUE(model.ChangeFolder(W(empty), Questions(moveFiles)));
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(model.FolderChanged());
    EXPECT_EQ(model.Settings().Folder, W(empty));
    EXPECT_TRUE(fs::exists(empty + "/report 24-03-05 1407.rtf"));
    // fcMove takes the file out of the old folder, where a copy would have left it.
    EXPECT_FALSE(fs::exists(folder + "/report 24-03-05 1407.rtf"));
}

TEST_F(BackupDialogsTest, DeletingOneDocumentsBackupsKeepsTheOthers)
{
    MakeBackups("", {"report", "letter"});
    MakeBackups("/sub", {"report"}); // a same-named document of its own
    DeleteBackupFilesModel model(W(folder));
    const std::vector<WideString> names = model.Names();
    // "report" and "letter" of the folder itself and "report" of the sub-folder are three separate
    // entries, with 3 x 5 = 15 files between them.
    ASSERT_EQ(names.size(), 3u);

    // The flags match Names() by position. With none set the model refuses and tells why.
    EXPECT_FALSE(model.Delete({false, false, false}, DeleteQuestions()));
    EXPECT_EQ(messages.back(), "Please specify documents whose backup files you want to delete.");
    EXPECT_EQ(Files().size(), 15u);

    std::vector<bool> checked(names.size(), false);
    // Finds the entry by its name, so the test does not depend on the order of the list. The
    // document in the sub-folder is listed under another name and stays unchecked.
    for (size_t i = 0; i < names.size(); ++i)
        checked[i] = names[i] == u"report.rtf";
    EXPECT_TRUE(model.Delete(checked, DeleteQuestions()));
    EXPECT_EQ(CountOf("letter"), 5u);
    EXPECT_EQ(CountOf("sub/report"), 5u);
    EXPECT_FALSE(fs::exists(folder + "/report 24-03-05 1407.rtf"));
}

TEST_F(BackupDialogsTest, TheFormKeepsItsRulesAndStoresOnOk)
{
    TLoadSaveOptions options;
    // The form reads its settings from this record and writes them back to the same one, so the
    // test can look into it at each step.
    StoreBackupSettings(settings, options);
    TBackupFilesForm form(options, {}, false);
    EXPECT_FALSE(form.IntervalCmbBx->isEnabled());
    EXPECT_FALSE(form.AutoRmvEdt->isEnabled());
    EXPECT_FALSE(form.DelBtn->isEnabled()) << "nothing to delete in an empty folder";
    EXPECT_EQ(form.FileNumLimitCmbBx->itemText(kUnlimitedIndex), "Max");
    form.BackupChkBx->setChecked(true);
    EXPECT_TRUE(form.IntervalCmbBx->isEnabled());
    EXPECT_EQ(form.IntervalCmbBx->itemText(16), "24 hours");

    form.ChangeFolder(W(root_ + "/moved"));
    // The folder change is already stored and does not wait for OK, so the cancel button now reads
    // "Close".
    EXPECT_EQ(form.DlgButtons()->Button(dbCancel)->text(), "Close");
    EXPECT_EQ(options.BackupFolder, W(root_ + "/moved")) << "the folder changes at once";
    EXPECT_EQ(options.Flags & lsBackupsOn, 0u) << "the rest waits for OK";

    form.AutoRmvChkBx->setChecked(true);
    form.AutoRmvEdt->clear();
    // Typed keys pass through the field as a user's would and emit textEdited, which setText does
    // not. They add to the text already there, hence the clearing before.
    QTest::keyClicks(form.AutoRmvEdt, "0");
    form.DlgButtons()->Button(dbOK)->click();
    EXPECT_EQ(form.ModalResult(), mrNone) << "OK is refused for 0 days";
    // The refusal comes before anything is stored, so even the valid backup switch has not reached
    // the options.
    EXPECT_EQ(options.Flags & lsBackupsOn, 0u);
    form.AutoRmvEdt->clear();
    QTest::keyClicks(form.AutoRmvEdt, "45");
    form.DlgButtons()->Button(dbOK)->click();
    EXPECT_EQ(form.ModalResult(), mrOk);
    // The mask leaves out the other flags of the record, and both switches must be set.
    EXPECT_EQ(options.Flags & (lsBackupsOn | lsAutoRemoveBackups),
              lsBackupsOn | lsAutoRemoveBackups);
    EXPECT_EQ(options.Backup_AutoRemoveAfter, 45);
}

} // namespace
