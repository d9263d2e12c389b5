#include "AppTestFixture.h"

#include "app/core/ActivityClock.h"
#include "app/shell/MainTimers.h"
#include "files/BackupCopies.h"
#include "foundation/settings/OptionRecords.h"

#include <functional>

#include <map>
#include <vector>

namespace {

// The documents of the fixture, in window-list order; the first is the active one.
class FixtureDocuments : public MainTimerDocuments
{
public:
    // Takes a function rather than a list, so each call sees the documents open at that moment,
    // including those added after construction.
    explicit FixtureDocuments(std::function<std::vector<TDoc *>()> docs) : docs_(std::move(docs)) {}
    std::vector<TDoc *> OpenDocuments() override { return docs_(); }
    TDoc *ActiveDocument() override
    {
        std::vector<TDoc *> docs = docs_();
        return docs.empty() ? nullptr : docs.front();
    }
    bool MainWindowEnabled() override { return enabled; }

    // False plays the part of a modal window being up, which holds back the writing of pending
    // settings.
    bool enabled = true;

private:
    std::function<std::vector<TDoc *>()> docs_;
};

// Pagination that never runs out of pages; each step costs 1 ms.
class EndlessPagination : public BackgroundPagination
{
public:
    explicit EndlessPagination(std::function<void(int32_t)> advance) : advance_(std::move(advance))
    {
    }
    bool Busy(TDoc &) override { return false; }
    bool PagesRebuildPending(TDoc &) override { return false; }
    void RebuildPages(TDoc &) override {}
    // Stays true until StopPagination is called or a test sets the flag, so the limits on time and
    // pages have to come from the timers.
    bool PaginationPending(TDoc &) override { return !stopped; }
    int32_t PageCount(TDoc &) override { return pages; }
    // Grants whatever page count is asked for and moves the test clock by 1 ms. Without that no
    // time would pass inside a slice and its time limit could not end it.
    bool PaginateTo(TDoc &, int32_t upTo) override
    {
        EXPECT_LE(upTo - pages, 5) << "a step asks for at most 5 pages more";
        pages = upTo;
        advance_(1);
        return true;
    }
    void StopPagination(TDoc &) override { stopped = true; }
    void UpdateFieldsBeforeOutput(TDoc &) override {}

    int32_t pages = 0;
    bool stopped = false;

private:
    std::function<void(int32_t)> advance_;
};

// Documents whose backups are all due; records the order of the copies.
class RecordedBackups : public PeriodicBackupWriter
{
public:
    // A document with no entry yet gets 0, which counts as a last backup at tick 0.
    int32_t LastBackupTick(TDoc &doc) override { return lastBackup[&doc]; }
    void SetLastBackupTick(TDoc &doc, int32_t tick) override { lastBackup[&doc] = tick; }
    bool NeedsBackup(TDoc &) override { return true; }
    bool WriteBackup(TDoc &doc) override
    {
        // The attempt is recorded before the result is decided, so failed copies appear in
        // backedUp too.
        backedUp.push_back(&doc);
        return !failBackups;
    }

    bool failBackups = false;
    std::map<TDoc *, int32_t> lastBackup;
    std::vector<TDoc *> backedUp;
};

// Counts the saves for two interfaces in one object, so WithSaves hands the same instance to both
// services.
class CountedSaves : public AutoSaveWriter, public PendingSettingsWriter
{
public:
    void AutoSave(TDoc &) override { ++autoSaves; }
    void SaveRevoveZedu() override { ++zeduSaves; }
    void SavePendingSettings() override { ++settingsSaves; }

    int autoSaves = 0;
    int zeduSaves = 0;
    int settingsSaves = 0;
};

class MainTimersTest : public AppTestFixture
{
protected:
    MainTimersTest()
    {
        options.Flags = lsBackupsOn;
        // An index into the table of intervals, not minutes: index 2 means 5 minutes.
        options.Backup_MinDiff = 2;
        options.AutoSave = 0;
        services.options = &options;
    }

    // Also makes doc the active document, and thereby the only one that the timers see as open.
    void WithPagination(TDoc &doc)
    {
        active = &doc;
        services.pagination = &pagination;
    }
    void WithBackups() { services.backups = &backups; }
    void WithSaves()
    {
        services.autoSave = &saves;
        services.settings = &saves;
    }

