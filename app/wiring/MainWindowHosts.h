#pragma once
// What the document dispatcher, the document windows and the file commands ask of the
// main window: the document windows as sub-windows of its document area, captions,
// status messages, the close conversation and the save dialog; and the arrangement of
// the document windows and the status bar that the view and window commands change.
#include "app/core/RunningSession.h"
#include "document/TDoc.h"
#include "docwindow/DocFormHost.h"
#include "files/FileCommandHost.h"
#include "files/SavingServices.h"
#include "foundation/ProgramEvents.h"
#include "services/dispatcher/DispatcherHost.h"

#include <QPointer>
#include <QRect>

#include <functional>
#include <utility>

#include <vector>

class QMdiArea;
class QMdiSubWindow;
class QStatusBar;
class TDocDispatcher;

class MainWindowHosts : public DispatcherHost,
                        public DocFormHost,
                        public FileCommandHost,
                        public SavingServices,
                        public SessionWindows
{
public:
    MainWindowHosts(QMdiArea &area, QStatusBar &statusBar);

    // The dispatcher whose documents the windows show; nullptr while there is none.
    void SetDispatcher(TDocDispatcher *dispatcher) { dispatcher_ = dispatcher; }

    // DispatcherHost.
    void ShowDocumentWindow(TDoc &doc, bool maximize) override;
    void HideDocumentWindow(TDoc &doc) override;
    TRect DocumentWindowBounds(const TDoc &doc) const override; // and SessionWindows
    void SetDocumentWindowBounds(TDoc &doc, const TRect &bounds) override;
    TDocWindowState DocumentWindowState(const TDoc &doc) const override;
    void SetDocumentWindowState(TDoc &doc, TDocWindowState state) override;
    TPoint DocumentAreaSize() const override;
    void ActivateDocumentWindow(TDoc &doc) override;
    void UpdateCaptions() override;
    void DocumentBarChanged(const TDoc *) override;
    void RequestUIUpdate() override;
    void UpdateUINow() override;
    void ResetStatusMessage() override;
    void NoDocumentsLeft() override;
    bool IsApplicationTerminating() const override;
    void AddToRecentLists(const WideString &fileName) override;
    void RestoreEditingTime(TDoc &doc) override { doc.RestoreEditingTime(); }
    bool AskNewDocumentPassword(TDoc &doc) override { return AskPasswordForSaving(doc); }
    void ForgetTextConversionAnswer() override;
    WideString ShortenPathForStatusBar(const WideString &path) const override;
    void BeginProgress(const WideString &caption, int32_t maximum) override;
    void SetProgressPosition(int32_t position) override;
    void EndProgress(bool fill) override;

    // DocFormHost.
    uint32_t ViewControls(const TDoc &doc) const override;
    bool IsFullScreen() const override { return fullScreen_; } // and SessionWindows
    uint32_t FullScreenGui() const override;
    bool IsCustomizingToolbars() const override;
    uint32_t SpotlightOptions() const override;
    bool IsTearingDownWindows() const override;
    bool CaretBlockedByDocument(const TDoc &) const override { return false; }
    bool IsClosingForDriveRemoval() const override { return false; }
    TSaveAnswer AskYesNoCancel(const WideString &text) override;
    bool SaveDocument(TDoc &doc) override;
    void DocumentWindowClosed(TDoc &doc) override;
    void ShowStatusMessage(const WideString &text) override;
    void SetActiveDocument(TDoc *doc) override;
    const QImage *PrintRunSnapshot() const override { return nullptr; }

    // FileCommandHost.
    const FileCommandSettings &Settings() const override;
    // Remembers the folder of a confirmed name as the save dialog's last folder.
    bool ShowSaveDialog(TSaveDialogRequest &request) override;
    bool AskPasswordForSaving(TDoc &doc) override;
    bool AskPasswordForOpening(const WideString &fileName, AnsiString &password) override;
    bool ShowTextConversionDialog(TDoc &doc, TTextConversionRequest &request) override;
    bool ShowTextConversionDialogForOpening(TTextOpeningRequest &request) override;
    bool ShowDocPropertiesDialog(TDoc &doc) override;
    void Tell(const AnsiString &text, uint8_t kind) override;
    bool AskToRetry(const AnsiString &text) override;
    bool AskYesNo(const AnsiString &text) override;
    int32_t AskOnce(const AnsiString &question, int32_t entry) override;
    void UpdateDocWindowCaptions() override { UpdateCaptions(); }
    void RemoveRecentFile(const WideString &fileName) override;
    void FireEvent(int32_t eventId) override { FireProgramEvent(eventId); }
    void StoreEditingTime(TDoc &doc) override { doc.StoreEditingTime(); }

    // SavingServices: saved documents go to the recent documents.
    void AddRecentFile(const WideString &fileName) override;

    // SessionWindows: what the view and window commands change.
    bool StatusBarShown() const override;
    void ShowStatusBar(bool shown) override;
    // The document windows that are not minimised, cascaded or tiled (side by side, or
    // one above another) over the document area.
    void CascadeDocumentWindows() override;
    void TileDocumentWindows(bool sideBySide) override;
    // Minimize all and its undo (see MinimizeAll.h); the marks live on the windows.
    void MinimizeAllDocumentWindows() override;
    void UndoMinimizeAll() override;
    bool SomeWindowNotMinimized() const override;
    bool WindowsMinimizedByCommand() const override;
    // The active document window's state; -1 without one.
    int ActiveWindowState() const override;
    void SetActiveWindowState(TDocWindowState state) override;
    // Full screen: entering remembers every document window's place and state and
    // maximises the active one; leaving gives each window that still exists its own back.
    // The frame around the document area follows through the hook the main window sets.
    void ToggleFullScreen() override;
    void SetFullScreenFrame(std::function<void(bool fullScreen)> frame)
    {
        fullScreenFrame_ = std::move(frame);
    }

private:
    QMdiSubWindow *SubWindowOf(const TDoc &doc) const;
    QMdiSubWindow *AddSubWindow(TDoc &doc);
    std::vector<QMdiSubWindow *> DocumentSubWindows() const;
    bool AnyDocumentSubWindow(bool (*test)(const QMdiSubWindow &)) const;
    void RunMinimizeAll(bool undo);

    QMdiArea &area_;
    QPointer<QStatusBar> statusBar_;
    TDocDispatcher *dispatcher_ = nullptr;
    TPoint cascadeOffset_;
    WideString lastSaveFolder_;
    mutable FileCommandSettings fileSettings_;
    struct WindowPlace
    {
        QPointer<QMdiSubWindow> window;
        QRect normal;
        TDocWindowState state = dwsNormal;
    };
    std::vector<WindowPlace> fullScreenPlaces_;
    bool fullScreen_ = false;
    std::pair<int32_t, int32_t> sideBySidePair_; // serial numbers; 0 when none
    std::function<void(bool)> fullScreenFrame_;
};
