/*
 * Keeps the slot for the table template source and forwards loading to it; with no source
 * installed, the null object returns no rows.
 */
#include "document/tables/TableTemplate.h"

#include "platform/ServiceSlotListing.h"

namespace {

TableTemplateSource noTemplate;
auto templateSlot = ServiceSlot<TableTemplateSource>::Optional("table template", noTemplate);

} // namespace

ServiceSlot<TableTemplateSource> &TableTemplateSourceSlot()
{
    return templateSlot;
}
QM_LIST_SLOT(TableTemplateSourceSlot)

std::vector<TTemplateRow> LoadTableTemplateRows()
{
    return templateSlot.Get().LoadTableTemplateRows();
}
