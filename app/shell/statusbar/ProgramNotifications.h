#pragma once
// The program's notifications and update check: the lists made by the start-up routine,
// the idle work that drives the background check and raises and shows notifications,
// the pop-up behind the status bar's panel, and the "Check for Updates" command.
#include "platform/StringTypes.h"

class TNotificationCenter;
class TUpdateCheck;

// Start-up routine: the lists and the update check.
void CreateNotificationLists();
TNotificationCenter &GetNotificationCenter();
TUpdateCheck &GetUpdateCheck();

// The hyphenation module has no data for the language: nkNoHyphenation.
void RaiseUnsupportedHyphenation(int32_t language);

// The idle step: firstIdleTick is the tick of the first idle pass after start-up.
void NotificationIdleStep(int32_t firstIdleTick);
// The status bar's timer: one blink step; true when the bar is to be refreshed.
bool NotificationBlinkStep();
bool NotificationDarkBlinkPhase();

// ShowNotificationsWindow: the pop-up above the status bar's notification panel.
void ShowNotificationsWindow();

// Whether a product web server is set, without which the check cannot run.
bool UpdateCheckAvailable();
void CheckForUpdatesCommand();
// The main block: processes an update's files at start-up; finishes a background check
// at shutdown.
void ProcessUpdateLogAtStartup();
void FinishUpdateCheck();
