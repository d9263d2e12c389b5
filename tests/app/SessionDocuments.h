#pragma once
// The main window's timers' view of a running session: its active document and its open
// ones.
#include "app/core/RunningSession.h"
#include "app/shell/MainTimerServices.h"
#include "services/dispatcher/TDocDispatcher.h"

#include <vector>

class SessionDocuments : public MainTimerDocuments
{
public:
    std::vector<TDoc *> OpenDocuments() override { return OpenDocumentList(); }
    TDoc *ActiveDocument() override { return GetActiveDocument(); }
    bool MainWindowEnabled() override { return true; }
};
