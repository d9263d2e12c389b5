/*
 * Keeps one slot for each role that operations ask of the program around the document, such as
 * edit options, progress and messages. Each slot is made optional and given a default object of
 * the role's own class. Callers reach a role through its Get function, while code that installs an
 * implementation goes through the matching Slot function; both use the same slot object.
 * ScopedOperationServices fills the seven slots together from one object.
 */
#include "document/OperationServices.h"

#include "platform/ServiceSlotListing.h"

namespace {

// Each default object is declared before the slot that receives it: objects in one file are
// constructed in the order they are declared and destroyed in reverse, so the default exists
// before its slot and outlasts it.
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
QM_LIST_SLOT(EditOptionsSlot)

EditOptions &GetEditOptions()
{
    return editOptionsSlot.Get();
}

ServiceSlot<OperationProgress> &OperationProgressSlot()
{
    return progressSlot;
}
QM_LIST_SLOT(OperationProgressSlot)

OperationProgress &GetOperationProgress()
{
    return progressSlot.Get();
}

ServiceSlot<OperationMessages> &OperationMessagesSlot()
{
    return messagesSlot;
}
QM_LIST_SLOT(OperationMessagesSlot)

OperationMessages &GetOperationMessages()
{
    return messagesSlot.Get();
}

ServiceSlot<IndexEntryOrder> &IndexEntryOrderSlot()
{
    return indexOrderSlot;
}
QM_LIST_SLOT(IndexEntryOrderSlot)

IndexEntryOrder &GetIndexEntryOrder()
{
    return indexOrderSlot.Get();
}

ServiceSlot<MainWindowUpdates> &MainWindowUpdatesSlot()
{
    return mainWindowSlot;
}
QM_LIST_SLOT(MainWindowUpdatesSlot)

MainWindowUpdates &GetMainWindowUpdates()
{
    return mainWindowSlot.Get();
}

ServiceSlot<CaretHost> &CaretHostSlot()
{
    return caretSlot;
}
QM_LIST_SLOT(CaretHostSlot)

CaretHost &GetCaretHost()
{
    return caretSlot.Get();
}

ServiceSlot<EditFollowUps> &EditFollowUpsSlot()
{
    return followUpsSlot;
}
QM_LIST_SLOT(EditFollowUpsSlot)

EditFollowUps &GetEditFollowUps()
{
    return followUpsSlot.Get();
}

// The same object is passed to each member as a different base class. Members are set up in the
// order the class declares them, edit options first and follow-ups last, and are destroyed in
// reverse. The object passed in must outlive this scope.
ScopedOperationServices::ScopedOperationServices(OperationServices &services)
    : editOptions_(EditOptionsSlot(), services), progress_(OperationProgressSlot(), services),
      messages_(OperationMessagesSlot(), services), indexOrder_(IndexEntryOrderSlot(), services),
      mainWindow_(MainWindowUpdatesSlot(), services), caret_(CaretHostSlot(), services),
      followUps_(EditFollowUpsSlot(), services)
{
}
