#include "output/PrintUi.h"

namespace {

ServiceSlot<PrintUi> uiSlot = ServiceSlot<PrintUi>::Required("printing windows");

} // namespace

ServiceSlot<PrintUi> &PrintUiSlot()
{
    return uiSlot;
}

PrintUi &GetPrintUi()
{
    return uiSlot.Get();
}
