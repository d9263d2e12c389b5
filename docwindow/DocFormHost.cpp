#include "docwindow/DocFormHost.h"

namespace {

ServiceSlot<DocFormHost> slot = ServiceSlot<DocFormHost>::Required("document window host");

} // namespace

ServiceSlot<DocFormHost> &DocFormHostSlot()
{
    return slot;
}

DocFormHost &GetDocFormHost()
{
    return slot.Get();
}
