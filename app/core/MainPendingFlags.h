#pragma once
// Deferred work that other parts of the program ask of the main window: they raise a
// flag, and the idle handler or a timer of the main window carries it out.
struct TMainPendingFlags
{
    bool UIUpdatePending = false;
    bool UIUpdateSuspended = false;
    bool ClipboardChanged = false;
    bool AppActivated = false;
    bool BackupRoundRunning = false;
    bool ProgressShown = false;
    bool RelayoutDocumentsPending = false;
    bool SettingsSavePending = false;
    bool OpeningQueuedFile = false;
    bool SpellStepPending = false;     // the next misspelling was asked for
    bool CommandBarsBuilt = false;     // the band's bars exist and are filled
    bool DocBarRefreshPending = false; // the document bar rebuilds its buttons
    // The Revove Zedu's window shows at idle.
    bool ShowRevoveZeduPending = false;
};

// States of the whole program that silence the timers and the idle work.
struct TProgramRunFlags
{
    bool StartupPending = false;   // raised at start-up until the first-idle message
    bool ErrorRecovery = false;    // an error inside a guarded edit is being handled
    bool Terminating = false;      // the main window closed; the loop is ending
    bool KeepSettingsFile = false; // replaced from a file for a restart: not written at exit
};

TMainPendingFlags &MainPendingFlags();
TProgramRunFlags &ProgramRunFlags();
