#include "document/DocumentHost.h"

namespace {

ServiceSlot<DocumentHost> slot = ServiceSlot<DocumentHost>::Required("document host");

} // namespace

ServiceSlot<DocumentHost> &DocumentHostSlot()
{
    return slot;
}

DocumentHost &GetDocumentHost()
{
    return slot.Get();
}
