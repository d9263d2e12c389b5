/*
 * Checks two flows that depend on how many instances of the program are running: asking for a
 * restart after a configuration change, and taking over a new user data folder. Both get their
 * dialogs and instance count through a structure of callbacks, so the tests script the answers and
 * no window opens. For the folder move, Record stores the current and the next folder in the
 * system data, CheckDataFolderMove acts on the pair, and the tests read back the setting, the
 * stored items and the files.
 */
#include "foundation/DataFolderMove.h"
#include "foundation/RunningPrograms.h"

#include "ScratchFolders.h"
#include "foundation/settings/TSysData.h"

#include <gtest/gtest.h>

namespace {

TEST(AskRestartForConfigChange, AsksUntilThisIsTheOnlyInstance)
{
    // The callbacks take their answers from the front of these lists. Each expected call needs an
    // entry, since front() on an empty vector is undefined.
    std::vector<int32_t> asked;
    std::vector<bool> answers;
    std::vector<int32_t> instances;
    RestartServices services;
    services.confirm = [&](const UserMessage &q) {
        asked.push_back(q.textId);
        bool answer = answers.front();
        answers.erase(answers.begin());
        return answer;
    };
    services.countInstances = [&] {
        int32_t n = instances.front();
        instances.erase(instances.begin());
        return n;
    };

    // The first yes accepts the restart question 2465. The count of 2 then leads to question 244,
    // and after the second yes a count of 1 ends the loop.
    answers = {true, true};
    instances = {2, 1};
    EXPECT_TRUE(AskRestartForConfigChange(services));
    EXPECT_EQ(asked, (std::vector<int32_t>{2465, 244}));

    asked.clear();
    // A no to the first question ends the call at once; the instance list is empty here because no
    // count is taken.
    answers = {false};
    EXPECT_FALSE(AskRestartForConfigChange(services));
    EXPECT_EQ(asked, std::vector<int32_t>{2465});

    asked.clear();
    services.mainWindowClosing = true; // no first question while the window closes
    answers = {false};
    // With three instances running, question 244 comes first, and refusing it makes the result
    // false.
    instances = {3};
    EXPECT_FALSE(AskRestartForConfigChange(services));
    EXPECT_EQ(asked, std::vector<int32_t>{244});
}

class DataFolderMoveTest : public ScratchFolders
{
protected:
    void SetUp() override
    {
        // The base must run first, so that the data files are loaded from the scratch folders and
        // not from the user's own.
        ScratchFolders::SetUp();
        LoadDataFiles();
    }
    void Record(const std::string &current, const std::string &next)
    {
        GetSysData().SetItem(kSysItemUserDataFolder, current);
        GetSysData().SetItem(kSysItemNextUserDataFolder, next);
    }
    DataFolderMoveServices Services(int32_t otherInstances)
    {
        DataFolderMoveServices s;
        // This count leaves out the running program, so 0 means it is alone; in the restart test
        // above, the same state is a count of 1.
        s.countInstances = [otherInstances] { return otherInstances; };
        // The first two arguments are references that bring in the presets and carry out the
        // user's choice. Returning true without touching them accepts the presets.
        s.askChange = [this](int32_t &choice, bool &overwrite, const WideString &,
                             const WideString &) {
            ++questions;
            EXPECT_EQ(choice, 2); // preset: move, overwriting
            EXPECT_TRUE(overwrite);
            return true;
        };
        return s;
    }

    int questions = 0;
};

TEST_F(DataFolderMoveTest, AChangeWhileAnotherInstanceRunsIsDropped)
{
    std::string old = Make("old"), chosen = Make("new");
    Record(old, chosen);
    ASSERT_TRUE(CheckDataFolderMove(Services(1)));
    EXPECT_EQ(questions, 0);
    EXPECT_EQ(GetUserDataFolderSetting(), W(old));
    // The pending folder is set back to the old one, so the dropped change does not come up again
    // at the next check.
    EXPECT_EQ(GetSysData().GetItem(kSysItemNextUserDataFolder), old);
}

TEST_F(DataFolderMoveTest, AnEmptyOldFolderIsReplacedWithoutAQuestion)
{
    std::string chosen = Make("new");
    // With no old folder there is nothing to move or overwrite, hence no question.
    Record("", chosen);
    ASSERT_TRUE(CheckDataFolderMove(Services(0)));
    EXPECT_EQ(questions, 0);
    EXPECT_EQ(GetUserDataFolderSetting(), W(chosen));
    EXPECT_EQ(U(GetProgramFolder(kUserDataFolder)), chosen + "/");
    // Reloading replaces the values in memory, so the checks below see what was written to disk.
    LoadDataFiles(); // saved
    EXPECT_EQ(GetSysData().GetItem(kSysItemUserDataFolder), chosen);
    EXPECT_EQ(GetSysData().GetItem(kSysItemNextUserDataFolder), chosen);
}

TEST_F(DataFolderMoveTest, MovingCarriesTheFilesOver)
{
    std::string old = Make("old"), chosen = Make("new");
    WriteFile(old + "/Quillmar.ini", "[General]");
    Record(old, chosen);
    ASSERT_TRUE(CheckDataFolderMove(Services(0)));
    EXPECT_EQ(questions, 1);
    EXPECT_EQ(ReadFile(chosen + "/Quillmar.ini"), "[General]");
    // The file must be gone from the old folder, which tells a move from a copy.
    EXPECT_FALSE(std::filesystem::exists(old + "/Quillmar.ini"));
    EXPECT_EQ(GetUserDataFolderSetting(), W(chosen));
}

} // namespace