    // While null, the timers see all documents of the fixture; once set, they see this one alone.
    TDoc *active = nullptr;
    FixtureDocuments documents{
        [this] { return active ? std::vector<TDoc *>{active} : DocPointers(); }};
    EndlessPagination pagination{[this](int32_t ms) { Advance(ms); }};
    RecordedBackups backups;
    CountedSaves saves;
    TLoadSaveOptions options;
    TMainTimerServices services;
};

// The 300 ms are reached as 299 + 1, to check the limit from both sides. Pagination itself moves
// the clock but is not activity, so the pause continues through the later slices.
TEST_F(MainTimersTest, BackgroundPaginationWaitsForAPauseAndStopsAt1000Pages)
{
    WithPagination(NewDoc());
    MainTimers timers(documents, services);
    Advance(299);
    timers.OnTimer(tmDocumentUpkeep);
    EXPECT_EQ(pagination.pages, 0) << "pagination waits for 300 ms without activity";
    Advance(1);
    timers.OnTimer(tmDocumentUpkeep);
    EXPECT_EQ(pagination.pages, 250) << "one slice: 50 steps of 5 pages in 50 ms";
    // Three more slices of 250 pages reach 1000. Pagination is then stopped, so the remaining
    // seven calls must add nothing.
    for (int tick = 0; tick < 10; ++tick)
        timers.OnTimer(tmDocumentUpkeep);
    EXPECT_EQ(pagination.pages, 1000);
    EXPECT_TRUE(pagination.stopped);
    EXPECT_TRUE(MainPendingFlags().UIUpdatePending);
}

// The status bar shows the page count: a slice that adds pages asks for a refresh, one
// that adds none does not.
TEST_F(MainTimersTest, PagesAddedInTheBackgroundAskForARefresh)
{
    WithPagination(NewDoc());
    MainTimers timers(documents, services);
    Advance(300);
    timers.OnTimer(tmDocumentUpkeep);
    EXPECT_EQ(pagination.pages, 250);
    EXPECT_TRUE(MainPendingFlags().UIUpdatePending);
    // Cleared by hand, so that the second check sees only what the next call does. Setting stopped
    // leaves no pagination pending, and that call adds no pages.
    MainPendingFlags().UIUpdatePending = false;
    pagination.stopped = true;
    timers.OnTimer(tmDocumentUpkeep);
    EXPECT_FALSE(MainPendingFlags().UIUpdatePending);
}

// The active document's header and footer fields wait for 5 s without activity and are
// told how long the pause lasts (long documents wait longer).
TEST_F(MainTimersTest, HeaderFooterFieldsRefreshAfterAPause)
{
    struct Refreshes : HeaderFooterFieldRefresh
    {
        void RefreshHeaderFooterFields(TDoc &, int32_t idleMs) override
        {
            pauses.push_back(idleMs);
        }
        std::vector<int32_t> pauses;
    } refreshes;
    active = &NewDoc();
    services.fieldRefresh = &refreshes;
    MainTimers timers(documents, services);
    // Starts the pause at the current tick. Nothing is refreshed at 4999 ms; the calls at 5000 and
    // 30000 ms each report the whole time since this activity, not the time since the last
    // refresh.
    NoteActivity();
    Advance(4999);
    timers.OnTimer(tmDocumentUpkeep);
    EXPECT_TRUE(refreshes.pauses.empty());
    Advance(1);
    timers.OnTimer(tmDocumentUpkeep);
    Advance(25000);
    timers.OnTimer(tmDocumentUpkeep);
    EXPECT_EQ(refreshes.pauses, (std::vector<int32_t>{5000, 30000}));
}

TEST_F(MainTimersTest, NoTimerWorksWhileTheProgramStartsOrRecovers)
{
    WithPagination(NewDoc());
    MainTimers timers(documents, services);
    // Well past the 300 ms pause, so only the run flag can be what holds pagination back.
    Advance(1000);
    for (bool TProgramRunFlags::*flag :
         {&TProgramRunFlags::StartupPending, &TProgramRunFlags::ErrorRecovery,
          &TProgramRunFlags::Terminating}) {
        // All flags are reset each round, so that each one is shown to stop the timer by itself.
        ProgramRunFlags() = {};
        ProgramRunFlags().*flag = true;
        timers.OnTimer(tmDocumentUpkeep);
        EXPECT_EQ(pagination.pages, 0);
    }
}

// The valid indices are 0 to 16. Both neighbours, -1 and 17, give 5 minutes, the same as index 2.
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
    WithBackups();
    options.Backup_MinDiff = 0; // one minute
    MainTimers timers(documents, services);
    // The second document was backed up 30 s before the first. At the final call 50 s have passed
    // for the first and 80 s for the second, so only the second is over the one-minute interval.
    backups.lastBackup[docs[0].get()] = now;
    backups.lastBackup[docs[1].get()] = now - 30000;
    Advance(45000);
    NoteActivity();
    timers.OnTimer(tmIdleDuties);
    EXPECT_TRUE(backups.backedUp.empty()) << "the user is active";
    Advance(5000);
    timers.OnTimer(tmIdleDuties);
    EXPECT_EQ(backups.backedUp, std::vector<TDoc *>{docs[1].get()})
        << "only the document whose interval passed";
}

