/*
 * Defines the required slot for post-edit layout and a test callers make before fetching it.
 */
#include "document/PostEditLayout.h"

#include "platform/ServiceSlotDefinition.h"

QM_REQUIRED_SLOT(PostEditLayout, PostEditLayoutSlot, "post-edit layout")

bool HasPostEditLayout()
{
    return PostEditLayoutSlot().Installed();
}

PostEditLayout &GetPostEditLayout()
{
    return PostEditLayoutSlot().Get();
}
