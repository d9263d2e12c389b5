/*
 * Sends each timer tick to its duty and keeps the longer duties for moments when the user pauses.
 * OnTimer is the entry: it looks up the active document and the service group for the tick and
 * skips the duty when either is missing. Duties also hand work on through MainPendingFlags:
 * auto-save raises the settings flag that IdleDuties acts on, and a spelling request stays raised
 * until a step succeeds or the check has ended. Times are compared as millisecond ticks through
 * TicksSince.
 */
#include "app/shell/MainTimers.h"

#include "app/core/ActivityClock.h"
#include "app/core/MainPendingFlags.h"
#include "app/core/UIUpdate.h"
#include "files/BackupCopies.h"
#include "foundation/settings/OptionRecords.h"

#include <algorithm>

namespace {

constexpr int32_t kPaginationPauseMs = 300;
constexpr int32_t kPaginationSliceMs = 50;
constexpr int32_t kPagesPerStep = 5;
constexpr int32_t kFieldUpdatePauseMs = 5000;
constexpr int32_t kBackupPauseMs = 5000;
// Continuous input may not hold backups and auto-save off for longer than this.
constexpr int32_t kLongestInputMs = 60000;
// Above this much heap the pools of released objects are emptied.
constexpr int64_t kPoolTrimHeapBytes = 0x40000000;
constexpr int32_t kMsPerMinute = 60000;
constexpr int32_t kSpellStepPauseMs = 10;

constexpr int32_t kBackupIndexCount = 17;
constexpr int32_t kDefaultBackupIndex = 2;

} // namespace

// The spell animation (10 every 300 ms) and automatic scrolling (11 every 1 ms) start
// with their work: until then they would only wake the program.
const std::array<TMainTimer, 5> kMainTimers = {{
    {tmDocumentUpkeep, 100},
    {tmBackgroundSpell, 10},
    {tmFontCache, 10000},
    {tmPeriodicHook, 150},
    {tmIdleDuties, 100},
}};

int32_t &SpellAnimationStep()
{
    static int32_t step = 0;
    return step;
}

int32_t BackupIntervalMinutes(int32_t index)
{
    // Indexes such as -1 and 17 become 2 here, so the table lookup is handed nothing outside 0 to
    // 16.
    if (index < 0 || index >= kBackupIndexCount)
        index = kDefaultBackupIndex;
    return BackupMinDiffMinutes(index);
}

// The auto-save clock starts with the object, so the first auto-save comes a full interval later,
// not on the first idle tick.
MainTimers::MainTimers(MainTimerDocuments &documents, TMainTimerServices services)
    : documents_(documents), services_(services), lastAutoSaveTick_(CurrentTick())
{
}

bool MainTimers::Silenced() const
{
    const TProgramRunFlags &run = ProgramRunFlags();
    return run.Terminating || run.ErrorRecovery || run.StartupPending;
}

void MainTimers::OnTimer(int id)
{
    if (Silenced())
        return;
    switch (id) {
    case tmDocumentUpkeep:
        if (TDoc *doc = documents_.ActiveDocument(); doc && services_.pagination)
            DocumentUpkeep(*doc);
        // Fetched again, so that the refresh does not rely on a pointer taken before the upkeep
        // ran.
        if (TDoc *doc = documents_.ActiveDocument();
            doc && services_.fieldRefresh && IdleFor(kFieldUpdatePauseMs))
            services_.fieldRefresh->RefreshHeaderFooterFields(*doc, IdleTime());
        break;
    case tmFontCache:
        if (services_.fontCache)
            services_.fontCache->TrimFontCache();
        break;
    case tmPeriodicHook:
        if (periodicHook_)
            periodicHook_();
        break;
    case tmIdleDuties:
        IdleDuties();
        break;
    case tmSpellAnimation:
        if (TDoc *doc = documents_.ActiveDocument(); doc && services_.spelling)
            AnimateSpellPanel(*doc);
        break;
    case tmBackgroundSpell:
        if (TDoc *doc = documents_.ActiveDocument();
            doc && services_.spelling && documents_.MainWindowEnabled()) {
            // The background step goes first, so a pending request is answered with what this tick
            // has just found.
            services_.spelling->BackgroundSpellStep(*doc);
            PendingSpellStep(*doc);
        }
        break;
    default:
        break;
    }
}

void MainTimers::DocumentUpkeep(TDoc &doc)
{
    BackgroundPagination &pagination = *services_.pagination;
    if (pagination.Busy(doc))
        return;
    // A rebuild uses up the tick; pagination of the cleared pages begins on a later one.
    if (pagination.PagesRebuildPending(doc)) {
        pagination.RebuildPages(doc);
        return;
    }
    const int32_t pages = pagination.PageCount(doc);
    Paginate(doc);
    // The status bar shows how many pages there are.
    if (pagination.PageCount(doc) != pages)
        RequestUIUpdate();
    if (IdleFor(kFieldUpdatePauseMs))
        pagination.UpdateFieldsBeforeOutput(doc);
}

