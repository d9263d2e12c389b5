/*
 * Holds the optional service slot through which callers reach the table questions; its default
 * object answers each with the preselected choice.
 */
#include "app/dialogs/TableCellDialogs.h"

#include "platform/ServiceSlotListing.h"

namespace {

TableCellDialogs preselected;
ServiceSlot<TableCellDialogs> slot =
    ServiceSlot<TableCellDialogs>::Optional("table cell dialogs", preselected);

} // namespace

ServiceSlot<TableCellDialogs> &TableCellDialogsSlot()
{
    return slot;
}
QM_LIST_SLOT(TableCellDialogsSlot)

TableCellDialogs &GetTableCellDialogs()
{
    return slot.Get();
}
