#pragma once
// What the main window's timers ask of the program, one small interface per timer duty.
// The program implements them in the composition root; a group left out (nullptr in
// TMainTimerServices) is a module that does not exist, and its duty is skipped, so a test
// implements only the groups it drives.
#include <cstdint>
#include <vector>

class TDoc;
struct TLoadSaveOptions;

// The documents and the main window, for every duty.
class MainTimerDocuments
{
public:
    virtual ~MainTimerDocuments() = default;
    virtual std::vector<TDoc *> OpenDocuments() = 0; // in window-list order
    virtual TDoc *ActiveDocument() = 0;
    virtual bool MainWindowEnabled() = 0;
};

// The active document's upkeep: its pages rebuilt or paginated while the user pauses.
class BackgroundPagination
{
public:
    virtual ~BackgroundPagination() = default;
    virtual bool Busy(TDoc &doc) = 0; // busy, or a mouse or ruler drag in it
    virtual bool PagesRebuildPending(TDoc &doc) = 0;
    virtual void RebuildPages(TDoc &doc) = 0;      // clears the pages and the request
    virtual bool PaginationPending(TDoc &doc) = 0; // incomplete and not stopped
    virtual int32_t PageCount(TDoc &doc) = 0;
    // Asks for pages up to the count; false when no further page can come.
    virtual bool PaginateTo(TDoc &doc, int32_t pages) = 0;
    virtual void StopPagination(TDoc &doc) = 0;
    virtual void UpdateFieldsBeforeOutput(TDoc &doc) = 0;
};

// The active document's header and footer fields brought up to date while the user pauses.
class HeaderFooterFieldRefresh
{
public:
    virtual ~HeaderFooterFieldRefresh() = default;
    // idleMs: the time since the user's last action.
    virtual void RefreshHeaderFooterFields(TDoc &doc, int32_t idleMs) = 0;
};

class FontCacheUpkeep
{
public:
    virtual ~FontCacheUpkeep() = default;
    virtual void TrimFontCache() = 0;
};

// The periodic backup copies of the open documents.
class PeriodicBackupWriter
{
public:
    virtual ~PeriodicBackupWriter() = default;
    virtual int32_t LastBackupTick(TDoc &doc) = 0;
    virtual void SetLastBackupTick(TDoc &doc, int32_t tick) = 0;
    // Modified, changed since its last backup copy, and not an empty Revove Zedu.
    virtual bool NeedsBackup(TDoc &doc) = 0;
    // Copies its open file to the backups (when it has one in a format that can be saved),
    // then the unsaved content through a temporary file; false when that failed.
    virtual bool WriteBackup(TDoc &doc) = 0;
};

class AutoSaveWriter
{
public:
    virtual ~AutoSaveWriter() = default;
    // Writes the document's safe copy when it changed.
    virtual void AutoSave(TDoc &doc) = 0;
    // Saves the Revove Zedu when it exists, is modified and is not marked as unsaved.
    virtual void SaveRevoveZedu() = 0;
};

// Writes the settings after a change of them was flagged.
class PendingSettingsWriter
{
public:
    virtual ~PendingSettingsWriter() = default;
    virtual void SavePendingSettings() = 0;
};

// Memory given back once the program holds more than 1 GiB of heap: the pools that keep
// released objects for reuse are emptied.
class MemoryPoolUpkeep
{
public:
    virtual ~MemoryPoolUpkeep() = default;
    virtual int64_t HeapBytesInUse() = 0;
    virtual void TrimMemoryPools() = 0;
};

// Timer 9: one step of the background spell check of the active document.
class BackgroundSpelling
{
public:
    virtual ~BackgroundSpelling() = default;
    virtual void BackgroundSpellStep(TDoc &doc) = 0;
    // One step towards the next reported problem (the spelling menu at it); false when it
    // did nothing.
    virtual bool CheckActiveDocumentStep(TDoc &doc) = 0;
    // Whether the document's background check is still running.
    virtual bool CheckRunning(const TDoc &doc) = 0;
    // Whether spelling is checked as the user types (the spell-check panel animates).
    virtual bool CheckingAsYouType() { return true; }
};

struct TMainTimerServices
{
    // Section "LoadSave": backups on, "Backup_MinDiff", "AutoSave". Without it neither
    // backups nor auto-save run.
    const TLoadSaveOptions *options = nullptr;
    BackgroundPagination *pagination = nullptr;
    HeaderFooterFieldRefresh *fieldRefresh = nullptr;
    FontCacheUpkeep *fontCache = nullptr;
    PeriodicBackupWriter *backups = nullptr;
    AutoSaveWriter *autoSave = nullptr;
    PendingSettingsWriter *settings = nullptr;
    MemoryPoolUpkeep *memory = nullptr;
    BackgroundSpelling *spelling = nullptr;
};
