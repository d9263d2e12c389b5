/*
 * Defines the required slot for line layout and the accessor reading it.
 */
#include "document/ParLineLayout.h"

#include "platform/ServiceSlotDefinition.h"

QM_REQUIRED_SLOT(ParLineLayout, ParLineLayoutSlot, "paragraph line layout")

ParLineLayout &GetParLineLayout()
{
    return ParLineLayoutSlot().Get();
}
