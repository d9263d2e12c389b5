#pragma once
// What the commands, the shell and the dialogs ask of the running document session, which
// the program's wiring makes: the open documents, their dispatcher and the arrangement of
// their windows. The session registers itself for as long as it runs; while none runs
// there are no documents, no dispatcher and no windows to arrange.
#include "platform/PixelGeometry.h"
#include "services/dispatcher/DispatcherHost.h"
#include "services/dispatcher/TDocDispatcher.h"

#include <cstdint>
#include <vector>

class TDoc;

// The document windows and the status bar as the view and window commands arrange them.
class SessionWindows
{
public:
    virtual bool StatusBarShown() const = 0;
    virtual void ShowStatusBar(bool shown) = 0;
    virtual void CascadeDocumentWindows() = 0;
    virtual void TileDocumentWindows(bool sideBySide) = 0;
    virtual void MinimizeAllDocumentWindows() = 0;
    virtual void UndoMinimizeAll() = 0;
    virtual bool SomeWindowNotMinimized() const = 0;
    virtual bool WindowsMinimizedByCommand() const = 0;
    // The active document window's state; -1 without one.
    virtual int ActiveWindowState() const = 0;
    virtual void SetActiveWindowState(TDocWindowState state) = 0;
    virtual bool IsFullScreen() const = 0;
    virtual void ToggleFullScreen() = 0;
    virtual TRect DocumentWindowBounds(const TDoc &doc) const = 0;

protected:
    ~SessionWindows() = default;
};

// The session as it starts; both nullptr as it ends.
void SetRunningSession(TDocDispatcher *dispatcher, SessionWindows *windows);

// The open documents in the order they were added, and their count.
std::vector<TDoc *> OpenDocumentList();
int32_t OpenDocumentCount();
// nullptr while no session runs.
TDocDispatcher *RunningDocumentDispatcher();
SessionWindows *RunningSessionWindows();
