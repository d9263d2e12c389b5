/*
 * Hands out the one slot for the dialogs' host, set up with the do-nothing host defined before it.
 */
#include "dialogs/format/FormatDialogHost.h"

#include "platform/ServiceSlotListing.h"

namespace {

FormatDialogHost noHost;
ServiceSlot<FormatDialogHost> hostSlot =
    ServiceSlot<FormatDialogHost>::Optional("format dialog host", noHost);

} // namespace

ServiceSlot<FormatDialogHost> &FormatDialogHostSlot()
{
    return hostSlot;
}
QM_LIST_SLOT(FormatDialogHostSlot)