void MainTimers::Paginate(TDoc &doc)
{
    BackgroundPagination &pagination = *services_.pagination;
    if (!pagination.PaginationPending(doc) || !IdleFor(kPaginationPauseMs))
        return;
    const int32_t start = CurrentTick();
    // The clock is read after each request, so at least one request is made per tick and the last
    // may run past the 50 ms.
    do {
        int32_t pages = pagination.PageCount(doc);
        if (pages >= kBackgroundPageLimit) {
            pagination.StopPagination(doc);
            RequestUIUpdate();
            return;
        }
        // The target is capped: from 998 pages it is min(1003, 1000) = 1000, and if more are still
        // pending the check above then stops the pagination for good.
        if (!pagination.PaginateTo(doc, std::min(pages + kPagesPerStep, kBackgroundPageLimit)))
            return;
    } while (TicksSince(start) < kPaginationSliceMs);
}

// The next misspelling waits for the background check until it is known.
void MainTimers::PendingSpellStep(TDoc &doc)
{
    TMainPendingFlags &flags = MainPendingFlags();
    if (!flags.SpellStepPending || !IdleFor(kSpellStepPauseMs))
        return;
    // Lowered before the step, so a request raised during the step is kept. It is raised again
    // when the step did nothing but the check still runs; once the check has ended the request
    // lapses.
    flags.SpellStepPending = false;
    if (!services_.spelling->CheckActiveDocumentStep(doc) && services_.spelling->CheckRunning(doc))
        flags.SpellStepPending = true;
}

// The panel is repainted only while the check it shows runs.
void MainTimers::AnimateSpellPanel(TDoc &doc)
{
    if (!services_.spelling->CheckingAsYouType())
        return;
    // The step wraps from 5 to 0, as (5 + 1) % 6 = 0. It advances without a running check too;
    // just the repaint depends on one.
    SpellAnimationStep() = (SpellAnimationStep() + 1) % kSpellAnimationSteps;
    if (services_.spelling->CheckRunning(doc))
        RequestUIUpdate();
}

std::vector<TDoc *> MainTimers::DocumentsLastFirst() const
{
    std::vector<TDoc *> docs = documents_.OpenDocuments();
    std::reverse(docs.begin(), docs.end());
    return docs;
}

void MainTimers::IdleDuties()
{
    if (services_.memory && services_.memory->HeapBytesInUse() > kPoolTrimHeapBytes)
        services_.memory->TrimMemoryPools();
    // Read once, before the writing starts, so that backups and auto-save measure from the same
    // moment however long the writing takes.
    const int32_t now = CurrentTick();
    // idleSinceTick_ holds the first tick since the last round that found the user busy. If that
    // was 10000 and the input goes on, the first tick after 70000 runs the duties anyway and sets
    // the field back to 0.
    const bool longInput = idleSinceTick_ != 0 && TicksSince(idleSinceTick_) > kLongestInputMs;
    if (IdleFor(kBackupPauseMs) || longInput) {
        PeriodicBackups(now);
        AutoSave(now);
        idleSinceTick_ = 0;
    } else if (idleSinceTick_ == 0) {
        idleSinceTick_ = std::max(now, 1); // 0 means "not set"
    }
    TMainPendingFlags &pending = MainPendingFlags();
    // While the main window is disabled the flag stays raised and the write waits. AutoSave above
    // may have raised it on this same tick, so the order lets the settings follow at once.
    if (pending.SettingsSavePending && documents_.MainWindowEnabled()) {
        if (services_.settings)
            services_.settings->SavePendingSettings();
        pending.SettingsSavePending = false;
    }
}

bool MainTimers::BackupsOn() const
{
    return services_.options && (services_.options->Flags & lsBackupsOn) != 0;
}

int32_t MainTimers::AutoSaveMinutes() const
{
    return services_.options ? services_.options->AutoSave : 0;
}

void MainTimers::PeriodicBackups(int32_t now)
{
    TMainPendingFlags &pending = MainPendingFlags();
    // BackupRoundRunning turns away a tick that arrives while a round is still writing.
    if (!BackupsOn() || pending.BackupRoundRunning || !services_.backups)
        return;
    PeriodicBackupWriter &backups = *services_.backups;
    pending.BackupRoundRunning = true;
    // Index 2 gives 5 * 60000 = 300000 ms; a copy is due once more than that has passed.
    const int32_t intervalMs =
        BackupIntervalMinutes(services_.options->Backup_MinDiff) * kMsPerMinute;
    for (TDoc *doc : DocumentsLastFirst()) {
        const int32_t last = backups.LastBackupTick(*doc);
        if (TicksSince(last) <= intervalMs || !backups.NeedsBackup(*doc))
            continue;
        if (!backups.WriteBackup(*doc)) {
            // A failed copy waits for the next interval instead of retrying every tick.
            backups.SetLastBackupTick(*doc, now);
            // One failure ends the round. The documents not reached keep their old ticks, so they
            // are still due in the next round.
            break;
        }
    }
    pending.BackupRoundRunning = false;
}

void MainTimers::AutoSave(int32_t now)
{
    const int32_t minutes = AutoSaveMinutes();
    // Zero minutes, which is also the answer without options, turns auto-save off.
    if (minutes <= 0 || TicksSince(lastAutoSaveTick_) < minutes * kMsPerMinute)
        return;
    MainPendingFlags().SettingsSavePending = true;
    if (services_.autoSave) {
        for (TDoc *doc : DocumentsLastFirst())
            services_.autoSave->AutoSave(*doc);
        services_.autoSave->SaveRevoveZedu();
    }
    // The interval restarts from the beginning of the round, even when no writer is installed.
    lastAutoSaveTick_ = now;
}
