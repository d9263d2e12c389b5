/*
 * Keeps the single slot for the web page export's windows and hands out its content on request.
 */
#include "output/WebPageUi.h"

#include "platform/ServiceSlotListing.h"

namespace {

ServiceSlot<WebPageUi> uiSlot = ServiceSlot<WebPageUi>::Required("web page export windows");

} // namespace

ServiceSlot<WebPageUi> &WebPageUiSlot()
{
    return uiSlot;
}
QM_LIST_SLOT(WebPageUiSlot)

WebPageUi &GetWebPageUi()
{
    return uiSlot.Get();
}
