#pragma once
// The program's side of the main window's idle pass: the window's state, the documents
// another instance handed over, the deferred Revove Zedu window, and the upkeep of the
// clipboard history, carets, view marks, split panes and notifications.
#include "app/shell/IdleWork.h"

class ProgramIdleWork : public IdleWindowState,
                        public HandedOverDocuments,
                        public DeferredIdleRequests,
                        public IdleUpkeep
{
public:
    TIdleWorkServices Services();

    bool MainWindowEnabled() override;
    bool Printing() override;

    bool OpenFile(const WideString &fileName) override;
    void ExecuteCommand(int32_t commandId) override;

    void ShowRevoveZedu() override;
    void RefreshAllDocumentWindows() override;

    void CollectClipboard() override;
    void ShowPendingCarets() override;
    void ViewMarks() override;
    void SplitPanes() override;
    void Notifications(int32_t firstIdleTick) override;
};
