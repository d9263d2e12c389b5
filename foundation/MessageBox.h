#pragma once
// The one message-box routine through which every question, warning, error and notice
// goes, and its wrappers. All return the modal result of the button chosen (2 in quiet
// mode). User-interface thread only, except ShowMessageBoxFromThread.
#include "foundation/MessageBoxTables.h"
#include "platform/ServiceSlot.h"
#include "platform/StringTypes.h"

#include <cstdint>
#include <optional>

class TMessageBoxModel;

// How the routine reaches the window that shows a box and the rest of the program. The
// program installs the message-box form in the composition root. Optional: the null object
// has no window, so the text goes to the standard error and the answer is Cancel; like
// every presenter that does not override them, it fires no event, suspends nothing and
// does nothing after a box.
class MessageBoxPresenter
{
public:
    virtual ~MessageBoxPresenter() = default;
    // Shows the box and returns its answer; empty when the window could not be built.
    virtual std::optional<int32_t> Show(TMessageBoxModel &model) = 0;
    // Fires a program event (sound and notification): 1000 + kind before a box shows.
    virtual void FireEvent(int32_t) {}
    // Spell checking as you type stays off while a box is up.
    virtual void SuspendSpellcheck() {}
    virtual void ResumeSpellcheck() {}
    // After every box: menus and toolbars refresh, the active document gets its focus back.
    virtual void AfterBox() {}
};
ServiceSlot<MessageBoxPresenter> &MessageBoxSlot();

int32_t ShowMessageBox(const AnsiString &text, uint8_t kind, TMsgDlgButtons buttons);
int32_t ShowMessageBoxFmt(const AnsiString &format, const AnsiString &arg, uint8_t kind,
                          TMsgDlgButtons buttons);
int32_t ShowMessageBoxFmtW(const AnsiString &format, const WideString &arg, uint8_t kind,
                           TMsgDlgButtons buttons);

int32_t ShowInfoMessage(const AnsiString &text);
int32_t ShowInfoMessageFmt(const AnsiString &format, const AnsiString &arg);
int32_t ShowInfoMessageFmtW(const AnsiString &format, const WideString &arg);
int32_t ShowInfoMessageFmtInt(const AnsiString &format, int32_t arg);
int32_t ShowWarningMessage(const AnsiString &text);
int32_t ShowWarningMessageFmt(const AnsiString &format, const AnsiString &arg);
int32_t ShowWarningMessageFmtW(const AnsiString &format, const WideString &arg);
int32_t ShowErrorMessage(const AnsiString &text);
int32_t ShowErrorMessageFmtW(const AnsiString &format, const WideString &arg);
// A confirmation with Yes and No; true for Yes.
bool AskYesNo(const AnsiString &text);

// An optional message (entry 0-48) with its own button set and "Do not show again".
int32_t ShowMessageBoxOnce(const AnsiString &text, uint8_t kind, int32_t entry);
int32_t ShowMessageBoxOnceFmtW(const AnsiString &format, const WideString &arg, uint8_t kind,
                               int32_t entry);

enum TFileErrorKind : int32_t
{
    feCreateFile = 0,   // Cancel, Retry
    feWriteFile = 1,    // Cancel, Retry
    feCreateFolder = 2, // OK
    feMoveFile = 3,     // OK
};
// A file error with the advice to check security software, naming the program's folder
// and executable.
int32_t ShowFileErrorMessage(const WideString &fileName, TFileErrorKind kind);

// Callable from any thread: a worker asks through the download status record and sleeps
// until the window supervising it has shown the box.
int32_t ShowMessageBoxFromThread(const AnsiString &text, uint8_t kind, TMsgDlgButtons buttons);
// Whether the caller runs on the thread that shows message boxes itself.
bool OnUserInterfaceThread();

// One-shot settings, consumed by the next box.
void SetNextMessageBoxDefaultButton(int32_t button);
void SetNextMessageBoxLastButton(int32_t button);
void SetNextMessageBoxCaption(const AnsiString &caption);
// The next optional message shows as a plain box, without "Do not show again".
void SetNextMessageBoxWithoutEntry();

// Program-wide flags; each returns the previous value for the caller to restore.
bool SetMessageBoxWideButtons(bool wide);
// While quiet, every box answers Cancel at once, showing and playing nothing.
bool SetMessageBoxQuiet(bool quiet);
