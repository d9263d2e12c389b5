/*
 * Defines the required slot through which document windows reach their host.
 */
#include "docwindow/DocFormHost.h"

#include "platform/ServiceSlotDefinition.h"

QM_REQUIRED_SLOT(DocFormHost, DocFormHostSlot, "document window host")

DocFormHost &GetDocFormHost()
{
    return DocFormHostSlot().Get();
}
