/*
 * Asks for a cell separator through an optional service slot, remembers the answer in the settings
 * and then converts the table.
 */
#include "app/dialogs/TableConversionDialogs.h"

#include "dialogs/tables/InsTableModel.h"
#include "document/OperationDispatcher.h"
#include "editing/tables/TableTextConversion.h"
#include "foundation/settings/TOptionsHolder.h"
#include "platform/ServiceSlotListing.h"

namespace {

TableConversionDialogs preselected;
ServiceSlot<TableConversionDialogs> slot =
    ServiceSlot<TableConversionDialogs>::Optional("table conversion dialogs", preselected);

} // namespace

std::optional<int32_t> TableConversionDialogs::ChooseCellSeparator(int32_t preset)
{
    return PreselectedCellSeparator(preset);
}

int32_t PreselectedCellSeparator(int32_t preset)
{
    // The preset serves twice, to pick the button and as the "Other:" text: 59 is passed as ";".
    return TableToTextCode(TableToTextButton(preset), std::u16string(1, char16_t(preset)));
}

ServiceSlot<TableConversionDialogs> &TableConversionDialogsSlot()
{
    return slot;
}
QM_LIST_SLOT(TableConversionDialogsSlot)

TableConversionDialogs &GetTableConversionDialogs()
{
    return slot.Get();
}

bool RunConvertTableToText(TDoc &doc)
{
    int32_t &stored = GetOptionsHolder().General.TableToText_CellSep;
    const std::optional<int32_t> separator =
        GetTableConversionDialogs().ChooseCellSeparator(stored);
    if (!separator)
        return false;
    // Stored before Perform because the request itself carries no separator. A cancelled question
    // has already returned, leaving the old value.
    stored = *separator;
    return Perform(doc, TConvertTableToTextRequest{});
}
