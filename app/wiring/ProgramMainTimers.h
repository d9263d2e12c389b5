#pragma once
// The program's side of the main window's timers: the active document paginated while
// the user pauses, the shared-font cache trimmed, the safe copies of auto-save, the
// pending settings written, and the "LoadSave" options the backup and auto-save duties
// read, the periodic backup copies, and the header and footer fields refreshed after a
// pause, and the XML node pool emptied when the heap grows large.
#include "app/shell/MainTimerServices.h"

class ProgramMainTimers : public BackgroundPagination,
                          public FontCacheUpkeep,
                          public PeriodicBackupWriter,
                          public AutoSaveWriter,
                          public PendingSettingsWriter,
                          public HeaderFooterFieldRefresh,
                          public MemoryPoolUpkeep,
                          public BackgroundSpelling
{
public:
    TMainTimerServices Services();

    // Busy while its window handles an event or a mouse or ruler drag runs in it.
    bool Busy(TDoc &doc) override;
    // Nothing in the program asks for the pages to be built again from the start.
    bool PagesRebuildPending(TDoc &) override { return false; }
    void RebuildPages(TDoc &) override {}
    // Pagination stops at the background page limit by itself: the count tells.
    bool PaginationPending(TDoc &doc) override;
    int32_t PageCount(TDoc &doc) override;
    bool PaginateTo(TDoc &doc, int32_t pages) override;
    void StopPagination(TDoc &) override {}
    // The header and footer field refresh of the same pause does it.
    void UpdateFieldsBeforeOutput(TDoc &) override {}

    void RefreshHeaderFooterFields(TDoc &doc, int32_t idleMs) override;
    void TrimFontCache() override;
    // The document keeps the time of its last backup as a date: the ticks are counted back
    // from it.
    int32_t LastBackupTick(TDoc &doc) override;
    void SetLastBackupTick(TDoc &doc, int32_t tick) override;
    bool NeedsBackup(TDoc &doc) override;
    bool WriteBackup(TDoc &doc) override;
    void AutoSave(TDoc &doc) override;
    // No Revove Zedu document exists yet.
    void SaveRevoveZedu() override;
    // A failed write is told once per run: the next auto-save would only repeat it.
    void SavePendingSettings() override;
    int64_t HeapBytesInUse() override;
    void TrimMemoryPools() override;
    void BackgroundSpellStep(TDoc &doc) override;
    // Only while the program is active: the spelling menu opens at the problem.
    bool CheckActiveDocumentStep(TDoc &doc) override;
    bool CheckRunning(const TDoc &doc) override;
    bool CheckingAsYouType() override;

private:
    bool failureTold_ = false;
};
