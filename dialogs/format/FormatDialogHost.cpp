#include "dialogs/format/FormatDialogHost.h"

namespace {

FormatDialogHost noHost;
ServiceSlot<FormatDialogHost> hostSlot =
    ServiceSlot<FormatDialogHost>::Optional("format dialog host", noHost);

} // namespace

ServiceSlot<FormatDialogHost> &FormatDialogHostSlot()
{
    return hostSlot;
}
