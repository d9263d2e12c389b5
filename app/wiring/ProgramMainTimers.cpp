/*
 * Answers the main window's timers, with one object standing in for nearly every service they
 * need. Most methods pass straight to the module that does the work; the rest turn dates into
 * ticks, decide whether a document is busy or still being paginated, and move spelling along one
 * step at a time. Each step returns quickly to the timer, which calls again, so progress lives in
 * the documents and not here. The only state kept in the object is whether a failed settings write
 * has been told.
 */
#include "app/wiring/ProgramMainTimers.h"

#include "app/core/ActivityClock.h"
#include "app/core/DocumentFormOf.h"
#include "app/instance/CommandLine.h"
#include "app/program/ProgramOptions.h"
#include "app/program/ProgramSpelling.h"
#include "app/shell/LanguagePassRun.h"
#include "app/shell/MainTimers.h"
#include "document/TDoc.h"
#include "docwindow/SpellingMenu.h"
#include "editing/fields/FieldUpdate.h"
#include "files/DocumentBackups.h"
#include "files/DocumentFileState.h"
#include "files/FileFailures.h"
#include "files/SafeCopy.h"
#include "files/xml/TXML.h"
#include "foundation/MessageBox.h"
#include "foundation/ProgramMemory.h"
#include "foundation/fonts/TFontManager.h"
#include "foundation/settings/SettingsFile.h"
#include "foundation/settings/TOptionsHolder.h"
#include "foundation/text/LocalDateTime.h"
#include "layout/PageLayoutState.h"
#include "layout/Pagination.h"
#include "platform/HeapUsage.h"
#include "services/clipboard/TClipboardManager.h"

#include <QGuiApplication>

#include <algorithm>

namespace {

// 24 * 60 * 60 * 1000: the dates count in days, the ticks in milliseconds.
constexpr double kMsPerDay = 86400000.0;
// Longer ago than the longest backup interval (a day), and within the ticks' range; a
// document never backed up counts as backed up that long ago.
constexpr int32_t kLongAgoMs = 1 << 30;
constexpr int32_t kTickMask = 0x7FFFFFFF; // ticks count 31 bits

} // namespace

// The services point back to this object, so it has to outlive whoever holds them.
TMainTimerServices ProgramMainTimers::Services()
{
    TMainTimerServices services;
    services.options = &GetOptionsHolder().LoadSave;
    services.pagination = this;
    services.fontCache = this;
    services.backups = this;
    services.autoSave = this;
    services.settings = this;
    services.fieldRefresh = this;
    services.memory = this;
    services.spelling = this;
    return services;
}

bool ProgramMainTimers::Busy(TDoc &doc)
{
    // A document without a window is never busy.
    const TDocForm *form = DocumentFormOf(doc);
    return form && (form->IsHandlingEvent() || (form->StateFlags & dfsPressDragStates) ||
                    form->RulerDragging());
}

bool ProgramMainTimers::PaginationPending(TDoc &doc)
{
    // Once the limit is reached this gives false even though the layout is incomplete, which ends
    // the background work.
    return !LayoutStateOf(doc).Complete && PageCount(doc) < kBackgroundPageLimit;
}

int32_t ProgramMainTimers::PageCount(TDoc &doc)
{
    // The :: reaches the free function that this method hides.
    return ::PageCount(doc);
}

bool ProgramMainTimers::PaginateTo(TDoc &doc, int32_t pages)
{
    // Goes on from the pages already there. With 10 pages and 15 asked for, the call is
    // Paginate(doc, 10, 14). The result is true while the layout is still incomplete.
    Paginate(doc, PageCount(doc), pages - 1);
    return !LayoutStateOf(doc).Complete;
}

void ProgramMainTimers::RefreshHeaderFooterFields(TDoc &doc, int32_t idleMs)
{
    ::RefreshHeaderFooterFields(doc, false, idleMs);
}

void ProgramMainTimers::TrimFontCache()
{
    FontManager().TrimSharedFontCache();
}

