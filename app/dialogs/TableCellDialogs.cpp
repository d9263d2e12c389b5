#include "app/dialogs/TableCellDialogs.h"

namespace {

TableCellDialogs preselected;
ServiceSlot<TableCellDialogs> slot =
    ServiceSlot<TableCellDialogs>::Optional("table cell dialogs", preselected);

} // namespace

ServiceSlot<TableCellDialogs> &TableCellDialogsSlot()
{
    return slot;
}

TableCellDialogs &GetTableCellDialogs()
{
    return slot.Get();
}
