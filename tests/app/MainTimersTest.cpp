#include "AppTestFixture.h"

#include "app/MainTimers.h"

#include <map>

namespace {

class MainTimersTest : public AppTestFixture
{
protected:
    // Pagination that never runs out of pages; each step costs 1 ms.
    void EndlessPagination(TDoc &doc)
    {
        hooks.activeDocument = [&doc] { return &doc; };
        hooks.paginationPending = [this](TDoc &) { return !stopped; };
        hooks.pageCount = [this](TDoc &) { return pages; };
        hooks.paginateTo = [this](TDoc &, int32_t upTo) {
            EXPECT_LE(upTo - pages, 5) << "a step asks for at most 5 pages more";
            pages = upTo;
            Advance(1);
            return true;
        };
        hooks.stopPagination = [this](TDoc &) { stopped = true; };
    }

    // Documents whose backups are all due; records the order of the copies.
    void DueBackups()
    {
        hooks.openDocuments = [this] { return DocPointers(); };
        hooks.backupsOn = [] { return true; };
        hooks.backupIntervalIndex = [this] { return intervalIndex; };
        hooks.lastBackupTick = [this](TDoc &doc) { return lastBackup[&doc]; };
        hooks.setLastBackupTick = [this](TDoc &doc, int32_t tick) { lastBackup[&doc] = tick; };
        hooks.needsBackup = [](TDoc &) { return true; };
        hooks.writeBackup = [this](TDoc &doc) {
            backedUp.push_back(&doc);
            return !failBackups;
        };
    }

    TMainTimerHooks hooks;
    int32_t pages = 0;
    bool stopped = false;
    int32_t intervalIndex = 2;
    bool failBackups = false;
    std::map<TDoc *, int32_t> lastBackup;
    std::vector<TDoc *> backedUp;
};

TEST_F(MainTimersTest, BackgroundPaginationWaitsForAPauseAndStopsAt1000Pages)
{
    TDoc &doc = NewDoc();
    EndlessPagination(doc);
    MainTimers timers(hooks);
    Advance(299);
    timers.OnTimer(tmDocumentUpkeep);
    EXPECT_EQ(pages, 0) << "pagination waits for 300 ms without activity";
    Advance(1);
    timers.OnTimer(tmDocumentUpkeep);
    EXPECT_EQ(pages, 250) << "one slice: 50 steps of 5 pages in 50 ms";
    for (int tick = 0; tick < 10; ++tick)
        timers.OnTimer(tmDocumentUpkeep);
    EXPECT_EQ(pages, 1000);
    EXPECT_TRUE(stopped);
    EXPECT_TRUE(MainPendingFlags().UIUpdatePending);
}

TEST_F(MainTimersTest, NoTimerWorksWhileTheProgramStartsOrRecovers)
{
    TDoc &doc = NewDoc();
    EndlessPagination(doc);
    MainTimers timers(hooks);
    Advance(1000);
    for (bool TProgramRunFlags::*flag :
         {&TProgramRunFlags::StartupPending, &TProgramRunFlags::ErrorRecovery,
          &TProgramRunFlags::Terminating}) {
        ProgramRunFlags() = {};
        ProgramRunFlags().*flag = true;
        timers.OnTimer(tmDocumentUpkeep);
        EXPECT_EQ(pages, 0);
    }
}

TEST(BackupInterval, MinutesByIndexWithTheDefaultForIndicesOutside)
{
    const int32_t expected[] = {1,   2,   5,   10,  15,  20,  30,  45,  60,
                                120, 180, 240, 300, 360, 540, 720, 1440};
    for (int32_t index = 0; index < 17; ++index)
        EXPECT_EQ(BackupIntervalMinutes(index), expected[index]) << index;
    EXPECT_EQ(BackupIntervalMinutes(-1), 5);
    EXPECT_EQ(BackupIntervalMinutes(17), 5);
}

TEST_F(MainTimersTest, BackupsRunAfterTheIntervalOnceTheUserPauses)
{
    NewDoc();
    NewDoc();
    DueBackups();
    intervalIndex = 0; // one minute
    MainTimers timers(hooks);
    lastBackup[docs[0].get()] = now;
    lastBackup[docs[1].get()] = now - 30000;
    Advance(45000);
    NoteActivity();
    timers.OnTimer(tmIdleDuties);
    EXPECT_TRUE(backedUp.empty()) << "the user is active";
    Advance(5000);
    timers.OnTimer(tmIdleDuties);
    EXPECT_EQ(backedUp, std::vector<TDoc *>{docs[1].get()})
        << "only the document whose interval passed";
}

TEST_F(MainTimersTest, ContinuousInputHoldsBackupsOffForAtMostAMinute)
{
    NewDoc();
    DueBackups();
    lastBackup[docs[0].get()] = now - 3600000;
    MainTimers timers(hooks);
    int32_t typedFor = 0;
    while (backedUp.empty() && typedFor < 120000) {
        Advance(100);
        typedFor += 100;
        NoteActivity(); // a key every 100 ms
        timers.OnTimer(tmIdleDuties);
    }
    ASSERT_EQ(backedUp.size(), 1u);
    EXPECT_GT(typedFor, 60000);
    EXPECT_LE(typedFor, 60200);
    EXPECT_EQ(timers.IdleSinceTick(), 0) << "the minute starts again";
}

TEST_F(MainTimersTest, AFailedBackupEndsThePassAndWaitsForTheNextInterval)
{
    NewDoc();
    NewDoc();
    DueBackups();
    failBackups = true;
    MainTimers timers(hooks);
    Advance(3600000);
    timers.OnTimer(tmIdleDuties);
    ASSERT_EQ(backedUp, std::vector<TDoc *>{docs[1].get()}) << "last first, then the pass ends";
    EXPECT_EQ(lastBackup[docs[1].get()], now);
    Advance(1000);
    timers.OnTimer(tmIdleDuties);
    EXPECT_EQ(backedUp.size(), 2u) << "the other document's turn";
    EXPECT_EQ(backedUp[1], docs[0].get());
    EXPECT_FALSE(MainPendingFlags().BackupRoundRunning);
}

TEST_F(MainTimersTest, AutoSaveEveryGivenMinutesAndZeroSwitchesItOff)
{
    NewDoc();
    hooks.openDocuments = [this] { return DocPointers(); };
    int32_t minutes = 3;
    int saves = 0;
    hooks.autoSaveMinutes = [&minutes] { return minutes; };
    hooks.autoSave = [&saves](TDoc &) { ++saves; };
    MainTimers timers(hooks);
    Advance(3 * 60000 - 1);
    timers.OnTimer(tmIdleDuties);
    EXPECT_EQ(saves, 0);
    Advance(1);
    timers.OnTimer(tmIdleDuties);
    EXPECT_EQ(saves, 1);
    EXPECT_TRUE(MainPendingFlags().SettingsSavePending);
    EXPECT_EQ(timers.LastAutoSaveTick(), now);
    minutes = 0;
    Advance(3600000);
    timers.OnTimer(tmIdleDuties);
    EXPECT_EQ(saves, 1);
}

} // namespace