// The last backup is an hour old, so the copy is long due and only the typing delays it.
TEST_F(MainTimersTest, ContinuousInputHoldsBackupsOffForAtMostAMinute)
{
    NewDoc();
    WithBackups();
    backups.lastBackup[docs[0].get()] = now - 3600000;
    MainTimers timers(documents, services);
    int32_t typedFor = 0;
    // The bound of 120000 ms ends the loop even if no backup is ever made; the size check below
    // then fails.
    while (backups.backedUp.empty() && typedFor < 120000) {
        Advance(100);
        typedFor += 100;
        NoteActivity(); // a key every 100 ms
        timers.OnTimer(tmIdleDuties);
    }
    ASSERT_EQ(backups.backedUp.size(), 1u);
    // The clock moves in steps of 100 ms, so the copy may come at 60100 or 60200 ms: after more
    // than a full minute, with two steps of leeway.
    EXPECT_GT(typedFor, 60000);
    EXPECT_LE(typedFor, 60200);
    EXPECT_EQ(timers.IdleSinceTick(), 0) << "the minute starts again";
}

// Neither document has a recorded backup, so both count from tick 0 and are due after the hour.
// The pass takes the last document first and stops at its failure without trying the other.
TEST_F(MainTimersTest, AFailedBackupEndsThePassAndWaitsForTheNextInterval)
{
    NewDoc();
    NewDoc();
    WithBackups();
    backups.failBackups = true;
    MainTimers timers(documents, services);
    Advance(3600000);
    timers.OnTimer(tmIdleDuties);
    ASSERT_EQ(backups.backedUp, std::vector<TDoc *>{docs[1].get()})
        << "last first, then the pass ends";
    // The tick is set although the copy failed. Otherwise the same document would be due again at
    // once and, being taken first, would keep the other from its turn.
    EXPECT_EQ(backups.lastBackup[docs[1].get()], now);
    // One second later docs[1] has used 1 s of its 5 minutes and is not due, so this pass reaches
    // docs[0].
    Advance(1000);
    timers.OnTimer(tmIdleDuties);
    EXPECT_EQ(backups.backedUp.size(), 2u) << "the other document's turn";
    EXPECT_EQ(backups.backedUp[1], docs[0].get());
    // The flag has to be cleared after a pass that ends in a failure as well.
    EXPECT_FALSE(MainPendingFlags().BackupRoundRunning);
}

