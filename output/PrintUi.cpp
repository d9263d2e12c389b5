/*
 * Keeps the single slot through which GetPrintUi reaches the installed windows on each call.
 */
#include "output/PrintUi.h"

#include "platform/ServiceSlotListing.h"

namespace {

ServiceSlot<PrintUi> uiSlot = ServiceSlot<PrintUi>::Required("printing windows");

} // namespace

ServiceSlot<PrintUi> &PrintUiSlot()
{
    return uiSlot;
}
QM_LIST_SLOT(PrintUiSlot)

PrintUi &GetPrintUi()
{
    return uiSlot.Get();
}
