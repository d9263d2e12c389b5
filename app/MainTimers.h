#pragma once
// The main window's timers: document upkeep with background pagination, the shared-font
// cache, the periodic hook, and the memory, backup and auto-save duties. Each tick does a
// bounded slice of work on the user-interface thread.
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

class TDoc;

enum TMainTimerId : int
{
    tmDocumentUpkeep = 1,
    tmFontCache = 2,
    tmBackgroundSpell = 9,
    tmSpellAnimation = 10,
    tmAutoScroll = 11,
    tmPeriodicHook = 12,
    tmDocBarActivate = 13, // one-shot, started by the document bar
    tmIdleDuties = 100,
};

struct TMainTimer
{
    TMainTimerId id;
    int32_t periodMs;
};

// The timers started with the main window, in the order they start.
extern const std::array<TMainTimer, 4> kMainTimers;

// Pagination of idle time stops at this many pages.
constexpr int32_t kBackgroundPageLimit = 1000;

// The minutes between backup copies for the setting "Backup_MinDiff" (0-16; an index
// outside the table takes the default 2, five minutes).
int32_t BackupIntervalMinutes(int32_t index);

// What the timers ask of the program and its documents. An empty member answers "no"
// or "nothing", so work whose module is missing is skipped.
struct TMainTimerHooks
{
    std::function<std::vector<TDoc *>()> openDocuments; // in window-list order
    std::function<TDoc *()> activeDocument;
    std::function<bool()> mainWindowEnabled;

    // Document upkeep.
    std::function<bool(TDoc &)> busy; // busy, or a mouse or ruler drag in it
    std::function<bool(TDoc &)> pagesRebuildPending;
    std::function<void(TDoc &)> rebuildPages;      // clears the pages and the request
    std::function<bool(TDoc &)> paginationPending; // incomplete and not stopped
    std::function<int32_t(TDoc &)> pageCount;
    // Asks for pages up to the count; false when no further page can come.
    std::function<bool(TDoc &, int32_t pages)> paginateTo;
    std::function<void(TDoc &)> stopPagination;
    std::function<void(TDoc &)> updateFieldsBeforeOutput;

    std::function<void()> trimFontCache;

    // Periodic backups.
    std::function<bool()> backupsOn;
    std::function<int32_t()> backupIntervalIndex;
    std::function<int32_t(TDoc &)> lastBackupTick;
    std::function<void(TDoc &, int32_t tick)> setLastBackupTick;
    // Modified, changed since its last backup copy, and not an empty Revove Zedu.
    std::function<bool(TDoc &)> needsBackup;
    // Copies its open file to the backups (when it has one in a format that can be saved),
    // then the unsaved content through a temporary file; false when that failed.
    std::function<bool(TDoc &)> writeBackup;

    // Auto-save.
    std::function<int32_t()> autoSaveMinutes; // "AutoSave", 0 switches it off
    std::function<void(TDoc &)> autoSave;
    std::function<void()> saveRevoveZedu; // when it exists, is modified and not unsaved
    std::function<void()> savePendingSettings;
};

class MainTimers
{
public:
    explicit MainTimers(TMainTimerHooks hooks);

    // One tick of the timer; nothing while the program starts, ends or recovers.
    void OnTimer(int id);

    // Called every 150 ms while installed.
    void SetPeriodicHook(std::function<void()> hook) { periodicHook_ = std::move(hook); }

    int32_t IdleSinceTick() const { return idleSinceTick_; }
    int32_t LastAutoSaveTick() const { return lastAutoSaveTick_; }

private:
    bool Silenced() const;
    void DocumentUpkeep(TDoc &doc);
    void Paginate(TDoc &doc);
    void IdleDuties();
    void PeriodicBackups(int32_t now);
    void AutoSave(int32_t now);
    std::vector<TDoc *> DocumentsLastFirst() const;

    TMainTimerHooks hooks_;
    std::function<void()> periodicHook_;
    int32_t idleSinceTick_ = 0;
    int32_t lastAutoSaveTick_;
};
