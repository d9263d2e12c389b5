#pragma once
// The program's side of the status bar: the facts of the active document it shows, what
// a click or a right click on a panel runs, the counts kept for the count panels, and
// the main window's progress meter and message calls that reach the bar.
#include "app/shell/statusbar/TStatusBar.h"
#include "platform/PixelGeometry.h"

#include <functional>

class TDoc;

// What a click on a panel opens beyond the commands: the bookmark list at a screen point
// (a right click on the caret panels) and the Writing Target dialog.
struct TStatusBarDialogs
{
    std::function<void(TDoc &, TPoint at)> showBookmarks;
    std::function<void(TDoc &)> writingTarget;
};

TStatusBarHooks ProgramStatusBarHooks(const TStatusBarDialogs &dialogs = {});
// The state a refresh hands the bar for the document (nullptr: none active).
TStatusBarState GatherStatusBarState(TDoc *doc);
// The refresh of the bar inside the interface refresh.
void UpdateStatusBarPanels(TStatusBar &bar);

// The idle step: counts for the count panels and the writing target.
void StatusBarIdleStep();
// Timer work: the held zoom buttons repeat (timer 100); a reached target blinks
// (timer 9).
void StatusBarTimerWork(int timerId);

// A file name in a progress caption, shortened to a fixed width of the bar's font.
WideString ShortenPathForStatusBar(const WideString &path);

// The main window's bar while it is shown, else nullptr.
TStatusBar *ShownStatusBar();
void BeginProgress(int32_t maximum, const WideString &caption);
void SetProgressPosition(int32_t position);
void EndProgress(bool fill);
void SuspendProgress();
void ResumeProgress();
void SaveStatusMessage();
void RestoreStatusMessage();
