#include "document/tables/TableTemplate.h"

namespace {

TableTemplateSource noTemplate;
auto templateSlot = ServiceSlot<TableTemplateSource>::Optional("table template", noTemplate);

} // namespace

ServiceSlot<TableTemplateSource> &TableTemplateSourceSlot()
{
    return templateSlot;
}

std::vector<TTemplateRow> LoadTableTemplateRows()
{
    return templateSlot.Get().LoadTableTemplateRows();
}
