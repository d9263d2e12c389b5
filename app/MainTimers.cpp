/*
 * Spreads the program's periodic work over timer ticks. OnTimer drops ticks while the program
 * starts, ends or recovers, and otherwise sends each one to document upkeep, the font cache, the
 * installed hook or the idle duties. Upkeep rebuilds or paginates the active document in short
 * slices; the idle duties write backups, auto-save and store pending settings. The work itself is
 * done through the hooks, while the idle and auto-save ticks kept here and the shared pending
 * flags decide when it is due.
 */
#include "app/MainTimers.h"

#include "app/ActivityClock.h"
#include "app/HookCall.h"
#include "app/MainPendingFlags.h"
#include "app/UIUpdate.h"

#include <algorithm>

namespace {

constexpr int32_t kPaginationPauseMs = 300;
constexpr int32_t kPaginationSliceMs = 50;
constexpr int32_t kPagesPerStep = 5;
constexpr int32_t kFieldUpdatePauseMs = 5000;
constexpr int32_t kBackupPauseMs = 5000;
// Continuous input may not hold backups and auto-save off for longer than this.
constexpr int32_t kLongestInputMs = 60000;
constexpr int32_t kMsPerMinute = 60000;

constexpr std::array<int32_t, 17> kBackupMinutes = {1,   2,   5,   10,  15,  20,  30,  45,  60,
                                                    120, 180, 240, 300, 360, 540, 720, 1440};
constexpr int32_t kDefaultBackupIndex = 2;

} // namespace

// The spelling timers (9 every 10 ms, 10 every 300 ms) and automatic scrolling (11 every
// 1 ms) start with their work: until then they would only wake the program.
const std::array<TMainTimer, 4> kMainTimers = {{
    {tmDocumentUpkeep, 100},
    {tmFontCache, 10000},
    {tmPeriodicHook, 150},
    {tmIdleDuties, 100},
}};

// Index 4 gives 15 minutes and 16 gives 1440, a whole day; -1 or 17 falls back to index 2, which
// is 5 minutes.
int32_t BackupIntervalMinutes(int32_t index)
{
    if (index < 0 || index >= static_cast<int32_t>(kBackupMinutes.size()))
        index = kDefaultBackupIndex;
    return kBackupMinutes[static_cast<size_t>(index)];
}

// Auto-save counts from construction, so the first one comes a full interval after the start.
MainTimers::MainTimers(TMainTimerHooks hooks)
    : hooks_(std::move(hooks)), lastAutoSaveTick_(CurrentTick())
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
        if (TDoc *doc = CallHook(hooks_.activeDocument))
            DocumentUpkeep(*doc);
        break;
    case tmFontCache:
        CallHook(hooks_.trimFontCache);
        break;
    case tmPeriodicHook:
        if (periodicHook_)
            periodicHook_();
        break;
    case tmIdleDuties:
        IdleDuties();
        break;
    default:
        break;
    }
}

void MainTimers::DocumentUpkeep(TDoc &doc)
{
    if (CallHook(hooks_.busy, doc))
        return;
    // A rebuild takes the whole tick; pagination waits for a later one.
    if (CallHook(hooks_.pagesRebuildPending, doc)) {
        CallHook(hooks_.rebuildPages, doc);
        return;
    }
    Paginate(doc);
    if (IdleFor(kFieldUpdatePauseMs))
        CallHook(hooks_.updateFieldsBeforeOutput, doc);
}

void MainTimers::Paginate(TDoc &doc)
{
    if (!CallHook(hooks_.paginationPending, doc) || !IdleFor(kPaginationPauseMs) ||
        !hooks_.paginateTo || !hooks_.pageCount)
        return;
    // At least one step of pages is laid out per tick, and more follow until 50 ms have passed.
    // From 998 pages the step asks for 1000, not 1003, and the next look at the count then stops
    // pagination for good.
    const int32_t start = CurrentTick();
    do {
        int32_t pages = hooks_.pageCount(doc);
        if (pages >= kBackgroundPageLimit) {
            CallHook(hooks_.stopPagination, doc);
            RequestUIUpdate();
            return;
        }
        if (!hooks_.paginateTo(doc, std::min(pages + kPagesPerStep, kBackgroundPageLimit)))
            return;
    } while (TicksSince(start) < kPaginationSliceMs);
}

std::vector<TDoc *> MainTimers::DocumentsLastFirst() const
{
    std::vector<TDoc *> docs = CallHook(hooks_.openDocuments);
    std::reverse(docs.begin(), docs.end());
    return docs;
}

void MainTimers::IdleDuties()
{
    const int32_t now = CurrentTick();
    // idleSinceTick_ marks when a wait for a pause began, with 0 for none. During steady typing
    // the duties therefore still run once the wait exceeds 60 seconds.
    const bool longInput = idleSinceTick_ != 0 && TicksSince(idleSinceTick_) > kLongestInputMs;
    if (IdleFor(kBackupPauseMs) || longInput) {
        PeriodicBackups(now);
        AutoSave(now);
        idleSinceTick_ = 0;
    } else if (idleSinceTick_ == 0) {
        idleSinceTick_ = std::max(now, 1); // 0 means "not set"
    }
    TMainPendingFlags &pending = MainPendingFlags();
    // Checked after AutoSave, which raises this flag, so settings can be stored in the same tick.
    // While the main window is disabled the flag stays up and a later tick tries again.
    if (pending.SettingsSavePending && CallHook(hooks_.mainWindowEnabled)) {
        CallHook(hooks_.savePendingSettings);
        pending.SettingsSavePending = false;
    }
}

void MainTimers::PeriodicBackups(int32_t now)
{
    TMainPendingFlags &pending = MainPendingFlags();
    if (!CallHook(hooks_.backupsOn) || pending.BackupRoundRunning || !hooks_.writeBackup)
        return;
    // The flag keeps a second round from starting inside this one, so it must be lowered on the
    // way out, also after a failed copy.
    pending.BackupRoundRunning = true;
    const int32_t intervalMs =
        BackupIntervalMinutes(hooks_.backupIntervalIndex ? hooks_.backupIntervalIndex()
                                                         : kDefaultBackupIndex) *
        kMsPerMinute;
    for (TDoc *doc : DocumentsLastFirst()) {
        const int32_t last = CallHook(hooks_.lastBackupTick, *doc);
        if (TicksSince(last) <= intervalMs || !CallHook(hooks_.needsBackup, *doc))
            continue;
        if (!hooks_.writeBackup(*doc)) {
            // A failed copy waits for the next interval instead of retrying every tick.
            CallHook(hooks_.setLastBackupTick, *doc, now);
            // The round ends here, but the failed document is no longer due, so the next round
            // passes over it and reaches the others.
            break;
        }
    }
    pending.BackupRoundRunning = false;
}

void MainTimers::AutoSave(int32_t now)
{
    const int32_t minutes = CallHook(hooks_.autoSaveMinutes);
    // Zero or less switches auto-save off. A setting of 10 waits 600000 ms.
    if (minutes <= 0 || TicksSince(lastAutoSaveTick_) < minutes * kMsPerMinute)
        return;
    MainPendingFlags().SettingsSavePending = true;
    if (hooks_.autoSave)
        for (TDoc *doc : DocumentsLastFirst())
            hooks_.autoSave(*doc);
    CallHook(hooks_.saveRevoveZedu);
    lastAutoSaveTick_ = now;
}