TEST_F(MainTimersTest, AutoSaveEveryGivenMinutesAndZeroSwitchesItOff)
{
    NewDoc();
    NewDoc();
    services.autoSave = &saves;
    options.AutoSave = 3;
    documents.enabled = false; // the settings stay pending
    MainTimers timers(documents, services);
    // One millisecond short of 3 minutes, 179999 ms, must not save yet; the next millisecond does.
    Advance(3 * 60000 - 1);
    timers.OnTimer(tmIdleDuties);
    EXPECT_EQ(saves.autoSaves, 0);
    Advance(1);
    timers.OnTimer(tmIdleDuties);
    // AutoSave is called once for each of the two documents, SaveRevoveZedu once for the whole
    // pass.
    EXPECT_EQ(saves.autoSaves, 2) << "every open document";
    EXPECT_EQ(saves.zeduSaves, 1);
    EXPECT_TRUE(MainPendingFlags().SettingsSavePending);
    EXPECT_EQ(timers.LastAutoSaveTick(), now);
    options.AutoSave = 0;
    Advance(3600000);
    timers.OnTimer(tmIdleDuties);
    EXPECT_EQ(saves.autoSaves, 2);
}

// What the "LoadSave" options switch off: no backups without the bit, no auto-save at 0
// minutes, neither without the options at all.
TEST_F(MainTimersTest, BackupsAndAutoSaveFollowTheLoadSaveOptions)
{
    struct Case
    {
        const char *name;
        bool withOptions;
        int32_t flags;
        int32_t autoSaveMinutes;
        size_t backups;
        int autoSaves;
    };
    const Case cases[] = {
        {"both on", true, lsBackupsOn, 1, 1, 1},
        {"backups bit clear", true, 0, 1, 0, 1},
        {"auto-save 0 minutes", true, lsBackupsOn, 0, 1, 0},
        {"no options", false, lsBackupsOn, 1, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts with one new document and empty records. The backup ticks are keyed by
        // address, so an old entry could otherwise apply to a new document that gets the same
        // address.
        docs.clear();
        NewDoc();
        backups = {};
        saves = {};
        options.Flags = c.flags;
        options.AutoSave = c.autoSaveMinutes;
        services.options = c.withOptions ? &options : nullptr;
        WithBackups();
        WithSaves();
        MainTimers timers(documents, services);
        // An hour exceeds both the 5-minute backup interval and the 1-minute auto-save, so only
        // the options decide what runs.
        Advance(3600000);
        timers.OnTimer(tmIdleDuties);
        EXPECT_EQ(backups.backedUp.size(), c.backups);
        EXPECT_EQ(saves.autoSaves, c.autoSaves);
    }
}

// An auto-save flags the settings; they are written once, and only while the main window
// is enabled.
TEST_F(MainTimersTest, PendingSettingsAreWrittenOnceTheMainWindowIsEnabled)
{
    NewDoc();
    WithSaves();
    options.AutoSave = 1;
    documents.enabled = false;
    MainTimers timers(documents, services);
    // One minute makes the auto-save due, which raises the flag. The write waits for the first
    // call after the window is enabled and clears the flag, so the last call, 100 ms later, finds
    // nothing to write.
    Advance(60000);
    timers.OnTimer(tmIdleDuties);
    EXPECT_TRUE(MainPendingFlags().SettingsSavePending);
    EXPECT_EQ(saves.settingsSaves, 0) << "a modal window is up";
    documents.enabled = true;
    Advance(100);
    timers.OnTimer(tmIdleDuties);
    EXPECT_EQ(saves.settingsSaves, 1);
    EXPECT_FALSE(MainPendingFlags().SettingsSavePending);
    Advance(100);
    timers.OnTimer(tmIdleDuties);
    EXPECT_EQ(saves.settingsSaves, 1);
}

// Timer 10 steps the spell-check panel's glyph 0-5 while spelling is checked as the user
// types, asking for a repaint only while the active document's check runs.
TEST_F(MainTimersTest, TheSpellPanelAnimatesWhileACheckRuns)
{
    struct Spelling : BackgroundSpelling
    {
        void BackgroundSpellStep(TDoc &) override {}
        bool CheckActiveDocumentStep(TDoc &) override { return false; }
        bool CheckRunning(const TDoc &) override { return running; }
        bool CheckingAsYouType() override { return asYouType; }
        bool running = true;
        bool asYouType = true;
    } spelling;
    active = &NewDoc();
    services.spelling = &spelling;
    MainTimers timers(documents, services);
    // The step is shared by the whole program, so it is set to 0 here and again at the end.
    SpellAnimationStep() = 0;
    std::vector<int32_t> steps;
    for (int tick = 0; tick < 7; ++tick) {
        MainPendingFlags().UIUpdatePending = false;
        timers.OnTimer(tmSpellAnimation);
        steps.push_back(SpellAnimationStep());
        EXPECT_TRUE(MainPendingFlags().UIUpdatePending) << tick;
    }
    EXPECT_EQ(steps, (std::vector<int32_t>{1, 2, 3, 4, 5, 0, 1}));
    // The check has ended but checking as you type is still on: the glyph moves on from 1 to 2
    // without asking for a repaint. Once asYouType is false too, the step stays at 2.
    spelling.running = false;
    MainPendingFlags().UIUpdatePending = false;
    timers.OnTimer(tmSpellAnimation);
    EXPECT_FALSE(MainPendingFlags().UIUpdatePending) << "nothing runs: no repaint";
    spelling.asYouType = false;
    timers.OnTimer(tmSpellAnimation);
    EXPECT_EQ(SpellAnimationStep(), 2) << "the panel stands still";
    SpellAnimationStep() = 0;
}

} // namespace

