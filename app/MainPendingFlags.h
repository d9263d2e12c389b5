#pragma once
// Deferred work that other parts of the program ask of the main window: they raise a
// flag, and the idle handler or a timer of the main window carries it out.
struct TMainPendingFlags
{
    bool UIUpdatePending = false;
    bool UIUpdateSuspended = false;
    bool BackgroundWorkBlocked = false;
    bool SystemSettingsChanged = false;
    bool BandRefreshRequested = false;
    bool MouseMoveResendPending = false;
    bool SideBySideRestorePending = false;
    bool ClipboardChanged = false;
    bool RejoiningClipboardChain = false;
    bool ShowRevoveZeduPending = false;
    bool DocBarRefreshPending = false;
    bool AppActivated = false;
    bool ClipLibraryRefreshPending = false;
    bool BackupRoundRunning = false;
    bool ProgressShown = false;
    bool RelayoutDocumentsPending = false;
    bool SpellStepPending = false;
    bool SendDownKeyPending = false;
    bool InfoMessagePending = false;
    bool CommandBarsBuilt = false;
    bool ArrangeBandPending = false;
    bool BandHiddenChecked = false;
    bool EscapeInProgress = false;
    bool SettingsSavePending = false;
    bool SkipSettingsSave = false;
    bool OpeningQueuedFile = false;
};

// States of the whole program that silence the timers and the idle work.
struct TProgramRunFlags
{
    bool StartupPending = false; // raised at start-up until the first-idle message
    bool ErrorRecovery = false;  // an error inside a guarded edit is being handled
    bool Terminating = false;    // the main window closed; the loop is ending
};

TMainPendingFlags &MainPendingFlags();
TProgramRunFlags &ProgramRunFlags();
