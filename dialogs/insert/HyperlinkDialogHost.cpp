/*
 * Holds the slot through which the Hyperlink dialog reaches its host, with a host that does
 * nothing as the default.
 */
#include "dialogs/insert/HyperlinkDialogHost.h"

#include "platform/ServiceSlotListing.h"

namespace {

HyperlinkDialogHost noHost;
ServiceSlot<HyperlinkDialogHost> hostSlot =
    ServiceSlot<HyperlinkDialogHost>::Optional("hyperlink dialog host", noHost);

} // namespace

ServiceSlot<HyperlinkDialogHost> &HyperlinkDialogHostSlot()
{
    return hostSlot;
}
QM_LIST_SLOT(HyperlinkDialogHostSlot)
