#include "document/DocumentHost.h"

#include "document/ServiceSlot.h"

namespace {

ServiceSlot<DocumentHost> host("document host");

} // namespace

void SetDocumentHost(DocumentHost *installed)
{
    host.Install(installed);
}

DocumentHost &GetDocumentHost()
{
    return host.Get();
}
