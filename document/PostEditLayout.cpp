#include "document/PostEditLayout.h"

namespace {

ServiceSlot<PostEditLayout> slot = ServiceSlot<PostEditLayout>::Required("post-edit layout");

} // namespace

ServiceSlot<PostEditLayout> &PostEditLayoutSlot()
{
    return slot;
}

bool HasPostEditLayout()
{
    return slot.Installed();
}

PostEditLayout &GetPostEditLayout()
{
    return slot.Get();
}