// The limit is exclusive: 0x40000000 bytes is exactly 1 GiB and trims nothing, one byte more trims
// once, and a heap of 1 byte does not trim, which makes one trim in all.
TEST_F(MainTimersTest, PoolsAreTrimmedOnlyAboveOneGibibyteOfHeap)
{
    struct Memory : MemoryPoolUpkeep
    {
        int64_t HeapBytesInUse() override { return heap; }
        void TrimMemoryPools() override { ++trims; }
        int64_t heap = 0;
        int trims = 0;
    } memory;
    services.memory = &memory;
    MainTimers timers(documents, services);
    for (int64_t heap : {int64_t(0x40000000), int64_t(0x40000001), int64_t(1)}) {
        memory.heap = heap;
        timers.OnTimer(tmIdleDuties);
    }
    EXPECT_EQ(memory.trims, 1);
}

// The next misspelling (command 845) is looked for after a 10 ms pause, and asked again
// while the background check that has to find it still runs.
TEST_F(MainTimersTest, NextMisspellingWaitsForTheRunningCheck)
{
    // Both answers depend on the number of steps taken: the word is found once steps reaches
    // foundAt, and the check runs until steps reaches checkEndsAt.
    struct Spelling : BackgroundSpelling
    {
        void BackgroundSpellStep(TDoc &) override {}
        bool CheckActiveDocumentStep(TDoc &) override
        {
            ++steps;
            return steps >= foundAt;
        }
        bool CheckRunning(const TDoc &) override { return steps < checkEndsAt; }
        int steps = 0;
        int foundAt = 3;
        int checkEndsAt = 100;
    } spelling;
    // The request is dropped when the word is found or the check ends, whichever comes first. With
    // 3 and 100 the third step finds it and the other seven calls do nothing; with 100 and 2 the
    // search gives up after two steps.
    struct Case
    {
        const char *name;
        int foundAt;
        int checkEndsAt;
        int steps; // after ten timer calls
    } cases[] = {
        {"found on the third step", 3, 100, 3},
        {"the check ends first", 100, 2, 2},
        {"found at once", 1, 100, 1},
    };
    active = &NewDoc();
    services.spelling = &spelling;
    MainTimers timers(documents, services);
    for (const Case &c : cases) {
        // Assigning a new value resets the counters but keeps the object's address, so the pointer
        // in services stays valid.
        spelling = Spelling{};
        spelling.foundAt = c.foundAt;
        spelling.checkEndsAt = c.checkEndsAt;
        // Raised by hand to stand for a request. The pause is then counted from NoteActivity: at 9
        // ms no step is taken, at 10 ms the search begins.
        MainPendingFlags().SpellStepPending = true;
        NoteActivity();
        Advance(9);
        timers.OnTimer(tmBackgroundSpell);
        EXPECT_EQ(spelling.steps, 0) << c.name << ": it waits for a pause";
        Advance(1);
        for (int call = 0; call < 10; ++call)
            timers.OnTimer(tmBackgroundSpell);
        EXPECT_EQ(spelling.steps, c.steps) << c.name;
        EXPECT_FALSE(MainPendingFlags().SpellStepPending) << c.name;
    }
}