int32_t ProgramMainTimers::LastBackupTick(TDoc &doc)
{
    const double last = FileStateOf(doc).LastBackupTime;
    // The clamp turns a backup time in the future, as after the clock was set back, into just now,
    // and keeps the value within the range of the cast below.
    const double ago =
        last == 0 ? kLongAgoMs
                  : std::clamp((CurrentDateTime() - last) * kMsPerDay, 0.0, double{kLongAgoMs});
    // The mask wraps a negative difference into the tick range. At tick 1000, a backup 300000 ms
    // ago gives -299000, which becomes 2147184648.
    return (CurrentTick() - static_cast<int32_t>(ago)) & kTickMask;
}

void ProgramMainTimers::SetLastBackupTick(TDoc &doc, int32_t tick)
{
    // The reverse of LastBackupTick: a tick 60000 ms old is stored as now less about 0.0007 of a
    // day.
    FileStateOf(doc).LastBackupTime = CurrentDateTime() - TicksSince(tick) / kMsPerDay;
}

bool ProgramMainTimers::NeedsBackup(TDoc &doc)
{
    return NeedsPeriodicBackup(doc);
}

bool ProgramMainTimers::WriteBackup(TDoc &doc)
{
    return MakePeriodicBackup(doc);
}

void ProgramMainTimers::AutoSave(TDoc &doc)
{
    ::AutoSave(doc);
}

void ProgramMainTimers::SavePendingSettings()
{
    // Comes before the write, so that the search settings are stored first.
    StoreSearchSettings();
    const Status saved =
        GetOptionsHolder().SavePendingSettings(GetSettingsFileSwitches(ProgramCommandLine()));
    if (!saved && !failureTold_) {
        // Set before the message appears, so another failure while it is open shows no second one.
        // A later success does not clear it.
        failureTold_ = true;
        ShowErrorMessage(FailureText(saved.message()));
    }
}

int64_t ProgramMainTimers::HeapBytesInUse()
{
    return platform::HeapBytesInUse();
}

void ProgramMainTimers::TrimMemoryPools()
{
    TXML::TrimNodePool();
}

void ProgramMainTimers::BackgroundSpellStep(TDoc &doc)
{
    // Memory held back for the rest of the program: background checking stops short of it.
    constexpr int64_t kBackgroundSpellMemoryLimit = 966367638;
    ProgramSpelling *spelling = GetProgramSpelling();
    if (spelling == nullptr || doc.PrintPreview() ||
        ProgramAllocatedBytes() >= kBackgroundSpellMemoryLimit)
        return;
    // Remembered before the step, since the step can change the state and the end of a check shows
    // only as a difference.
    const bool checking = doc.Spelling.State == kSpellChecking;
    if (spelling->Documents().BackgroundStep(doc))
        doc.RepaintSpellMarks();
    // A check that ended in this step is reported to the language pass. The pass takes its own
    // step only when no check was running beforehand; while a check goes on, it waits.
    if (checking && doc.Spelling.State != kSpellChecking)
        ProgramLanguagePass().CheckEnded(doc, spelling->Manager());
    else if (!checking)
        ProgramLanguagePass().Step(doc, spelling->Manager());
}

bool ProgramMainTimers::CheckActiveDocumentStep(TDoc &doc)
{
    ProgramSpelling *spelling = GetProgramSpelling();
    TDocForm *form = DocumentFormOf(doc);
    if (spelling == nullptr || form == nullptr ||
        QGuiApplication::applicationState() != Qt::ApplicationActive)
        return false;
    // The menu is tried only when a problem was found, a length of 0 meaning none. True means that
    // the menu was shown.
    return spelling->Documents().ShowNextProblem(doc).Length > 0 &&
           ShowSpellingMenuAtCaret(*form, doc);
}

bool ProgramMainTimers::CheckRunning(const TDoc &doc)
{
    return doc.Spelling.State == kSpellChecking;
}

bool ProgramMainTimers::CheckingAsYouType()
{
    return GetSpellingService().CheckingAsYouType();
}

// The safeguard save leaves an empty bank unwritten.
void ProgramMainTimers::SaveRevoveZedu()
{
    // The manager may not be installed when the timer asks, and then nothing is saved.
    if (ClipboardManagerSlot().Installed())
        GetClipboardManager().SaveRevoveZedu(true);
}
