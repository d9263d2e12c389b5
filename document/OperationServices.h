#pragma once
// Everything the operations ask of the program around the document, as one object for
// the program that answers all of it. Callers use the single roles; stand-ins implement
// and install only the roles they answer.
#include "document/EditFollowUps.h"
#include "document/EditOptions.h"
#include "document/IndexEntryOrder.h"
#include "document/MainWindowUpdates.h"
#include "document/OperationMessages.h"
#include "document/OperationProgress.h"
#include "document/view/CaretHost.h"

class OperationServices : public EditOptions,
                          public OperationProgress,
                          public OperationMessages,
                          public IndexEntryOrder,
                          public MainWindowUpdates,
                          public CaretHost,
                          public EditFollowUps
{
};

// Installs one object in the slot of every role for its own lifetime.
class ScopedOperationServices
{
public:
    explicit ScopedOperationServices(OperationServices &services);

private:
    ScopedService<EditOptions> editOptions_;
    ScopedService<OperationProgress> progress_;
    ScopedService<OperationMessages> messages_;
    ScopedService<IndexEntryOrder> indexOrder_;
    ScopedService<MainWindowUpdates> mainWindow_;
    ScopedService<CaretHost> caret_;
    ScopedService<EditFollowUps> followUps_;
};
