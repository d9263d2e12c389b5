#include "document/OperationServices.h"

namespace {

EditOptions noEditOptions;
ServiceSlot<EditOptions> editOptionsSlot =
    ServiceSlot<EditOptions>::Optional("edit options", noEditOptions);
OperationProgress noOperationProgress;
ServiceSlot<OperationProgress> progressSlot =
    ServiceSlot<OperationProgress>::Optional("operation progress", noOperationProgress);
OperationMessages noOperationMessages;
ServiceSlot<OperationMessages> messagesSlot =
    ServiceSlot<OperationMessages>::Optional("operation messages", noOperationMessages);
IndexEntryOrder noIndexEntryOrder;
ServiceSlot<IndexEntryOrder> indexOrderSlot =
    ServiceSlot<IndexEntryOrder>::Optional("index entry order", noIndexEntryOrder);
MainWindowUpdates noMainWindowUpdates;
ServiceSlot<MainWindowUpdates> mainWindowSlot =
    ServiceSlot<MainWindowUpdates>::Optional("main window updates", noMainWindowUpdates);
CaretHost noCaretHost;
ServiceSlot<CaretHost> caretSlot = ServiceSlot<CaretHost>::Optional("caret host", noCaretHost);
EditFollowUps noEditFollowUps;
ServiceSlot<EditFollowUps> followUpsSlot =
    ServiceSlot<EditFollowUps>::Optional("edit follow-ups", noEditFollowUps);

} // namespace

ServiceSlot<EditOptions> &EditOptionsSlot()
{
    return editOptionsSlot;
}

EditOptions &GetEditOptions()
{
    return editOptionsSlot.Get();
}

ServiceSlot<OperationProgress> &OperationProgressSlot()
{
    return progressSlot;
}

OperationProgress &GetOperationProgress()
{
    return progressSlot.Get();
}

ServiceSlot<OperationMessages> &OperationMessagesSlot()
{
    return messagesSlot;
}

OperationMessages &GetOperationMessages()
{
    return messagesSlot.Get();
}

ServiceSlot<IndexEntryOrder> &IndexEntryOrderSlot()
{
    return indexOrderSlot;
}

IndexEntryOrder &GetIndexEntryOrder()
{
    return indexOrderSlot.Get();
}

ServiceSlot<MainWindowUpdates> &MainWindowUpdatesSlot()
{
    return mainWindowSlot;
}

MainWindowUpdates &GetMainWindowUpdates()
{
    return mainWindowSlot.Get();
}

ServiceSlot<CaretHost> &CaretHostSlot()
{
    return caretSlot;
}

CaretHost &GetCaretHost()
{
    return caretSlot.Get();
}

ServiceSlot<EditFollowUps> &EditFollowUpsSlot()
{
    return followUpsSlot;
}

EditFollowUps &GetEditFollowUps()
{
    return followUpsSlot.Get();
}

ScopedOperationServices::ScopedOperationServices(OperationServices &services)
    : editOptions_(EditOptionsSlot(), services), progress_(OperationProgressSlot(), services),
      messages_(OperationMessagesSlot(), services), indexOrder_(IndexEntryOrderSlot(), services),
      mainWindow_(MainWindowUpdatesSlot(), services), caret_(CaretHostSlot(), services),
      followUps_(EditFollowUpsSlot(), services)
{
}
