#include "output/WebPageUi.h"

namespace {

ServiceSlot<WebPageUi> uiSlot = ServiceSlot<WebPageUi>::Required("web page export windows");

} // namespace

ServiceSlot<WebPageUi> &WebPageUiSlot()
{
    return uiSlot;
}

WebPageUi &GetWebPageUi()
{
    return uiSlot.Get();
}
